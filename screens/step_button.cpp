/*
 * Polls the level manager's board every frame and makes the button interactable only while its
 * chosen step is possible.
 */
#include "screens/step_button.h"

#include "board/game_board.h"
#include "levels/level_manager.h"

namespace Game {

void StepButton::Awake() {
    _button = GetComponent<engine::Button>();
    // Sets the button's state at creation instead of leaving it until the first frame's update.
    Update();
}

void StepButton::Update() {
    auto* manager = LevelManager::Instance();
    const ::GameBoard* board = manager ? manager->GameBoard() : nullptr;
    if (!_button) return;
    // Stays false without a manager or board, which disables the button.
    bool possible = false;
    if (board) switch (step) {
        case Step::Undo:
            possible = board->CanUndo();
            break;
        case Step::Redo:
            possible = board->CanRedo();
            break;
        case Step::Restart:
            // A solved board (its card gone) is replayed afresh.
            possible = board->CanRestart() || board->Result().has_value();
            break;
        }
    _button->SetInteractable(possible);
}

} // namespace Game
