/*
 * Finds the main camera and converts points between screen pixels and world units. Both
 * conversions go through a range of -1 to 1 across the view, scaled by HalfExtents, so they undo
 * each other for a screen and view of nonzero size. The overloads without a size use the current
 * screen's.
 */
#include "engine/render/camera.h"

#include "engine/core/runtime.h"
#include "engine/core/screen.h"

namespace engine {

namespace {
// The main camera as last found: finding it walks every component, and the
// board asks before every sound and the draw list every frame.
Ref<Camera> g_main;
ResetHook resetMain([] { g_main.Reset(); });
} // namespace

Camera* Camera::main() {
    // The remembered camera is checked again on each call, since it may have been disabled or
    // unmarked. While it still qualifies it wins, even if another camera has been marked main
    // since.
    if (Camera* c = g_main.Get(); c && c->_isMain && c->isActiveAndEnabled()) return c;
    g_main.Reset();
    for (Camera* c : Runtime::Current().FindObjectsOfType<Camera>())
        if (c->enabled() && c->_isMain) {
            g_main = c;
            return c;
        }
    return nullptr;
}

namespace {
Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
} // namespace

Vector2 Camera::HalfExtents(Vector2 screenSize) const {
    // A size of 5 on a 1920 by 1080 screen gives half extents of about 8.89 by 5. A screen without
    // height counts as square.
    float aspect = screenSize.y > 0.f ? screenSize.x / screenSize.y : 1.f;
    return {_orthographicSize * aspect, _orthographicSize};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ScreenToWorldPoint(s, ScreenSize());
}
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return WorldToScreenPoint(w, ScreenSize());
}

Vector2 Camera::WorldToTopLeftPixel(Vector3 w) const {
    const Vector2 size = ScreenSize();
    const Vector3 s = WorldToScreenPoint(w, size);
    return {s.x, size.y - s.y};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s, Vector2 size) const {
    Vector3 c = transform().position();
    Vector2 half = HalfExtents(size);
    // Pixel 0 maps to -1, the middle to 0 and the full width to 1; a screen without width maps to
    // the camera's centre.
    float nx = size.x > 0.f ? s.x / size.x * 2.f - 1.f : 0.f;
    float ny = size.y > 0.f ? s.y / size.y * 2.f - 1.f : 0.f;
    return {c.x + nx * half.x, c.y + ny * half.y, c.z + s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w, Vector2 size) const {
    Vector3 c = transform().position();
    Vector2 half = HalfExtents(size);
    float nx = half.x != 0.f ? (w.x - c.x) / half.x : 0.f;
    float ny = half.y != 0.f ? (w.y - c.y) / half.y : 0.f;
    return {(nx + 1.f) * 0.5f * size.x, (ny + 1.f) * 0.5f * size.y, w.z - c.z};
}

} // namespace engine
