#include "scenes/number_pad.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/keypad_key.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"

namespace scenes {

namespace {

using engine::KeypadKey;

constexpr float kGap = 16.f;
constexpr float kMargin = 24.f;
// Three keys a row, four rows, filling the card.
constexpr engine::Vector2 kKey{(kNumberPadSize.x - 2.f * kMargin - 2.f * kGap) / 3.f,
                               (kNumberPadSize.y - 2.f * kMargin - 3.f * kGap) / 4.f};

struct KeySpec {
    const char* name;
    const char* caption;
    KeypadKey::Action action;
};

// Rows top down, as a phone's dialler lays them out: Delete and Done beside
// the zero.
constexpr KeySpec kRows[4][3] = {
    {{"Key1", "1", KeypadKey::Action::Type},
     {"Key2", "2", KeypadKey::Action::Type},
     {"Key3", "3", KeypadKey::Action::Type}},
    {{"Key4", "4", KeypadKey::Action::Type},
     {"Key5", "5", KeypadKey::Action::Type},
     {"Key6", "6", KeypadKey::Action::Type}},
    {{"Key7", "7", KeypadKey::Action::Type},
     {"Key8", "8", KeypadKey::Action::Type},
     {"Key9", "9", KeypadKey::Action::Type}},
    {{"Delete", "Delete", KeypadKey::Action::Delete},
     {"Key0", "0", KeypadKey::Action::Type},
     {"Done", "Done", KeypadKey::Action::Done}},
};

} // namespace

engine::SceneObject& BuildNumberPad(engine::SceneObject& parent, engine::InputField& field,
                                    const kit::Place& place) {
    engine::SceneObject& pad = kit::Node("NumberPad", parent, place);
    // The card takes the presses between the keys, so a finger that misses
    // a key neither ends the editing nor reaches the board below.
    kit::AddImage(pad, Art::SpriteNames::Panel, Palette::PanelHeader);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const KeySpec& spec = kRows[row][column];
            const bool digit = spec.action == KeypadKey::Action::Type;
            const bool done = spec.action == KeypadKey::Action::Done;
            const kit::Place at{
                kit::kTopLeft,
                {kMargin + column * (kKey.x + kGap), -kMargin - row * (kKey.y + kGap)},
                kKey};
            engine::Button& button =
                kit::CaptionButton(spec.name, pad, at, spec.caption, digit ? 56.f : 40.f,
                                   done ? Palette::ButtonAccent : Palette::ButtonQuiet,
                                   done ? Palette::TextOnAccent : Palette::TextPrimary);
            auto& key = button.sceneObject().AddComponent<KeypadKey>();
            key.Set(&field, spec.action, digit ? spec.caption : "");
            button.onClick.Subscribe(&key, &KeypadKey::OnClick);
        }
    field.SetKeypad(&pad);
    return pad;
}

} // namespace scenes
