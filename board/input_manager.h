// board/input_manager.h: InputManager, the board's touch input. A new press
// of the primary pointer (a finger landing, the left mouse button) that no UI
// control took is handed to the scene's board: the board names the tile from
// the camera and its own lattice and applies the touch. Holding, dragging and
// releasing do nothing. Presses that come from no pointer (the keyboard
// cursor's Return, the phone's screen reader) touch through the same board
// call, asking the interface themselves whether a control lies on the point.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class Board;

class InputManager : public engine::Component {
public:
    // Touches what a press at this screen point (pixels from the bottom
    // left) would: nothing where a control lies over it, else the tile of
    // the scene's board there. False when nothing was touched.
    static bool TouchAtScreenPoint(engine::Vector2 screen);

protected:
    void Update() override;

private:
    // The scene's board, found at the first press it could take.
    engine::Ref<Board> _board;
};
