#include "editor/level_check.h"

#include <vector>

#include <fmt/format.h>

#include "levels/level_solver.h"

namespace LevelEditor {

std::string LevelWarning(std::span<const PieceData> pieces,
                         std::span<const engine::Vector2Int> moves, int cycles) {
    if (pieces.empty()) return {};
    if (LevelSolver::IsUniform(pieces)) return "Starts solved: every piece shows the same side";
    // The list shows its moves counted from 0; the warning counts the same.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        bool onPiece = false;
        for (const PieceData& p : pieces)
            onPiece = onPiece || p.coordinate == moves[i];
        if (!onPiece)
            return fmt::format("Move {} ({},{}) touches no piece: the game would refuse it", i,
                               moves[i].x, moves[i].y);
    }
    if (!LevelSolver::IsUniform(LevelSolver::Play(pieces, moves, cycles)))
        return moves.empty() ? "No moves yet: the level has no solution"
                             : "The moves do not solve the level";
    // The stars count from the stored moves: with a longer list than needed
    // a player beats "Best" and earns three stars for less.
    const LevelSolution shortest = LevelSolver::Solve(pieces, cycles);
    if (shortest.solvable && shortest.moves.size() < moves.size())
        return shortest.moves.size() == 1
                   ? std::string("More moves than needed: 1 move solves it (press Solve)")
                   : fmt::format("More moves than needed: {} moves solve it (press Solve)",
                                 shortest.moves.size());
    return {};
}

} // namespace LevelEditor
