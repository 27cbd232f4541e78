/*
 * Puts the state of a level into short texts for the designer: a warning, a reason to hesitate
 * before saving, a count, and a forecast of what the solver would give. The checks run from cheap
 * to costly and each leans on those before it: there are pieces, they show mixed sides, the moves
 * land on pieces, and only then are moves replayed or the level solved. In the warning and the
 * fault an empty string means nothing to report.
 */
#include "editor/level_check.h"

#include <vector>

#include <fmt/format.h>

#include "levels/level_solver.h"

namespace LevelEditor {

std::string LevelWarning(std::span<const PieceData> pieces,
                         std::span<const engine::Vector2Int> moves, int cycles) {
    if (pieces.empty()) return {};
    // From here on the start is known to be mixed, so a replay that ends uniform is the work of
    // the moves.
    if (LevelSolver::IsUniform(pieces)) return "Starts solved: every piece shows the same side";
    // The list shows its moves counted from 1; the warning counts the same.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        bool onPiece = false;
        for (const PieceData& p : pieces)
            onPiece = onPiece || p.coordinate == moves[i];
        if (!onPiece)
            return fmt::format("Move {} ({},{}) touches no piece: the game would refuse it", i + 1,
                               moves[i].x, moves[i].y);
    }
    if (!LevelSolver::IsUniform(LevelSolver::Play(pieces, moves, cycles)))
        return moves.empty() ? "No moves yet: add them, or press Solve"
                             : "The moves do not solve the level";
    // The stars count from the stored moves: with a longer list than needed
    // a player beats "Best" and earns three stars for less.
    const LevelSolution shortest = LevelSolver::Solve(pieces, cycles);
    // The comparison is strict: five moves where three suffice are reported as "3 moves", while
    // another solution of equal length passes.
    if (shortest.solvable && shortest.moves.size() < moves.size())
        return shortest.moves.size() == 1
                   ? std::string("More moves than needed: 1 move solves it (press Solve)")
                   : fmt::format("More moves than needed: {} moves solve it (press Solve)",
                                 shortest.moves.size());
    return {};
}

namespace {

// True for an empty list as well, so LevelFault then rests on the replay alone.
bool OnPieces(std::span<const PieceData> pieces, std::span<const engine::Vector2Int> moves) {
    for (engine::Vector2Int move : moves) {
        bool onPiece = false;
        for (const PieceData& p : pieces)
            onPiece = onPiece || p.coordinate == move;
        if (!onPiece) return false;
    }
    return true;
}

} // namespace

std::string PiecesAndMoves(std::size_t pieces, std::size_t moves) {
    auto count = [](std::size_t n, const char* one) {
        return n == 0 ? fmt::format("no {}s", one)
                      : fmt::format("{} {}{}", n, one, n == 1 ? "" : "s");
    };
    return count(pieces, "piece") + ", " + count(moves, "move");
}

// A list longer than needed is no fault, so unlike LevelWarning this never calls Solve.
std::string LevelFault(std::span<const PieceData> pieces, std::span<const engine::Vector2Int> moves,
                       int cycles) {
    if (pieces.empty()) return "it has no pieces";
    if (LevelSolver::IsUniform(pieces)) return "it starts solved";
    // A move on an empty tile is one the game refuses: the moves stop there.
    if (!OnPieces(pieces, moves) ||
        !LevelSolver::IsUniform(LevelSolver::Play(pieces, moves, cycles)))
        return "its moves do not solve it";
    return {};
}

std::string SolveOffer(std::span<const PieceData> pieces, int cycles) {
    // Empty and uniform boards are answered before the solver runs, each with what to do next.
    if (pieces.empty()) return "Place pieces in the Design tab first.";
    if (LevelSolver::IsUniform(pieces))
        return "Every piece shows the same side: touch pieces in the Play tab to set a start.";
    const LevelSolution shortest = LevelSolver::Solve(pieces, cycles);
    if (!shortest.solvable) return "No touches solve it.";
    return shortest.moves.size() == 1
               ? std::string("Solve finds 1 move that solves it.")
               : fmt::format("Solve finds {} moves that solve it.", shortest.moves.size());
}

} // namespace LevelEditor
