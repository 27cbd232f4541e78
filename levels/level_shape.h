// levels/level_shape.h: LevelShape, a level's tiles up to the board's turns
// and mirrors: the key by which two levels count as the same shape (one
// turned or mirrored onto the other), and the symmetry a shape has.
//
// The twelve symmetries of the hexagon act on cycle coordinates directly: a
// sixth of a turn moves (x, y) to (x, y + x), the mirror in the vertical
// line moves it to (x, -y), both modulo 6x; the centre stays.
#pragma once

#include "board/piece_data.h"
#include "engine/core/math.h"

#include <string_view>
#include <vector>

namespace LevelShape {

// The tiles of the pieces, in their order.
std::vector<engine::Vector2Int> TilesOf(const std::vector<PieceData>& pieces);

// The shape's tile indexes, sorted, as the least of its twelve images: two
// shapes have one key exactly when a turn or a mirror maps one onto the
// other.
std::vector<int> Key(const std::vector<engine::Vector2Int>& tiles);

// The symmetry a shape keeps: how many of the twelve map it onto itself,
// and of what kind.
enum class Symmetry {
    SixMirrors, // all twelve: a snowflake
    SixTurns,   // the six turns: a wheel
    ThreeMirrors,
    ThreeTurns,
    HalfTurnAndMirrors,
    HalfTurn,
    OneMirror,
    None,
};
Symmetry SymmetryOf(const std::vector<engine::Vector2Int>& tiles);
// "six mirrors", "six turns", ... "none".
std::string_view NameOf(Symmetry symmetry);
inline constexpr int SYMMETRY_KINDS = 8;

} // namespace LevelShape
