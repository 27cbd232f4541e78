/*
 * Rewrites the tutorial caption on every late update, according to whether the board has a hinting
 * piece.
 */
#include "scenes/tutorial_guide.h"

#include "board/game_board.h"
#include "levels/level_manager.h"

namespace scenes {

void TutorialGuide::LateUpdate() {
    bool glowing = false;
    // Without a manager or a board, the caption falls back to the hint text.
    if (Game::LevelManager* manager = Game::LevelManager::Instance())
        if (GameBoard* board = manager->GameBoard()) glowing = board->HintingPiece() != nullptr;
    if (caption) caption->SetText(glowing ? kTouchCaption : kHintCaption);
}

} // namespace scenes
