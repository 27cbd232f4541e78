// board/input_manager.h: InputManager, which turns a new press of the
// primary pointer into a click on one tile: presses over a UI control never
// reach the board; otherwise, of the tiles whose colliders contain the
// pressed point, the one with the highest Order that allows interaction is
// clicked (among equal ranks, the one the point query reported last).
// Holding, dragging and releasing do nothing. The keyboard cursor touches
// through the same pick, so a key press and a tap cannot differ.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class InputManager : public engine::Component {
public:
    // Clicks the tile a press at this screen point would click; false when
    // a control covers the point or no tile there takes interaction.
    static bool ClickAtScreenPoint(engine::Vector2 screen);

protected:
    void Update() override;
};
