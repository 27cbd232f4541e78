// Whatever the player does between hints, pressing Hint and touching what
// glows, over and over, ends on a solved level: the replay never runs out
// while the board is still unsolved.
#include <gtest/gtest.h>

#include "tests/e2e/game_session.h"

namespace {

using e2e::GameSession;

struct HintsLeadToASolve : GameSession {
    static constexpr const char* kHint = "UI/GamePlayPanel/BottomBar/Hint";
    static constexpr const char* kUndo = "UI/GamePlayPanel/BottomBar/Undo";

    // Presses Hint and follows the glow until the level is solved or a
    // press shows nothing; the presses it took, or -1 when it got stuck.
    int FollowHintsToTheEnd() {
        for (int press = 1; press <= 20; ++press) {
            Press(kHint);
            if (!Hinted()) return -1;
            Run("follow-hint\nframes 2\n");
            if (Board()["result"] == true) return press;
        }
        return -1;
    }
};

TEST_F(HintsLeadToASolve, AnUndoWhileAMoveGlowsStartsTheReplayOver) {
    // Level 7's solution has three moves.
    seed = {{"TutorialShowed", 1}, {"Lock_7", 0}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 7);
    const auto moves = Moves();
    ASSERT_EQ(moves.size(), 3u);

    Press(kHint);
    Run("follow-hint\nframes 2\n");
    Press(kHint);
    ASSERT_EQ(Hinted(), moves[1]);
    // The first move is taken back while the second glows, then the glow
    // is followed all the same: the board holds the second move alone.
    Press(kUndo);
    Run("follow-hint\nframes 2\n");
    ASSERT_EQ(Board()["touchCount"], 1);

    const int loads = Pref("TOTAL_GAME_COUNT");
    EXPECT_GT(FollowHintsToTheEnd(), 0) << "the hints ran out on an unsolved board";
    // The replay started over on a fresh board, so it rates the level full.
    EXPECT_EQ(Pref("TOTAL_GAME_COUNT"), loads + 1);
    EXPECT_EQ(Board()["touchCount"], 3);
}

TEST_F(HintsLeadToASolve, FollowedHintsAloneGoOnWithoutARestart) {
    seed = {{"TutorialShowed", 1}, {"Lock_7", 0}};
    StartToMain();
    const int loads = Pref("TOTAL_GAME_COUNT");
    EXPECT_EQ(FollowHintsToTheEnd(), 3);
    EXPECT_EQ(Pref("TOTAL_GAME_COUNT"), loads);
}

} // namespace
