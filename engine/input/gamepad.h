// engine/input/gamepad.h: what a gamepad means to the game, the same on every
// backend: the D-pad (and the stick) the arrows, which move the board's
// cursor; A Return, which touches under the cursor or presses the focused
// control; B Escape, back; X U, undo; Y H, hint; the shoulders Shift+Tab and
// Tab, which walk the focus ring. A backend names the buttons it sees as
// PadButtons; a pad that is polled rather than heard (the phone build's)
// hands its held buttons to PadPresses each frame.
#pragma once

#include <cstdint>

#include "engine/input/input.h"

namespace engine {

enum class PadButton { Up, Down, Left, Right, A, B, X, Y, LeftShoulder, RightShoulder };

KeyChord KeyFromPadButton(PadButton button);

// The buttons held, one bit each (1 << PadButton).
using PadButtons = std::uint32_t;
constexpr PadButtons PadBit(PadButton button) {
    return PadButtons{1} << static_cast<unsigned>(button);
}

// A polled pad: each button that went down since the last poll is one key
// press; a held button (or a stick held over) presses once, and again only
// after it was let go.
class PadPresses {
public:
    // Queues the presses of this poll into Input.
    void Poll(PadButtons held);

private:
    PadButtons _held = 0;
};

} // namespace engine
