/*
 * Keeps two arrangements for registered rectangles and grids and switches between them when the
 * screen's orientation changes. Registration records the current values as the portrait side and
 * the given ones as the landscape side. Awake, enabling and the size event all lead to Apply,
 * which updates object visibility each time but rewrites placements only when the orientation
 * differs from the one last applied.
 */
#include "engine/ui/orientation_layout.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectPlacement RectPlacement::At(Vector2 anchor, Vector2 offset, Vector2 size) {
    return {anchor, anchor, anchor, offset, size};
}

RectPlacement RectPlacement::Span(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                  Vector2 offset, Vector2 sizeDelta) {
    return {anchorMin, anchorMax, pivot, offset, sizeDelta};
}

RectPlacement RectPlacement::Of(const RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
}

void RectPlacement::ApplyTo(RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = anchoredPosition;
    rect.sizeDelta = sizeDelta;
}

GridShape GridShape::Of(const GridLayoutGroup& grid) {
    return {grid.cellSize, grid.cellSpacing, grid.columns};
}

void GridShape::ApplyTo(GridLayoutGroup& grid) const {
    grid.cellSize = cellSize;
    grid.cellSpacing = cellSpacing;
    grid.columns = columns;
}

// The portrait side is read from the rectangle at this call, so it must still stand upright. The
// landscape side is only stored here; Arrange is what writes it.
void OrientationLayout::Place(RectTransform& rect, const RectPlacement& landscape, Keep keep) {
    _placed.push_back({&rect, RectPlacement::Of(rect), landscape, keep});
}

void OrientationLayout::Shape(GridLayoutGroup& grid, const GridShape& landscape) {
    _shaped.push_back({&grid, GridShape::Of(grid), landscape});
}

void OrientationLayout::ShowOnlyIn(SceneObject& object, Orientation orientation) {
    _shown.push_back({&object, orientation});
}

void OrientationLayout::Awake() {
    // Everything was built upright: that is what is in place.
    _applied = Orientation::Portrait;
    Apply();
}

// No size events arrive while the component is disabled, so Apply catches up with a turn that
// happened meanwhile.
void OrientationLayout::OnEnable() {
    Screen::SizeChanged().Subscribe(this, &OrientationLayout::ScreenOnSizeChanged);
    Apply();
}

void OrientationLayout::OnDisable() {
    Screen::SizeChanged().Unsubscribe(this, &OrientationLayout::ScreenOnSizeChanged);
}

void OrientationLayout::ScreenOnSizeChanged() {
    Apply();
}

void OrientationLayout::Apply() {
    const Orientation now = Screen::orientation();
    // Objects of one arrangement follow the screen every time: something
    // else may have switched them meanwhile.
    for (const Shown& s : _shown)
        if (s.object) s.object->SetActive(s.orientation == now);
    // A resize that keeps the orientation stops here, leaving changes made to the rectangles since
    // the last turn intact.
    if (now == _applied) return;
    Arrange(now);
}

void OrientationLayout::Arrange(Orientation orientation) {
    const bool sideways = orientation == Orientation::Landscape;
    for (const Placed& p : _placed) {
        // The reference may have emptied since registration; such entries are skipped.
        if (!p.rect) continue;
        // Must be read before ApplyTo, which overwrites the whole sizeDelta. With Keep::Height the
        // current height then survives the turn while the width and the rest change.
        const float height = p.rect->sizeDelta.y;
        (sideways ? p.landscape : p.portrait).ApplyTo(*p.rect);
        if (p.keep == Keep::Height) p.rect->sizeDelta.y = height;
    }
    for (const Shaped& s : _shaped)
        if (s.grid) (sideways ? s.landscape : s.portrait).ApplyTo(*s.grid);
    _applied = orientation;
}

void OrientationLayout::Dump(nlohmann::json& entry) const {
    entry["orientation"] = _applied == Orientation::Landscape ? "landscape" : "portrait";
}

} // namespace engine
