// Tests of the cycle coordinates used by the level tools: tile indexes and
// neighbours, checked against worked examples and against tile centres
// computed in the plane.
#include "levels/level_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vector2Int;
using Coordinates = std::vector<Vector2Int>;

Coordinates SortedByIndex(Coordinates c) {
    std::sort(c.begin(), c.end(), [](Vector2Int a, Vector2Int b) {
        return LevelGeometry::TileIndex(a) < LevelGeometry::TileIndex(b);
    });
    return c;
}

TEST(LevelGeometry, TileIndexesAndCounts) {
    const std::pair<Vector2Int, int> cases[] = {{{0, 0}, 0},   {{1, 0}, 1},   {{1, 5}, 6},
                                                {{2, 0}, 7},   {{2, 11}, 18}, {{3, 0}, 19},
                                                {{3, 17}, 36}, {{4, 0}, 37}};
    for (auto [coordinate, index] : cases) {
        EXPECT_EQ(LevelGeometry::TileIndex(coordinate), index);
        EXPECT_EQ(LevelGeometry::CoordinateAt(index), coordinate);
    }
    const int counts[] = {0, 1, 7, 19, 37, 61, 91};
    for (int n = 0; n <= 6; ++n)
        EXPECT_EQ(LevelGeometry::TileCount(n), counts[n]);
    for (int i = 0; i < LevelGeometry::TileCount(10); ++i)
        ASSERT_EQ(LevelGeometry::TileIndex(LevelGeometry::CoordinateAt(i)), i);
}

TEST(LevelGeometry, BoardMembership) {
    EXPECT_TRUE(LevelGeometry::IsOnBoard({0, 0}, 1));
    EXPECT_FALSE(LevelGeometry::IsOnBoard({1, 0}, 1));
    EXPECT_TRUE(LevelGeometry::IsOnBoard({4, 23}, 5));
    EXPECT_FALSE(LevelGeometry::IsOnBoard({4, 24}, 5));
    EXPECT_FALSE(LevelGeometry::IsOnBoard({5, 0}, 5));
    EXPECT_FALSE(LevelGeometry::IsOnBoard({0, 1}, 5));
    EXPECT_FALSE(LevelGeometry::IsOnBoard({2, -1}, 5));
    EXPECT_FALSE(LevelGeometry::IsOnBoard({-1, 0}, 5));
}

TEST(LevelGeometry, NeighboursOfTheWorkedExamples) {
    struct Case {
        int cycles;
        Vector2Int tile;
        Coordinates neighbours;
    };
    const Case cases[] = {
        {4, {0, 0}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {4, {1, 0}, {{2, 0}, {2, 11}, {2, 1}, {0, 0}, {1, 5}, {1, 1}}},
        {4, {1, 3}, {{2, 6}, {2, 5}, {2, 7}, {0, 0}, {1, 2}, {1, 4}}},
        {4, {2, 0}, {{3, 0}, {3, 17}, {3, 1}, {1, 0}, {2, 11}, {2, 1}}},
        {4, {2, 1}, {{3, 1}, {3, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 2}}},
        {4, {2, 3}, {{3, 4}, {3, 5}, {1, 1}, {1, 2}, {2, 2}, {2, 4}}},
        {4, {3, 4}, {{2, 2}, {2, 3}, {3, 3}, {3, 5}}},
        {4, {3, 17}, {{2, 11}, {2, 0}, {3, 16}, {3, 0}}},
        {6, {3, 4}, {{4, 5}, {4, 6}, {2, 2}, {2, 3}, {3, 3}, {3, 5}}},
        {2, {1, 0}, {{0, 0}, {1, 5}, {1, 1}}},
        {1, {0, 0}, {}},
        // Just outside a board of 3 cycles: only the neighbours on cycle 2.
        {3, {3, 0}, {{2, 0}}},
        {3, {4, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelGeometry::Neighbours(c.tile, c.cycles), SortedByIndex(c.neighbours))
            << "tile (" << c.tile.x << ", " << c.tile.y << ") on " << c.cycles << " cycles";
}

// The tile centre from corner and side vectors with h = 1.
std::pair<double, double> Centre(Vector2Int c) {
    if (c.x == 0) return {0, 0};
    const double rad = 3.14159265358979323846 / 180;
    int d = c.y / c.x, o = c.y % c.x;
    double a = 60.0 * d * rad, s = (60.0 * d + 30.0) * rad;
    return {std::sin(a) * 2 * c.x + std::cos(s) * 2 * o,
            std::cos(a) * 2 * c.x - std::sin(s) * 2 * o};
}

TEST(LevelGeometry, NeighboursAreTheTilesTwoHeightsAway) {
    const int cycles = 10;
    for (int i = 0; i < LevelGeometry::TileCount(cycles); ++i) {
        Vector2Int tile = LevelGeometry::CoordinateAt(i);
        auto [px, py] = Centre(tile);
        Coordinates expected;
        for (int j = 0; j < LevelGeometry::TileCount(cycles); ++j) {
            auto [qx, qy] = Centre(LevelGeometry::CoordinateAt(j));
            if (std::abs(std::hypot(qx - px, qy - py) - 2.0) < 1e-6)
                expected.push_back(LevelGeometry::CoordinateAt(j));
        }
        ASSERT_EQ(LevelGeometry::Neighbours(tile, cycles), expected) << "tile index " << i;
        auto axial = LevelGeometry::ToAxial(tile);
        ASSERT_EQ(LevelGeometry::FromAxial(axial), tile);
        EXPECT_EQ(LevelGeometry::Distance(axial, {}), tile.x);
    }
}

} // namespace
