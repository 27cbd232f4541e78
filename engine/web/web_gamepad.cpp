#include "engine/web/web_gamepad.h"

#include <emscripten.h>

// The held buttons of every pad, as bits of the standard layout's button
// numbers (0 A, 1 B, 2 X, 3 Y, 4 and 5 the shoulders, 12 to 15 the D-pad
// up, down, left and right); the left stick sets the D-pad's bits. 0 where
// the browser has no Gamepad API.
EM_JS(int, obverse_gamepad_buttons, (), {
    if (!navigator.getGamepads) return 0;
    var pads = navigator.getGamepads() || [];
    var bits = 0;
    for (var i = 0; i < pads.length; ++i) {
        var pad = pads[i];
        if (!pad || pad.connected == false) continue;
        var buttons = pad.buttons || [];
        for (var j = 0; j < buttons.length && j < 16; ++j) {
            var b = buttons[j];
            if (b && (b.pressed || b.value > 0.5)) bits |= 1 << j;
        }
        var axes = pad.axes || [];
        var x = axes[0] || 0, y = axes[1] || 0;
        if (y < -0.5) bits |= 1 << 12;
        if (y > 0.5) bits |= 1 << 13;
        if (x < -0.5) bits |= 1 << 14;
        if (x > 0.5) bits |= 1 << 15;
    }
    return bits;
});

namespace engine {

namespace {

struct StandardButton {
    int index;
    PadButton button;
};
constexpr StandardButton kStandard[] = {
    {0, PadButton::A},
    {1, PadButton::B},
    {2, PadButton::X},
    {3, PadButton::Y},
    {4, PadButton::LeftShoulder},
    {5, PadButton::RightShoulder},
    {12, PadButton::Up},
    {13, PadButton::Down},
    {14, PadButton::Left},
    {15, PadButton::Right},
};

} // namespace

void WebGamepad::Poll() {
    const auto standard = static_cast<unsigned>(obverse_gamepad_buttons());
    PadButtons held = 0;
    for (const StandardButton& s : kStandard)
        if (standard & (1u << s.index)) held |= PadBit(s.button);
    _presses.Poll(held);
}

} // namespace engine
