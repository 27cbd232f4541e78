// Hint as a player meets it: it marks a touch from the board the player has
// made, keeps their moves, undo and redo, lets every piece answer, and
// following it from anywhere solves the level in the fewest touches left.
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/level_solver.h"
#include "tests/e2e/game_session.h"

namespace {

using e2e::Coord;
using e2e::GameSession;

struct HintsLeadToASolve : GameSession {
    static constexpr const char* kHint = "UI/GamePlayPanel/BottomBar/Hint";
    static constexpr const char* kUndo = "UI/GamePlayPanel/BottomBar/Undo";
    static constexpr const char* kRedo = "UI/GamePlayPanel/BottomBar/Redo";
    static constexpr const char* kRestart = "UI/GamePlayPanel/BottomBar/Restart";
    static constexpr const char* kMovesLine = "UI/GamePlayPanel/LevelPanel/Moves";

    // The pieces as the dump shows them now (once the pieces of a restart
    // have shrunk away).
    std::vector<PieceData> Position() const {
        std::vector<PieceData> position;
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("piece"))
                position.push_back(
                    {{o["piece"]["x"].get<int>(), o["piece"]["y"].get<int>()}, o["piece"]["flip"]});
        return position;
    }
    // A piece other than the one on `c`.
    Coord AnyPieceBut(Coord c) const {
        for (const PieceData& piece : Position())
            if (Coord{piece.coordinate.x, piece.coordinate.y} != c)
                return {piece.coordinate.x, piece.coordinate.y};
        return c;
    }
    // The fewest touches that solve the board as it stands.
    int FewestLeft() const {
        return static_cast<int>(LevelSolver::Solve(Position(), 5).moves.size());
    }
    bool NeededNow(Coord c) const {
        const auto moves = LevelSolver::Solve(Position(), 5).moves;
        return std::find(moves.begin(), moves.end(), engine::Vector2Int{c.x, c.y}) != moves.end();
    }
    // Presses Hint and follows the mark until the level is solved; the
    // presses it took, or -1 when a press marked nothing.
    int FollowHintsToTheEnd() {
        for (int press = 1; press <= 40; ++press) {
            Press(kHint);
            if (!Hinted()) return -1;
            Run("follow-hint\nframes 2\n");
            if (Board()["result"] == true) return press;
        }
        return -1;
    }
    void Level12() {
        seed = {{"TutorialShowed", 1}, {"Lock_12", 0}};
        StartToMain();
        ASSERT_EQ(LevelNo(), 12);
        ASSERT_EQ(Moves().size(), 3u);
    }
};

TEST_F(HintsLeadToASolve, AHintGoesOnFromTheTouchesMadeByHand) {
    Level12();
    const auto moves = Moves();
    const int loads = Pref("TOTAL_GAME_COUNT");
    TapTile(moves[0]);
    Frames(2);
    TapTile(moves[1]);
    Frames(2);

    // No restart: the moves, the count and the undo stay; the mark names the
    // touch still needed.
    Press(kHint);
    EXPECT_EQ(Pref("TOTAL_GAME_COUNT"), loads);
    EXPECT_EQ(Board()["touchCount"], 2);
    EXPECT_EQ(Board()["undo"], 2);
    EXPECT_EQ(Text(kMovesLine), "Moves 2 \u00b7 Fewest 3");
    EXPECT_EQ(Hinted(), moves[2]);

    // Undo works with the mark up, and the mark, made for the board before,
    // goes with it.
    Press(kUndo);
    EXPECT_EQ(Board()["touchCount"], 1);
    EXPECT_EQ(Hinted(), std::nullopt);
    EXPECT_TRUE(Interactable(kRedo));

    // A mark never shuts redo out, and a followed hint is undone like any
    // other touch.
    Press(kHint);
    ASSERT_TRUE(Hinted());
    EXPECT_TRUE(NeededNow(*Hinted()));
    EXPECT_TRUE(Interactable(kRedo));
    Run("follow-hint\nframes 2\n");
    EXPECT_EQ(Board()["touchCount"], 2);
    EXPECT_EQ(Board()["hinted"], true);
    Press(kUndo);
    EXPECT_EQ(Board()["touchCount"], 1);
    Press(kRedo);
    EXPECT_EQ(Board()["touchCount"], 2);

    EXPECT_EQ(FollowHintsToTheEnd(), 1);
    EXPECT_EQ(Board()["touchCount"], 3) << "the fewest touches the level takes";
    EXPECT_EQ(Pref("TOTAL_GAME_COUNT"), loads);
}

TEST_F(HintsLeadToASolve, EveryPieceAnswersWhileAPieceGlows) {
    Level12();
    Press(kHint);
    const Coord marked = *Hinted();
    const Coord other = AnyPieceBut(marked);
    TapTile(other);
    Frames(2);
    EXPECT_EQ(Board()["touchCount"], 1);
    EXPECT_EQ(Hinted(), std::nullopt);
    EXPECT_EQ(Board()["hinted"], false) << "the hint was not followed";
}

// After a wrong touch (each piece off the level's solution in turn), the
// hints still solve in the fewest touches from where the player stands.
TEST_F(HintsLeadToASolve, AfterAWrongTouchTheHintsSolveShortestFromThere) {
    Level12();
    const auto solution = Moves();
    std::vector<Coord> wrong;
    for (const PieceData& piece : Position()) {
        const Coord c{piece.coordinate.x, piece.coordinate.y};
        if (std::find(solution.begin(), solution.end(), c) == solution.end()) wrong.push_back(c);
    }
    ASSERT_GE(wrong.size(), 3u);
    for (const Coord c : wrong) {
        Press(kRestart);
        Wait(0.5f);
        ASSERT_EQ(Board()["touchCount"], 0);
        TapTile(c);
        Frames(2);
        if (Board()["result"] == true) continue;
        const int fewest = FewestLeft();
        EXPECT_EQ(FollowHintsToTheEnd(), fewest) << "after a touch on " << c;
        EXPECT_EQ(Board()["touchCount"], 1 + fewest) << "after a touch on " << c;
        // The card comes; a retry plays on.
        ASSERT_GE(Until(kComplete, "Show"), 0);
        Press("UI/LevelCompletePanel/Card/Restart");
        ASSERT_GE(Until(kComplete, ""), 0);
    }
}

// The first start's guide marks the first touch unasked; every piece
// answers all the same, after the guide is closed too.
TEST_F(HintsLeadToASolve, TheFirstStartGuideLocksNoPiece) {
    StartToMain();
    ASSERT_EQ(LevelNo(), 1);
    ASSERT_TRUE(Hinted());
    const Coord marked = *Hinted();
    const Coord other = AnyPieceBut(marked);
    TapTile(other);
    Frames(2);
    EXPECT_EQ(Board()["touchCount"], 1) << "another piece answers";
    Press(kUndo);
    Press("UI/TutorialPanel/Strip/Close");
    Press(kHint);
    EXPECT_EQ(Hinted(), marked);
    TapTile(other);
    Frames(2);
    EXPECT_EQ(Board()["touchCount"], 1) << "another piece answers after the guide";
    EXPECT_EQ(Hinted(), std::nullopt);
}

// Following the guide's mark, which the player did not ask for, is no hint.
TEST_F(HintsLeadToASolve, FollowingTheFirstStartGuideCostsNoStar) {
    StartToMain();
    ASSERT_TRUE(Hinted());
    Run("follow-hint\nframes 2\n");
    EXPECT_EQ(Board()["result"], true);
    EXPECT_EQ(Board()["hinted"], false);
    EXPECT_EQ(Pref("Star_1"), 3);
}

TEST_F(HintsLeadToASolve, TheKeyboardsHMarksTheSameTouch) {
    Level12();
    TapTile(Moves()[0]);
    Frames(2);
    Run("key H\nframes 2\n");
    ASSERT_TRUE(Hinted());
    EXPECT_TRUE(NeededNow(*Hinted()));
    EXPECT_EQ(Board()["touchCount"], 1);
}

} // namespace
