// editor/moves_scroll.h: MovesScroll, the window of the moves list onto its
// entries. The list's grid shows as many rows as its rectangle holds (a
// taller screen, more); the entries (and the "+ Move" button behind them)
// beyond that are reached by dragging the list
// or turning the wheel over it, a row at a time. Rows outside the window are
// deactivated, so they are neither drawn nor clicked, and the grid packs the
// rows that are shown from its top: no drawing ever spills over the panel.
// The keys reach them too: the focus ring, leaving the rows in view, asks
// for the next row first.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/focus_navigation.h"

class MovesPanel;

namespace engine {
class GridLayoutGroup;
class RectTransform;
class SceneObject;
} // namespace engine

class MovesScroll : public engine::Component, public engine::FocusScrollArea {
public:
    // The first row shown, from 0, and how many rows there are in all.
    int FirstRow() const { return _firstRow; }
    int RowCount() const;
    int RowsShown() const { return _rowsShown; }
    // Shows the rows from `row` on (kept within the list), now.
    void SetFirstRow(int row);
    void ScrollBy(int rows) { SetFirstRow(_firstRow + rows); }
    // The last row in view, where "+ Move" and a new entry are.
    void ScrollToEnd() { SetFirstRow(RowCount()); }

    engine::SceneObject* FocusContent() const override;
    bool ScrollForFocus(int step) override;

    void Dump(nlohmann::json& entry) const override;

protected:
    // Drag and wheel, then the rows' visibility for this frame's entries.
    void Update() override;

private:
    template <class>
    friend struct engine::SceneFields;

    void Apply();
    // How many whole rows of entries the grid's rectangle holds, at least one.
    int RowsThatFit() const;
    // What the window shows, in order: the entries, then the trailing button.
    std::vector<engine::SceneObject*> Items() const;

    engine::Ref<MovesPanel> _panel;
    engine::Ref<engine::GridLayoutGroup> _grid;
    // The scroll bar's thumb: its height and place in its track show which
    // rows are in view; it is hidden while every row fits.
    engine::Ref<engine::RectTransform> _thumb;
    int _rowsShown = 1;
    int _firstRow = 0;
    // A drag that started over the list: where, and the first row then.
    bool _dragging = false;
    bool _dragMoved = false; // it has moved far enough to be a drag
    float _dragStartY = 0.f;
    int _dragStartRow = 0;
};
