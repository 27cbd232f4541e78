// Playing without a pointer: the board's cursor is brought out by the first
// arrow key, walks the hex grid as it looks on screen without leaving the
// board, touches with Return or Space exactly as a tap does (the level is
// solved and its card comes), and gives way to the pointer at its next use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/keyboard_session.h"

namespace {

using e2e::Coord;

using KeyboardPlay = e2e::KeyboardSession;

TEST_F(KeyboardPlay, SolvesTheFirstLevelsByKeysAlone) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    EXPECT_FALSE(Cursor()["shown"].get<bool>());
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        if (level == 2) {
            // The card's Next is reached by Tab and pressed by Return.
            ASSERT_GE(Until(kComplete, "Show"), 0);
            FocusTo("UI/LevelCompletePanel/Card/Next");
            EXPECT_FALSE(Cursor()["shown"].get<bool>());
            Key("Return");
            Wait(1.5f);
        }
        ASSERT_EQ(LevelNo(), level);
        bool space = false;
        for (Coord move : Moves()) {
            WalkTo(move);
            Key(space ? "Space" : "Return");
            space = !space;
            Frames(2);
        }
        EXPECT_GE(Until(kComplete, "Show"), 0);
    }
}

TEST_F(KeyboardPlay, StopsAtTheEdgeAndHidesAtThePointer) {
    seed = {{"TutorialShowed", 1}, {"Lock_18", 0}};
    StartToMain();
    Wait(1.f); // the board settles
    Key("W");  // the first press only shows it, on the centre tile
    EXPECT_TRUE(Cursor()["shown"].get<bool>());
    EXPECT_EQ(CursorAt(), (Coord{0, 0}));
    // Going right zigzags through the columns and keeps to the row it
    // started on: every second step comes back to the same height.
    const float row = ScreenOf(CursorAt()).second;
    Key("Right");
    EXPECT_NE(ScreenOf(CursorAt()).second, row);
    Key("Right");
    EXPECT_FLOAT_EQ(ScreenOf(CursorAt()).second, row);
    Key("Left");
    Key("A");
    EXPECT_EQ(CursorAt(), (Coord{0, 0}));
    for (int i = 0; i < 8; ++i)
        Key("Up");
    EXPECT_EQ(CursorAt(), (Coord{4, 0})); // the top tile of a five-cycle board
    for (int i = 0; i < 12; ++i)
        Key("D");
    const Coord edge = CursorAt();
    Key("Right");
    EXPECT_EQ(CursorAt(), edge);

    // A touch by key is a counted touch, as a tap is.
    const int before = Board()["touchCount"].get<int>();
    WalkTo(Moves()[0]);
    Key("Space");
    Frames(2);
    EXPECT_EQ(Board()["touchCount"].get<int>(), before + 1);

    TapTile(Moves()[1]);
    Frames(2);
    EXPECT_FALSE(Cursor()["shown"].get<bool>());
    EXPECT_EQ(Board()["touchCount"].get<int>(), before + 2);
    // Return with the cursor hidden touches nothing.
    Key("Return");
    Frames(2);
    EXPECT_EQ(Board()["touchCount"].get<int>(), before + 2);
}

TEST_F(KeyboardPlay, TabWalksTheControlsInReadingOrderAndReturnPressesOne) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    EXPECT_EQ(Focus(), "");
    // Reading order: the header's More (top right) comes before the level
    // row; the bottom bar ends it; a control that cannot be pressed now is
    // skipped: Next on the newest level, Redo with nothing undone, and before
    // the first touch Undo and Restart.
    const auto walk = [this] {
        std::vector<std::string> order;
        for (int i = 0; i < 12; ++i) {
            Key("Tab");
            if (!order.empty() && Focus() == order.front()) break;
            order.push_back(Focus());
        }
        return order;
    };
    const std::string bar = "UI/GamePlayPanel/BottomBar/";
    std::vector<std::string> order = walk();
    const std::vector<std::string> untouched{bar + "Hint", bar + "Levels", bar + "Sound"};
    ASSERT_GE(order.size(), untouched.size());
    EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()), untouched);
    EXPECT_EQ(std::count(order.begin(), order.end(), bar + "Undo"), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), bar + "Restart"), 0);

    // An end of level 1's column: a touch that leaves the level unsolved.
    Run("tap-tile 2 0\nframes 2\n");
    order = walk();
    const std::vector<std::string> tail{bar + "Undo", bar + "Restart", bar + "Hint", bar + "Levels",
                                        bar + "Sound"};
    ASSERT_GE(order.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(order.end() - 5, order.end()), tail);
    EXPECT_EQ(std::count(order.begin(), order.end(), "UI/GamePlayPanel/LevelPanel/Next"), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), bar + "Redo"), 0);
    // Shift+Tab goes back, wrapping round from the first.
    Key("Shift+Tab");
    EXPECT_EQ(Focus(), order.back());
    Key("Shift+Tab");
    EXPECT_EQ(Focus(), order[order.size() - 2]);

    // Return presses the focused control: Levels brings the level select up.
    FocusTo(bar + "Levels");
    Key("Return");
    EXPECT_GE(Until("UI/LevelsPanel", "Show"), 0);
    // Closed, it hands the ring back to the button that opened it; there an
    // arrow key hands the keys back to the board's cursor.
    Key("Tab");
    EXPECT_NE(Focus(), "");
    Key("Escape");
    EXPECT_GE(Until("UI/LevelsPanel", ""), 0);
    Frames(2);
    EXPECT_EQ(Focus(), bar + "Levels");
    Key("Left");
    EXPECT_EQ(Focus(), "");
    EXPECT_TRUE(Cursor()["shown"].get<bool>());
}

// A focused control that can no longer be pressed gives the ring to the
// nearest one that can (going on, of two as near), not to nothing.
TEST_F(KeyboardPlay, TheRingLeavesAControlThatWentOff) {
    seed = {{"TutorialShowed", 1}, {"Lock_18", 0}};
    StartToMain();
    Wait(1.f);
    const std::string bar = "UI/GamePlayPanel/BottomBar/";
    for (int i = 0; i < 2; ++i) {
        TapTile(Moves()[static_cast<std::size_t>(i)]);
        Wait(0.5f);
    }
    for (int i = 0; i < 2; ++i) {
        Key("U");
        Wait(0.5f);
    }
    ASSERT_EQ(Board()["touchCount"].get<int>(), 0);
    FocusTo(bar + "Redo");
    Key("Return");
    Wait(0.5f);
    EXPECT_EQ(Focus(), bar + "Redo") << "one more to redo";
    Key("Return");
    Wait(0.5f);
    EXPECT_EQ(Board()["touchCount"].get<int>(), 2);
    EXPECT_EQ(Focus(), bar + "Restart");
}

} // namespace

namespace {

struct KeyboardShortcuts : KeyboardPlay {};

TEST_F(KeyboardShortcuts, CommonActionsHaveTheirKeysAndEscapeClosesTheTopPanel) {
    seed = {{"TutorialShowed", 1}, {"Lock_18", 0}};
    StartToMain();
    Wait(1.f);
    const std::string bar = "UI/GamePlayPanel/BottomBar/";
    TapTile(Moves()[0]);
    Frames(2);
    ASSERT_EQ(Board()["touchCount"].get<int>(), 1);
    Key("U"); // undo
    Frames(2);
    EXPECT_EQ(Board()["touchCount"].get<int>(), 0);
    TapTile(Moves()[0]);
    Frames(2);
    Key("Z"); // a bare Z is no shortcut
    Frames(2);
    EXPECT_EQ(Board()["touchCount"].get<int>(), 1);
    Key("Ctrl+Z");
    Frames(2);
    EXPECT_EQ(Board()["touchCount"].get<int>(), 0);

    TapTile(Moves()[0]);
    Frames(2);
    Key("R"); // restart
    Wait(1.f);
    EXPECT_EQ(Board()["touchCount"].get<int>(), 0);

    Key("H"); // hint: the first move's piece glows
    Wait(1.f);
    EXPECT_EQ(Hinted(), std::optional<Coord>(Moves()[0]));

    const int sound = Pref("IsSoundEnable");
    Key("M");
    Frames(2);
    EXPECT_NE(Pref("IsSoundEnable"), sound);

    Key("L");
    ASSERT_GE(Until("UI/LevelsPanel", "Show"), 0);
    // Under the level select the bar's keys reach nothing.
    Key("R");
    Key("L");
    Key("Escape");
    EXPECT_GE(Until("UI/LevelsPanel", ""), 0);
    EXPECT_EQ(LevelNo(), 18);
}

} // namespace
