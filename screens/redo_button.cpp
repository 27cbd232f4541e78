/*
 * Keeps a button's pressable state in step with the board by asking it every frame, and passes
 * clicks on to that same board.
 */
#include "screens/redo_button.h"

#include "board/game_board.h"
#include "levels/level_manager.h"

namespace Game {

namespace {
::GameBoard* Board() {
    auto* manager = LevelManager::Instance();
    return manager ? manager->GameBoard() : nullptr;
}
} // namespace

void RedoButton::Awake() {
    _button = GetComponent<engine::Button>();
    if (_button) _button->onClick.Subscribe(this, &RedoButton::OnClickRedo);
    // Sets the button's state at once instead of leaving it until the first regular update.
    Update();
}

void RedoButton::Update() {
    ::GameBoard* board = Board();
    if (_button) _button->SetInteractable(board && board->CanRedo());
}

void RedoButton::OnClickRedo() {
    if (::GameBoard* board = Board()) board->Redo();
}

} // namespace Game
