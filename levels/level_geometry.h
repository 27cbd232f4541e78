// levels/level_geometry.h: LevelGeometry, the cycle coordinates as the level
// tools name them: the puzzle core's arithmetic (board/cycle_coordinates.h)
// on the engine's Vector2Int, with the neighbours in ascending tile index.
#pragma once

#include <vector>

#include "board/cycle_coordinates.h"
#include "engine/core/math.h"

namespace LevelGeometry {

using Axial = CycleCoordinates::Axial;

// 1 + 3n(n - 1) tiles on a board of n cycles (0 for n < 1).
int TileCount(int cycles);
// y for the centre, 1 + 3x(x - 1) + y otherwise.
int TileIndex(engine::Vector2Int coordinate);
// The coordinate with that tile index (index >= 0).
engine::Vector2Int CoordinateAt(int index);
// Whether a board of `cycles` cycles has this tile.
bool IsOnBoard(engine::Vector2Int coordinate, int cycles);

// Where the tile centre lies on the lattice (x >= 0, 0 <= y < 6x).
Axial ToAxial(engine::Vector2Int coordinate);
// The tile whose centre is `axial`.
engine::Vector2Int FromAxial(Axial axial);
// Steps between two centres.
int Distance(Axial a, Axial b);

// The tiles of a board of `cycles` cycles next to the tile, in ascending tile
// index. The tile itself need not be on the board: a tile just outside still
// has its neighbours on the outer cycle.
std::vector<engine::Vector2Int> Neighbours(engine::Vector2Int coordinate, int cycles);

} // namespace LevelGeometry
