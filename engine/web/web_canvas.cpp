/*
 * Matches the canvas' pixel size to its CSS size times a given ratio and converts points between
 * the two spaces. Fit has to run first, since both conversions divide by sizes it stores.
 */
#include "engine/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"

namespace engine {

double WebCanvas::DeviceRatio() {
    return emscripten_get_device_pixel_ratio();
}

bool WebCanvas::Fit(double ratio) {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    // A canvas laid out at no size (the page still loading) keeps one pixel,
    // so the frame's arithmetic never divides by zero.
    _cssWidth = std::max(cssWidth, 1.0);
    _cssHeight = std::max(cssHeight, 1.0);
    const int width = std::max(1, static_cast<int>(std::lround(_cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(_cssHeight * ratio)));
    // The CSS sizes are already updated at this point, so conversions stay correct even when the
    // pixel size is unchanged.
    if (width == _width && height == _height) return false;
    _width = width;
    _height = height;
    emscripten_set_canvas_element_size(kSelector, width, height);
    Screen::SetSize(width, height);
    return true;
}

// CSS y runs down and screen y runs up: with 1600 pixels over 800 CSS units, y = 100 becomes 1600
// - 200 = 1400.
Vector2 WebCanvas::FromCss(double x, double y) const {
    const double sx = _width / _cssWidth, sy = _height / _cssHeight;
    return {static_cast<float>(x * sx), static_cast<float>(_height - y * sy)};
}

Vector2 WebCanvas::ToCss(Vector2 screen) const {
    const double sx = _width / _cssWidth, sy = _height / _cssHeight;
    return {static_cast<float>(screen.x / sx), static_cast<float>((_height - screen.y) / sy)};
}

} // namespace engine
