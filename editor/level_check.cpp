#include "editor/level_check.h"

#include <exception>
#include <span>
#include <vector>

#include <fmt/format.h>

#include "levels/level_solver.h"

namespace LevelEditor {

std::string LevelWarning(const ::Level& level, int cycles) {
    const std::vector<PieceData> none;
    const std::vector<engine::Vector2Int> noMoves;
    const std::vector<PieceData>& pieces = level.PieceDatas() ? *level.PieceDatas() : none;
    const std::vector<engine::Vector2Int>& moves = level.Moves() ? *level.Moves() : noMoves;
    if (LevelSolver::IsUniform(pieces))
        return fmt::format("Level {} starts solved: every piece shows the same side",
                           level.LevelNo());
    bool solves = false;
    try {
        solves = LevelSolver::IsUniform(LevelSolver::Play(pieces, moves, cycles));
    } catch (const std::exception&) {
        // A move on a tile without a piece: the play board would refuse it.
        solves = false;
    }
    if (!solves) return fmt::format("Level {}: its moves do not solve it", level.LevelNo());
    return {};
}

} // namespace LevelEditor
