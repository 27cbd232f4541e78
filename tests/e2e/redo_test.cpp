// Redo on the play screen, as a player meets it: beside undo, pressable only
// while an undone touch waits, replaying it as a counted touch with its flips,
// forgotten at the player's next touch and at restart, and kept while a hint
// marks a piece.
#include <gtest/gtest.h>

#include <map>

#include "tests/e2e/game_session.h"

namespace {

using e2e::Coord;
using e2e::GameSession;

struct Redo : GameSession {
    static constexpr const char* kRedo = "UI/GamePlayPanel/BottomBar/Redo";
    static constexpr const char* kUndo = "UI/GamePlayPanel/BottomBar/Undo";

    // A piece the solution does not touch, so that touching it never solves.
    Coord OffSolution() const {
        const auto moves = Moves();
        for (const auto& [tile, side] : Sides()) {
            Coord c{tile.first, tile.second};
            if (std::find(moves.begin(), moves.end(), c) == moves.end()) return c;
        }
        return {};
    }
};

TEST_F(Redo, ReplaysWhatUndoTookBackUntilThePlayerTouchesAgain) {
    // Level 18: five moves on a board with pieces to spare.
    seed = {{"TutorialShowed", 1}, {"Lock_18", 0}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 18);
    EXPECT_FALSE(Interactable(kRedo));
    const auto start = Sides();
    const Coord own = OffSolution();
    const Coord second = Moves()[0];

    TapTile(own);
    Frames(2);
    TapTile(second);
    Frames(2);
    const auto afterTwo = Sides();
    Press(kUndo);
    Press(kUndo);
    EXPECT_EQ(Sides(), start);
    EXPECT_EQ(Board()["touchCount"], 0);
    EXPECT_TRUE(Interactable(kRedo));

    // The first redo brings back the first touch, the second the second,
    // each counted and each turning its pieces over in a flip.
    Press(kRedo);
    EXPECT_EQ(Board()["touchCount"], 1);
    Press(kRedo);
    EXPECT_EQ(Board()["touchCount"], 2);
    Wait(0.5f);
    EXPECT_EQ(Sides(), afterTwo);
    EXPECT_FALSE(Interactable(kRedo));
    Press(kRedo); // pressing it disabled changes nothing
    EXPECT_EQ(Board()["touchCount"], 2);

    // A touch of the player's own forgets what was undone.
    Press(kUndo);
    EXPECT_TRUE(Interactable(kRedo));
    TapTile(own);
    Frames(2);
    EXPECT_FALSE(Interactable(kRedo));
    EXPECT_EQ(Board()["redo"], 0);

    // So does a restart.
    Press(kUndo);
    ASSERT_TRUE(Interactable(kRedo));
    Press("UI/GamePlayPanel/BottomBar/Restart");
    EXPECT_FALSE(Interactable(kRedo));
    EXPECT_EQ(Sides(), start);
}

TEST_F(Redo, AndAHintKeepOutOfEachOthersWay) {
    seed = {{"TutorialShowed", 1}, {"Lock_18", 0}};
    StartToMain();
    const Coord own = OffSolution();
    TapTile(own);
    Frames(2);
    Press(kUndo);
    ASSERT_TRUE(Interactable(kRedo));

    // The hint marks a touch from the board as it stands and leaves the
    // touch that could be redone where it was.
    Press("UI/GamePlayPanel/BottomBar/Hint");
    ASSERT_TRUE(Hinted());
    EXPECT_TRUE(Interactable(kRedo));
    EXPECT_EQ(Board()["redo"], 1);
    // Redo replays it; the mark, made for the board before, goes.
    Press(kRedo);
    EXPECT_EQ(Board()["touchCount"], 1);
    EXPECT_EQ(Hinted(), std::nullopt);

    // A followed hint is undone and redone like any touch.
    Press("UI/GamePlayPanel/BottomBar/Hint");
    Run("follow-hint\nframes 2\n");
    EXPECT_EQ(Board()["touchCount"], 2);
    Press(kUndo);
    EXPECT_EQ(Board()["touchCount"], 1);
    Press(kRedo);
    EXPECT_EQ(Board()["touchCount"], 2);
}

} // namespace
