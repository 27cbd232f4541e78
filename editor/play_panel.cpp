#include "editor/play_panel.h"

#include <string>

#include <fmt/format.h>

#include "editor/game_board.h"
#include "editor/ui_manager.h"
#include "engine/core/errors.h"
#include "engine/text/catalogue.h"
#include "engine/ui/graphic.h"

namespace LevelEditor {

void PlayPanel::OnClickUndo() {
    UIManager* workspace = UIManager::Instance();
    if (!workspace || !workspace->Board()) throw engine::InvalidOperationError();
    // The touch is a step of the document's history: undoing it there
    // turns the pieces back on the board.
    workspace->OnClickUndoTouch();
}

std::string PlayPanel::TouchesText(std::size_t touches) {
    return engine::Tr("editor.touches", {{"count", touches}});
}

void PlayPanel::Update() {
    engine::Text* label = _touchesTxt.Get();
    UIManager* workspace = UIManager::Instance();
    // A missing workspace or board is no error here, unlike in OnClickUndo(): the label keeps its
    // text.
    if (!label || !workspace || !workspace->Board()) return;
    label->SetText(TouchesText(workspace->Board()->Touches().size()));
}

} // namespace LevelEditor
