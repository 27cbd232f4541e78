/*
 * Turns presses into touches on the scene's board. Update polls the pointer and relies on the
 * event system's verdict about controls, while TouchAtScreenPoint tests the point itself; both end
 * in TouchOn, which ignores a disabled board.
 */
#include "board/input_manager.h"

#include "board/board.h"
#include "board/board_tile.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"

namespace {

bool TouchOn(Board& board, engine::Vector2 screen) {
    if (!board.isActiveAndEnabled()) return false;
    BoardTile* tile = board.TileAtScreenPoint(screen);
    if (!tile) return false;
    board.TouchTile(tile->Coordinate());
    return true;
}

Board* SceneBoard() {
    const auto boards = engine::Runtime::Current().FindObjectsOfType<Board>();
    return boards.empty() ? nullptr : boards.front();
}

} // namespace

bool InputManager::TouchAtScreenPoint(engine::Vector2 screen) {
    // Layouts are settled first, so the raycast meets the controls where they belong now.
    engine::LayoutGroup::ArrangeAll();
    if (!engine::EventSystem::RaycastAll(screen).empty()) return false;
    Board* board = SceneBoard();
    return board && TouchOn(*board, screen);
}

void InputManager::Update() {
    // The event system has looked at the press already: one on a control
    // is the control's.
    if (!engine::Input::GetMouseButtonDown(0) || engine::Input::PressOnControl()) return;
    // Looked up again whenever the reference is empty.
    if (!_board) _board = SceneBoard();
    if (_board) TouchOn(*_board, engine::Input::mousePosition());
}
