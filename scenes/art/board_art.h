// scenes/art/board_art.h: the art of the board: the hexagonal tile, its glow,
// and the two faces of a piece.
//
// The board puts neighbouring tile centres 2h apart with a neighbour straight
// above the centre, so each cell is a hexagon whose flat sides face its six
// neighbours: a flat-topped hexagon with inner radius h. The tile textures are
// exactly one cell: kTileHeight texels from flat side to flat side and
// kTileWidth from corner to corner, drawn at kBoardPixelsPerUnit, so at scale
// 1 a cell is 2 x 2.309 world units, the cell of a board with h = 1.
//
// A piece flips about in-plane axes at multiples of 30 degrees, which leaves
// its back face turned by a multiple of 60 degrees in the plane. Both faces
// are therefore drawn with six-fold symmetry (round rims, radial light, a
// twelve-rayed sun, a ring), so a flipped piece looks the same whichever way
// it turned.
#pragma once

#include "engine/render/texture.h"

#include <memory>

namespace Art {

inline constexpr int kTileHeight = 256;
inline constexpr int kTileWidth = 296; // 256 / cos 30°, rounded up
inline constexpr float kBoardPixelsPerUnit = 128.f;
inline constexpr int kPieceSize = 256; // a piece is one cell high at scale 1
// The drawn tile's inner radius, as a share of the cell's: the rest is the
// gap through which the background shows between tiles.
inline constexpr float kTileFill = 0.94f;
// The piece disc's radius, as a share of the cell's inner radius.
inline constexpr float kPieceFill = 0.80f;

// Grey, with its bevel and shadow baked in: the scene tints it.
std::shared_ptr<engine::Texture> HexTile();
// A soft white band along the tile's edge, to tint and lay over a tile.
std::shared_ptr<engine::Texture> HexGlow();
// The unflipped face (gold, engraved sun) and the flipped face (blue, ring).
std::shared_ptr<engine::Texture> PieceFront();
std::shared_ptr<engine::Texture> PieceBack();
// A soft round shadow the size of a piece, for a scene that drops one.
std::shared_ptr<engine::Texture> PieceShadow();

} // namespace Art
