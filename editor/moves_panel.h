// editor/moves_panel.h: MovesPanel, the editor's list of a level's solution
// moves. The designer fills it in one stroke from the touches recorded on the
// editor board (newest first: every touch is its own inverse, so replaying
// them backwards undoes the scramble), lets the solver fill it with a shortest
// solution, or builds it by hand: add an entry, select it, click a piece on
// the board to give it that piece's coordinate, delete entries. The workspace
// reads the list as the moves of the level it saves and writes it on load.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "editor/editor_document.h"
#include "editor/move_tile_ui.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/template.h"

class Board;
class BoardTile;

namespace engine {
class LayoutGroup;
}

class MovesPanel : public engine::Component {
public:
    // Raised after each edit of the list: an entry added or deleted, a
    // coordinate given by a board click, Solve, Auto-calculate.
    engine::Event<LevelEditor::Edit> MovesEdited;

    // The coordinates of the entries, in list order, as they are now.
    std::vector<engine::Vector2Int> Moves() const;
    // Replaces every entry by one per coordinate, in order.
    void SetMoves(std::span<const engine::Vector2Int> moves);

    // Whether the list or any entry was changed since Dirty was last written
    // false (after a save, a load or a clear).
    bool Dirty() const;
    // Writing false also clears every entry's flag.
    void SetDirty(bool dirty);

    // The first selected entry, or null.
    MoveTileUI* SelectedTile() const;
    // Selects exactly that entry (null deselects all).
    void SetSelectedTile(MoveTileUI* tile);

    // The entries, in list order.
    std::vector<MoveTileUI*> Tiles() const;

    // Appends an entry carrying the template's coordinate; it goes in front of
    // a trailing child of the container that is not an entry.
    MoveTileUI& AddTile();
    // Destroys every entry; the changed flag keeps its value.
    void Clear();

    // Bound to the add button: an entry more, and the list is changed.
    void OnClickAdd();
    // Bound to the auto-calculate button: the board's recorded touches,
    // newest first. Leaves the changed flag alone. InvalidCastError (after
    // the list was cleared) when the board is not the editor board.
    void OnClickAutoCalculate();
    // Bound to the solve button: a shortest set of touches that solves the
    // pieces now on the board, in tile order. The list counts as changed when
    // its moves differ from before. A board that no touches solve leaves the
    // list as it is; either way the workspace's notice line says what came of it.
    void OnClickSolve();

    // While the panel is enabled: gives the selected entry the coordinate of
    // the clicked piece.
    void BoardOnBoardTileClicked(BoardTile& tile);
    void MoveTileUIOnClicked(MoveTileUI& tile);
    void MoveTileUIOnDeleteClicked(MoveTileUI& tileUi);

    void Dump(nlohmann::json& entry) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend struct engine::SceneFields;

    // A deleted entry that had the focus ring hands it on.
    void KeepFocusInTheList(MoveTileUI& gone, std::size_t position);

    engine::Template<MoveTileUI> _moveTileTemplate;
    engine::Ref<engine::LayoutGroup> _content;
    engine::Ref<::Board> _board;
    std::vector<engine::Ref<MoveTileUI>> _tiles;
    bool _dirty = false;
};
