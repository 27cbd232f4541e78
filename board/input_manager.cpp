#include "board/input_manager.h"

#include "board/board.h"
#include "board/board_tile.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

void InputManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || engine::Input::PressOnControl()) return;
    const engine::Vector2 screen = engine::Input::mousePosition();
    for (Board* board : engine::Runtime::Current().FindObjectsOfType<Board>()) {
        if (BoardTile* tile = board->TileAtScreenPoint(screen)) {
            board->TouchTile(tile->Coordinate());
            return;
        }
    }
}
