// board/tile.h: Tile, the base of everything on the board that a press can
// pick: board tiles and the pieces standing on them. A tile has a
// coordinate, a click event, an interaction flag and a rank (Order) that
// touch input uses to choose among overlapping tiles.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

#include <nlohmann/json_fwd.hpp>

class Tile : public engine::Component {
public:
    // Raised by OnClick with the tile itself.
    engine::Event<Tile&> Clicked;

    virtual engine::Vector2Int Coordinate() const { return _coordinate; }
    virtual void SetCoordinate(engine::Vector2Int coordinate) { _coordinate = coordinate; }
    // Higher ranks win a press over lower ones.
    virtual int Order() const = 0;
    // Whether touch input may pick this tile. OnClick itself ignores it.
    virtual bool Interaction() const { return _interaction; }
    virtual void SetInteraction(bool interaction) { _interaction = interaction; }

    void OnClick();

protected:
    // The tile's centre on the screen for the dump: [x, y] in pixels from
    // the top left, or null without a main camera.
    nlohmann::json ScreenCentre() const;

private:
    engine::Vector2Int _coordinate;
    bool _interaction = true;
};
