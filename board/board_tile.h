// board/board_tile.h: BoardTile, one cell of the board. It holds at most one
// piece (the seating rule keeps the piece's holder, parent and coordinate in
// step with the tile) and has a sprite whose tint and drawn size can be set.
#pragma once

#include <optional>
#include <string>

#include "board/piece.h"
#include "board/tile.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class SpriteRenderer;
}

// What a tile shows while coordinates are drawn for debugging: the label's
// rectangle in screen pixels with the origin at the top left.
struct TileDebugLabel {
    engine::Rect rect;
    std::string text;
    int fontSize = 25;
    engine::Color color{1.f, 0.f, 0.f, 1.f};
};

class BoardTile : public Tile {
public:
    // One value for every board tile; the last board to rebuild sets it.
    static bool DebugCoordinate();
    static void SetDebugCoordinate(bool debugCoordinate);

    // The piece standing on the tile, or null.
    ::Piece* Piece() const { return _piece.Get(); }
    // Seats `piece` (or empties the tile): the previous piece loses its
    // holder; the new one gets this tile as holder and parent (keeping its
    // world placement) and takes the tile's coordinate.
    void SetPiece(::Piece* piece);

    bool Highlight() const { return _highlight; }
    // Tints the sprite red while highlighted, grey otherwise.
    void SetHighlight(bool highlight);
    engine::Color Color() const;
    void SetColor(engine::Color color);
    engine::Vector2 Size() const;
    void SetSize(engine::Vector2 size);
    // Whether the tile's sprite is drawn at all (a tile faded out is not).
    bool Drawn() const;
    void SetDrawn(bool drawn);

    // The coordinate label while DebugCoordinate is on and a main camera
    // exists; nothing otherwise.
    std::optional<TileDebugLabel> DebugCoordinateLabel() const;

    // A short dip (the tile, and any piece on it, shrinks a little and
    // comes back in about a sixth of a second): the answer to a touch that
    // moves nothing. A dip during a dip starts over.
    void Dip();
    bool Dipping() const { return _dipping; }

    void Dump(nlohmann::json& entry) const override;

private:
    engine::Routine DipAnim();

    template <class>
    friend struct engine::SceneFields;

    // The tile's sprite; a tile made without one cannot be tinted or sized.
    engine::SpriteRenderer& Renderer() const;

    engine::SpriteRenderer* _spRenderer = nullptr;
    engine::Ref<::Piece> _piece;
    bool _highlight = false;
    bool _dipping = false;
};
