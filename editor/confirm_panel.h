// editor/confirm_panel.h: LevelEditor::ConfirmPanel, the editor's in-game
// question: a title, a message and two buttons over the whole workspace. The
// workspace asks it before a step would throw away what the designer made
// (saving over another level, loading over unsaved work), and tells through
// it what it cannot hide (a level book that could not be read). While it is
// open it covers every control and the board, so nothing else happens until
// it is answered.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/text/catalogue.h"

namespace engine {
class Text;
}

namespace LevelEditor {

class ConfirmPanel : public engine::Component {
public:
    struct Question {
        std::string title;
        std::string message;
        std::string confirm = engine::Tr("editor.ok");
        // Empty for a message that only needs to be read: no cancel button.
        std::string cancel = engine::Tr("editor.cancel");
    };

    // Shows the question; `onConfirm` runs after the confirm button closed
    // it. A question asked while another is open replaces it.
    void Ask(Question question, std::function<void()> onConfirm = {});
    bool IsOpen() const;
    const Question& Current() const { return _question; }

    // Bound to the buttons: close, then (confirm only) run the action.
    void OnClickConfirm();
    void OnClickCancel();

    void Dump(nlohmann::json& entry) const override;

private:
    template <class>
    friend struct engine::SceneFields;

    engine::Ref<engine::Text> _titleTxt;
    engine::Ref<engine::Text> _messageTxt;
    engine::Ref<engine::Text> _confirmTxt;
    engine::Ref<engine::Text> _cancelTxt;
    engine::Ref<engine::SceneObject> _cancelBtn;
    Question _question;
    std::function<void()> _onConfirm;
};

} // namespace LevelEditor
