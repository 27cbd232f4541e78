// engine/web/web_gamepad.h: WebGamepad, the browser's Gamepad API polled once
// a frame where the page has it (navigator.getGamepads). A pad in the
// standard layout plays as the desktop's game controller does
// (engine/input/gamepad.h); its left stick, pushed past half way, is the
// D-pad. The buttons of every pad plugged in count together.
#pragma once

#include "engine/input/gamepad.h"

namespace engine {

class WebGamepad {
public:
    // Queues the presses since the last poll into Input.
    void Poll();

private:
    PadPresses _presses;
};

} // namespace engine
