// engine/ui/keypad_key.h: KeypadKey, one key of a field's on-screen keypad.
// Clicked, it types its text into the field, takes back the field's last
// character, or ends the editing, exactly as the keyboard's keys do there:
// the field's own rules decide what it keeps.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {

class InputField;

class KeypadKey : public Component {
public:
    enum class Action { Type, Delete, Done };

    // `text` is what a Type key types.
    void Set(InputField* field, Action action, std::string text = {});
    Action action() const { return _action; }
    const std::string& text() const { return _text; }

    // Bound to the key's button.
    void OnClick();

private:
    Ref<InputField> _field;
    Action _action = Action::Type;
    std::string _text;
};

} // namespace engine
