/*
 * Keeps one palette entry highlighted as the chosen side: Awake() subscribes to the entries, and
 * their clicks come back through SetSelectedPiece().
 */
#include "editor/piece_selection_panel.h"

#include "engine/core/errors.h"

namespace LevelEditor {

void PieceSelectionPanel::Awake() {
    for (const auto& entry : _pieceTileUis)
        if (entry) entry->Clicked.Subscribe(this, &PieceSelectionPanel::PieceTileUIOnClicked);
    // A palette without entries would leave design clicks without a side.
    if (_pieceTileUis.empty()) throw engine::InvalidOperationError();
    SetSelectedPiece(_pieceTileUis.front().Get());
}

// Null leaves no entry highlighted, and SelectedPiece() then returns null until the next click.
void PieceSelectionPanel::SetSelectedPiece(PieceTileUI* piece) {
    for (const auto& entry : _pieceTileUis)
        if (entry) entry->SetSelected(entry.Get() == piece);
    _selectedPiece = piece;
}

void PieceSelectionPanel::PieceTileUIOnClicked(PieceTileUI& tile) {
    SetSelectedPiece(&tile);
}

} // namespace LevelEditor
