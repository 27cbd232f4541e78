// Quick hands: taps that come while the game is between two states (the
// 0.9 s between the solving touch and the level complete card, the card's
// pop-in) and a hint whose stored move cannot be shown. Each is played
// through the runner as a player would tap it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/device/analytics.h"
#include "screens/level_tile_ui.h"
#include "tests/e2e/game_session.h"

namespace {

using e2e::GameSession;

struct FastTaps : GameSession {
    int Completions() const {
        int n = 0;
        for (const auto& e : engine::Analytics::Events())
            n += e.name == "level_complete";
        return n;
    }
    // A plain tap where the tile is drawn, whatever lies over it.
    void TapOver(e2e::Coord c) {
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("tile") && o["tile"]["x"] == c.x && o["tile"]["y"] == c.y)
                Run("tap " + o["tile"]["screen"][0].dump() + " " + o["tile"]["screen"][1].dump() +
                    "\nframes 2\n");
    }
    bool StarShown(int i) const {
        return Shown("UI/LevelCompletePanel/Card/Stars/Slot" + std::to_string(i) + "/Star");
    }
};

constexpr const char* kPrevious = "UI/GamePlayPanel/LevelPanel/Previous";
constexpr const char* kLevels = "UI/GamePlayPanel/BottomBar/Levels";
constexpr const char* kRestart = "UI/GamePlayPanel/BottomBar/Restart";

struct ChangingLevelEarly : FastTaps, ::testing::WithParamInterface<const char*> {};

TEST_P(ChangingLevelEarly, BringsTheSolvedLevelsCardAndSkipsNothing) {
    const char* control = GetParam();
    seed = {{"TutorialShowed", 1}, {"Lock_2", 0}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 2);
    PlaySolution();
    Frames(6); // 0.1 s into the 0.9 s before the card
    ASSERT_FALSE(Shown(kComplete));
    Press(control);
    // The press brings the solved level's card at once; level 2 stays.
    EXPECT_TRUE(Shown(kComplete));
    EXPECT_EQ(Text("UI/LevelCompletePanel/Card/Title"), "Level 2");
    EXPECT_EQ(LevelNo(), 2);
    EXPECT_EQ(Panel("UI/LevelsPanel"), "");
    // It counts down into level 3, the one solving 2 opened.
    EXPECT_GE(Until(kComplete, "Show"), 0);
    EXPECT_GE(Until(kComplete, ""), 0);
    EXPECT_EQ(LevelNo(), 3);
    EXPECT_EQ(Pref("Lock_3"), 0);
    Wait(2.f);
    EXPECT_FALSE(Shown(kComplete)) << "a second card";
    EXPECT_EQ(LevelNo(), 3);
}

INSTANTIATE_TEST_SUITE_P(Controls, ChangingLevelEarly, ::testing::Values(kPrevious, kLevels));

TEST_F(FastTaps, SolveRestartSolveAgainGivesOneCardAndOneCompletion) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    PlaySolution();
    Press(kRestart);
    // The restart brought the card at once; a second solving tap meets it.
    TapOver(Moves().front());
    Wait(0.9f);
    EXPECT_EQ(Completions(), 1);
    int cards = 0;
    bool was = false;
    for (int frame = 0; frame < 400; ++frame) {
        const bool shown = Shown(kComplete);
        cards += shown && !was;
        was = shown;
        Frames(1);
    }
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(LevelNo(), 2);
}

TEST_F(FastTaps, TheCardPopsInWithNothingLeftFromItsLastShowing) {
    seed = {{"TutorialShowed", 1}};
    for (int n = 2; n <= 239; ++n)
        seed["Lock_" + std::to_string(n)] = 0;
    StartToMain();
    ASSERT_EQ(LevelNo(), 239);
    // A first showing runs its countdown to the end into level 240.
    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    Wait(0.5f);
    ASSERT_TRUE(StarShown(0));
    ASSERT_GE(Until(kComplete, ""), 0);
    ASSERT_EQ(LevelNo(), 240);

    // The last level's card, caught in its pop-in.
    PlaySolution();
    ASSERT_GE(Until(kComplete, "ShowAnimation"), 0);
    EXPECT_EQ(Text(kCaption), "Complete");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(StarShown(i)) << i;
    // A tap on it now offers the closing pop-up, not a level 241.
    Press("UI/LevelCompletePanel/Card/Next");
    EXPECT_GE(Until("SharedUIManager/PopUpPanel", "Show"), 0);
    EXPECT_EQ(LevelNo(), 240);
}

// A stored move off the board would put wrong stars and "Fewest" on the
// level: it is refused as it loads, and the level in play still gets its
// hint, worked out from its board.
TEST_F(FastTaps, ALevelWithADamagedStoredSolutionIsRefusedAndTheHintStillAnswers) {
    UseScratchAssets();
    nlohmann::json book;
    std::ifstream(assets / "Levels.json") >> book;
    book["_levels"][0]["_moves"] = nlohmann::json::array({{{"x", 9}, {"y", 0}}});
    std::ofstream(assets / "Levels.json") << book.dump();
    seed = {{"TutorialShowed", 1}, {"Lock_2", 0}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 2);

    const std::size_t errors = log.ErrorLines().size();
    Press("UI/GamePlayPanel/LevelPanel/Previous");
    EXPECT_EQ(LevelNo(), 2);
    ASSERT_EQ(log.ErrorLines().size(), errors + 1);
    EXPECT_EQ(log.ErrorLines().back(),
              "Level 1 can't be loaded: its stored move at (9, 0) lies off the board");

    Press("UI/GamePlayPanel/BottomBar/Hint");
    ASSERT_TRUE(Hinted());
    Run("follow-hint\nframes 2\n");
    EXPECT_EQ(Board()["touchCount"], 1);
    EXPECT_EQ(log.ErrorLines().size(), errors + 1);
}

} // namespace

namespace {

// A book longer than a page: the level select turns pages and opens on the
// page of the level being played.
TEST_F(FastTaps, ALongBookIsTurnedPageByPage) {
    UseScratchAssets();
    nlohmann::json book;
    std::ifstream(assets / "Levels.json") >> book;
    const nlohmann::json shipped = book["_levels"];
    book["_levels"] = nlohmann::json::array();
    for (int n = 1; n <= 130; ++n) {
        nlohmann::json level = shipped[static_cast<std::size_t>(n - 1) % shipped.size()];
        level["_level"] = n;
        book["_levels"].push_back(level);
    }
    std::ofstream(assets / "Levels.json") << book.dump();
    seed = {{"TutorialShowed", 1}};
    for (int n = 2; n <= 75; ++n)
        seed["Lock_" + std::to_string(n)] = 0;
    StartToMain();
    ASSERT_EQ(LevelNo(), 75);

    const std::string panel = "UI/LevelsPanel";
    Press("UI/GamePlayPanel/BottomBar/Levels");
    ASSERT_GE(Until(panel, "Show"), 0);
    EXPECT_EQ(Object(panel)["page"], (nlohmann::json{{"page", 2}, {"pages", 3}}));
    EXPECT_EQ(Text(panel + "/PageBar/Page"), "Page 2 of 3");
    EXPECT_EQ(Object(panel + "/Grid/Level75")["levelTile"]["current"], true);
    EXPECT_FALSE(Shown(panel + "/Grid/Level60"));
    EXPECT_EQ(Objects(panel + "/Grid/Level61").size(), 1u);

    Press(panel + "/PageBar/NextPage");
    EXPECT_EQ(Text(panel + "/PageBar/Page"), "Page 3 of 3");
    EXPECT_TRUE(Shown(panel + "/Grid/Level130"));
    EXPECT_FALSE(Shown(panel + "/Grid/Level131"));
    EXPECT_FALSE(Interactable(panel + "/PageBar/NextPage"));
    Press(panel + "/PageBar/PreviousPage");
    Press(panel + "/PageBar/PreviousPage");
    EXPECT_EQ(Text(panel + "/PageBar/Page"), "Page 1 of 3");
    EXPECT_FALSE(Interactable(panel + "/PageBar/PreviousPage"));
    Press(panel + "/Grid/Level7");
    EXPECT_EQ(LevelNo(), 7);
    EXPECT_EQ(rt->FindObjectsOfType<LevelTileUI>(true).size(), 60u) << "one page of buttons";
}

} // namespace

namespace {

TEST_F(FastTaps, ATapOnTheCardHoldsItsCountdown) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    Frames(30);
    ASSERT_EQ(Text(kCaption), "Next (3)");
    EXPECT_EQ(Text("UI/LevelCompletePanel/Card/Result/Moves"), "Moves 1 \u00b7 Fewest 1");
    EXPECT_EQ(Text("UI/LevelCompletePanel/Card/Restart/Caption"), "Retry");
    // On the card, away from its buttons: the title.
    Press("UI/LevelCompletePanel/Card/Title");
    EXPECT_EQ(Text(kCaption), "Next");
    EXPECT_EQ(Object(kComplete)["countdown"], false);
    Wait(4.f);
    EXPECT_EQ(Panel(kComplete), "Show");
    EXPECT_EQ(LevelNo(), 1);
    // The player goes on when ready.
    Press("UI/LevelCompletePanel/Card/Next");
    EXPECT_GE(Until(kComplete, ""), 0);
    EXPECT_EQ(LevelNo(), 2);
}

} // namespace
