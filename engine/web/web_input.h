// engine/web/web_input.h: WebInput, the page's touches, mouse and keys fed
// into the engine's Input. The first finger down drives the pointer (its id
// is the pointer's finger id) until it lifts; other fingers are ignored, as
// a one-finger game wants. Touches are taken from the browser (no scrolling,
// no zoom, no mouse events made up after them).
#pragma once

#include <emscripten/html5.h>

#include <optional>

namespace engine {

class WebCanvas;

class WebInput {
public:
    explicit WebInput(const WebCanvas& canvas) : _canvas(canvas) {}
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Registers the page's event callbacks; the object must outlive them.
    void Install();

    // What the callbacks do (public for the callbacks' sake).
    bool OnTouch(int eventType, const EmscriptenTouchEvent& event);
    bool OnMouse(int eventType, const EmscriptenMouseEvent& event);
    bool OnWheel(const EmscriptenWheelEvent& event);
    bool OnKey(const EmscriptenKeyboardEvent& event);

private:
    const WebCanvas& _canvas;
    std::optional<long> _primaryFinger;
    bool _mouseHeld[3] = {};
};

} // namespace engine
