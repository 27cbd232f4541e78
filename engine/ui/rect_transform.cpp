/*
 * Resolves a control's rectangle from its parent's, climbing the object tree until a canvas
 * supplies the root rectangle. Nothing is stored here, so a changed anchor, offset or size shows
 * in the next query. Layout stays in unscaled canvas units; only screenRect adds the objects'
 * scales and the canvas's pixel factor.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    pivot = {0.5f, 0.5f};
    // Insets of 10 left and 30 right give a width delta of -40 and an x offset of -10, because the
    // centred pivot moves by half the difference.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Canvas* RectTransform::canvas() const {
    for (SceneObject* o = &sceneObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::ParentCanvasRect() const {
    SceneObject* parent = sceneObject().parent();
    if (parent) {
        if (auto* rt = parent->GetComponent<RectTransform>()) return rt->canvasRect();
    }
    if (auto* c = sceneObject().GetComponent<Canvas>()) return c->rect();
    if (Canvas* c = canvas()) return c->rect();
    // With no canvas above, a fixed portrait rectangle still gives the anchors something to
    // resolve against.
    return {0.f, 0.f, 1080.f, 1920.f};
}

Rect RectTransform::canvasRect() const {
    if (auto* c = sceneObject().GetComponent<Canvas>()) return c->rect();
    Rect p = ParentCanvasRect();
    float minX = p.x + p.width * anchorMin.x, maxX = p.x + p.width * anchorMax.x;
    float minY = p.y + p.height * anchorMin.y, maxY = p.y + p.height * anchorMax.y;
    // Parent 200 wide at x 0, anchors 0.25 and 0.75: the span is 50 to 150, a delta of 20 makes w
    // 120, and a centred pivot at 100 puts the left edge at 40.
    float w = (maxX - minX) + sizeDelta.x;
    float h = (maxY - minY) + sizeDelta.y;
    float anchorX = minX + (maxX - minX) * pivot.x;
    float anchorY = minY + (maxY - minY) * pivot.y;
    float px = anchorX + anchoredPosition.x, py = anchorY + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Vector2 RectTransform::rectSize() const {
    Rect r = canvasRect();
    return {r.width, r.height};
}

void RectTransform::SetSize(Vector2 size) {
    Rect p = ParentCanvasRect();
    // Inverts canvasRect's size sum for the parent as it is now; with spread anchors, a later
    // parent resize changes the size again.
    sizeDelta = {size.x - p.width * (anchorMax.x - anchorMin.x),
                 size.y - p.height * (anchorMax.y - anchorMin.y)};
}

Vector2 UiScale(const SceneObject& object) {
    Vector2 s{1.f, 1.f};
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (!o->GetComponent<RectTransform>()) continue;
        Vector3 local = o->transform().localScale();
        s.x *= local.x;
        s.y *= local.y;
    }
    return s;
}

Rect RectTransform::screenRect() const {
    Rect r = canvasRect();
    // Scale about each ancestor's pivot, innermost first.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        Vector3 s = o->transform().localScale();
        if (s.x == 1.f && s.y == 1.f) continue;
        // This rectangle is unscaled, so its pivot is too; scales further out then move the
        // result. Pivot at 100, left edge 40, width 120 and scale 0.5 give left 70, width 60.
        Rect own = rt->canvasRect();
        float cx = own.x + own.width * rt->pivot.x, cy = own.y + own.height * rt->pivot.y;
        r = {cx + (r.x - cx) * s.x, cy + (r.y - cy) * s.y, r.width * s.x, r.height * s.y};
    }
    Canvas* c = canvas();
    float k = c ? c->scaleFactor() : 1.f;
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

} // namespace engine
