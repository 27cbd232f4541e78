// editor/level_check.h: the editor's check of the level on its board. A level
// that starts with every piece on the same side would be reported solved only
// after a touch, and a level whose moves do not solve it would let its hints
// lead nowhere, and one whose moves are more than it needs would rate its
// players against a longer solution than theirs; each may be saved (the
// designer may be mid-way), but the workspace says so while they last. Each
// warning is one short line.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "board/piece_data.h"
#include "engine/core/math.h"

namespace LevelEditor {

// What is wrong with these pieces and moves on a board of `cycles` cycles, or
// "" when nothing is (and when there are no pieces: nothing is made yet).
std::string LevelWarning(std::span<const PieceData> pieces,
                         std::span<const engine::Vector2Int> moves, int cycles);

// What would leave a player stuck on the level, as the end of "Save level
// 62 although ...?": "it has no pieces", "it starts solved", "its moves do
// not solve it"; "" when nothing would. The level tool's validate refuses the
// same levels.
std::string LevelFault(std::span<const PieceData> pieces, std::span<const engine::Vector2Int> moves,
                       int cycles);

// "12 pieces, 3 moves", "1 piece, no moves".
std::string PiecesAndMoves(std::size_t pieces, std::size_t moves);

// What Solve would give for the pieces, in one sentence: "Solve finds 4
// moves that solve it.", "No touches solve it."
std::string SolveOffer(std::span<const PieceData> pieces, int cycles);

} // namespace LevelEditor
