// levels/level_solver.h: LevelSolver, the exact shortest solution of a level,
// and the fixed random sequence its search draws from.
//
// A touch flips the touched piece and every piece on a neighbouring tile, and
// only tiles holding a piece can be touched. Touching a tile twice undoes it
// and the order of touches does not matter, so a solution is a set of pieces
// and the puzzle is a linear system over GF(2): one unknown per piece, one
// equation per piece, for each of the two goals (every piece unflipped, every
// piece flipped). The solver eliminates, then searches the set of touch sets
// that change nothing (the null space) for the solution with fewest touches.
#pragma once

#include "board/piece_data.h"
#include "engine/core/math.h"

#include <cstdint>
#include <span>
#include <vector>

struct LevelSolution {
    // Whether any set of touches makes every piece show the same side.
    bool solvable = false;
    // Whether `moves` is proven shortest: every solution was looked at. False
    // when the null space was too large to search (see LevelSolverOptions).
    bool minimal = false;
    // The side every piece shows after `moves`. When both sides are reached
    // in as few touches, the unflipped one.
    bool finalFlip = false;
    // Whether the other side is reached in as few touches as `moves` too.
    bool tied = false;
    // Dimension of the null space: 2^freeTouches solutions exist per goal
    // that can be reached.
    int freeTouches = 0;
    // The touches, each tile once, in ascending tile index (any order plays).
    std::vector<engine::Vector2Int> moves;
};

struct LevelSolverOptions {
    // Up to this many free touches every combination is tried (2^20 per goal,
    // some milliseconds). Above it the solver runs a seeded local search (see
    // level_solver.cpp) and reports `minimal` false.
    int maxExhaustiveFreeTouches = 20;
    // Seed and number of restarts of that local search.
    std::uint64_t seed = 1;
    int searchRestarts = 200;
};

namespace LevelSolver {

// splitmix64: a tiny generator with a fixed sequence on every platform, so the
// solver's search, and the levels made with it, come out the same everywhere.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // A number from 0 to n - 1 (n > 0).
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

// The shortest solution of the position `pieces` on a board of `cycles`
// cycles. A position that is already uniform has the empty solution.
// Throws engine::InvalidArgumentError when a piece lies outside the board or
// two pieces share a tile, engine::ArgumentOutOfRangeError when cycles < 1.
LevelSolution Solve(std::span<const PieceData> pieces, int cycles,
                    const LevelSolverOptions& options = {});

// The position after touching `moves` in order, pieces in their given order.
// Throws engine::InvalidOperationError when a move names a tile without a
// piece (the play board refuses such a touch), and the errors of Solve for a
// board the pieces do not fit.
std::vector<PieceData> Play(std::span<const PieceData> pieces,
                            std::span<const engine::Vector2Int> moves, int cycles);

// Whether every piece shows the same side (true for no pieces).
bool IsUniform(std::span<const PieceData> pieces);

} // namespace LevelSolver
