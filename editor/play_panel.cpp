#include "editor/play_panel.h"

#include "editor/game_board.h"
#include "editor/ui_manager.h"

namespace LevelEditor {

void PlayPanel::OnClickUndo() {
    UIManager::Instance()->Board()->Undo();
}

} // namespace LevelEditor
