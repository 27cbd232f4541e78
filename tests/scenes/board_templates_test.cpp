// The scene's board templates on a board: a press anywhere on a tile's cell,
// up to the edge between two cells, reaches that tile.
#include <gtest/gtest.h>

#include "board/input_manager.h"
#include "engine/input/input.h"
#include "scenes/board_templates.h"
#include "tests/board/board_fixture.h"

using boardtest::TileAt;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// Builds boards from the scene's own templates. The same h goes to the templates and to the centre
// height, so the cells match the spacing of the board; a test that changed only one would leave
// gaps or overlaps.
struct BoardTemplates : boardtest::RuntimeTest {
    Board& MakeBoard(int cycles, float h) {
        // Declared outside the block so that it outlives the build scope, which has to end before
        // Refresh is called.
        Board* board = nullptr;
        {
            engine::BuildScope scope;
            board = &engine::SceneObject::Create("Board").AddComponent<Board>();
            engine::SceneFields<Board>::SetBoardTileTemplate(*board, scenes::BoardTileTemplate(h));
            engine::SceneFields<Board>::SetCycles(*board, cycles);
            engine::SceneFields<Board>::SetCenterHeight(*board, h);
        }
        board->Refresh();
        return *board;
    }
    GameBoard& MakeGameBoard(int cycles, float h) {
        // This scope lasts until the return, so the caller runs Setup on a board whose fields are
        // all set.
        engine::BuildScope scope;
        auto& board = engine::SceneObject::Create("GameBoard").AddComponent<GameBoard>();
        engine::SceneFields<Board>::SetBoardTileTemplate(board, scenes::BoardTileTemplate(h));
        engine::SceneFields<Board>::SetCycles(board, cycles);
        engine::SceneFields<Board>::SetCenterHeight(board, h);
        engine::SceneFields<GameBoard>::SetPieceTemplate(board, scenes::PieceTemplate(h));
        return board;
    }
};

} // namespace

TEST_F(BoardTemplates, APressAnywhereOnACellReachesItsTile) {
    engine::Camera& camera = boardtest::MakeCamera(5.f);
    Board& board = MakeBoard(3, 0.5f);
    const auto tileAt = [&](Vector2 world) {
        const Vector3 s = camera.WorldToScreenPoint({world.x, world.y, 0.f});
        return board.TileAtScreenPoint({s.x, s.y});
    };
    const Vector2 c = board.GetPositionForCoordinate({1, 1});
    EXPECT_EQ(tileAt(c), &TileAt(board, 1, 1));
    // Half way to each neighbour lies on the shared edge; a little further
    // is the neighbour's.
    for (Vector2Int n : board.GetAdjacentCoordinates({1, 1})) {
        // With h = 0.5 neighbouring centres are 1 unit apart, so the edge lies 0.5 from each. A
        // press at 0.49 is still on this tile and one at 0.51 is on the neighbour, which leaves no
        // dead band wider than 0.02 around the edge.
        const Vector2 pn = board.GetPositionForCoordinate(n);
        EXPECT_EQ(tileAt(c + (pn - c) * 0.49f), &TileAt(board, 1, 1));
        EXPECT_EQ(tileAt(c + (pn - c) * 0.51f), &board[n]);
    }
}

TEST_F(BoardTemplates, APressOnTheEdgeOfACellReachesATile) {
    engine::Camera& camera = boardtest::MakeCamera(5.f);
    engine::SceneObject::Create("InputManager").AddComponent<InputManager>();
    GameBoard& board = MakeGameBoard(3, 1.f);
    board.Intractable = true;
    board.Setup(boardtest::FullBoard(board));
    Vector3 a = TileAt(board, 0, 0).transform().position();
    Vector3 b = TileAt(board, 1, 3).transform().position();
    // Each tile of cycle 1 touches the centre tile, so this midpoint falls on their shared edge.
    // Either tile may take the press; the test asks only that exactly one touch is counted.
    Vector3 s = camera.WorldToScreenPoint((a + b) * 0.5f);
    engine::Input::QueuePointerDown({s.x, s.y});
    // A frame runs between down and up, so the press and the release are handled in separate
    // frames.
    Frame();
    engine::Input::QueuePointerUp({s.x, s.y});
    Frame();
    EXPECT_EQ(board.TouchCount, 1);
}
