// Flip play: setting up, the flip rule, undo, hints, completion and its
// delayed effects, the sound switch, and the keypad debug keys.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "board_fixture.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "support/audio_manager.h"

using boardtest::TileAt;
using engine::Quaternion;
using engine::SpriteRenderer;
using engine::Vector2Int;
using engine::Vector3;

namespace {

struct GameBoardTest : boardtest::RuntimeTest {
    std::shared_ptr<engine::AudioClip> click = engine::AudioClip::Create("click", {0.f});
    std::shared_ptr<engine::AudioClip> success = engine::AudioClip::Create("success", {0.f});
    // The base class is constructed first, so the runtime is already up when this initialiser
    // creates the camera object in it. The success sound is played at this camera's position.
    engine::Camera& camera = boardtest::MakeCamera();
    // Takes each value GameResulted raises, in order. Boards made by MakeBoard in one test share
    // it.
    std::vector<bool> results;

    GameBoardTest() {
        // Vibrations are counted by the device, not by a board, so the count is set back before
        // each test; the tests compare it with absolute numbers.
        engine::Device::Reset();
        Frame();
    }

    GameBoard& MakeBoard(int cycles) {
        GameBoard& board = boardtest::MakeGameBoard(cycles, 1.f, click, success);
        board.GameResulted.Subscribe([this](bool r) { results.push_back(r); });
        // A board ignores clicks while this is false, so a test that builds its board without this
        // helper has to set it itself.
        board.Intractable = true;
        return board;
    }
    // Goes in tile-index order and skips empty tiles, so an entry's place equals its tile index
    // just when the tiles before it are all occupied. An empty board gives an empty list.
    static std::vector<bool> Sides(const GameBoard& board) {
        std::vector<bool> out;
        for (BoardTile* tile : board.BoardTiles())
            if (Piece* p = tile->Piece()) out.push_back(p->Flip());
        return out;
    }
    static Piece& PieceAt(const GameBoard& board, int x, int y) {
        Piece* piece = TileAt(board, x, y).Piece();
        // Throwing makes a missing piece fail the one test with a message; going on with a null
        // reference could bring down the whole run.
        if (!piece) throw std::runtime_error("no piece");
        return *piece;
    }
    // Clips are told apart by address, not by name or content. The results point into the audio
    // log itself, so ask again after more play instead of keeping them.
    std::vector<const engine::PlayedSound*> PlayedOf(const std::shared_ptr<engine::AudioClip>& c) {
        std::vector<const engine::PlayedSound*> out;
        for (const auto& s : engine::Audio::Played())
            if (s.clip == c.get()) out.push_back(&s);
        return out;
    }
    // Goes in the way a press does, through TouchTile and the board's own handler, so empty tiles
    // and a board that is not interactive ignore it. ApplyTouch skips that handling and throws on
    // an empty tile.
    void Click(GameBoard& board, int x, int y) { board.TouchTile({x, y}); }
};

} // namespace

TEST_F(GameBoardTest, TilesExistFromCreationAndPiecesGrowInOnSetup) {
    GameBoard& board = MakeBoard(3);
    EXPECT_EQ(board.BoardTiles().size(), 19u);
    board.Setup(std::vector<PieceData>{{{0, 0}, false}, {{2, 5}, true}});
    Piece& piece = PieceAt(board, 2, 5);
    EXPECT_TRUE(piece.Flip());
    EXPECT_LT(engine::Angle(piece.transform().rotation(), Piece::FlippedPose()), 0.01f);
    // No frame has run since Setup, yet the piece is already below full size: the growth begins
    // inside Setup, so a piece is not seen at full size first. Twenty frames, a third of a second,
    // complete it.
    EXPECT_LT(piece.transform().localScale().x, 1.f); // growing in
    Frames(20);
    EXPECT_EQ(piece.transform().localScale(), Vector3::One());
    EXPECT_EQ(TileAt(board, 1, 0).Piece(), nullptr);
    EXPECT_FALSE(board.Result());
    EXPECT_EQ(board.TouchCount, 0);
}

// Two cycles are the centre and its six neighbours, 1 + 6 = 7 tiles, so one touch of the centre
// turns the whole board to the other side. The result is there when the click returns; just the
// effects wait.
TEST_F(GameBoardTest, TouchingTheCentreOfAFullTwoCycleBoardSolvesIt) {
    GameBoard& board = MakeBoard(2);
    board.Setup(boardtest::FullBoard(board));
    Frames(20);
    Click(board, 0, 0);
    EXPECT_EQ(Sides(board), std::vector<bool>(7, true));
    EXPECT_EQ(board.Result(), std::optional<bool>(true));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(board.TouchCount, 1);
    EXPECT_TRUE(board.Dirty);
    ASSERT_EQ(PlayedOf(click).size(), 1u);
    EXPECT_FLOAT_EQ(PlayedOf(click)[0]->volume, 0.35f);

    // Half a second later: one vibration, the success sound, and the pulse.
    Frames(29);
    // Twenty-nine frames are 29/60 = 0.483 s, just short of the half second, so nothing may have
    // happened yet. The loop below passes the mark.
    EXPECT_EQ(engine::Device::VibrationCount(), 0);
    EXPECT_TRUE(PlayedOf(success).empty());
    EXPECT_EQ(board.transform().localScale(), Vector3::One());
    float peak = 1.f;
    // The pulse is over by the end of the loop, so the largest scale has to be collected frame by
    // frame. A peak of exactly 1.04 also means that the last rising step is cut off at the target
    // and does not overshoot.
    for (int i = 0; i < 60; ++i) {
        Frame();
        peak = std::max(peak, board.transform().localScale().x);
    }
    EXPECT_EQ(engine::Device::VibrationCount(), 1);
    ASSERT_EQ(PlayedOf(success).size(), 1u);
    EXPECT_FLOAT_EQ(PlayedOf(success)[0]->volume, 0.35f);
    EXPECT_EQ(PlayedOf(success)[0]->position, camera.transform().position());
    EXPECT_FLOAT_EQ(peak, 1.04f);
    EXPECT_EQ(board.transform().localScale(), Vector3::One());
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(GameBoardTest, ThePulseRisesInAboutSeventyMillisecondsAndEasesBackInNineFrames) {
    GameBoard& board = MakeBoard(2);
    board.Setup(boardtest::FullBoard(board));
    Click(board, 0, 0);
    Frames(29);
    int rising = 0, easing = 0;
    Frame(); // the effects start in this frame, with the first step
    // The scale travels in a straight line from (1, 1, 1) to (1.04, 1.04, 1.04), which is where
    // the √3 comes from. 0.0693 s at 1/60 s a step is 4.16 steps, so the fifth one arrives. The
    // limit of 60 ends the loop if the pulse does not come.
    while (board.transform().localScale().x < 1.04f && rising < 60) {
        Frame();
        ++rising;
    }
    while (board.transform().localScale().x > 1.f && easing < 60) {
        Frame();
        ++easing;
    }
    // 0.04·√3 / 1 per second ≈ 0.069 s: five steps at 60 fps, one inside the call.
    EXPECT_EQ(rising + 1, 5);
    EXPECT_EQ(easing, 9);
}

// Two pieces on a board of 19 tiles: the touch passes over neighbours that hold no piece, and the
// solved check looks at seated pieces alone. Both show the same side after one touch, so the board
// counts as solved.
TEST_F(GameBoardTest, PiecesOnlyWhereTheyAreCount) {
    GameBoard& board = MakeBoard(3);
    board.Setup(std::vector<PieceData>{{{1, 0}, false}, {{0, 0}, false}});
    Click(board, 1, 0);
    EXPECT_TRUE(PieceAt(board, 1, 0).Flip());
    EXPECT_TRUE(PieceAt(board, 0, 0).Flip());
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(GameBoardTest, EitherSideSolvesButASetupAlreadyUniformIsNotReported) {
    GameBoard& board = MakeBoard(3);
    // The board starts with all 19 pieces flipped, which is uniform, but Setup does not judge the
    // position. The same touch made twice cancels itself, so the second click returns to this
    // position and is the one that reports it.
    board.Setup(boardtest::FullBoard(board, true));
    EXPECT_FALSE(board.Result());
    // (2, 0) on the rim of three cycles: itself and four neighbours turn.
    Click(board, 2, 0);
    EXPECT_FALSE(board.Result());
    Click(board, 2, 0);
    EXPECT_EQ(board.Result(), std::optional<bool>(true));
    EXPECT_EQ(Sides(board), std::vector<bool>(19, true));
}

TEST_F(GameBoardTest, NeighboursTurnAboutTheLineAtRightAnglesToTheTouch) {
    GameBoard& board = MakeBoard(2);
    board.Setup(boardtest::FullBoard(board));
    board.ApplyTouch({0, 0});
    Frames(30);
    // For a neighbour in direction (dx, dy) from the touched tile the axis is (dy, -dx). (1, 0)
    // lies straight up at (0, 1), which gives (1, 0); (1, 1) lies at (0.866, 0.5), which gives
    // (0.5, -0.866). Opposite neighbours therefore have opposite axes.
    const std::pair<Vector2Int, Vector3> axes[] = {
        {{1, 0}, {1.f, 0.f, 0.f}},           {{1, 1}, {0.5f, -0.8660254f, 0.f}},
        {{1, 2}, {-0.5f, -0.8660254f, 0.f}}, {{1, 3}, {-1.f, 0.f, 0.f}},
        {{1, 4}, {-0.5f, 0.8660254f, 0.f}},  {{1, 5}, {0.5f, 0.8660254f, 0.f}},
        {{0, 0}, {1.f, 0.f, 0.f}}, // the touched piece turns about (1, 0)
    };
    for (auto [c, axis] : axes)
        EXPECT_LT(engine::Angle(PieceAt(board, c.x, c.y).transform().rotation(),
                                Quaternion::AngleAxis(180.f, axis)),
                  0.05f)
            << c.x << "," << c.y;

    // Undo turns each the other way, from the flipped rest pose.
    board.RevertTouch({0, 0});
    Frames(30);
    // The expected pose is a product: the flipped rest pose is applied first, then a half turn
    // about the reversed axis. Comparing with the unflipped pose alone would not test that the
    // undo began from rest.
    for (auto [c, axis] : axes)
        EXPECT_LT(engine::Angle(PieceAt(board, c.x, c.y).transform().rotation(),
                                Quaternion::AngleAxis(180.f, axis * -1.f) * Piece::FlippedPose()),
                  0.05f)
            << c.x << "," << c.y;
}

// The end poses above cannot tell a half turn one way from the other; half
// way through they differ. A touch rolls each neighbour over the line at
// right angles to the touch with its edge nearer the touched piece coming up
// towards the player (the camera looks along +z), so it tips over away from
// the touch; the touched piece turns over the line across the board with its
// lower edge coming up. An undo runs the same turns backwards.
TEST_F(GameBoardTest, HalfWayThroughAFlipEachPieceTurnsTheWayTheTouchRollsIt) {
    GameBoard& board = MakeBoard(2);
    board.Setup(boardtest::FullBoard(board));
    const Vector3 centre = TileAt(board, 0, 0).transform().position();
    struct Turn {
        Vector2Int c;
        Vector3 axis; // for the touch
    };
    const Turn turns[] = {
        {{1, 0}, {1.f, 0.f, 0.f}},           {{1, 1}, {0.5f, -0.8660254f, 0.f}},
        {{1, 2}, {-0.5f, -0.8660254f, 0.f}}, {{1, 3}, {-1.f, 0.f, 0.f}},
        {{1, 4}, {-0.5f, 0.8660254f, 0.f}},  {{1, 5}, {0.5f, 0.8660254f, 0.f}},
        {{0, 0}, {1.f, 0.f, 0.f}},
    };
    // Checks the turns six frames, 0.1 s, after they began. The sense is 1 for a touch and -1 for
    // an undo, and from is the inverse of the pose the turn began in, so that the product leaves
    // the turn alone.
    const auto checkHalfWay = [&](const char* what, float sense, Quaternion from) {
        Frames(6);
        for (const Turn& t : turns) {
            SCOPED_TRACE(::testing::Message() << what << " (" << t.c.x << ", " << t.c.y << ")");
            // The turn so far, with the pose it started from taken off.
            const Quaternion turned = PieceAt(board, t.c.x, t.c.y).transform().rotation() * from;
            const float angle = engine::Angle(turned, Quaternion::Identity());
            // Near 0 or 180 degrees a turn looks much the same in either direction, so the check
            // means something only around the middle. If the flip's duration changes, the six
            // frames above have to change with it.
            ASSERT_GT(angle, 45.f);
            ASSERT_LT(angle, 135.f);
            EXPECT_LT(engine::Angle(turned, Quaternion::AngleAxis(angle, t.axis * sense)), 1.f);
            // The edge that comes up: towards the touched piece for a
            // neighbour, the lower edge for the touched piece itself.
            const Vector3 offset = TileAt(board, t.c.x, t.c.y).transform().position() - centre;
            // A unit vector from the tile towards the touched piece. The touched piece has no
            // offset from itself, and dividing by its length of zero must be avoided, so it gets
            // the downward direction instead.
            const Vector3 near = t.c == Vector2Int{0, 0} ? Vector3{0.f, -1.f, 0.f}
                                                         : offset * (-1.f / offset.Magnitude());
            // The camera looks along +z, so towards the player is negative z. Between 45 and 135
            // degrees the edge has moved by at least sin 45° = 0.707, which leaves room around the
            // 0.5. For an undo the edge goes the other way, and the sense turns the sign back.
            EXPECT_LT((turned * near).z * sense, -0.5f);
        }
    };
    board.ApplyTouch({0, 0});
    checkHalfWay("touch", 1.f, Quaternion::Identity());
    // Lets the touch finish. An undo begun in mid-turn would not start from the flipped rest pose
    // that the next check takes off.
    Frames(30);
    board.RevertTouch({0, 0});
    // Undo starts from the flipped rest pose (a half turn about the up axis).
    checkHalfWay("undo", -1.f, Quaternion::AngleAxis(-180.f, Vector3::Up()));
}

TEST_F(GameBoardTest, UndoRestoresSidesAndCountButStaysDirty) {
    GameBoard& board = MakeBoard(3);
    std::vector<PieceData> pieces = boardtest::FullBoard(board);
    // Index 10 is 7 + 3, the tile (2, 3), outside the reach of a touch of the centre, which turns
    // the centre and the first cycle. Keeping the board unsolved matters because undo is refused
    // once there is a result.
    pieces[10].flip = true; // never uniform after one touch of the centre
    board.Setup(pieces);
    const std::vector<bool> before = Sides(board);
    Click(board, 0, 0);
    Click(board, 1, 2);
    EXPECT_EQ(board.TouchCount, 2);
    EXPECT_TRUE(board.Undo());
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(Sides(board), before);
    EXPECT_EQ(board.TouchCount, 0);
    EXPECT_TRUE(board.Dirty);
    auto clicks = PlayedOf(click);
    ASSERT_EQ(clicks.size(), 4u);
    // Entries 0 and 1 are the two touches, 2 and 3 the two undos: an undo plays the same clip, but
    // at 0.05 where a touch has 0.35.
    EXPECT_FLOAT_EQ(clicks[2]->volume, 0.05f);
    EXPECT_FLOAT_EQ(clicks[3]->volume, 0.05f);
    EXPECT_FALSE(board.Undo()); // nothing left: no sound
    EXPECT_EQ(PlayedOf(click).size(), 4u);
    EXPECT_TRUE(results.empty());
}

TEST_F(GameBoardTest, RedoReplaysUndoneTouchesNewestFirstAsTouches) {
    GameBoard& board = MakeBoard(3);
    std::vector<PieceData> pieces = boardtest::FullBoard(board);
    pieces[10].flip = true;
    board.Setup(pieces);
    EXPECT_FALSE(board.CanRedo());
    EXPECT_FALSE(board.Redo());
    Click(board, 0, 0);
    const std::vector<bool> afterFirst = Sides(board);
    Click(board, 1, 2);
    const std::vector<bool> afterSecond = Sides(board);
    // The two undos put (1, 2) on the redo pile first and (0, 0) on top of it. Taking from the top
    // therefore replays the touches in the order they were first made.
    board.Undo();
    board.Undo();
    ASSERT_TRUE(board.CanRedo());
    const std::size_t soundsBefore = PlayedOf(click).size();

    // The most recently undone touch comes back first: the first touch.
    EXPECT_TRUE(board.Redo());
    EXPECT_EQ(Sides(board), afterFirst);
    EXPECT_EQ(board.TouchCount, 1);
    EXPECT_TRUE(board.Redo());
    EXPECT_EQ(Sides(board), afterSecond);
    EXPECT_EQ(board.TouchCount, 2);
    EXPECT_FALSE(board.Redo());
    // Each redo sounds like a touch.
    ASSERT_EQ(PlayedOf(click).size(), soundsBefore + 2);
    EXPECT_FLOAT_EQ(PlayedOf(click).back()->volume, 0.35f);

    // What was redone can be undone again, and redone again.
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(Sides(board), afterFirst);
    EXPECT_TRUE(board.Redo());
    EXPECT_EQ(Sides(board), afterSecond);
}

TEST_F(GameBoardTest, RestartIsAStepThatUndoTakesBackWithItsHistory) {
    GameBoard& board = MakeBoard(3);
    std::vector<PieceData> pieces = boardtest::FullBoard(board);
    pieces[10].flip = true;
    board.Setup(pieces);
    // Counts how often the board announces a change. A restart turns several pieces and clears the
    // count, yet it has to be announced as one change, which is checked below.
    int changes = 0;
    board.Changed.Subscribe([&changes] { ++changes; });
    const std::vector<bool> start = Sides(board);
    // Nothing touched yet: nothing to restart.
    EXPECT_FALSE(board.CanRestart());
    EXPECT_FALSE(board.Restart());
    EXPECT_FALSE(board.CanUndo());

    Click(board, 0, 0);
    const std::vector<bool> afterFirst = Sides(board);
    Click(board, 1, 2);
    const std::vector<bool> afterTwo = Sides(board);
    // An undo and a redo before the restart leave the board where it was after two touches, with
    // nothing to redo. The restart then has to work from a history that has been walked back and
    // forth.
    board.Undo();
    ASSERT_TRUE(board.CanRedo());
    board.Redo();
    ASSERT_TRUE(board.CanRestart());
    const int before = changes;
    EXPECT_TRUE(board.Restart());
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(Sides(board), start);
    EXPECT_EQ(board.TouchCount, 0);
    EXPECT_FALSE(board.CanRestart());
    // The redo list was empty before the restart as well; the restart must not add the touches it
    // takes back to it. They stay on the undo side, beneath the restart.
    EXPECT_FALSE(board.CanRedo()) << "a restart is a new step";
    EXPECT_TRUE(board.CanUndo());

    // Undo brings the position back with its count, and its own undo.
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(Sides(board), afterTwo);
    EXPECT_EQ(board.TouchCount, 2);
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(Sides(board), afterFirst);
    EXPECT_EQ(board.TouchCount, 1);
    // Redo goes forward through the restart again.
    EXPECT_TRUE(board.Redo());
    // The redo before this one brought back the touch of (1, 2), which was undone last; this one
    // brings back the restart beneath it, so the board ends at the starting sides with a count of
    // 0.
    EXPECT_TRUE(board.Redo());
    EXPECT_EQ(Sides(board), start);
    EXPECT_EQ(board.TouchCount, 0);
    EXPECT_TRUE(results.empty());
}

TEST_F(GameBoardTest, HistoryPutBackOnAFreshBoardPlaysOnAsBefore) {
    std::vector<PieceData> pieces;
    std::vector<bool> afterTouches, afterUndo;
    // A copy of its own, so it outlives the first board, which is destroyed before the second is
    // made.
    PlayHistory history;
    {
        GameBoard& board = MakeBoard(3);
        pieces = boardtest::FullBoard(board);
        pieces[10].flip = true;
        board.Setup(pieces);
        Click(board, 0, 0);
        Click(board, 1, 2);
        board.Restart();
        Click(board, 2, 3);
        Click(board, 1, 4);
        board.Undo();
        afterUndo = Sides(board);
        history = board.History();
        // The steps are touch, touch, restart, touch, touch, undo. The restart set the count to 0,
        // and one of the two touches after it is left, hence 1. The undo side keeps all four
        // standing steps with the restart at index 2, and the redo side holds (1, 4).
        EXPECT_EQ(history.now.touchCount, 1);
        EXPECT_EQ(history.undo.size(), 4u);
        EXPECT_EQ(history.redo.size(), 1u);
        EXPECT_TRUE(history.undo[2].restarted.has_value());
        // Takes back (2, 3) and then the restart itself, so the sides recorded next are those
        // after the first two touches.
        board.Undo();
        board.Undo();
        afterTouches = Sides(board); // back before the restart
        engine::Destroy(board.sceneObject());
        Frame();
    }
    GameBoard& again = MakeBoard(3);
    // The pieces have to be seated before the history goes on, because it stores one side for each
    // seated piece and its touches must name tiles that hold one.
    again.Setup(pieces);
    again.Restore(history);
    EXPECT_EQ(Sides(again), afterUndo);
    EXPECT_EQ(again.TouchCount, 1);
    EXPECT_TRUE(again.Dirty);
    EXPECT_EQ(again.History(), history);
    // Redo plays (1, 4) again, then the three undos take back (1, 4), (2, 3) and the restart. That
    // leads to the position with two touches, as on the first board.
    EXPECT_TRUE(again.Redo());
    EXPECT_TRUE(again.Undo());
    EXPECT_TRUE(again.Undo());
    EXPECT_TRUE(again.Undo()); // the restart
    EXPECT_EQ(Sides(again), afterTouches);
    EXPECT_EQ(again.TouchCount, 2);
}

TEST_F(GameBoardTest, AHistoryThatDoesNotFitTheBoardChangesNothing) {
    GameBoard& board = MakeBoard(3);
    std::vector<PieceData> pieces = boardtest::FullBoard(board);
    pieces.pop_back(); // the last tile stays empty
    pieces[10].flip = true;
    board.Setup(pieces);
    const engine::Vector2Int empty = boardtest::FullBoard(board).back().coordinate;
    Click(board, 0, 0);
    const PlayHistory good = board.History();
    // Builds a case from a fresh copy of the good history with one thing changed, so that each
    // failure has a single cause.
    const auto damaged = [&good](auto change) {
        PlayHistory history = good;
        change(history);
        return history;
    };
    // In order: one side too few, a negative count, an undo step on the empty tile, a redo step
    // off the board, a step that is neither touch nor restart, and a restart whose snapshot has
    // one side for 18 pieces.
    const std::vector<PlayHistory> cases{
        damaged([](PlayHistory& h) { h.now.sides.pop_back(); }),
        damaged([](PlayHistory& h) { h.now.touchCount = -1; }),
        damaged([&](PlayHistory& h) {
            h.undo.push_back({empty, std::nullopt});
        }),
        damaged([](PlayHistory& h) {
            h.redo.push_back({engine::Vector2Int{9, 9}, std::nullopt});
        }),
        damaged([](PlayHistory& h) { h.undo.push_back({}); }),
        damaged([](PlayHistory& h) {
            h.undo.push_back({std::nullopt, BoardSnapshot{{true}, 0}});
        }),
    };
    const std::vector<bool> sides = Sides(board);
    // Restore has to check the whole history before it changes anything. The sides and the history
    // are compared after each case, so a half-applied restore would show up at the case that
    // caused it.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_THROW(board.Restore(cases[i]), engine::InvalidArgumentError) << "case " << i;
        EXPECT_EQ(Sides(board), sides) << "case " << i;
        EXPECT_EQ(board.History(), good) << "case " << i;
    }
}

TEST_F(GameBoardTest, ATouchOfTheirOwnOrAResetForgetsTheRedo) {
    GameBoard& board = MakeBoard(3);
    std::vector<PieceData> pieces = boardtest::FullBoard(board);
    pieces[10].flip = true;
    board.Setup(pieces);
    Click(board, 0, 0);
    board.Undo();
    // A different tile from the one undone: the redo now belongs to a line of play that was left,
    // and playing it from here would give a position that never existed.
    Click(board, 1, 4);
    EXPECT_FALSE(board.CanRedo());
    EXPECT_FALSE(board.Redo());
    EXPECT_EQ(board.TouchCount, 1);

    board.Undo();
    ASSERT_TRUE(board.CanRedo());
    // Setup with the same pieces would make the old redo step fit again, so the reset has to drop
    // it for the new attempt to start without history.
    board.ResetBoard();
    board.Setup(pieces);
    EXPECT_FALSE(board.CanRedo());
}

TEST_F(GameBoardTest, RedoGoesOnPastAWaitingHintAndTakesItsMark) {
    GameBoard& board = MakeBoard(3);
    board.Setup(boardtest::FullBoard(board));
    Click(board, 1, 0);
    board.Undo();
    // The mark is on (0, 0), while the redo plays (1, 0). The marked piece was not followed, so
    // the attempt does not count as hinted even though the mark goes away.
    board.ShowHint({0, 0});
    EXPECT_TRUE(board.CanRedo());
    EXPECT_TRUE(board.Redo());
    EXPECT_EQ(board.TouchCount, 1);
    // The mark was for the board before the redo.
    EXPECT_EQ(board.HintingPiece(), nullptr);
    EXPECT_FALSE(board.Hinted);
}

TEST_F(GameBoardTest, UndoIsRefusedOnAFreshBoardAndAfterTheResult) {
    GameBoard& board = MakeBoard(2);
    board.Setup(boardtest::FullBoard(board));
    EXPECT_FALSE(board.Undo());
    EXPECT_TRUE(engine::Audio::Played().empty());
    Click(board, 0, 0);
    // There is a touch to take back here, unlike on the fresh board above, but the result closes
    // the attempt. The refusal makes no sound and turns no piece.
    EXPECT_FALSE(board.Undo());
    EXPECT_EQ(PlayedOf(click).size(), 1u);
    EXPECT_EQ(Sides(board), std::vector<bool>(7, true));
}

TEST_F(GameBoardTest, AHintMarksAPieceAndEveryPieceStillAnswers) {
    GameBoard& board = MakeBoard(3);
    board.Setup(boardtest::FullBoard(board));
    // Showing a mark does not make the attempt hinted yet; that happens when the marked piece
    // itself is touched. The two clicks below take one way each.
    board.ShowHint({1, 1});
    Piece& hint = PieceAt(board, 1, 1);
    EXPECT_EQ(board.HintingPiece(), &hint);
    EXPECT_TRUE(hint.Highlighting());

    // Another piece answers; the mark, worked out for the board before, goes.
    Click(board, 0, 0);
    EXPECT_EQ(board.TouchCount, 1);
    EXPECT_TRUE(PieceAt(board, 0, 0).Flip());
    EXPECT_EQ(board.HintingPiece(), nullptr);
    EXPECT_FALSE(hint.Highlighting());
    EXPECT_FALSE(board.Hinted);

    // Following the mark makes the attempt hinted, and an undo keeps it so.
    board.ShowHint({1, 1});
    Click(board, 1, 1);
    EXPECT_EQ(board.TouchCount, 2);
    EXPECT_EQ(board.HintingPiece(), nullptr);
    EXPECT_TRUE(board.Hinted);
    EXPECT_TRUE(board.Undo());
    EXPECT_TRUE(board.Hinted);

    // An undo takes a waiting mark too; a reset forgets the hint.
    board.ShowHint({1, 1});
    // The touch of (1, 1) was undone above, so this takes back the first one, at (0, 0). The mark
    // was worked out for the board before the undo and cannot stand after it.
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(board.HintingPiece(), nullptr);
    board.ResetBoard();
    EXPECT_FALSE(board.Hinted);

    // An empty tile clears the hint; a tile off the board leaves it.
    board.Setup(boardtest::FullBoard(board));
    Piece& again = PieceAt(board, 1, 1);
    board.ShowHint({1, 1});
    // The tile lookup fails before the old mark is touched, so the earlier piece stays marked.
    EXPECT_THROW(board.ShowHint({5, 0}), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(board.HintingPiece(), &again);
    board.ResetBoard();
    board.Setup(std::vector<PieceData>{{{0, 0}, false}});
    board.ShowHint({2, 2});
    EXPECT_EQ(board.HintingPiece(), nullptr);
}

// A guide's mark looks the same on the piece as a hint's, so the board has to remember which kind
// is showing. The second half repeats the touch with a hint, to show that the earlier guide does
// not hide it.
TEST_F(GameBoardTest, FollowingTheGuidesMarkIsNoHint) {
    GameBoard& board = MakeBoard(3);
    board.Setup(boardtest::FullBoard(board));
    board.ShowGuide({1, 1});
    EXPECT_TRUE(PieceAt(board, 1, 1).Highlighting());
    Click(board, 1, 1);
    EXPECT_FALSE(board.Hinted);
    board.ShowHint({1, 1});
    Click(board, 1, 1);
    EXPECT_TRUE(board.Hinted);
}

// The records come back in tile-index order, not in the order given to Setup. The click turns (1,
// 0) and its neighbour (0, 0); (1, 3) is on the far side of the centre, out of reach, and was
// flipped from the start.
TEST_F(GameBoardTest, ThePositionIsEachSeatedPieceAndTheSideItShows) {
    GameBoard& board = MakeBoard(2);
    board.Setup(std::vector<PieceData>{{{1, 3}, true}, {{0, 0}, false}, {{1, 0}, false}});
    Click(board, 1, 0);
    EXPECT_EQ(board.Position(),
              (std::vector<PieceData>{{{0, 0}, true}, {{1, 0}, true}, {{1, 3}, true}}));
}

TEST_F(GameBoardTest, ClicksAreIgnoredOnEmptyTilesAndWhileNotInteractive) {
    GameBoard& board = MakeBoard(3);
    board.Setup(std::vector<PieceData>{{{0, 0}, false}, {{1, 0}, false}});
    Click(board, 2, 4);
    EXPECT_EQ(board.TouchCount, 0);
    board.Intractable = false;
    Click(board, 0, 0);
    EXPECT_EQ(board.TouchCount, 0);
    EXPECT_FALSE(board.Dirty);
    EXPECT_TRUE(engine::Audio::Played().empty());

    // These two are for callers in code, so a tile without a piece is an error here and not a
    // click to ignore. It is thrown before the count or a side changes.
    EXPECT_THROW(board.ApplyTouch({2, 4}), engine::InvalidOperationError);
    EXPECT_THROW(board.RevertTouch({2, 4}), engine::InvalidOperationError);
    EXPECT_EQ(board.TouchCount, 0);
    EXPECT_FALSE(PieceAt(board, 1, 0).Flip());
}

TEST_F(GameBoardTest, ResetWithAHintLeavesNoPieceAndNoHint) {
    GameBoard& board = MakeBoard(3);
    board.Setup(boardtest::FullBoard(board));
    board.ShowHint({2, 7});
    // Collected before the reset, which empties the tiles at once while the pieces go on
    // shrinking. The marked piece at (2, 7) has to go like the rest.
    std::vector<engine::Ref<Piece>> pieces;
    for (BoardTile* tile : board.BoardTiles())
        pieces.emplace_back(tile->Piece());
    board.ResetBoard();
    EXPECT_EQ(board.HintingPiece(), nullptr);
    Frames(30);
    for (const auto& piece : pieces)
        EXPECT_FALSE(piece);
    EXPECT_FALSE(board.Dirty);
    EXPECT_EQ(board.TouchCount, 0);
    EXPECT_TRUE(rt.FindObjectsOfType<Piece>().empty());
}

// A level set up after the last one has shrunk away takes its pieces back:
// each as a new piece, whatever the flip, the wobble or the touch it was
// hidden in the middle of.
TEST_F(GameBoardTest, ALevelAfterAResetTakesTheShrunkPiecesBackAsNewOnes) {
    GameBoard& board = MakeBoard(3);
    board.Setup(boardtest::FullBoard(board));
    Frames(20);
    Click(board, 0, 0);
    Frames(3); // the touched pieces mid-turn
    board.ShowHint({2, 7});
    Frames(10); // the hint piece tilted, swollen and drawn over the others
    // Addresses only: after the reset they are compared with the new pieces and not followed,
    // since the objects behind them are out of play until the next Setup.
    std::set<const Piece*> old;
    for (BoardTile* tile : board.BoardTiles())
        old.insert(tile->Piece());
    board.ResetBoard();
    Frames(30);
    ASSERT_TRUE(rt.FindObjectsOfType<Piece>().empty());

    std::vector<PieceData> level = boardtest::FullBoard(board);
    // Alternate sides, so that a piece taken back has to get its side from the new record and
    // cannot pass by keeping the one it was hidden with.
    for (std::size_t i = 0; i < level.size(); i += 2)
        level[i].flip = true;
    board.Setup(level);
    const auto tiles = board.BoardTiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Piece& piece = *tiles[i]->Piece();
        EXPECT_EQ(old.count(&piece), 1u) << "made nothing new";
        EXPECT_EQ(piece.Flip(), level[i].flip);
        EXPECT_EQ(piece.Holder(), tiles[i]);
        EXPECT_EQ(piece.Coordinate(), level[i].coordinate);
        EXPECT_FALSE(piece.Highlighting());
        EXPECT_LT(piece.transform().localScale().x, 0.2f) << "grows in from a tenth";
        for (const auto* face : piece.sceneObject().GetComponentsInChildren<SpriteRenderer>())
            EXPECT_EQ(face->sortingOrder(), 1) << "not raised over the others";
    }
    // Twenty frames are enough for the growth to finish. A turn or wobble left over from the last
    // level would keep running in that time and show as a wrong rotation or scale.
    Frames(20);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Piece& piece = *tiles[i]->Piece();
        const Quaternion rest = level[i].flip ? Piece::FlippedPose() : Piece::UnflippedPose();
        EXPECT_LT(engine::Angle(piece.transform().rotation(), rest), 0.01f) << "no tilt, no turn";
        EXPECT_EQ(piece.transform().localScale(), Vector3::One());
    }
    EXPECT_EQ(rt.FindObjectsOfType<Piece>().size(), tiles.size());
    Click(board, 0, 0);
    EXPECT_EQ(board.TouchCount, 1);
    EXPECT_NE(PieceAt(board, 0, 0).Flip(), level[0].flip);
}

TEST_F(GameBoardTest, TheOldLevelShrinksAwayWhileTheNextGrowsInAndThenIsGone) {
    GameBoard& board = MakeBoard(2);
    board.Setup(boardtest::FullBoard(board));
    Frames(20);
    std::vector<engine::Ref<Piece>> old;
    for (BoardTile* tile : board.BoardTiles())
        old.emplace_back(tile->Piece());
    board.ResetBoard();
    // Set up while the old pieces are still shrinking, so none of them can be taken back yet: two
    // sets of seven are on the board at once until the old one is gone.
    board.Setup(boardtest::FullBoard(board, true));
    Frames(3);
    for (std::size_t i = 0; i < old.size(); ++i) {
        ASSERT_TRUE(old[i]) << "still shrinking";
        const float oldScale = old[i]->transform().localScale().x;
        const float newScale = board.BoardTiles()[i]->Piece()->transform().localScale().x;
        EXPECT_GT(oldScale, 0.f);
        EXPECT_LT(oldScale, 1.f);
        EXPECT_GT(newScale, 0.1f);
        EXPECT_LT(newScale, 1.f);
    }
    Frames(20);
    for (const auto& piece : old)
        EXPECT_FALSE(piece) << "gone for every handle";
    EXPECT_EQ(rt.FindObjectsOfType<Piece>(true).size(), board.BoardTiles().size());
    for (BoardTile* tile : board.BoardTiles())
        EXPECT_EQ(tile->sceneObject().GetComponentsInChildren<Piece>(true).size(), 1u);

    // A record off the board still gets a piece of its own, on no tile, and
    // no parked piece shows where it last stood.
    board.ResetBoard();
    Frames(20);
    // Setup makes the piece before it looks up the tile, so the failed record leaves one piece
    // behind. Finding exactly one also shows that the pieces shrunk away before are not counted as
    // live.
    EXPECT_THROW(board.Setup(std::vector<PieceData>{{{5, 0}, false}}),
                 engine::ArgumentOutOfRangeError);
    const auto live = rt.FindObjectsOfType<Piece>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->Holder(), nullptr);
    EXPECT_EQ(live[0]->sceneObject().parent(), nullptr);
}

TEST_F(GameBoardTest, ResetClearsTheResultSilentlyAndTheNextSolveIsReportedAgain) {
    GameBoard& board = MakeBoard(2);
    board.Setup(boardtest::FullBoard(board));
    Click(board, 0, 0);
    // The old result has to go, or the next solve could not be told from it; but listeners hear
    // nothing, and the list still holds the one value.
    board.ResetBoard();
    EXPECT_FALSE(board.Result());
    EXPECT_EQ(results, std::vector<bool>{true});
    board.Setup(boardtest::FullBoard(board));
    Click(board, 0, 0);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    // Result written directly: every value is raised, none is not.
    board.SetResult(false);
    board.SetResult(std::nullopt);
    EXPECT_EQ(results, (std::vector<bool>{true, true, false}));
}

// The click starts a half-second wait for the effects, and the reset comes before it is over. The
// wait is not cancelled by a reset: forty frames, 0.67 s, later the vibration and the sound have
// each come once.
TEST_F(GameBoardTest, TheCompletionEffectsComeEvenAfterAReset) {
    GameBoard& board = MakeBoard(2);
    board.Setup(boardtest::FullBoard(board));
    Click(board, 0, 0);
    board.ResetBoard();
    Frames(40);
    EXPECT_EQ(engine::Device::VibrationCount(), 1);
    EXPECT_EQ(PlayedOf(success).size(), 1u);
}

// Records are seated in order and nothing is rolled back. (2, 0) is index 7 on a board whose last
// index is 6, so the first two pieces stay, the third is made but not seated, and the fourth is
// not reached.
TEST_F(GameBoardTest, SetupStopsAtARecordOutsideTheBoard) {
    GameBoard& board = MakeBoard(2);
    const std::vector<PieceData> pieces{
        {{0, 0}, false}, {{1, 2}, true}, {{2, 0}, false}, {{1, 3}, false}};
    EXPECT_THROW(board.Setup(pieces), engine::ArgumentOutOfRangeError);
    EXPECT_NE(TileAt(board, 0, 0).Piece(), nullptr);
    EXPECT_NE(TileAt(board, 1, 2).Piece(), nullptr);
    EXPECT_EQ(TileAt(board, 1, 3).Piece(), nullptr);
    // The piece made for the bad record stays where it was made, on no tile.
    auto all = rt.FindObjectsOfType<Piece>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2]->Holder(), nullptr);
    EXPECT_EQ(all[2]->sceneObject().parent(), nullptr);
}

TEST_F(GameBoardTest, SetupWithoutASequenceAddsNothing) {
    GameBoard& board = MakeBoard(2);
    // No list at all is refused before a piece is made, so unlike a bad record it leaves nothing
    // behind.
    EXPECT_THROW(board.Setup(std::optional<std::vector<PieceData>>{}),
                 engine::InvalidArgumentError);
    EXPECT_TRUE(rt.FindObjectsOfType<Piece>().empty());
}

TEST_F(GameBoardTest, SoundsPlayOnlyWhileTheSoundSwitchIsOn) {
    GameBoard& board = MakeBoard(2);
    board.Setup(boardtest::FullBoard(board));
    // The switch lives in the preferences, which outlast a runtime; the fixture resets them before
    // and after each test so that this does not silence the next one.
    AudioManager::SetIsSoundEnable(false);
    // A touch, its undo and the solving touch: with the success sound that follows, these are the
    // occasions on which the board would play something.
    Click(board, 1, 0);
    board.Undo();
    Click(board, 0, 0);
    Frames(40);
    EXPECT_TRUE(engine::Audio::Played().empty());
    EXPECT_EQ(engine::Device::VibrationCount(), 1); // the vibration is not a sound

    AudioManager::SetIsSoundEnable(true);
    board.ResetBoard();
    board.Setup(boardtest::FullBoard(board));
    Click(board, 0, 0);
    Frames(40);
    EXPECT_EQ(PlayedOf(click).size(), 1u);
    EXPECT_EQ(PlayedOf(success).size(), 1u);
}

TEST_F(GameBoardTest, MissingClipsAreSilence) {
    // Made without clips, so both are null. The board has to pass over the sounds and still finish
    // the touch, the result and the delayed effects.
    GameBoard& board = boardtest::MakeGameBoard(2);
    board.Intractable = true;
    board.Setup(boardtest::FullBoard(board));
    Click(board, 0, 0);
    Frames(40);
    EXPECT_TRUE(engine::Audio::Played().empty());
    EXPECT_EQ(board.Result(), std::optional<bool>(true));
}

// A digit key n marks the tile (n, n). Five cycles have 1 + 6 + 12 + 18 + 24 = 61 tiles: (4, 4) is
// index 37 + 4 = 41 and fits, while the seventh cycle would begin at 127.
TEST_F(GameBoardTest, KeypadKeysShowDebugHints) {
    GameBoard& board = MakeBoard(5);
    board.Setup(boardtest::FullBoard(board));
    engine::Input::QueueKeyDown(engine::Key::Keypad0);
    Frame();
    EXPECT_EQ(board.HintingPiece(), TileAt(board, 0, 0).Piece());
    engine::Input::QueueKeyDown(engine::Key::Keypad4);
    Frame();
    EXPECT_EQ(board.HintingPiece(), TileAt(board, 4, 4).Piece());
    // (7, 7) lies off a board of five cycles: the error ends that frame's
    // update only, and the hint stays.
    engine::LogCapture log;
    engine::Input::QueueKeyDown(engine::Key::Keypad7);
    Frame();
    EXPECT_EQ(board.HintingPiece(), TileAt(board, 4, 4).Piece());
    EXPECT_FALSE(log.ErrorLines().empty());
}

TEST_F(GameBoardTest, DumpShowsThePlayState) {
    GameBoard& board = MakeBoard(2);
    board.Setup(boardtest::FullBoard(board));
    nlohmann::json entry;
    board.Dump(entry);
    // The result is null while there is none, which keeps an unsolved board apart from one whose
    // result is false. The undo and redo entries are numbers of steps, not the steps.
    EXPECT_EQ(entry["board"], (nlohmann::json{{"touchCount", 0},
                                              {"result", nullptr},
                                              {"dirty", false},
                                              {"hinted", false},
                                              {"intractable", true},
                                              {"undo", 0},
                                              {"redo", 0}}));
    Click(board, 0, 0);
    // Dumps into the same entry again, so the values under the board's key have to be replaced by
    // the current ones.
    board.Dump(entry);
    EXPECT_EQ(entry["board"]["result"], true);
    EXPECT_EQ(entry["board"]["touchCount"], 1);
}
