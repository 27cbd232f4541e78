// board/input_manager.h: InputManager, which turns a new press of the
// primary pointer into a click on one tile: presses over a UI control never
// reach the board; otherwise, of the tiles whose colliders contain the
// pressed point, the one with the highest Order that allows interaction is
// clicked (among equal ranks, the one the point query reported last).
// Holding, dragging and releasing do nothing.
#pragma once

#include "engine/core/component.h"

class InputManager : public engine::Component {
protected:
    void Update() override;
};
