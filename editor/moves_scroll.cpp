#include "editor/moves_scroll.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "editor/moves_panel.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace {

int Columns(const engine::GridLayoutGroup& grid) {
    return std::max(1, grid.columns);
}

} // namespace

std::vector<engine::SceneObject*> MovesScroll::Items() const {
    // The list's entries (an entry deleted this frame is no longer one,
    // though its object goes only at the frame's end), then what trails them.
    std::vector<engine::SceneObject*> items;
    const engine::GridLayoutGroup* grid = _grid.Get();
    if (!grid) return items;
    if (const MovesPanel* panel = _panel.Get())
        for (MoveTileUI* tile : panel->Tiles())
            items.push_back(&tile->sceneObject());
    const engine::SceneObject& content = grid->sceneObject();
    for (std::size_t i = 0; i < content.childCount(); ++i)
        if (!content.child(i).GetComponent<MoveTileUI>()) items.push_back(&content.child(i));
    return items;
}

int MovesScroll::RowCount() const {
    const engine::GridLayoutGroup* grid = _grid.Get();
    if (!grid) return 0;
    const int items = static_cast<int>(Items().size());
    return (items + Columns(*grid) - 1) / Columns(*grid);
}

int MovesScroll::RowsThatFit() const {
    const engine::GridLayoutGroup* grid = _grid.Get();
    const auto* rect = grid ? grid->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return 1;
    const float height = rect->rectSize().y - grid->padding.top - grid->padding.bottom;
    const float pitch = grid->cellSize.y + grid->cellSpacing.y;
    if (!(pitch > 0.f)) return 1;
    const float fit = std::floor((height + grid->cellSpacing.y) / pitch);
    // A rectangle with no room (or none that is a number) still shows a
    // row; no screen holds more rows than an int counts.
    if (!(fit >= 1.f)) return 1;
    return static_cast<int>(std::min(fit, 100000.f));
}

void MovesScroll::SetFirstRow(int row) {
    // The screen may have turned or changed its size since the last frame.
    _rowsShown = RowsThatFit();
    _firstRow = std::clamp(row, 0, std::max(0, RowCount() - _rowsShown));
    Apply();
}

void MovesScroll::Update() {
    engine::GridLayoutGroup* grid = _grid.Get();
    if (!grid) return;
    auto* rect = grid->GetComponent<engine::RectTransform>();
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const bool over = rect && rect->screenRect().Contains(pointer);

    if (const float wheel = engine::Input::mouseScrollDelta(); wheel != 0.f && over)
        ScrollBy(-static_cast<int>(std::lround(wheel)));

    if (engine::Input::GetMouseButtonDown(0) && over) {
        _dragging = true;
        _dragMoved = false;
        _dragStartY = pointer.y;
    }
    if (_dragging && rect) {
        // The list follows the finger: pushed up, later rows come into view.
        const float unitsPerPixel = rect->rectSize().y / std::max(1.f, rect->screenRect().height);
        const float rowHeight = (grid->cellSize.y + grid->cellSpacing.y) / unitsPerPixel;
        const float moved = (pointer.y - _dragStartY) / rowHeight;
        // Once the finger has moved by half a row it drags the list, and its
        // release clicks no entry it happens to end on. Until then the press
        // is a tap, and what the tap does (a new entry) moves the list.
        if (!_dragMoved && std::fabs(moved) >= 0.5f) {
            _dragMoved = true;
            _dragStartRow = _firstRow;
            engine::EventSystem::CancelPress();
        }
        if (_dragMoved) SetFirstRow(_dragStartRow + static_cast<int>(std::trunc(moved)));
        if (!engine::Input::GetMouseButton(0)) _dragging = false;
    }
    // Entries come and go between frames; the window follows them.
    SetFirstRow(_firstRow);
}

void MovesScroll::Apply() {
    engine::GridLayoutGroup* grid = _grid.Get();
    if (!grid) return;
    const std::vector<engine::SceneObject*> items = Items();
    const int columns = Columns(*grid);
    engine::SceneObject& content = grid->sceneObject();
    for (std::size_t i = 0; i < content.childCount(); ++i) {
        engine::SceneObject& child = content.child(i);
        const auto at = std::find(items.begin(), items.end(), &child);
        const int row = static_cast<int>(at - items.begin()) / columns;
        child.SetActive(at != items.end() && row >= _firstRow && row < _firstRow + _rowsShown);
    }
    if (engine::RectTransform* thumb = _thumb.Get()) {
        const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
        thumb->sceneObject().SetActive(rows > _rowsShown);
        const auto* track =
            thumb->sceneObject().parent()
                ? thumb->sceneObject().parent()->GetComponent<engine::RectTransform>()
                : nullptr;
        if (track && rows > _rowsShown) {
            const float height = track->rectSize().y;
            thumb->SetAnchor({0.5f, 1.f});
            thumb->sizeDelta = {thumb->sizeDelta.x, height * _rowsShown / rows};
            thumb->anchoredPosition = {0.f, -height * _firstRow / rows};
        }
    }
}

engine::SceneObject* MovesScroll::FocusContent() const {
    return _grid ? &_grid->sceneObject() : nullptr;
}

bool MovesScroll::ScrollForFocus(int step) {
    const int before = _firstRow;
    SetFirstRow(_firstRow + (step > 0 ? 1 : -1));
    return _firstRow != before;
}

void MovesScroll::Dump(nlohmann::json& entry) const {
    entry["scroll"] = {{"firstRow", _firstRow}, {"rows", RowCount()}, {"rowsShown", _rowsShown}};
}
