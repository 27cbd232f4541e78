// scenes/number_pad.h: the on-screen number pad of a number field, so that a
// phone with no keyboard to show (and any screen) fills the field by touch:
// the digits, Delete and Done, on a card that shows while the field is
// focused. The keys type through the field, so its rules are the keyboard's.
#pragma once

#include "scenes/ui_kit.h"

namespace engine {
class InputField;
}

namespace scenes {

// The pad as a child of `parent` at `place` (a card kNumberPadSize big),
// made the field's keypad: hidden until the field is focused.
engine::SceneObject& BuildNumberPad(engine::SceneObject& parent, engine::InputField& field,
                                    const kit::Place& place);

// The card's size in canvas units: the width of the portrait canvas, with
// keys large enough for a thumb on a phone (120 x 50 CSS pixels on a 390
// pixel wide screen).
inline constexpr engine::Vector2 kNumberPadSize{1072.f, 656.f};

} // namespace scenes
