/*
 * Works out how many screen pixels a canvas unit takes and how large the canvas is in those units.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <utility>

#include "engine/core/screen.h"

namespace engine {

float Canvas::ScaleFactorOn(Vector2 reference, Vector2 screen) {
    if (Screen::OrientationOf(screen) == Orientation::Landscape &&
        Screen::OrientationOf(reference) == Orientation::Portrait)
        std::swap(reference.x, reference.y);
    const float sx = screen.x / reference.x;
    const float sy = screen.y / reference.y;
    // On a 1080 x 2400 screen the ratios are 1 and 1.25; the smaller wins, giving a canvas of 1080
    // x 2400 units.
    return std::max(0.0001f, std::min(sx, sy));
}

Rect Canvas::RectOn(Vector2 reference, Vector2 screen) {
    const float s = ScaleFactorOn(reference, screen);
    return {0.f, 0.f, screen.x / s, screen.y / s};
}

float Canvas::scaleFactor() const {
    return ScaleFactorOn(_reference, Screen::size());
}

Rect Canvas::rect() const {
    return RectOn(_reference, Screen::size());
}

} // namespace engine
