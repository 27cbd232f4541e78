// engine/ui/rect_transform.h: RectTransform, the rectangle of a control inside
// its parent's. Anchors are fractions of the parent rectangle; the pivot is a
// fraction of the control's own; anchoredPosition places the pivot relative
// to the anchor point, and sizeDelta is the size beyond the anchors' span
// (the plain size when both anchors coincide). Units are canvas units.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.f, 100.f};

    // Convenience: anchors and pivot together at one point of the parent.
    void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = pivot = anchor; }
    // Stretches over the parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);

    // The rectangle in canvas units (origin at the canvas' bottom left),
    // without the objects' scales.
    Rect canvasRect() const;
    // The rectangle on screen in pixels (origin at the bottom left), with the
    // scales of this object and its parents applied about their pivots.
    Rect screenRect() const;
    // The size in canvas units.
    Vector2 rectSize() const;
    // Sets sizeDelta so the size becomes `size` (like setting the size of a
    // non-stretching control).
    void SetSize(Vector2 size);

    Canvas* canvas() const;

private:
    Rect ParentCanvasRect() const;
};

// The scale the user interface applies to a control: the product of the
// local scales of it and its ancestors that are controls, as screenRect
// applies them.
Vector2 UiScale(const SceneObject& object);

} // namespace engine
