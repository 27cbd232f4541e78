// levels/level_geometry.h: LevelGeometry, the cycle coordinates of the board
// as the level tools need them: tile indexes, which tiles a board of n cycles
// has, and which tiles are neighbours. Neighbours are found on the hexagonal
// lattice itself (a tile's centre is x steps out along corner direction d and
// o steps along the side), so they do not depend on the board component.
#pragma once

#include "engine/core/math.h"

#include <optional>
#include <vector>

namespace LevelGeometry {

// A tile centre on the hexagonal lattice: q steps along the "up" unit vector
// plus r steps along the "upper right" one (unit = the distance between two
// neighbouring centres). The six neighbour steps are (±1, 0), (0, ±1) and
// ±(-1, 1).
struct Axial {
    int q = 0;
    int r = 0;
    friend bool operator==(const Axial&, const Axial&) = default;
};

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

// The tiles of a board of `cycles` cycles whose centres lie one step from the
// tile's centre, in ascending tile index. The tile itself need not be on the
// board: a tile just outside still has its neighbours on the outer cycle.
std::vector<engine::Vector2Int> Neighbours(engine::Vector2Int coordinate, int cycles);

} // namespace LevelGeometry
