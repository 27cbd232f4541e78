// The board's cycle coordinates: its names for the puzzle core's arithmetic,
// the log lines they write, the neighbour sequence and tile positions of a
// board instance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "board/cycle_coordinates.h"
#include "board_fixture.h"
#include "engine/core/log.h"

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

TEST_F(Coordinates, PositionsFollowTheBoardAndItsCenterHeight) {
    Board& board = boardtest::MakeBareBoard(3, 0.5f);
    board.transform().SetLocalPosition({10.f, -4.f, 7.f});
    Vector2 center = board.GetPositionForCoordinate({0, 0});
    EXPECT_EQ(center, (Vector2{10.f, -4.f}));
    Vector2 p = board.GetPositionForCoordinate({2, 2});
    EXPECT_NEAR(p.x, 10.f + 1.7321f, 1e-4f);
    EXPECT_NEAR(p.y, -4.f + 1.f, 1e-4f);
}

// The board's names for the coordinates are the puzzle core's arithmetic
// (whose worked examples live with it), on every tile and a little beyond.
TEST_F(Coordinates, TheBoardsNamesAreThePuzzleCoresArithmetic) {
    namespace CC = CycleCoordinates;
    for (int cycles = 1; cycles <= 6; ++cycles) {
        Board& board = boardtest::MakeBareBoard(cycles, 0.75f);
        for (Vector2Int c : AllTiles(cycles + 1)) {
            const CC::Cell cell{c.x, c.y};
            auto vector = [](CC::Cell k) { return Vector2Int{k.x, k.y}; };
            EXPECT_EQ(Board::GetTileIndex(c), CC::TileIndex(cell));
            int d = 99, o = 99;
            Board::CoordinateToDirectionAndOffset(c, d, o);
            EXPECT_EQ((CC::DirectionOffset{d, o}), CC::ToDirectionOffset(cell));
            EXPECT_EQ(Board::GetPreviousCoordinate(c), vector(CC::Previous(cell)));
            EXPECT_EQ(Board::GetNextCoordinate(c), vector(CC::Next(cell)));
            Coords neighbours;
            for (CC::Cell n : CC::Neighbours(cell, cycles))
                neighbours.push_back(vector(n));
            EXPECT_EQ(Collect(board.GetAdjacentCoordinates(c)), neighbours)
                << cycles << " cycles, (" << c.x << ", " << c.y << ")";
            const CC::Point p = CC::Position(cell, 0.75);
            EXPECT_EQ(board.GetPositionForCoordinate(c),
                      (Vector2{static_cast<float>(p.x), static_cast<float>(p.y)}));
        }
    }
}
