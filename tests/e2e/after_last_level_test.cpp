// After the last level: every choice of the closing pop-up (play it again,
// the level select, the daily puzzle, endless play, and Escape) leaves a
// board that takes touches and a play screen whose every lit control
// answers, never the solved level frozen under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/e2e/game_session.h"

namespace {

using e2e::GameSession;

constexpr const char* kPopUp = "SharedUIManager/PopUpPanel";
constexpr const char* kBar = "UI/GamePlayPanel/BottomBar/";

struct Choice {
    const char* name;
    const char* caption;                     // the pop-up slot's caption, or none for Escape
    const char* source;                      // where the player plays after it
    std::function<void(GameSession&)> after; // closes what the choice opened
    int level = 240;                         // the book level played after it
};

struct AfterTheLastLevel : GameSession, ::testing::WithParamInterface<Choice> {
    int Touches() const { return Board()["touchCount"].get<int>(); }
    std::string Bar(const char* name) const { return std::string(kBar) + name; }

    void ExpectEveryLitControlAnswers() {
        ASSERT_EQ(Board()["result"], nullptr);
        ASSERT_EQ(Board()["intractable"], true);
        EXPECT_FALSE(Interactable(Bar("Undo"))) << "nothing to undo";
        EXPECT_FALSE(Interactable(Bar("Redo")));
        TapTile(Moves()[0]);
        Frames(2);
        EXPECT_EQ(Touches(), 1) << "the board answers";
        ASSERT_TRUE(Interactable(Bar("Undo")));
        Press(Bar("Undo"));
        EXPECT_EQ(Touches(), 0);
        ASSERT_TRUE(Interactable(Bar("Redo")));
        Press(Bar("Redo"));
        EXPECT_EQ(Touches(), 1);
        ASSERT_TRUE(Interactable(Bar("Restart")));
        Press(Bar("Restart"));
        EXPECT_EQ(Touches(), 0);
        Press(Bar("Hint"));
        EXPECT_TRUE(Hinted().has_value()) << "a hint glows";
        Press(Bar("Levels"));
        EXPECT_GE(Until("UI/LevelsPanel", "Show"), 0);
        Press("UI/LevelsPanel/Back");
        EXPECT_GE(Until("UI/LevelsPanel", ""), 0);
    }
};

TEST_P(AfterTheLastLevel, EveryChoiceLeavesABoardThatAnswers) {
    const Choice& choice = GetParam();
    seed = {{"TutorialShowed", 1}, {"Rated", 1}, {"Lock_187", 0}, {"Lock_240", 0}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 240);
    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    Press("UI/LevelCompletePanel/Card/Next");
    ASSERT_GE(Until(kPopUp, "Show"), 0);
    if (choice.caption) {
        std::string slot;
        for (int i = 0; i < 5 && slot.empty(); ++i) {
            const std::string path = std::string(kPopUp) + "/Card/Button" + std::to_string(i);
            if (Text(path + "/Caption") == choice.caption) slot = path;
        }
        ASSERT_FALSE(slot.empty()) << choice.caption;
        Press(slot);
    } else {
        Run("key Escape\nframes 2\n");
    }
    EXPECT_GE(Until(kPopUp, ""), 0);
    EXPECT_GE(Until(kComplete, ""), 0);
    Wait(0.5f);
    if (choice.after) choice.after(*this);
    EXPECT_EQ(Object("LevelManager")["level"]["source"], choice.source);
    if (choice.source == std::string("book")) {
        EXPECT_EQ(LevelNo(), choice.level);
    }
    EXPECT_FALSE(engine::Device::QuitRequested());
    ExpectEveryLitControlAnswers();
}

// What the player does on the panel a choice opened: presses `control` on
// it, and the panel closes.
std::function<void(GameSession&)> OnPanel(std::string panel, std::string control) {
    return [panel, control](GameSession& s) {
        EXPECT_GE(s.Until(panel, "Show"), 0);
        s.Press(panel + "/" + control);
        EXPECT_GE(s.Until(panel, ""), 0);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Choices, AfterTheLastLevel,
    ::testing::Values(
        Choice{"PlayAgain", "Play again", "book", {}}, Choice{"Escape", nullptr, "book", {}},
        Choice{"LevelsClosed", "Levels", "book", OnPanel("UI/LevelsPanel", "Back")},
        Choice{"LevelsPicked", "Levels", "book", OnPanel("UI/LevelsPanel", "Grid/Level187"), 187},
        Choice{"Daily", "Daily puzzle", "daily", {}},
        Choice{"EndlessClosed", "Endless play", "book", OnPanel("UI/EndlessPanel", "Card/Close")},
        Choice{"EndlessChosen", "Endless play", "endless",
               OnPanel("UI/EndlessPanel", "Card/Easy")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
