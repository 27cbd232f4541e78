// screens/code_panel.h: Game::CodePanel, "Play a code": a field where the
// player types or pastes a level code, and the message that says what is
// wrong with a code that cannot be played. A code that plays closes the
// panel on its level, outside the book and the player's progress; one that
// does not changes nothing but the message.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/text/catalogue.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "screens/show_hidable.h"

namespace Game {

class CodePanel : public ShowHidable {
public:
    // The catalogue's key of the prompt.
    static constexpr const char* PROMPT = "code.prompt";

    void OnClickPlay();
    // Fills the field from the clipboard and plays what it holds.
    void OnClickPaste();
    void OnClickClose();
    // Shows the panel with `code` in the field and `message` under it (a
    // code from a link that could not be played, for one).
    void Open(const std::string& code, const std::string& message = engine::Tr(PROMPT));

    void Dump(nlohmann::json& entry) const override;

    // Shows the panel when the play scene opened on a code it could not
    // play (a link's), so the player sees why they are on their own level.
    class LaunchNotice : public engine::Component {
    public:
        engine::Ref<CodePanel> panel;

    protected:
        void Start() override;
    };

private:
    engine::Ref<engine::InputField> _field;
    engine::Ref<engine::Text> _message;

    template <class>
    friend struct engine::SceneFields;
};

} // namespace Game

template <>
struct engine::SceneFields<Game::CodePanel> {
    static void Wire(Game::CodePanel& p, engine::InputField* field, engine::Text* message) {
        p._field = field;
        p._message = message;
    }
};
