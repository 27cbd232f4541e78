// When no level can be put on the board at start, the play scene says why
// on the screen, in the player's words, and the log names the real cause.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/e2e/game_session.h"

namespace {

struct Case {
    const char* name;
    // Spoils the book (as JSON text) or the progress of a fresh install.
    std::function<void(nlohmann::json& book, std::map<std::string, int>& seed)> spoil;
    const char* told;  // what the player reads
    const char* cause; // a piece of the error line
};

struct NoBlankBoard : e2e::GameSession, ::testing::WithParamInterface<Case> {};

TEST_P(NoBlankBoard, TheCauseIsOnTheScreenAndInTheLog) {
    const Case& c = GetParam();
    UseScratchAssets();
    nlohmann::json book;
    std::ifstream(assets / "Levels.json") >> book;
    c.spoil(book, seed);
    if (book.is_string())
        std::ofstream(assets / "Levels.json") << book.get<std::string>();
    else
        std::ofstream(assets / "Levels.json") << book.dump();
    seed["TutorialShowed"] = 1;
    StartToMain();
    Wait(0.2f);
    EXPECT_EQ(Text("UI/StartProblem/Notice/Card/Title"), "Nothing to play");
    EXPECT_EQ(Text("UI/StartProblem/Notice/Card/Message"), c.told);
    bool named = false;
    for (const auto& line : log.ErrorLines()) {
        named = named || line.find(c.cause) != std::string::npos;
        EXPECT_EQ(line.find("Level 0"), std::string::npos) << line;
    }
    EXPECT_TRUE(named) << c.cause;
    EXPECT_EQ(Panel("UI/GamePlayPanel"), ""); // no controls that lead nowhere
}

const Case kCases[] = {
    {"EmptyBook", [](auto& book, auto&) { book["_levels"] = nlohmann::json::array(); },
     "There are no levels to play yet.", "the level book has no levels"},
    {"DamagedBook", [](auto& book, auto&) { book = "{\"_levels\": [oops"; },
     "The levels could not be read. Reinstalling the game should bring them back.",
     "the level book could not be read"},
    {"NewerBook", [](auto& book, auto&) { book["version"] = 99; },
     "These levels were made for a newer version of the game. Please update the game to play "
     "them.",
     "newer"},
    {"EveryLevelLocked", [](auto&, auto& seed) { seed["Lock_1"] = 1; },
     "Every level is locked. Your saved progress may be damaged.",
     "every level of the book is "
     "locked"},
    {"TargetWithoutPieces", [](auto& book, auto&) { book["_levels"][0]["_pieceDatas"] = nullptr; },
     "Level 1 could not be set up: the level is damaged.",
     "Level 1 can't be loaded: the level book has no pieces for it"},
    {"TargetPieceOffTheBoard",
     [](auto& book, auto&) {
         book["_levels"][0]["_pieceDatas"][0]["coordinate"] = {{"x", 9}, {"y", 0}};
     },
     "Level 1 could not be set up: the level is damaged.",
     "Level 1 can't be loaded: its piece at (9, 0) lies off the board"},
};

INSTANTIATE_TEST_SUITE_P(Books, NoBlankBoard, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
