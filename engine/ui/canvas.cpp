#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/screen.h"

namespace engine {

float Canvas::scaleFactor() const {
    float sx = static_cast<float>(Screen::width()) / _reference.x;
    float sy = static_cast<float>(Screen::height()) / _reference.y;
    return std::max(0.0001f, std::min(sx, sy));
}

Rect Canvas::rect() const {
    float s = scaleFactor();
    return {0.f, 0.f, static_cast<float>(Screen::width()) / s,
            static_cast<float>(Screen::height()) / s};
}

} // namespace engine
