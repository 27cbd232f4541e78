/*
 * Places a container's active children by overwriting their anchors, pivot, offset and size. A
 * pass takes the container's own width less its padding, walks the children in order, and ends by
 * writing the content's height back if the group asks for it. Children that are inactive or have
 * no RectTransform take up no cell or gap.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::vector<RectTransform*> ActiveChildren(const SceneObject& o) {
    std::vector<RectTransform*> out;
    for (const auto& child : o.children())
        if (child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

// Layout counts y downwards from the top edge while canvas units grow upwards, hence the minus: y
// = 20 gives an offset of -20.
void PlaceTopLeft(RectTransform& rt, float x, float y, Vector2 size) {
    rt.anchorMin = rt.anchorMax = {0.f, 1.f};
    rt.pivot = {0.f, 1.f};
    rt.anchoredPosition = {x, -y};
    rt.sizeDelta = size;
}

void FitHeight(LayoutGroup& group, float contentHeight) {
    auto* own = group.GetComponent<RectTransform>();
    if (!own || !group.fitHeightToContent) return;
    Vector2 size = own->rectSize();
    own->SetSize({size.x, contentHeight});
}
} // namespace

void LayoutGroup::ArrangeAll() {
    for (LayoutGroup* g : Runtime::Current().FindObjectsOfType<LayoutGroup>())
        if (g->enabled()) g->Arrange();
}

void VerticalLayoutGroup::Arrange() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    float width = own->rectSize().x - padding.left - padding.right;
    float y = padding.top;
    auto children = ActiveChildren(sceneObject());
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* rt = children[i];
        Vector2 size = rt->rectSize();
        if (childForceExpandWidth) size.x = width;
        PlaceTopLeft(*rt, padding.left, y, size);
        // Spacing goes only between children: two of height 50 with spacing 10 and top padding 5
        // move y from 5 to 65 to 115.
        y += size.y + (i + 1 < children.size() ? spacing : 0.f);
    }
    FitHeight(*this, y + padding.bottom);
}

void GridLayoutGroup::Arrange() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    float width = own->rectSize().x - padding.left - padding.right;
    int cols = columns;
    // The last column needs no gap, so one spacing is added to the width: (320 + 10) / (100 + 10)
    // gives 3. At least one column remains, as cols is a divisor below.
    if (cols <= 0)
        cols = std::max(1, static_cast<int>(
                               std::floor((width + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
    auto children = ActiveChildren(sceneObject());
    // Centre the block of columns in the available width.
    float blockWidth = cols * cellSize.x + (cols - 1) * cellSpacing.x;
    // A block wider than the container starts at the left padding and overflows to the right.
    float left = padding.left + std::max(0.f, (width - blockWidth) * 0.5f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        PlaceTopLeft(*children[i], left + col * (cellSize.x + cellSpacing.x),
                     padding.top + row * (cellSize.y + cellSpacing.y), cellSize);
    }
    // Rounds up so that a partly filled row counts: 7 children in 3 columns make 3 rows.
    int rows = children.empty() ? 0 : (static_cast<int>(children.size()) + cols - 1) / cols;
    float content =
        padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y;
    FitHeight(*this, content);
}

} // namespace engine
