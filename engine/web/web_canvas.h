// engine/web/web_canvas.h: WebCanvas, the page's canvas as the engine's
// screen. The page lays the canvas out in CSS pixels (filling the phone's
// safe area, portrait); the canvas's own pixels are that size times the
// device pixel ratio, up to 2: a 3x phone draws 2.25 times the pixels for
// a difference few eyes see at arm's length, and filling them is what a
// cheap phone's GPU (and a browser without one) is slowest at.
// It converts between the page's CSS pixels (from the canvas's top left) and
// the engine's screen pixels (from the bottom left).
#pragma once

#include "engine/core/math.h"

namespace engine {

class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";
    static constexpr double kMaxPixelRatio = 2.0;

    // Sizes the canvas's pixels to its CSS box times the device pixel ratio
    // and tells Screen; true when the size changed.
    bool Fit();

    int Width() const { return _width; }
    int Height() const { return _height; }

    // CSS pixels from the canvas's top left -> screen pixels from the bottom left.
    Vector2 FromCss(double x, double y) const;
    // Screen pixels from the bottom left -> CSS pixels from the canvas's top left.
    Vector2 ToCss(Vector2 screen) const;

private:
    int _width = 0;
    int _height = 0;
    double _cssWidth = 1.0;
    double _cssHeight = 1.0;
};

} // namespace engine
