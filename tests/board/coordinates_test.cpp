// Cycle coordinates: tile counts and indexes, direction and offset, steps
// along a cycle, neighbours and tile positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "board_fixture.h"
#include "engine/core/log.h"
#include "levels/level_geometry.h"

using boardtest::Collect;
using boardtest::Coords;
using engine::Vector2;
using engine::Vector2Int;

namespace {

struct Coordinates : boardtest::RuntimeTest {};

// Every tile of a board of n cycles, in tile-index order.
Coords AllTiles(int cycles) {
    Coords out;
    for (int x = 0; x < cycles; ++x)
        for (int y = 0; y < Board::GetTileCountForX(x); ++y)
            out.push_back({x, y});
    return out;
}

} // namespace

TEST(CoordinateMath, TileCountsAndIndexes) {
    EXPECT_EQ(Board::GetTileCountForX(0), 1);
    EXPECT_EQ(Board::GetTileCountForX(1), 6);
    EXPECT_EQ(Board::GetTileCountForX(4), 24);
    EXPECT_EQ(Board::GetTriAngularNumber(0), 0);
    EXPECT_EQ(Board::GetTriAngularNumber(3), 6);
    EXPECT_EQ(Board::GetTriAngularNumber(4), 10);

    const std::pair<Vector2Int, long long> indexes[] = {
        {{0, 0}, 0},   {{1, 0}, 1},  {{1, 5}, 6},   {{2, 0}, 7},
        {{2, 11}, 18}, {{3, 0}, 19}, {{3, 17}, 36}, {{4, 0}, 37},
    };
    for (auto [c, index] : indexes)
        EXPECT_EQ(Board::GetTileIndex(c), index) << c.x << "," << c.y;
    // The index walks the board without gaps.
    long long expected = 0;
    for (Vector2Int c : AllTiles(6))
        EXPECT_EQ(Board::GetTileIndex(c), expected++);
}

TEST(CoordinateMath, DirectionAndOffset) {
    struct Case {
        Vector2Int c;
        int direction, offset;
    };
    const Case cases[] = {
        {{0, 0}, -1, -1}, {{1, 3}, 3, 0}, {{3, 4}, 1, 1},
        {{3, 17}, 5, 2},  {{2, 1}, 0, 1}, {{1, 7}, 7, 0}, // a y beyond its cycle is not rejected
    };
    for (const Case& k : cases) {
        int d = 99, o = 99;
        Board::CoordinateToDirectionAndOffset(k.c, d, o);
        EXPECT_EQ(d, k.direction) << k.c.x << "," << k.c.y;
        EXPECT_EQ(o, k.offset) << k.c.x << "," << k.c.y;
    }
}

TEST(CoordinateMath, CorrectedDirectionOffset) {
    struct Case {
        Vector2Int directionAndOffset;
        int x;
        Vector2Int expected;
    };
    const Case cases[] = {
        {{2, -1}, 3, {1, 2}},
        {{2, -3}, 3, {1, 0}},
        {{0, -1}, 3, {5, 2}},
        {{3, -1}, 1, {2, 0}},
        {{0, -4}, 3, {4, 2}},
        {{5, 2}, 2, {0, 0}},
        {{4, 7}, 3, {0, 1}},
        {{0, 1}, 1, {1, 0}},
        // An in-range offset leaves even a direction beyond 5 alone.
        {{7, 0}, 2, {7, 0}},
        {{1, 2}, 3, {1, 2}},
        {{3, 5}, 0, {0, 0}}, // the centre
    };
    for (const Case& k : cases)
        EXPECT_EQ(Board::GetCorrectedDirectionOffset(k.directionAndOffset, k.x), k.expected)
            << "(" << k.directionAndOffset.x << ", " << k.directionAndOffset.y << ") x" << k.x;
}

TEST(CoordinateMath, DirectionOffsetToCoordinateAndItsDebugLines) {
    engine::LogCapture log;
    EXPECT_EQ(Board::DirectionOffsetToCoordinate(0, 1, 1), (Vector2Int{1, 1}));
    EXPECT_EQ(log.DebugLines(), std::vector<std::string>{"Direction : 0 Offset:1 x1"});

    log.Clear();
    EXPECT_EQ(Board::DirectionOffsetToCoordinate(0, 1, 3), (Vector2Int{3, 1}));
    EXPECT_EQ(log.DebugLines(),
              (std::vector<std::string>{
                  "Direction : 0 Offset:1 x3",
                  "Corrected Direction0 Offset:1 initial direction:0 offset:1 x3"}));

    log.Clear();
    EXPECT_EQ(Board::DirectionOffsetToCoordinate(5, 2, 2), (Vector2Int{2, 0}));
    EXPECT_EQ(Board::DirectionOffsetToCoordinate(2, -1, 3), (Vector2Int{3, 5}));
    EXPECT_EQ(log.DebugLines().size(), 2u);

    log.Clear();
    EXPECT_EQ(Board::DirectionOffsetToCoordinate(4, 9, 0), (Vector2Int{0, 0}));
    EXPECT_TRUE(log.DebugLines().empty());
    EXPECT_TRUE(log.ErrorLines().empty());

    // No cycle of a real board leaves the corrected offset out of range; a
    // negative cycle does, and the computation goes on after the error line.
    EXPECT_EQ(Board::DirectionOffsetToCoordinate(1, 0, -1), (Vector2Int{-1, -1}));
    EXPECT_EQ(log.ErrorLines(),
              std::vector<std::string>{"Max Offset - -2 Current - 0 X:-1 Direction:1"});
}

TEST(CoordinateMath, StepsAlongACycle) {
    const std::pair<Vector2Int, Vector2Int> previous[] = {{{1, 0}, {1, 5}},
                                                          {{2, 0}, {2, 11}},
                                                          {{3, 3}, {3, 2}},
                                                          {{2, 5}, {2, 4}},
                                                          {{0, 0}, {-1, -1}}};
    for (auto [c, expected] : previous)
        EXPECT_EQ(Board::GetPreviousCoordinate(c), expected) << c.x << "," << c.y;
    const std::pair<Vector2Int, Vector2Int> next[] = {{{1, 5}, {1, 0}},
                                                      {{2, 11}, {2, 0}},
                                                      {{2, 1}, {2, 2}},
                                                      {{3, 2}, {3, 3}},
                                                      {{0, 0}, {-1, -1}}};
    for (auto [c, expected] : next)
        EXPECT_EQ(Board::GetNextCoordinate(c), expected) << c.x << "," << c.y;
    // Walking a whole cycle either way visits every tile once and comes back.
    for (int x = 1; x <= 5; ++x) {
        Vector2Int forward{x, 0}, backward{x, 0};
        std::set<int> seen;
        for (int step = 0; step < 6 * x; ++step) {
            seen.insert(forward.y);
            Vector2Int after = Board::GetNextCoordinate(forward);
            EXPECT_EQ(Board::GetPreviousCoordinate(after), forward);
            forward = after;
            backward = Board::GetPreviousCoordinate(backward);
        }
        EXPECT_EQ(forward, (Vector2Int{x, 0}));
        EXPECT_EQ(backward, (Vector2Int{x, 0}));
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(6 * x));
    }
}

TEST_F(Coordinates, NeighbourTables) {
    struct Case {
        int cycles;
        Vector2Int c;
        Coords expected;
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
        // Off the board: a tile just outside keeps its neighbours on the
        // outer cycle; one further out has none.
        {3, {3, 0}, {{2, 0}}},
        {3, {3, 1}, {{2, 0}, {2, 1}}},
        {3, {4, 2}, {}},
    };
    for (const Case& k : cases) {
        Board& board = boardtest::MakeBareBoard(k.cycles);
        EXPECT_EQ(Collect(board.GetAdjacentCoordinates(k.c)), k.expected)
            << k.cycles << " cycles, (" << k.c.x << ", " << k.c.y << ")";
    }
}

TEST_F(Coordinates, EveryEnumerationComputesTheNeighboursAfresh) {
    Board& board = boardtest::MakeBareBoard(4);
    auto sequence = board.GetAdjacentCoordinates({2, 1});
    engine::LogCapture log;
    Coords first = Collect(sequence);
    const auto linesOfOne = log.DebugLines();
    EXPECT_FALSE(linesOfOne.empty());
    Coords second = Collect(sequence);
    EXPECT_EQ(first, second);
    ASSERT_EQ(log.DebugLines().size(), 2 * linesOfOne.size());
    EXPECT_TRUE(std::equal(linesOfOne.begin(), linesOfOne.end(),
                           log.DebugLines().begin() + linesOfOne.size()));

    // Nothing is computed until the sequence is enumerated.
    log.Clear();
    auto unused = board.GetAdjacentCoordinates({3, 5});
    EXPECT_TRUE(log.DebugLines().empty());
    (void)unused;
}

TEST_F(Coordinates, PositionsForCenterHeightOne) {
    Board& board = boardtest::MakeBareBoard(4);
    const std::pair<Vector2Int, Vector2> positions[] = {
        {{0, 0}, {0.f, 0.f}},       {{1, 0}, {0.f, 2.f}},     {{1, 1}, {1.7321f, 1.f}},
        {{1, 2}, {1.7321f, -1.f}},  {{1, 3}, {0.f, -2.f}},    {{2, 1}, {1.7321f, 3.f}},
        {{2, 2}, {3.4641f, 2.f}},   {{3, 1}, {1.7321f, 5.f}}, {{1, 4}, {-1.7321f, -1.f}},
        {{2, 11}, {-1.7321f, 3.f}}, {{3, 9}, {0.f, -6.f}},
    };
    for (auto [c, p] : positions) {
        Vector2 got = board.GetPositionForCoordinate(c);
        EXPECT_NEAR(got.x, p.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(got.y, p.y, 1e-4f) << c.x << "," << c.y;
    }
}

TEST_F(Coordinates, PositionsFollowTheBoardAndItsCenterHeight) {
    Board& board = boardtest::MakeBareBoard(3, 0.5f);
    board.transform().SetLocalPosition({10.f, -4.f, 7.f});
    Vector2 center = board.GetPositionForCoordinate({0, 0});
    EXPECT_EQ(center, (Vector2{10.f, -4.f}));
    Vector2 p = board.GetPositionForCoordinate({2, 2});
    EXPECT_NEAR(p.x, 10.f + 1.7321f, 1e-4f);
    EXPECT_NEAR(p.y, -4.f + 1.f, 1e-4f);
}

// The flip rule's neighbours are the board's geometric neighbours: the tiles
// whose centres lie 2·h away, no more and no fewer.
TEST_F(Coordinates, NeighboursAreTheTilesAtTwiceTheCenterHeight) {
    for (int cycles = 1; cycles <= 8; ++cycles) {
        Board& board = boardtest::MakeBareBoard(cycles, 0.75f);
        const Coords tiles = AllTiles(cycles);
        const float step = 2.f * board.CenterHeight();
        for (Vector2Int c : tiles) {
            Coords got = Collect(board.GetAdjacentCoordinates(c));
            const Vector2 pc = board.GetPositionForCoordinate(c);
            Coords near;
            for (Vector2Int other : tiles) {
                float distance = (board.GetPositionForCoordinate(other) - pc).Magnitude();
                if (std::fabs(distance - step) < 1e-3f) near.push_back(other);
            }
            auto key = [](Vector2Int v) { return std::make_tuple(v.x, v.y); };
            auto less = [&](Vector2Int a, Vector2Int b) { return key(a) < key(b); };
            Coords sorted = got;
            std::sort(sorted.begin(), sorted.end(), less);
            std::sort(near.begin(), near.end(), less);
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
                << "duplicates around (" << c.x << ", " << c.y << ")";
            EXPECT_EQ(sorted, near) << cycles << " cycles, (" << c.x << ", " << c.y << ")";

            // The level tools find the same neighbours on the lattice.
            Coords lattice = LevelGeometry::Neighbours(c, cycles);
            std::sort(lattice.begin(), lattice.end(), less);
            EXPECT_EQ(sorted, lattice) << cycles << " cycles, (" << c.x << ", " << c.y << ")";
        }
    }
}
