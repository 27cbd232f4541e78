// editor/piece_selection_panel.h: LevelEditor::PieceSelectionPanel, the design
// palette: the sides a design click can place. At its creation it listens to
// its entries and selects the first, so some side is always chosen.
#pragma once

#include <vector>

#include "editor/piece_tile_ui.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace LevelEditor {

class PieceSelectionPanel : public engine::Component {
public:
    PieceTileUI* SelectedPiece() const { return _selectedPiece.Get(); }
    // Selects exactly that entry.
    void SetSelectedPiece(PieceTileUI* piece);

    void PieceTileUIOnClicked(PieceTileUI& tile);

protected:
    void Awake() override;

private:
    template <class>
    friend struct engine::SceneFields;

    std::vector<engine::Ref<PieceTileUI>> _pieceTileUis;
    engine::Ref<PieceTileUI> _selectedPiece;
};

} // namespace LevelEditor
