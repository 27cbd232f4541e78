// When no level can be put on the board at start, the play scene says why
// on the screen, in the player's words, and the log names the real cause; a
// fault of the level book still leaves the daily puzzle, endless play and
// level codes, which need no book, one press away on the card.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "levels/daily_puzzle.h"
#include "levels/level_code.h"
#include "tests/e2e/game_session.h"

namespace {

struct Case {
    const char* name;
    // Spoils the book (as JSON text, or its text) or the progress of a fresh
    // install.
    std::function<void(nlohmann::json& book, std::map<std::string, int>& seed)> spoil;
    const char* told;  // what the player reads
    const char* cause; // a piece of the error line
    bool bookAtFault = true;
};

constexpr const char* kCard = "UI/StartProblem/Notice/Card/";

struct NoBlankBoard : e2e::GameSession, ::testing::WithParamInterface<Case> {
    void StartOnTheSpoiledBook() {
        const Case& c = GetParam();
        UseScratchAssets();
        std::string text;
        {
            std::ifstream in(assets / "Levels.json");
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        nlohmann::json book = nlohmann::json::parse(text);
        c.spoil(book, seed);
        std::ofstream(assets / "Levels.json")
            << (book.is_string() ? book.get<std::string>() : book.dump());
        spoiledProgress = seed;
        Restart();
    }
    // The progress the case starts from, seeded again into a fresh install.
    std::map<std::string, int> spoiledProgress;
    // A start of the game on the book as it lies now.
    void Restart() {
        if (!std::filesystem::exists(DataFolder())) seed = spoiledProgress;
        seed["TutorialShowed"] = 1;
        StartToMain();
        Wait(0.2f);
    }
    std::string Source() const { return Object("LevelManager")["level"]["source"]; }
};

TEST_P(NoBlankBoard, TheCauseIsOnTheScreenAndInTheLog) {
    const Case& c = GetParam();
    StartOnTheSpoiledBook();
    EXPECT_EQ(Text(std::string(kCard) + "Title"), "Nothing to play");
    const std::string told = Text(std::string(kCard) + "Message");
    EXPECT_EQ(told, c.told);
    // The book's fault is never put on the player's saved progress.
    if (c.bookAtFault) {
        EXPECT_EQ(told.find("progress"), std::string::npos) << told;
    }
    bool named = false;
    for (const auto& line : log.ErrorLines()) {
        named = named || line.find(c.cause) != std::string::npos;
        EXPECT_EQ(line.find("Level 0"), std::string::npos) << line;
        if (c.bookAtFault) {
            EXPECT_EQ(line.find("progress"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(named) << c.cause;
    EXPECT_EQ(Panel("UI/GamePlayPanel"), ""); // no controls that lead nowhere
    // What needs no book is offered, ready to press.
    for (const char* entry : {"Daily", "Endless", "PlayCode"}) {
        ASSERT_TRUE(Shown(kCard + std::string(entry))) << entry;
        EXPECT_TRUE(Interactable(kCard + std::string(entry))) << entry;
    }
    EXPECT_EQ(Text(std::string(kCard) + "Daily/Caption"), "Daily puzzle");
}

// Each way on the card puts a level on the board, and the card goes.
TEST_P(NoBlankBoard, EachWayOnTheCardLeadsToALevel) {
    const std::string code = LevelCode::Encode(DailyPuzzle::ForDate({2027, 3, 14}));
    struct Way {
        const char* entry;
        std::string then; // the presses and typing after the card's entry
        const char* source;
    };
    const Way ways[] = {
        {"Daily", "", "daily"},
        {"Endless", "press UI/EndlessPanel/Card/Easy\nframes 2\n", "endless"},
        {"PlayCode",
         "press UI/CodePanel/Card/Field\nframes 2\ntype " + code +
             "\nframes 1\npress UI/CodePanel/Card/Play\nframes 2\n",
         "code"},
    };
    StartOnTheSpoiledBook();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.entry);
        // A fresh install each time: the level left in play would resume.
        ForgetDataFolder();
        Restart();
        Press(kCard + std::string(way.entry));
        Wait(0.4f);
        Run(way.then);
        Wait(0.4f);
        EXPECT_EQ(Source(), way.source);
        EXPECT_FALSE(Shown("UI/StartProblem/Notice"));
        EXPECT_EQ(Panel("UI/GamePlayPanel"), "Show");
        EXPECT_FALSE(Moves().empty());
    }
}

// A solved daily puzzle or code goes on to the book's level, which the book
// cannot give: the card comes back with its ways, not a dead board.
TEST_P(NoBlankBoard, AfterASolvedDailyPuzzleTheCardComesBack) {
    StartOnTheSpoiledBook();
    Press(kCard + std::string("Daily"));
    Wait(0.4f);
    ASSERT_EQ(Source(), "daily");
    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    Press(std::string(kComplete) + "/Card/Next");
    ASSERT_GE(Until(kComplete, ""), 0);
    Frames(2);
    EXPECT_TRUE(Shown("UI/StartProblem/Notice"));
    EXPECT_TRUE(Interactable(kCard + std::string("Endless")));
    // And its ways still lead on.
    Press(kCard + std::string("Daily"));
    Wait(0.4f);
    EXPECT_EQ(Source(), "daily");
    EXPECT_FALSE(Shown("UI/StartProblem/Notice"));
}

// A daily puzzle left in the middle is resumed at the next start though the
// book has no level to give.
TEST_P(NoBlankBoard, ADailyPuzzleInPlayIsResumed) {
    StartOnTheSpoiledBook();
    Press(kCard + std::string("Daily"));
    Wait(0.4f);
    ASSERT_EQ(Source(), "daily");
    TapTile(Moves().front());
    Frames(2);
    Restart();
    EXPECT_EQ(Source(), "daily");
    EXPECT_EQ(Board()["touchCount"], 1);
    EXPECT_FALSE(Shown("UI/StartProblem/Notice"));
}

// A panel the card opened and the player closed without playing gives the
// card back.
TEST_P(NoBlankBoard, ClosingWhatTheCardOpenedBringsItBack) {
    StartOnTheSpoiledBook();
    for (const char* entry : {"Endless", "PlayCode"}) {
        SCOPED_TRACE(entry);
        const std::string panel =
            entry == std::string("Endless") ? "UI/EndlessPanel" : "UI/CodePanel";
        Press(kCard + std::string(entry));
        ASSERT_GE(Until(panel, "Show"), 0);
        EXPECT_FALSE(Shown("UI/StartProblem/Notice"));
        Press(panel + "/Card/Close");
        ASSERT_GE(Until(panel, ""), 0);
        Frames(2);
        EXPECT_TRUE(Shown("UI/StartProblem/Notice"));
    }
}

const Case kCases[] = {
    {"EmptyBook", [](auto& book, auto&) { book["_levels"] = nlohmann::json::array(); },
     "There are no levels to play yet.", "the level book has no levels"},
    {"DamagedBook", [](auto& book, auto&) { book = "{\"_levels\": [oops"; },
     "The levels could not be read. Reinstalling the game should bring them back.",
     "the level book could not be read"},
    {"BookCutShort",
     [](auto& book, auto&) {
         const std::string text = book.dump(2);
         book = text.substr(0, text.size() - 10);
     },
     "The levels could not be read. Reinstalling the game should bring them back.",
     "the level book could not be read"},
    {"NewerBook", [](auto& book, auto&) { book["version"] = 99; },
     "These levels were made for a newer version of the game. Please update the game to play "
     "them.",
     "newer"},
    {"EveryLevelLocked", [](auto&, auto& seed) { seed["Lock_1"] = 1; },
     "Every level is locked. Your saved progress may be damaged.",
     "every level of the book is locked", false},
    {"TargetWithoutPieces", [](auto& book, auto&) { book["_levels"][0]["_pieceDatas"] = nullptr; },
     "Level 1 of the game's levels is damaged. Reinstalling the game should mend it.",
     "Level 1 can't be loaded: the level book has no pieces for it"},
    {"TargetPieceOffTheBoard",
     [](auto& book, auto&) {
         book["_levels"][0]["_pieceDatas"][0]["coordinate"] = {{"x", 9}, {"y", 0}};
     },
     "Level 1 of the game's levels is damaged. Reinstalling the game should mend it.",
     "Level 1 can't be loaded: its piece at (9, 0) lies off the board"},
    {"TargetMovesDoNotSolveIt", [](auto& book, auto&) { book["_levels"][0]["_moves"].erase(0); },
     "Level 1 of the game's levels is damaged. Reinstalling the game should mend it.",
     "Level 1 can't be loaded: its stored moves do not solve it"},
    {"LevelOneRenumbered", [](auto& book, auto&) { book["_levels"][0]["_level"] = 241; },
     "The game's levels have no level 1. Reinstalling the game should bring it back.",
     "the level book has no level 1 (its first is level 2)"},
    {"LevelOneMissing", [](auto& book, auto&) { book["_levels"].erase(0); },
     "The game's levels have no level 1. Reinstalling the game should bring it back.",
     "the level book has no level 1 (its first is level 2)"},
};

INSTANTIATE_TEST_SUITE_P(Books, NoBlankBoard, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
