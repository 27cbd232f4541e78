// tools/obverse-levels/hex_mask.h: level shapes drawn as ASCII art over the
// hexagonal board. The board's tiles stand in vertical columns, neighbouring
// columns half a tile apart, so a board of radius R (R + 1 cycles) is drawn
// on 4R + 1 lines, each line half a tile high, with one tile column every
// third character (which keeps the drawing close to true proportions).
// Radius 1:
//
//       "   .   "      the tile above the centre
//       ".     ."      upper left, upper right
//       "   .   "      the centre
//       ".     ."      lower left, lower right
//       "   .   "      the tile below the centre
//
// '#' marks a tile holding a piece and '.' an empty tile; every other place
// is a space. '@' marks a piece that is touched to make the level's start,
// for a level whose solution is authored rather than drawn at random (the
// opening levels, which must show one chosen touch). A mask of a smaller
// radius is centred on the board.
#pragma once

#include "board/piece_data.h"
#include "engine/core/math.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace HexMask {

// The tiles holding a piece ('#' or '@'), in ascending tile index. Throws
// std::invalid_argument naming the line and column of a misplaced character.
std::vector<engine::Vector2Int> Parse(std::string_view mask);
// The tiles marked '@' alone, in ascending tile index (none for most masks).
std::vector<engine::Vector2Int> Touched(std::string_view mask);

// A drawing of a board of `radius`: 'o' an unflipped piece, 'x' a flipped
// one, '.' an empty tile; tiles in `marked` are drawn upper case ('O', 'X').
std::string Draw(const std::vector<PieceData>& pieces, int radius,
                 const std::vector<engine::Vector2Int>& marked = {});

} // namespace HexMask
