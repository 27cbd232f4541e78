// The puzzle core's cycle coordinates against worked examples: tile counts
// and indexes, direction and offset, steps along a cycle, neighbours, tile
// centres and the lattice. Nothing of the engine or the scene is linked.
#include "board/cycle_coordinates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace CycleCoordinates {
inline void PrintTo(const Cell& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}
} // namespace CycleCoordinates

namespace {

namespace CC = CycleCoordinates;
using CC::Cell;
using Cells = std::vector<Cell>;

// Every tile of a board of n cycles, in tile-index order.
Cells AllTiles(int cycles) {
    Cells out;
    for (int x = 0; x < cycles; ++x)
        for (int y = 0; y < CC::TileCountForX(x); ++y)
            out.push_back({x, y});
    return out;
}

bool ByPlace(Cell a, Cell b) {
    return std::tie(a.x, a.y) < std::tie(b.x, b.y);
}

// Writes down what the arithmetic reports, as the board's log would.
struct Recorder : CC::Trace {
    std::vector<std::string> lines;
    void Correcting(int d, int o, int x) override {
        lines.push_back("correcting " + Text(d, o, x));
    }
    void AlreadyInRange(int d, int o, int x) override {
        lines.push_back("in range " + Text(d, o, x));
    }
    void OffsetOutOfRange(int d, int o, int x) override {
        lines.push_back("out of range " + Text(d, o, x));
    }
    static std::string Text(int d, int o, int x) {
        return std::to_string(d) + " " + std::to_string(o) + " x" + std::to_string(x);
    }
};

TEST(CycleCoordinates, TileCountsAndIndexes) {
    EXPECT_EQ(CC::TileCountForX(0), 1);
    EXPECT_EQ(CC::TileCountForX(1), 6);
    EXPECT_EQ(CC::TileCountForX(4), 24);
    EXPECT_EQ(CC::TriangularNumber(0), 0);
    EXPECT_EQ(CC::TriangularNumber(3), 6);
    EXPECT_EQ(CC::TriangularNumber(4), 10);

    const std::pair<Cell, long long> indexes[] = {
        {{0, 0}, 0},   {{1, 0}, 1},  {{1, 5}, 6},   {{2, 0}, 7},
        {{2, 11}, 18}, {{3, 0}, 19}, {{3, 17}, 36}, {{4, 0}, 37},
    };
    for (auto [c, index] : indexes) {
        EXPECT_EQ(CC::TileIndex(c), index) << c.x << "," << c.y;
        EXPECT_EQ(CC::CoordinateAt(static_cast<int>(index)), c);
    }
    const int counts[] = {0, 1, 7, 19, 37, 61, 91};
    for (int n = 0; n <= 6; ++n)
        EXPECT_EQ(CC::TileCount(n), counts[n]);
    // The index walks the board without gaps, and back.
    long long expected = 0;
    for (Cell c : AllTiles(10)) {
        ASSERT_EQ(CC::TileIndex(c), expected);
        ASSERT_EQ(CC::CoordinateAt(static_cast<int>(expected)), c);
        ++expected;
    }
    EXPECT_EQ(expected, CC::TileCount(10));
}

TEST(CycleCoordinates, BoardMembership) {
    const std::tuple<Cell, int, bool> cases[] = {
        {{0, 0}, 1, true},   {{1, 0}, 1, false},  {{4, 23}, 5, true},
        {{4, 24}, 5, false}, {{5, 0}, 5, false},  {{0, 1}, 5, false},
        {{2, -1}, 5, false}, {{-1, 0}, 5, false}, {{0, 0}, 0, false},
    };
    for (auto [c, cycles, on] : cases)
        EXPECT_EQ(CC::IsOnBoard(c, cycles), on) << c.x << "," << c.y << " on " << cycles;
}

TEST(CycleCoordinates, DirectionAndOffset) {
    const std::pair<Cell, CC::DirectionOffset> cases[] = {
        {{0, 0}, {-1, -1}}, {{1, 3}, {3, 0}}, {{3, 4}, {1, 1}}, {{3, 17}, {5, 2}},
        {{2, 1}, {0, 1}},   {{1, 7}, {7, 0}}, // a y beyond its cycle is not rejected
    };
    for (auto [c, expected] : cases)
        EXPECT_EQ(CC::ToDirectionOffset(c), expected) << c.x << "," << c.y;
}

TEST(CycleCoordinates, CorrectedDirectionOffset) {
    struct Case {
        CC::DirectionOffset given;
        int x;
        CC::DirectionOffset expected;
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
        EXPECT_EQ(CC::CorrectedDirectionOffset(k.given, k.x), k.expected)
            << "(" << k.given.direction << ", " << k.given.offset << ") x" << k.x;
}

TEST(CycleCoordinates, TheTraceHearsEachCorrection) {
    Recorder trace;
    EXPECT_EQ(CC::FromDirectionOffset(0, 1, 1, &trace), (Cell{1, 1}));
    EXPECT_EQ(trace.lines, std::vector<std::string>{"correcting 0 1 x1"});

    trace.lines.clear();
    EXPECT_EQ(CC::FromDirectionOffset(0, 1, 3, &trace), (Cell{3, 1}));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"correcting 0 1 x3", "in range 0 1 x3"}));

    trace.lines.clear();
    EXPECT_EQ(CC::FromDirectionOffset(4, 9, 0, &trace), (Cell{0, 0}));
    EXPECT_TRUE(trace.lines.empty());

    // No cycle of a real board leaves the corrected offset out of range; a
    // negative cycle does, and the computation goes on.
    EXPECT_EQ(CC::FromDirectionOffset(1, 0, -1, &trace), (Cell{-1, -1}));
    EXPECT_EQ(trace.lines.back(), "out of range 1 0 x-1");

    // Without a trace the answers are the same.
    EXPECT_EQ(CC::FromDirectionOffset(2, -1, 3), (Cell{3, 5}));
    EXPECT_EQ(CC::FromDirectionOffset(5, 2, 2), (Cell{2, 0}));
}

TEST(CycleCoordinates, StepsAlongACycle) {
    const std::pair<Cell, Cell> previous[] = {{{1, 0}, {1, 5}},
                                              {{2, 0}, {2, 11}},
                                              {{3, 3}, {3, 2}},
                                              {{2, 5}, {2, 4}},
                                              {{0, 0}, {-1, -1}}};
    for (auto [c, expected] : previous)
        EXPECT_EQ(CC::Previous(c), expected) << c.x << "," << c.y;
    const std::pair<Cell, Cell> next[] = {{{1, 5}, {1, 0}},
                                          {{2, 11}, {2, 0}},
                                          {{2, 1}, {2, 2}},
                                          {{3, 2}, {3, 3}},
                                          {{0, 0}, {-1, -1}}};
    for (auto [c, expected] : next)
        EXPECT_EQ(CC::Next(c), expected) << c.x << "," << c.y;
    // Walking a whole cycle either way visits every tile once and comes back.
    for (int x = 1; x <= 5; ++x) {
        Cell forward{x, 0}, backward{x, 0};
        std::set<int> seen;
        for (int step = 0; step < 6 * x; ++step) {
            seen.insert(forward.y);
            Cell after = CC::Next(forward);
            EXPECT_EQ(CC::Previous(after), forward);
            forward = after;
            backward = CC::Previous(backward);
        }
        EXPECT_EQ(forward, (Cell{x, 0}));
        EXPECT_EQ(backward, (Cell{x, 0}));
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(6 * x));
    }
}

// The worked examples of the neighbours, in the flip rule's order.
TEST(CycleCoordinates, NeighbourTable) {
    struct Case {
        int cycles;
        Cell c;
        Cells expected;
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
        {3, {4, 0}, {}},
        {3, {4, 2}, {}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CC::Neighbours(k.c, k.cycles), k.expected)
            << k.cycles << " cycles, (" << k.c.x << ", " << k.c.y << ")";
}

TEST(CycleCoordinates, PositionsForCenterHeightOne) {
    const std::pair<Cell, CC::Point> positions[] = {
        {{0, 0}, {0, 0}},        {{1, 0}, {0, 2}},      {{1, 1}, {1.7321, 1}},
        {{1, 2}, {1.7321, -1}},  {{1, 3}, {0, -2}},     {{2, 1}, {1.7321, 3}},
        {{2, 2}, {3.4641, 2}},   {{3, 1}, {1.7321, 5}}, {{1, 4}, {-1.7321, -1}},
        {{2, 11}, {-1.7321, 3}}, {{3, 9}, {0, -6}},
    };
    for (auto [c, p] : positions) {
        const CC::Point got = CC::Position(c, 1.0);
        EXPECT_NEAR(got.x, p.x, 1e-4) << c.x << "," << c.y;
        EXPECT_NEAR(got.y, p.y, 1e-4) << c.x << "," << c.y;
    }
    const CC::Point moved = CC::Position({2, 2}, 0.5, {10, -4});
    EXPECT_NEAR(moved.x, 10 + 1.7321, 1e-4);
    EXPECT_NEAR(moved.y, -4 + 1, 1e-4);
}

// The neighbours are the tiles whose centres lie 2·h away, no more and no
// fewer, each once; and the lattice finds the same tiles one step away.
TEST(CycleCoordinates, NeighboursAreTheTilesAtTwiceTheCenterHeight) {
    for (int cycles = 1; cycles <= 8; ++cycles) {
        const Cells tiles = AllTiles(cycles);
        for (Cell c : tiles) {
            Cells got = CC::Neighbours(c, cycles);
            const CC::Point pc = CC::Position(c, 0.75);
            Cells near, lattice;
            for (Cell other : tiles) {
                const CC::Point po = CC::Position(other, 0.75);
                if (std::fabs(std::hypot(po.x - pc.x, po.y - pc.y) - 1.5) < 1e-6)
                    near.push_back(other);
                if (CC::Distance(CC::ToAxial(other), CC::ToAxial(c)) == 1) lattice.push_back(other);
            }
            std::sort(got.begin(), got.end(), ByPlace);
            std::sort(near.begin(), near.end(), ByPlace);
            std::sort(lattice.begin(), lattice.end(), ByPlace);
            EXPECT_EQ(std::adjacent_find(got.begin(), got.end()), got.end())
                << "duplicates around (" << c.x << ", " << c.y << ")";
            EXPECT_EQ(got, near) << cycles << " cycles, (" << c.x << ", " << c.y << ")";
            EXPECT_EQ(got, lattice) << cycles << " cycles, (" << c.x << ", " << c.y << ")";
        }
    }
}

// A press anywhere in a tile's hexagon names that tile: its centre, just
// inside each flat side (just beyond is the neighbour's, or nothing past the
// outer ring) and just inside each corner.
TEST(CycleCoordinates, EveryPointOfACellNamesItsTile) {
    const double h = 0.75;
    const CC::Point origin{3.0, -2.0};
    const double cornerRadius = 2.0 * h / std::sqrt(3.0);
    const auto at = [&](CC::Point from, CC::Point to, double t) {
        return CC::Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    };
    for (int cycles : {1, 2, 5}) {
        for (Cell c : AllTiles(cycles)) {
            const CC::Point pc = CC::Position(c, h, origin);
            EXPECT_EQ(CC::CellAt(pc, h, cycles, origin), c);
            for (Cell n : CC::NeighbourCandidates(c)) {
                const CC::Point pn = CC::Position(n, h, origin);
                const std::optional<Cell> beyond =
                    CC::IsOnBoard(n, cycles) ? std::optional<Cell>(n) : std::nullopt;
                EXPECT_EQ(CC::CellAt(at(pc, pn, 0.49), h, cycles, origin), c);
                EXPECT_EQ(CC::CellAt(at(pc, pn, 0.51), h, cycles, origin), beyond)
                    << cycles << " cycles, from (" << c.x << ", " << c.y << ") to (" << n.x << ", "
                    << n.y << ")";
            }
            // The corners lie to the left and right and every 60° from them.
            for (int k = 0; k < 6; ++k) {
                const double angle = k * 3.14159265358979323846 / 3.0;
                const CC::Point corner{pc.x + 0.97 * cornerRadius * std::cos(angle),
                                       pc.y + 0.97 * cornerRadius * std::sin(angle)};
                EXPECT_EQ(CC::CellAt(corner, h, cycles, origin), c)
                    << cycles << " cycles, (" << c.x << ", " << c.y << "), corner " << k;
            }
        }
    }
}

TEST(CycleCoordinates, APointOffEveryBoardNamesNoTile) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct Case {
        CC::Point p;
        double h;
        int cycles;
    } cases[] = {
        {{0, 0}, 1.0, 0}, // a board without tiles
        {{0, 2}, 1.0, 1}, // the next ring's first tile on a board of one
        {{1e12, -1e12}, 1.0, 4}, {{inf, 0}, 1.0, 4},
        {{0, nan}, 1.0, 4},      {{0, 0}, 0.0, 4}, // cells of no size
    };
    for (const Case& k : cases)
        EXPECT_EQ(CC::CellAt(k.p, k.h, k.cycles), std::nullopt)
            << k.p.x << ", " << k.p.y << " on " << k.cycles << " cycles";
}

TEST(CycleCoordinates, TheLatticeRoundTrips) {
    for (Cell c : AllTiles(10)) {
        const CC::Axial axial = CC::ToAxial(c);
        ASSERT_EQ(CC::FromAxial(axial), c);
        EXPECT_EQ(CC::Distance(axial, {}), c.x);
    }
}

} // namespace
