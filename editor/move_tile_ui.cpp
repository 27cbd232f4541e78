/*
 * Shows one move as two labels and passes its button presses on as events. The coordinate is kept
 * in a field and copied to its label, while the index lives only in its label's text, shifted by
 * one: index 2 is written as "3" and read back as 2.
 */
#include "editor/move_tile_ui.h"

#include "support/decimal.h"

#include <charconv>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/ui/graphic.h"

MoveTileUI::ViewModel MoveTileUI::MViewModel() const {
    // The label counts from 1, as a designer counts moves; the index from 0.
    const engine::Text* label = _indexTxt.Get();
    const int shown = label ? ParseDecimalOrZero(label->text()) : 0;
    return {_coordinate, shown > 0 ? shown - 1 : 0};
}

void MoveTileUI::SetMViewModel(const ViewModel& viewModel) {
    // Widened before one is added, so the largest int does not overflow.
    if (engine::Text* label = _indexTxt.Get())
        label->SetText(std::to_string(static_cast<long long>(viewModel.index) + 1));
    SetCoordinate(viewModel.coordinate);
}

void MoveTileUI::SetCoordinate(engine::Vector2Int coordinate) {
    _coordinate = coordinate;
    if (engine::Text* label = _coordinateTxt.Get())
        label->SetText(fmt::format("({},{})", coordinate.x, coordinate.y));
}

void MoveTileUI::SetSelected(bool selected) {
    if (engine::SceneObject* effect = _selectedEffect.Get()) effect->SetActive(selected);
    _selected = selected;
}

void MoveTileUI::OnClicked() {
    Clicked.Raise(*this);
}

void MoveTileUI::OnClickDelete() {
    // Set before the event, so a handler already finds the entry changed.
    Dirty = true;
    DeleteClicked.Raise(*this);
}

void MoveTileUI::Dump(nlohmann::json& entry) const {
    entry["move"] = {{"index", MViewModel().index},
                     {"coordinate", {_coordinate.x, _coordinate.y}},
                     {"selected", _selected},
                     {"dirty", Dirty}};
}
