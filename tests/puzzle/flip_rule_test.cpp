// The rule of the puzzle: which tiles one touch turns over, and when a
// position is solved.
#include "board/flip_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace CycleCoordinates {
inline void PrintTo(const Cell& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}
} // namespace CycleCoordinates

namespace {

using FlipRule::Cell;
using Cells = std::vector<Cell>;

TEST(FlipRule, ATouchTurnsItsNeighboursOnTheBoardThenItself) {
    struct Case {
        int cycles;
        Cell touched;
        Cells expected;
    };
    const Case cases[] = {
        {3, {0, 0}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {0, 0}}},
        {3, {1, 0}, {{2, 0}, {2, 11}, {2, 1}, {0, 0}, {1, 5}, {1, 1}, {1, 0}}},
        // On the outer cycle the tiles beyond the board are not there.
        {3, {2, 1}, {{1, 0}, {1, 1}, {2, 0}, {2, 2}, {2, 1}}},
        {1, {0, 0}, {{0, 0}}},
    };
    for (const Case& k : cases) {
        const FlipRule::TileSet set = FlipRule::FlipSet(k.touched, k.cycles);
        EXPECT_EQ(Cells(set.begin(), set.end()), k.expected)
            << k.cycles << " cycles, (" << k.touched.x << ", " << k.touched.y << ")";
    }
}

// A tile without a piece (nullopt) has no side to agree on.
TEST(FlipRule, SolvedWhenEveryPieceShowsOneSide) {
    constexpr std::optional<bool> none;
    const std::pair<std::vector<std::optional<bool>>, bool> cases[] = {
        {{}, true},
        {{false}, true},
        {{true, true, true}, true},
        {{false, false, false}, true},
        {{false, true}, false},
        {{true, true, false}, false},
        {{none, none}, true},
        {{none, true, none, true}, true},
        {{none, false, none, true}, false},
        {{true, none, none, false, true}, false},
    };
    for (const auto& [sides, solved] : cases)
        EXPECT_EQ(FlipRule::AllShowOneSide(sides), solved) << testing::PrintToString(sides);
}

} // namespace
