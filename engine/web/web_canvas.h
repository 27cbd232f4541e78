// engine/web/web_canvas.h: WebCanvas, the page's canvas as the engine's
// screen. The page lays the canvas out in CSS pixels (filling the phone's
// safe area); the canvas's own pixels are that size times the pixel ratio
// the platform draws at (the device's, unless its frames asked for less:
// PixelRatioGovernor). It converts between the page's CSS pixels (from the
// canvas's top left) and the engine's screen pixels (from the bottom left).
#pragma once

#include "engine/core/math.h"

namespace engine {

class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // The browser's device pixel ratio for the page.
    static double DeviceRatio();
    // Sizes the canvas's pixels to its CSS box times `ratio` and tells
    // Screen; true when the size changed.
    bool Fit(double ratio);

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
