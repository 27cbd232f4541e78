// engine/ui/layout_group.h: containers that place their active children:
// a vertical list (top to bottom) and a grid (rows of fixed-size cells, left
// to right, top to bottom), both with padding and spacing, in child order.
// A container can size its own height to its content, so a scroll view can
// hold it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Padding {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.f;
    bool fitHeightToContent = false;

    // Places the children now (the event system and the draw list call it
    // for every container before they look at rectangles).
    virtual void Arrange() = 0;
    static void ArrangeAll();
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    bool childForceExpandWidth = true;
    void Arrange() override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.f, 100.f};
    Vector2 cellSpacing;
    int columns = 0; // 0: as many as fit the width
    void Arrange() override;
};

} // namespace engine
