// Tests of the shortest-solution solver, against a brute-force search over
// every set of touches on small positions.
#include "levels/level_solver.h"

#include "engine/core/errors.h"
#include "levels/level_geometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace {

using engine::Vector2Int;

// One piece on every tile, all on the same side, in tile index order, so pieces[0] is the centre
// (0, 0).
std::vector<PieceData> FullBoard(int cycles, bool flip = false) {
    std::vector<PieceData> pieces;
    for (int i = 0; i < LevelGeometry::TileCount(cycles); ++i)
        pieces.push_back({LevelGeometry::CoordinateAt(i), flip});
    return pieces;
}

// The fewest touches that make the position uniform, trying every subset.
// What one touch turns is taken from Play; subsets are then XORs of those.
int BruteForceShortest(const std::vector<PieceData>& pieces, int cycles) {
    // Piece i owns bit i in every mask here, so n must stay below 32. The loop below tries 2^n
    // sets; with the 15 pieces the random test allows, that is 32768.
    const int n = static_cast<int>(pieces.size());
    const std::uint32_t all = (1u << n) - 1;
    std::uint32_t start = 0;
    std::vector<std::uint32_t> turns(n, 0);
    for (int i = 0; i < n; ++i) {
        if (pieces[i].flip) start |= 1u << i;
        std::vector<Vector2Int> touch{pieces[i].coordinate};
        // Each piece is touched alone on the unchanged position and the differences are read off
        // by index, which relies on Play returning the pieces in the order it got them.
        auto after = LevelSolver::Play(pieces, touch, cycles);
        for (int j = 0; j < n; ++j)
            if (after[j].flip != pieces[j].flip) turns[i] |= 1u << j;
    }
    int best = -1;
    // Subsets are enough because touches commute and a second touch on one tile undoes the first.
    // The empty set is tried too, so a uniform position gives 0.
    for (std::uint32_t set = 0; set <= all; ++set) {
        std::uint32_t state = start;
        for (int i = 0; i < n; ++i)
            if (set >> i & 1u) state ^= turns[i];
        int count = std::popcount(set);
        // Either side counts as uniform. For two neighbours with only the second flipped, start is
        // binary 10 and both turns are 11, so the state swaps between 10 and 01 and best stays -1,
        // meaning unsolvable.
        if ((state == 0 || state == all) && (best < 0 || count < best)) best = count;
    }
    return best;
}

TEST(LevelSolver, TouchingTheCentreOfAFullSmallBoard) {
    auto pieces = FullBoard(2);
    pieces[0].flip = true; // only the centre differs
    // Touching the centre turns all seven, so that alone cannot even it out.
    auto solution = LevelSolver::Solve(pieces, 2);
    ASSERT_TRUE(solution.solvable);
    EXPECT_TRUE(solution.minimal);
    auto after = LevelSolver::Play(pieces, solution.moves, 2);
    EXPECT_TRUE(LevelSolver::IsUniform(after));
    EXPECT_EQ(after[0].flip, solution.finalFlip);
    EXPECT_EQ(static_cast<int>(solution.moves.size()), BruteForceShortest(pieces, 2));
}

TEST(LevelSolver, SmallLevels) {
    // Uniform already: nothing to touch.
    std::vector<PieceData> pair{{{1, 0}, true}, {{0, 0}, true}};
    auto solution = LevelSolver::Solve(pair, 5);
    EXPECT_TRUE(solution.moves.empty());
    EXPECT_TRUE(solution.finalFlip);

    // A line of three after one touch at its end.
    std::vector<PieceData> line{{{0, 0}, false}, {{1, 0}, true}, {{2, 0}, true}};
    solution = LevelSolver::Solve(line, 5);
    // Touching (2, 0) also turns (1, 0) and leaves all three unflipped. Ending all flipped means
    // turning (0, 0) alone, which takes touches on both (1, 0) and (2, 0).
    EXPECT_EQ(solution.moves, (std::vector<Vector2Int>{{2, 0}}));
    EXPECT_FALSE(solution.finalFlip);
    EXPECT_EQ(solution.freeTouches, 0);
}

TEST(LevelSolver, AgreesWithBruteForceOnRandomPositions) {
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        const int cycles = 3 + round % 2;
        std::vector<int> tiles(LevelGeometry::TileCount(cycles));
        for (int i = 0; i < static_cast<int>(tiles.size()); ++i)
            tiles[i] = i;
        // Taking the first entries of a shuffled list gives distinct tiles; Solve refuses two
        // pieces on one tile.
        std::shuffle(tiles.begin(), tiles.end(), random);
        const int count = 1 + static_cast<int>(random() % 15);
        std::vector<PieceData> pieces;
        for (int i = 0; i < count; ++i)
            pieces.push_back({LevelGeometry::CoordinateAt(tiles[i]), (random() & 1u) != 0});

        auto solution = LevelSolver::Solve(pieces, cycles);
        int shortest = BruteForceShortest(pieces, cycles);
        ASSERT_EQ(solution.solvable, shortest >= 0) << "round " << round;
        if (shortest < 0) continue;
        ASSERT_TRUE(solution.minimal);
        ASSERT_EQ(static_cast<int>(solution.moves.size()), shortest) << "round " << round;
        auto after = LevelSolver::Play(pieces, solution.moves, cycles);
        ASSERT_TRUE(LevelSolver::IsUniform(after));
        ASSERT_EQ(after[0].flip, solution.finalFlip);
        // Moves must come in strictly ascending tile index, which also rules out touching a tile
        // twice.
        for (std::size_t i = 1; i < solution.moves.size(); ++i)
            ASSERT_LT(LevelGeometry::TileIndex(solution.moves[i - 1]),
                      LevelGeometry::TileIndex(solution.moves[i]));
    }
}

TEST(LevelSolver, UnsolvablePositionsSayso) {
    // Two neighbours always flip together, so they can never agree.
    std::vector<PieceData> pair{{{0, 0}, false}, {{1, 0}, true}};
    auto solution = LevelSolver::Solve(pair, 2);
    EXPECT_FALSE(solution.solvable);
    EXPECT_TRUE(solution.moves.empty());
    // Both touches turn the same two pieces, so touching both changes nothing; that one free touch
    // is reported even though there is no solution.
    EXPECT_EQ(solution.freeTouches, 1);
}

TEST(LevelSolver, LargeNullSpaceFallsBackToSearchAndSaysSo) {
    // Isolated pairs of neighbours: each pair touched on both tiles changes
    // nothing, one free touch per pair.
    std::vector<PieceData> pieces;
    // Six pairs on cycle 4, with two empty tiles between one pair and the next so that no touch
    // reaches across. The pairs at y 0, 8 and 16 start flipped, the other three do not.
    for (int y = 0; y < 24; y += 4) {
        pieces.push_back({{4, y}, y % 8 == 0});
        pieces.push_back({{4, y + 1}, y % 8 == 0});
    }
    pieces.push_back({{0, 0}, true});
    LevelSolverOptions options;
    // A limit of 3, below the six free touches, forces the search, while the default options still
    // solve the position exactly.
    options.maxExhaustiveFreeTouches = 3;
    auto searched = LevelSolver::Solve(pieces, 5, options);
    auto exact = LevelSolver::Solve(pieces, 5);
    EXPECT_EQ(exact.freeTouches, 6);
    EXPECT_TRUE(exact.minimal);
    ASSERT_TRUE(searched.solvable);
    EXPECT_FALSE(searched.minimal);
    EXPECT_TRUE(LevelSolver::IsUniform(LevelSolver::Play(pieces, searched.moves, 5)));
    // The search claims no minimum, yet reaches it here: three touches turn the unflipped pairs to
    // match the centre, against four to unflip three pairs and the centre.
    EXPECT_EQ(searched.moves.size(), exact.moves.size());
}

TEST(LevelSolver, LargeBoards) {
    // These boards hold 61 and 271 pieces, too many for the brute force masks, so the scramble
    // gives the upper bound instead: repeating its touches undoes them.
    for (int cycles : {5, 10}) {
        auto pieces = FullBoard(cycles);
        std::mt19937 random(cycles);
        std::vector<Vector2Int> scramble;
        for (const PieceData& p : pieces)
            if (random() % 5 == 0) scramble.push_back(p.coordinate);
        auto start = LevelSolver::Play(pieces, scramble, cycles);
        auto solution = LevelSolver::Solve(start, cycles);
        ASSERT_TRUE(solution.solvable);
        EXPECT_LE(solution.moves.size(), scramble.size());
        EXPECT_TRUE(LevelSolver::IsUniform(LevelSolver::Play(start, solution.moves, cycles)));
    }
}

TEST(LevelSolver, RefusesPositionsThatDoNotFitTheBoard) {
    std::vector<PieceData> outside{{{5, 0}, false}};
    EXPECT_THROW(LevelSolver::Solve(outside, 5), engine::InvalidArgumentError);
    std::vector<PieceData> twice{{{1, 1}, false}, {{1, 1}, true}};
    EXPECT_THROW(LevelSolver::Solve(twice, 5), engine::InvalidArgumentError);
    EXPECT_THROW(LevelSolver::Solve(twice, 0), engine::ArgumentOutOfRangeError);

    std::vector<PieceData> pieces{{{0, 0}, false}, {{1, 0}, false}};
    // The first tile is on the board but has no piece, the second lies off the board; Play refuses
    // both with the same error.
    std::vector<Vector2Int> empty{{1, 1}}, off{{7, 0}};
    EXPECT_THROW(LevelSolver::Play(pieces, empty, 5), engine::InvalidOperationError);
    EXPECT_THROW(LevelSolver::Play(pieces, off, 5), engine::InvalidOperationError);
}

TEST(LevelSolver, PlayFlipsTheTouchedPieceAndItsNeighbouringPieces) {
    // Pieces on (1, 0) and (0, 0) only: touching (1, 0) turns both.
    std::vector<PieceData> pieces{{{1, 0}, false}, {{0, 0}, false}, {{2, 3}, false}};
    std::vector<Vector2Int> moves{{1, 0}};
    EXPECT_EQ(LevelSolver::Play(pieces, moves, 5),
              (std::vector<PieceData>{{{1, 0}, true}, {{0, 0}, true}, {{2, 3}, false}}));
}

} // namespace
