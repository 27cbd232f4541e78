// board/input_manager.h: InputManager, the board's touch input. A new press
// of the primary pointer (a finger landing, the left mouse button) that no UI
// control took is handed to the scene's board: the board names the tile from
// the camera and its own lattice and applies the touch. Holding, dragging and
// releasing do nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

class Board;

class InputManager : public engine::Component {
protected:
    void Update() override;

private:
    // The scene's board, found at the first press it could take.
    engine::Ref<Board> _board;
};
