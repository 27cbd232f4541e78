#include "editor/play_panel.h"

#include "editor/game_board.h"
#include "editor/ui_manager.h"
#include "engine/core/errors.h"

namespace LevelEditor {

void PlayPanel::OnClickUndo() {
    UIManager* workspace = UIManager::Instance();
    if (!workspace || !workspace->Board()) throw engine::InvalidOperationError();
    workspace->Board()->Undo();
}

} // namespace LevelEditor
