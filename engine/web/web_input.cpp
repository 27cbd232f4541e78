#include "engine/web/web_input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "engine/input/input.h"
#include "engine/web/web_canvas.h"

// Where the canvas's top left is in the window, in CSS pixels: mouse events
// caught on the window (a release outside the canvas) count from there.
EM_JS(double, obverse_canvas_left, (), {
    const canvas = document.querySelector('#canvas');
    return canvas ? canvas.getBoundingClientRect().left : 0;
});
EM_JS(double, obverse_canvas_top, (), {
    const canvas = document.querySelector('#canvas');
    return canvas ? canvas.getBoundingClientRect().top : 0;
});

namespace engine {

namespace {

EM_BOOL TouchCallback(int eventType, const EmscriptenTouchEvent* event, void* input) {
    return static_cast<WebInput*>(input)->OnTouch(eventType, *event);
}
EM_BOOL MouseCallback(int eventType, const EmscriptenMouseEvent* event, void* input) {
    return static_cast<WebInput*>(input)->OnMouse(eventType, *event);
}

EM_BOOL WheelCallback(int, const EmscriptenWheelEvent* event, void* input) {
    return static_cast<WebInput*>(input)->OnWheel(*event);
}
EM_BOOL KeyCallback(int, const EmscriptenKeyboardEvent* event, void* input) {
    return static_cast<WebInput*>(input)->OnKey(*event);
}

// The browser's buttons are left, middle, right; the engine's left, right, middle.
int EngineButton(unsigned short browserButton) {
    switch (browserButton) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return -1;
    }
}

Key KeyFromCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code[5] - '0'));
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Keypad0) + (code[6] - '0'));
    static constexpr std::pair<std::string_view, Key> named[] = {
        {"Escape", Key::Escape},      {"Backspace", Key::Backspace}, {"Enter", Key::Return},
        {"NumpadEnter", Key::Return}, {"Space", Key::Space},         {"Tab", Key::Tab},
        {"Delete", Key::Delete},      {"ArrowLeft", Key::Left},      {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},         {"ArrowDown", Key::Down},
    };
    for (const auto& [name, key] : named)
        if (code == name) return key;
    return Key::None;
}

// Whether the key's value is one printable character (its UTF-8 bytes are
// one code point): "a", "é", " "; not "Enter" or "Shift".
bool IsCharacter(const char* key) {
    const std::size_t length = std::strlen(key);
    if (length == 0) return false;
    const unsigned char lead = static_cast<unsigned char>(key[0]);
    if (lead < 0x20 || lead == 0x7f) return false;
    const std::size_t expected = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    return length == expected;
}

} // namespace

void WebInput::Install() {
    const char* canvas = WebCanvas::kSelector;
    emscripten_set_touchstart_callback(canvas, this, true, TouchCallback);
    emscripten_set_touchmove_callback(canvas, this, true, TouchCallback);
    emscripten_set_touchend_callback(canvas, this, true, TouchCallback);
    emscripten_set_touchcancel_callback(canvas, this, true, TouchCallback);
    emscripten_set_mousedown_callback(canvas, this, true, MouseCallback);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, MouseCallback);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, MouseCallback);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, KeyCallback);
    emscripten_set_wheel_callback(canvas, this, true, WheelCallback);
}

bool WebInput::OnWheel(const EmscriptenWheelEvent& event) {
    // The browser counts in pixels, lines or pages; a notch is about 100
    // pixels or 3 lines. Down the page (positive deltaY) is towards the user.
    double notches = event.deltaY;
    if (event.deltaMode == DOM_DELTA_PIXEL) notches /= 100.0;
    if (event.deltaMode == DOM_DELTA_LINE) notches /= 3.0;
    Input::QueuePointerMove(_canvas.FromCss(event.mouse.targetX, event.mouse.targetY));
    Input::QueueScroll(static_cast<float>(-notches));
    // Taken: the page itself does not scroll.
    return true;
}

bool WebInput::OnTouch(int eventType, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& t = event.touches[i];
        if (!t.isChanged) continue;
        const Vector2 p = _canvas.FromCss(t.targetX, t.targetY);
        switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            if (!_primaryFinger) {
                _primaryFinger = t.identifier;
                Input::QueueTouchBegan(static_cast<int>(t.identifier), p);
            }
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (_primaryFinger == t.identifier) Input::QueuePointerMove(p);
            break;
        default: // ended or cancelled
            if (_primaryFinger == t.identifier) {
                // A cancelled touch (the system took the gesture over) lifts
                // off the screen, so nothing under the finger is clicked.
                const bool cancelled = eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL;
                Input::QueueTouchEnded(static_cast<int>(t.identifier),
                                       cancelled ? Vector2{-1.f, -1.f} : p);
                _primaryFinger.reset();
            }
            break;
        }
    }
    // Taken: the page neither scrolls nor zooms, and no mouse events follow.
    return true;
}

bool WebInput::OnMouse(int eventType, const EmscriptenMouseEvent& event) {
    const Vector2 p = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN
                          ? _canvas.FromCss(event.targetX, event.targetY)
                          : _canvas.FromCss(event.clientX - obverse_canvas_left(),
                                            event.clientY - obverse_canvas_top());
    const int button = EngineButton(event.button);
    switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (button < 0) return false;
        _mouseHeld[button] = true;
        Input::QueuePointerDown(p, button);
        return true;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        // Only the release of a press that began on the canvas.
        if (button < 0 || !_mouseHeld[button]) return false;
        _mouseHeld[button] = false;
        Input::QueuePointerUp(p, button);
        return true;
    default:
        // A mouse (touches bring no mouse events): controls show its hover.
        Input::QueueHover(p);
        return false;
    }
}

bool WebInput::OnKey(const EmscriptenKeyboardEvent& event) {
    // The browser's own shortcuts (reload, copy, developer tools) stay its own.
    if (event.ctrlKey || event.metaKey || event.altKey) return false;
    bool taken = false;
    if (Key key = KeyFromCode(event.code); key != Key::None) {
        Input::QueueKeyDown(key, event.shiftKey ? KeyModifiers::Shift : KeyModifiers::None);
        taken = true;
    }
    if (IsCharacter(event.key)) {
        Input::QueueText(event.key);
        taken = true;
    }
    return taken;
}

} // namespace engine
