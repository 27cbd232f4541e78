// editor/play_panel.h: LevelEditor::PlayPanel, the panel of the workspace's play
// tab: its undo button takes back the last touch recorded on the editor board.
#pragma once

#include "engine/core/component.h"

namespace LevelEditor {

class PlayPanel : public engine::Component {
public:
    // Bound to the undo button; with nothing recorded it does nothing.
    void OnClickUndo();
};

} // namespace LevelEditor
