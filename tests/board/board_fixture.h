// tests/board/board_fixture.h: a runtime per test, boards built the way the
// scenes build them (with plain templates), and small helpers for reading
// coordinates.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "board/board.h"
#include "board/board_tile.h"
#include "board/game_board.h"
#include "board/piece.h"
#include "board/scene_fields.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/platform/services.h"
#include "engine/render/camera.h"
#include "engine/storage/preferences.h"
#include "tests/board/plain_templates.h"

namespace engine {
inline void PrintTo(const Vector2Int& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace engine

namespace boardtest {

using Coords = std::vector<engine::Vector2Int>;

inline Coords Collect(const AdjacentCoordinates& sequence) {
    return Coords(sequence.begin(), sequence.end());
}

// A runtime with the frame services, and a clean preference store (the sound
// switch lives there).
struct RuntimeTest : ::testing::Test {
    engine::Runtime rt;
    RuntimeTest() {
        engine::Preferences::ResetForTests();
        engine::StartServices(rt);
    }
    ~RuntimeTest() override { engine::Preferences::ResetForTests(); }
    void Frame(float dt = 1.f / 60) { rt.RunFrame(dt); }
    void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i)
            rt.RunFrame(dt);
    }
};

// A bare board (no tiles) for the coordinate operations.
inline Board& MakeBareBoard(int cycles, float centerHeight = 1.f) {
    engine::BuildScope scope;
    auto& object = engine::SceneObject::Create("Board");
    auto& board = object.AddComponent<Board>();
    engine::SceneFields<Board>::SetCycles(board, cycles);
    engine::SceneFields<Board>::SetCenterHeight(board, centerHeight);
    return board;
}

// board[{x, y}], for use inside the test macros.
inline BoardTile& TileAt(const Board& board, int x, int y) {
    return board[engine::Vector2Int{x, y}];
}

// The main camera, looking at the board from in front.
inline engine::Camera& MakeCamera(float orthographicSize = 5.f) {
    auto& object = engine::SceneObject::Create("Main Camera");
    object.transform().SetLocalPosition({0.f, 0.f, -10.f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(orthographicSize);
    return camera;
}

// A play board built as a scene builds it: its tiles exist once this returns.
inline GameBoard& MakeGameBoard(int cycles, float centerHeight = 1.f,
                                std::shared_ptr<engine::AudioClip> click = nullptr,
                                std::shared_ptr<engine::AudioClip> success = nullptr) {
    engine::BuildScope scope;
    auto& object = engine::SceneObject::Create("GameBoard");
    auto& board = object.AddComponent<GameBoard>();
    engine::SceneFields<Board>::SetBoardTileTemplate(board, PlainTileTemplate(centerHeight));
    engine::SceneFields<Board>::SetCycles(board, cycles);
    engine::SceneFields<Board>::SetCenterHeight(board, centerHeight);
    engine::SceneFields<GameBoard>::SetPieceTemplate(board, PlainPieceTemplate());
    engine::SceneFields<GameBoard>::SetClickClip(board, std::move(click));
    engine::SceneFields<GameBoard>::SetSuccessClip(board, std::move(success));
    return board;
}

// One record per tile of the board, all on the same side.
inline std::vector<PieceData> FullBoard(const Board& board, bool flip = false) {
    std::vector<PieceData> pieces;
    for (BoardTile* tile : board.BoardTiles())
        pieces.push_back({tile->Coordinate(), flip});
    return pieces;
}

} // namespace boardtest
