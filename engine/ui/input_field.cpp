#include "engine/ui/input_field.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/focus_navigation.h"

namespace engine {

namespace {
Ref<InputField> g_focused;
ResetHook reset([] { g_focused.Reset(); });
} // namespace

void InputField::SetText(std::string text) {
    if (_text == text) return;
    _text = std::move(text);
    RefreshLabel();
    onValueChanged.Raise(_text);
}

void InputField::SetTextComponent(Text* label) {
    _label = label;
    if (label) label->SetOverflow(TextOverflow::Scroll);
}

InputField* InputField::Focused() {
    return g_focused.Get();
}

void InputField::Focus() {
    if (InputField* other = g_focused.Get(); other && other != this) other->Unfocus();
    _focused = true;
    g_focused = this;
    ShowKeypad(true);
    RefreshLabel();
}

void InputField::Unfocus() {
    if (!_focused) return;
    _focused = false;
    if (g_focused.Get() == this) g_focused.Reset();
    ShowKeypad(false);
    RefreshLabel();
}

void InputField::SetKeypad(SceneObject* keypad) {
    _keypad = keypad;
    ShowKeypad(_focused);
}

void InputField::ShowKeypad(bool shown) {
    SceneObject* keys = _keypad.Get();
    if (!keys || keys->activeSelf() == shown) return;
    // A ring on a key that goes away comes back to the field.
    FocusNavigation* navigation = FocusNavigation::Current();
    if (!shown && navigation && navigation->Focused() && navigation->Focused()->IsWithin(*keys))
        navigation->FocusOn(sceneObject());
    keys->SetActive(shown);
}

bool InputField::KeypadShown() const {
    const SceneObject* keys = _keypad.Get();
    return keys && keys->activeInHierarchy();
}

bool InputField::KeepsFocusOn(const SceneObject* object) const {
    const SceneObject* keys = _keypad.Get();
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == &sceneObject() || (keys && o == keys)) return true;
    return false;
}

void InputField::OnPointerClick() {
    if (isActiveAndEnabled()) Focus();
}

void InputField::OnDisable() {
    Unfocus();
}

void InputField::Type(const std::string& typed) {
    std::string next = _text;
    for (char ch : typed) {
        if (_characterLimit > 0 && static_cast<int>(next.size()) >= _characterLimit) break;
        if (_contentType == ContentType::IntegerNumber) {
            bool digit = ch >= '0' && ch <= '9';
            bool leadingMinus = ch == '-' && next.empty();
            if (!digit && !leadingMinus) continue;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            continue;
        }
        next += ch;
    }
    SetText(next);
}

void InputField::Backspace() {
    if (_text.empty()) return;
    std::string next = _text;
    // Remove one whole UTF-8 character.
    std::size_t i = next.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(next[i]) & 0xC0) == 0x80)
        --i;
    next.erase(i);
    SetText(next);
}

void InputField::ProcessTyping() {
    InputField* field = Focused();
    if (!field || !field->isActiveAndEnabled()) return;
    FocusNavigation* navigation = FocusNavigation::Current();
    const SceneObject* ring = navigation ? navigation->Focused() : nullptr;
    const bool onKeypad = ring && field->KeypadShown() && ring->IsWithin(*field->_keypad.Get());
    std::string typed = Input::inputString();
    // The Space that presses a key of the keypad types nothing itself.
    if (onKeypad) std::erase(typed, ' ');
    // Whoever types on a keyboard has no use for the on-screen keys: they
    // go until the field is pressed again.
    if (Input::GetKeyDown(Key::Backspace) || !typed.empty()) field->ShowKeypad(false);
    if (Input::GetKeyDown(Key::Backspace)) field->Backspace();
    if (!typed.empty()) field->Type(typed);
    if (onKeypad && field->KeypadShown()) {
        if (Input::GetKeyDown(Key::Escape)) field->Unfocus();
        // The ring's keys walk and press the keypad.
        Input::UseAllKeys(
            {Key::Tab, Key::Return, Key::Space, Key::Up, Key::Down, Key::Left, Key::Right});
        return;
    }
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Escape)) field->Unfocus();
    // Tab leaves the field for the next control, as in any form; while the
    // keypad shows, it goes on to the keypad's keys.
    if (Input::GetKeyDown(Key::Tab) && !field->KeypadShown()) field->Unfocus();
    // The field's keys are its own: a letter typed into it is no shortcut
    // nor debug key, and the Escape that ends the editing closes no panel.
    Input::UseAllKeys({Key::Tab});
}

void InputField::Update() {
    // The caret blinks while focused.
    if (_focused) RefreshLabel();
}

void InputField::RefreshLabel() {
    Text* label = _label.Get();
    if (!label) return;
    bool caretOn = _focused && std::fmod(Runtime::Current().Time(), 1.0) < 0.5;
    label->SetText(caretOn ? _text + "|" : _text);
}

void InputField::Dump(nlohmann::json& entry) const {
    entry["input"] = {{"text", _text}, {"focused", _focused}};
}

} // namespace engine
