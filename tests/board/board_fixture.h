// tests/board/board_fixture.h: a runtime per test, boards built the way the
// scenes build them, and small helpers for reading coordinates.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "board/board.h"
#include "board/scene_fields.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/scene/frame_services.h"
#include "engine/storage/preferences.h"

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
        engine::InstallFrameServices(rt);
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

} // namespace boardtest
