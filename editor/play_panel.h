// editor/play_panel.h: LevelEditor::PlayPanel, the panel of the workspace's play
// tab: its undo button takes back the last touch recorded on the editor board,
// and its count shows how many touches are recorded (a design click throws
// them away, so the designer sees it happen).
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace LevelEditor {

class PlayPanel : public engine::Component {
public:
    // Bound to the undo button: takes back the last touch when that was the
    // last edit; otherwise it does nothing.
    void OnClickUndo();

    // "3 touches recorded", as the count label shows it.
    static std::string TouchesText(std::size_t touches);

protected:
    void Update() override;

private:
    template <class>
    friend struct engine::SceneFields;

    engine::Ref<engine::Text> _touchesTxt;
};

} // namespace LevelEditor
