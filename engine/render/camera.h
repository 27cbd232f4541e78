// engine/render/camera.h: Camera, the orthographic camera. It looks along +z
// from its object's position; its size is half the visible height in world
// units, and the visible width follows the screen's shape.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
public:
    // The active, enabled camera marked main (the first such, found again
    // only once the one found stops being one).
    static Camera* main();

    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }
    bool isMain() const { return _isMain; }
    void SetMain(bool isMain) { _isMain = isMain; }

    // Screen points are in pixels from the bottom left; z is kept as depth
    // in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const;
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    // The same point in pixels from the top left of the screen, the way
    // runner scripts and the dump count them.
    Vector2 WorldToTopLeftPixel(Vector3 world) const;
    // Half the visible width and height in world units.
    Vector2 HalfExtents(Vector2 screenSize) const;

private:
    float _orthographicSize = 5.f;
    Color _backgroundColor = Color::Black();
    bool _isMain = true;
};

} // namespace engine
