// board/cells.h: between the engine's Vector2Int, by which the scene names
// tiles, and the puzzle core's Cell.
#pragma once

#include "board/cycle_coordinates.h"
#include "engine/core/math.h"

inline CycleCoordinates::Cell ToCell(engine::Vector2Int v) {
    return {v.x, v.y};
}

inline engine::Vector2Int ToVector2Int(CycleCoordinates::Cell c) {
    return {c.x, c.y};
}
