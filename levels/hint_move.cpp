#include "levels/hint_move.h"

#include <algorithm>

#include "levels/level_solver.h"

namespace HintMove {

std::optional<engine::Vector2Int> NextTouch(std::span<const PieceData> position, int cycles,
                                            const MoveList& preferred) {
    // A touch of a shortest solution leaves the rest of it as a shortest
    // solution of the new position (a shorter one plus that touch would have
    // been shorter before), so the count of touches left falls by one with
    // every followed hint whichever shortest solution is picked.
    const LevelSolution solution = LevelSolver::Solve(position, cycles);
    if (!solution.solvable || solution.moves.empty()) return std::nullopt;
    if (preferred)
        for (const engine::Vector2Int& move : *preferred)
            if (std::find(solution.moves.begin(), solution.moves.end(), move) !=
                solution.moves.end())
                return move;
    return solution.moves.front();
}

} // namespace HintMove
