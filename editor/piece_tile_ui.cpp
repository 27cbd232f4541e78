/*
 * Handles a palette entry's click and highlight: a click only raises Clicked, and the listener
 * answers by calling SetSelected() on the entries.
 */
#include "editor/piece_tile_ui.h"

#include <nlohmann/json.hpp>

namespace LevelEditor {

void PieceTileUI::SetSelected(bool selected) {
    if (engine::SceneObject* effect = _selectedEffect.Get()) effect->SetActive(selected);
    _selected = selected;
}

void PieceTileUI::OnPointerClick() {
    Clicked.Raise(*this);
}

void PieceTileUI::Dump(nlohmann::json& entry) const {
    entry["pieceTile"] = {{"flip", _flip}, {"selected", _selected}};
}

} // namespace LevelEditor
