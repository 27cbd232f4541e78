// The cycle coordinates as the level tools name them.
#include "levels/level_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::Vector2Int;
using Coordinates = std::vector<Vector2Int>;

Coordinates SortedByIndex(Coordinates c) {
    std::sort(c.begin(), c.end(), [](Vector2Int a, Vector2Int b) {
        return LevelGeometry::TileIndex(a) < LevelGeometry::TileIndex(b);
    });
    return c;
}

// The level tools' names are the puzzle core's arithmetic (whose worked
// examples live with it) on Vector2Int, on every tile of ten cycles.
TEST(LevelGeometry, TheNamesAreThePuzzleCoresArithmetic) {
    namespace CC = CycleCoordinates;
    const int cycles = 10;
    EXPECT_EQ(LevelGeometry::TileCount(cycles), CC::TileCount(cycles));
    for (int i = 0; i < LevelGeometry::TileCount(cycles); ++i) {
        const Vector2Int tile = LevelGeometry::CoordinateAt(i);
        const CC::Cell cell = CC::CoordinateAt(i);
        ASSERT_EQ(tile, (Vector2Int{cell.x, cell.y}));
        EXPECT_EQ(LevelGeometry::TileIndex(tile), i);
        EXPECT_TRUE(LevelGeometry::IsOnBoard(tile, cycles));
        EXPECT_FALSE(LevelGeometry::IsOnBoard(tile, tile.x));
        EXPECT_EQ(LevelGeometry::ToAxial(tile), CC::ToAxial(cell));
        EXPECT_EQ(LevelGeometry::FromAxial(LevelGeometry::ToAxial(tile)), tile);
        Coordinates expected;
        for (CC::Cell n : CC::Neighbours(cell, cycles))
            expected.push_back({n.x, n.y});
        EXPECT_EQ(LevelGeometry::Neighbours(tile, cycles), SortedByIndex(expected))
            << "tile index " << i;
    }
}

// The neighbours come in ascending tile index, and only those on the board.
TEST(LevelGeometry, NeighboursInTileIndexOrder) {
    EXPECT_EQ(LevelGeometry::Neighbours({1, 0}, 4),
              (Coordinates{{0, 0}, {1, 1}, {1, 5}, {2, 0}, {2, 1}, {2, 11}}));
    EXPECT_EQ(LevelGeometry::Neighbours({3, 17}, 4),
              (Coordinates{{2, 0}, {2, 11}, {3, 0}, {3, 16}}));
    EXPECT_EQ(LevelGeometry::Neighbours({3, 1}, 3), (Coordinates{{2, 0}, {2, 1}}));
    EXPECT_TRUE(LevelGeometry::Neighbours({0, 0}, 1).empty());
}

} // namespace
