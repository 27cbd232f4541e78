#include "board/input_manager.h"

#include "board/board.h"
#include "board/board_tile.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

void InputManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || engine::Input::PressOnControl()) return;
    if (!_board) {
        const auto boards = engine::Runtime::Current().FindObjectsOfType<Board>();
        if (boards.empty()) return;
        _board = boards.front();
    }
    if (!_board->isActiveAndEnabled()) return;
    if (BoardTile* tile = _board->TileAtScreenPoint(engine::Input::mousePosition()))
        _board->TouchTile(tile->Coordinate());
}
