// levels/level_shape.cpp: shapes up to turns and mirrors.
#include "levels/level_shape.h"

#include "levels/level_geometry.h"

#include <algorithm>

namespace LevelShape {

namespace {

// Symmetry k (0 to 11): k mod 6 sixths of a turn, after the mirror when k >= 6.
engine::Vector2Int Image(engine::Vector2Int c, int k) {
    // The centre's cycle has no length (n would be 0), so it must return before the modulo below.
    if (c.x == 0) return c;
    const int n = 6 * c.x;
    // Example: on cycle 2, n is 12; k = 7 mirrors (2, 3) to y = 9, then one sixth adds 2, giving
    // (2, 11).
    int y = k >= 6 ? (n - c.y) % n : c.y;
    y = (y + (k % 6) * c.x) % n;
    return {c.x, y};
}

std::vector<int> Indexes(const std::vector<engine::Vector2Int>& tiles, int k) {
    std::vector<int> out;
    out.reserve(tiles.size());
    for (auto c : tiles)
        out.push_back(LevelGeometry::TileIndex(Image(c, k)));
    // Sorted, so that the order of the tiles given does not count when two images are compared.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::vector<engine::Vector2Int> TilesOf(const std::vector<PieceData>& pieces) {
    std::vector<engine::Vector2Int> tiles;
    tiles.reserve(pieces.size());
    for (const PieceData& p : pieces)
        tiles.push_back(p.coordinate);
    return tiles;
}

std::vector<int> Key(const std::vector<engine::Vector2Int>& tiles) {
    std::vector<int> best = Indexes(tiles, 0);
    // The twelve symmetries form a group, so every image of a shape yields the same twelve lists
    // and hence the same least one.
    for (int k = 1; k < 12; ++k)
        best = std::min(best, Indexes(tiles, k));
    return best;
}

// Counts the symmetries whose image equals the shape itself. An empty shape or the centre alone
// matches all of them and gives SixMirrors.
Symmetry SymmetryOf(const std::vector<engine::Vector2Int>& tiles) {
    const std::vector<int> self = Indexes(tiles, 0);
    int turns = 0, mirrors = 0; // the symmetries that keep the shape
    for (int k = 1; k < 12; ++k)
        if (Indexes(tiles, k) == self) ++(k < 6 ? turns : mirrors);
    // turns counts the turns other than none: 5, 2, 1 or 0.
    switch (turns) {
    // A shape with any mirror has exactly turns + 1 of them, so testing for nonzero is enough.
    case 5:
        return mirrors ? Symmetry::SixMirrors : Symmetry::SixTurns;
    // The turns by two and four sixths.
    case 2:
        return mirrors ? Symmetry::ThreeMirrors : Symmetry::ThreeTurns;
    case 1:
        return mirrors ? Symmetry::HalfTurnAndMirrors : Symmetry::HalfTurn;
    default:
        return mirrors ? Symmetry::OneMirror : Symmetry::None;
    }
}

std::string_view NameOf(Symmetry symmetry) {
    switch (symmetry) {
    case Symmetry::SixMirrors:
        return "six mirrors";
    case Symmetry::SixTurns:
        return "six turns";
    case Symmetry::ThreeMirrors:
        return "three mirrors";
    case Symmetry::ThreeTurns:
        return "three turns";
    case Symmetry::HalfTurnAndMirrors:
        return "half turn and two mirrors";
    case Symmetry::HalfTurn:
        return "half turn";
    case Symmetry::OneMirror:
        return "one mirror";
    case Symmetry::None:
        break;
    }
    return "none";
}

} // namespace LevelShape
