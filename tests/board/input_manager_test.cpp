// Touch input: a new press of the primary pointer that no UI control took
// touches the tile of the board it lands on, as the board's lattice places it.
#include <gtest/gtest.h>

#include "board/input_manager.h"
#include "board_fixture.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

using boardtest::TileAt;
using engine::Vector2;
using engine::Vector3;

namespace {

struct InputTest : boardtest::RuntimeTest {
    engine::Camera& camera = boardtest::MakeCamera(5.f);
    GameBoard& board = MakeBoard();

    // Members are initialized before this body runs, so the camera already exists when the
    // InputManager is added.
    InputTest() { engine::SceneObject::Create("InputManager").AddComponent<InputManager>(); }

    static GameBoard& MakeBoard() {
        GameBoard& board = boardtest::MakeGameBoard(3);
        board.Intractable = true;
        board.Setup(boardtest::FullBoard(board));
        return board;
    }
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera.WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vector2 ScreenOfTile(int x, int y) const {
        return ScreenOf(TileAt(board, x, y).transform().position());
    }
    void Press(Vector2 screen) {
        engine::Input::QueuePointerDown(screen);
        Frame();
    }
    void Release(Vector2 screen) {
        engine::Input::QueuePointerUp(screen);
        Frame();
    }
    void Tap(Vector2 screen) {
        Press(screen);
        Release(screen);
    }
    bool Flipped(int x, int y) const { return TileAt(board, x, y).Piece()->Flip(); }
};

} // namespace

TEST_F(InputTest, APressOnAPieceReachesTheTileUnderIt) {
    Tap(ScreenOfTile(1, 1));
    EXPECT_EQ(board.TouchCount, 1);
    EXPECT_TRUE(Flipped(1, 1));
    EXPECT_TRUE(Flipped(0, 0));
    EXPECT_FALSE(Flipped(1, 4));
}

TEST_F(InputTest, APressOverAUiControlReachesNoTile) {
    const Vector2 at = ScreenOfTile(0, 0);
    auto& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    auto& button = engine::SceneObject::Create("Button", &canvas);
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.SetAnchor({0.f, 0.f});
    rect.anchoredPosition = at;
    rect.sizeDelta = {200.f, 200.f};
    button.AddComponent<engine::Image>();

    Tap(at);
    EXPECT_EQ(board.TouchCount, 0);
    // Beside the control the board is reachable.
    Tap(ScreenOfTile(2, 6));
    EXPECT_EQ(board.TouchCount, 1);
}

TEST_F(InputTest, APressOffTheBoardDoesNothing) {
    // Just beyond the outer ring's edge, and at the screen's corner.
    Tap(ScreenOf({2.5f, 4.9f, 0.f}));
    Tap({1.f, 1.f});
    EXPECT_EQ(board.TouchCount, 0);
    EXPECT_EQ(board.Dirty, false);
}

TEST_F(InputTest, ATileThatTakesNoPressHandsItToNoNeighbour) {
    // A tile faded out with the rings a level does not use.
    TileAt(board, 2, 3).SetInteraction(false);
    Tap(ScreenOfTile(2, 3));
    EXPECT_EQ(board.TouchCount, 0);
    EXPECT_FALSE(Flipped(2, 3));
    TileAt(board, 2, 3).SetInteraction(true);
    Tap(ScreenOfTile(2, 3));
    EXPECT_EQ(board.TouchCount, 1);
}

// The tiles ride on the board: a board that stands elsewhere, or swells
// for a moment as a solved board does, keeps every cell under the finger.
TEST_F(InputTest, ABoardThatMovedOrSwellsKeepsItsTilesUnderThePress) {
    board.transform().SetLocalPosition({1.5f, -0.75f, 0.f});
    board.transform().SetLocalScale({1.04f, 1.04f, 1.f});
    Tap(ScreenOfTile(2, 5));
    EXPECT_EQ(board.TouchCount, 1);
    EXPECT_TRUE(Flipped(2, 5));
    EXPECT_FALSE(Flipped(0, 0)) << "the press landed as if the board stood at the origin";
    // Near the edge of the outer ring's cell, where a board taken to stand
    // unmoved would have it on another tile or none.
    const Vector3 c = TileAt(board, 2, 5).transform().position();
    const Vector3 out = TileAt(board, 1, 2).transform().position();
    Tap(ScreenOf(c + (c - out) * 0.45f));
    EXPECT_EQ(board.TouchCount, 2);
    EXPECT_FALSE(Flipped(2, 5));
}

TEST_F(InputTest, OnlyTheFrameOfThePressCounts) {
    const Vector2 at = ScreenOfTile(0, 0);
    Press(at);
    Frames(10); // held
    EXPECT_EQ(board.TouchCount, 1);
    Release(at);
    EXPECT_EQ(board.TouchCount, 1);
    Tap(at);
    EXPECT_EQ(board.TouchCount, 2);
}

TEST_F(InputTest, ATouchOnAPhoneScreenTouchesToo) {
    const Vector2 at = ScreenOfTile(1, 4);
    engine::Input::QueueTouchBegan(7, at);
    Frame();
    engine::Input::QueueTouchEnded(7, at);
    Frame();
    EXPECT_EQ(board.TouchCount, 1);
    EXPECT_TRUE(Flipped(1, 4));
}

TEST_F(InputTest, TwoTapsQueuedBeforeOneFrameEachTouchTheirTile) {
    const Vector2 a = ScreenOfTile(2, 2);
    const Vector2 b = ScreenOfTile(2, 8);
    engine::Input::QueuePointerDown(a);
    engine::Input::QueuePointerUp(a);
    engine::Input::QueuePointerMove(b);
    engine::Input::QueuePointerDown(b);
    engine::Input::QueuePointerUp(b);
    Frames(4);
    EXPECT_EQ(board.TouchCount, 2);
    EXPECT_TRUE(Flipped(2, 2));
    EXPECT_TRUE(Flipped(2, 8));
}
