// board/input_manager.h: InputManager, the board's touch input. A new press
// of the primary pointer (a finger landing, the left mouse button) that no UI
// control took is handed to the board it lands on: the board names the tile
// from the camera and its own lattice and applies the touch. Holding,
// dragging and releasing do nothing.
#pragma once

#include "engine/core/component.h"

class InputManager : public engine::Component {
protected:
    void Update() override;
};
