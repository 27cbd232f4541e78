// board/tile.h: Tile, the base of what stands on the board under a
// coordinate: board tiles and the pieces on them. A tile has a coordinate
// and an interaction flag; which tile a press lands on is the board's to say
// (Board::TileAtScreenPoint), from its own lattice.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <nlohmann/json_fwd.hpp>

class Tile : public engine::Component {
public:
    virtual engine::Vector2Int Coordinate() const { return _coordinate; }
    virtual void SetCoordinate(engine::Vector2Int coordinate) { _coordinate = coordinate; }
    // Whether a press may land on this tile (a tile faded out with the
    // rings a level does not use takes none). A touch made by the game
    // itself (Board::TouchTile) does not ask.
    virtual bool Interaction() const { return _interaction; }
    virtual void SetInteraction(bool interaction) { _interaction = interaction; }

protected:
    // The tile's centre on the screen for the dump: [x, y] in pixels from
    // the top left, or null without a main camera.
    nlohmann::json ScreenCentre() const;

private:
    engine::Vector2Int _coordinate;
    bool _interaction = true;
};
