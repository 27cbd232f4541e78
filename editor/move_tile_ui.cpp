#include "editor/move_tile_ui.h"

#include <charconv>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/ui/graphic.h"

namespace {

// A whole decimal 32-bit number, or 0: the label is the only record of the
// index, and a label that was never written reads as the first entry.
int ParseIndex(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return 0;
    return value;
}

} // namespace

MoveTileUI::ViewModel MoveTileUI::MViewModel() const {
    const engine::Text* label = _indexTxt.Get();
    return {_coordinate, label ? ParseIndex(label->text()) : 0};
}

void MoveTileUI::SetMViewModel(const ViewModel& viewModel) {
    if (engine::Text* label = _indexTxt.Get()) label->SetText(std::to_string(viewModel.index));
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
    Dirty = true;
    DeleteClicked.Raise(*this);
}

void MoveTileUI::Dump(nlohmann::json& entry) const {
    entry["move"] = {{"index", MViewModel().index},
                     {"coordinate", {_coordinate.x, _coordinate.y}},
                     {"selected", _selected},
                     {"dirty", Dirty}};
}
