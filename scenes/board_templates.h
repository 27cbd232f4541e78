// scenes/board_templates.h: the templates of the board: the board tile (its
// hexagonal sprite) and the piece (two faces back to back). A press on
// either is the board's to place, from its lattice. Both are sized for a
// board whose centre height is `centerHeight`.
#pragma once

#include "board/board.h"
#include "board/board_tile.h"
#include "board/keyboard_cursor.h"
#include "board/piece.h"
#include "engine/scene/template.h"

namespace scenes {

// Sorting orders on the board: pieces draw over tiles, and the hint piece
// one above the other pieces.
inline constexpr int kTileSortingOrder = 0;
inline constexpr int kPieceSortingOrder = 1;

engine::Template<BoardTile> BoardTileTemplate(float centerHeight);
engine::Template<Piece> PieceTemplate(float centerHeight);

// The keyboard cursor of `board`: a ring round one tile, over the pieces.
KeyboardCursor& BuildKeyboardCursor(Board& board, float centerHeight);

} // namespace scenes
