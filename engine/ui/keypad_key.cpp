#include "engine/ui/keypad_key.h"

#include "engine/ui/input_field.h"

namespace engine {

void KeypadKey::Set(InputField* field, Action action, std::string text) {
    _field = field;
    _action = action;
    _text = std::move(text);
}

void KeypadKey::OnClick() {
    InputField* field = _field.Get();
    // A key of a field that is not being edited (its keypad fading out)
    // types nothing.
    if (!field || !field->isFocused()) return;
    switch (_action) {
    case Action::Type:
        field->Type(_text);
        break;
    case Action::Delete:
        field->Backspace();
        break;
    case Action::Done:
        field->Unfocus();
        break;
    }
}

} // namespace engine
