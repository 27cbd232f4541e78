/*
 * Translates pad buttons into key presses, so the game needs to handle only keys; PadPresses
 * compares successive polls to find the new presses.
 */
#include "engine/input/gamepad.h"

namespace engine {

KeyChord KeyFromPadButton(PadButton button) {
    switch (button) {
    case PadButton::Up:
        return {Key::Up};
    case PadButton::Down:
        return {Key::Down};
    case PadButton::Left:
        return {Key::Left};
    case PadButton::Right:
        return {Key::Right};
    case PadButton::A:
        return {Key::Return};
    case PadButton::B:
        return {Key::Escape};
    case PadButton::X:
        return {Key::U};
    case PadButton::Y:
        return {Key::H};
    case PadButton::LeftShoulder:
        return {Key::Tab, KeyModifiers::Shift};
    case PadButton::RightShoulder:
        return {Key::Tab};
    }
    return {};
}

void PadPresses::Poll(PadButtons held) {
    // With Up held before (binary 01) and Up and Down now (11), 11 & ~01 leaves 10: only Down is
    // pressed.
    const PadButtons pressed = held & ~_held;
    _held = held;
    // Relies on Up and RightShoulder being the first and last enumerators.
    for (int b = static_cast<int>(PadButton::Up); b <= static_cast<int>(PadButton::RightShoulder);
         ++b) {
        const auto button = static_cast<PadButton>(b);
        if (!(pressed & PadBit(button))) continue;
        const KeyChord chord = KeyFromPadButton(button);
        Input::QueueKeyDown(chord.key, chord.modifiers);
    }
}

} // namespace engine
