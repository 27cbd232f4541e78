// engine/ui/input_field.h: InputField, a one-line text field. A click focuses
// it; while focused it takes typed characters (only digits, and a leading
// minus, when it is a number field) and Backspace, and shows a caret. A field
// may have on-screen keys of its own (a number pad where there is no
// keyboard): they show while it is focused and type by the same rules.
// While they show, the focus ring walks them and the field alone (Tab, the
// arrows), Return or Space presses the key it stands on, and Escape or Done
// ends the editing and hands the ring back to the field: a gamepad fills the
// field as a finger does.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"

namespace engine {

class InputField : public Component, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    Event<const std::string&> onValueChanged;

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType t) { _contentType = t; }
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    bool isFocused() const { return _focused; }
    void Focus();
    void Unfocus();
    // The label that shows the text (and the caret while focused): a text
    // longer than the field scrolls to keep its end, and the caret, in view.
    void SetTextComponent(Text* label);
    Text* textComponent() const { return _label.Get(); }
    // The field's on-screen keys: shown when the field is focused (and put
    // away by the first key typed on a keyboard, or when the editing ends);
    // a press on them leaves it focused, as a press on the field does.
    void SetKeypad(SceneObject* keypad);
    // Whether a press on `object` leaves the field focused: the field, its
    // keypad, or anything inside either.
    bool KeepsFocusOn(const SceneObject* object) const;
    // The on-screen keys are showing.
    bool KeypadShown() const;

    // Typed text and the delete key, whether from a keyboard or from
    // on-screen keys: the field's rules (content type, character limit)
    // decide what it keeps.
    void Type(const std::string& typed);
    void Backspace();

    // The focused field, if any: typed keys go there.
    static InputField* Focused();
    // Feeds typed text and edit keys to the focused field (the event system
    // calls it each frame).
    static void ProcessTyping();

    void OnPointerClick() override;
    void Dump(nlohmann::json& entry) const override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void RefreshLabel();
    void ShowKeypad(bool shown);

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    bool _focused = false;
    Ref<Text> _label;
    Ref<SceneObject> _keypad;
};

} // namespace engine
