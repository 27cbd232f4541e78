/*
 * Keeps the list of moves in step with the designer's buttons and board clicks. The order of the
 * moves is the order of _tiles, while coordinates, indices and selection live in the entries
 * themselves. Board clicks arrive only between OnEnable and OnDisable and go to the selected
 * entry. The handlers that edit the list raise MovesEdited once its contents are final; SetMoves,
 * AddTile and Clear raise nothing, so a caller that fills the list itself causes no edit.
 */
#include "editor/moves_panel.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/board.h"
#include "board/board_tile.h"
#include "editor/game_board.h"
#include "editor/moves_scroll.h"
#include "editor/ui_manager.h"
#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/layout_group.h"
#include "levels/level_solver.h"

using engine::Vector2Int;

std::vector<Vector2Int> MovesPanel::Moves() const {
    std::vector<Vector2Int> moves;
    for (MoveTileUI* tile : Tiles())
        moves.push_back(tile->Coordinate());
    return moves;
}

void MovesPanel::SetMoves(std::span<const Vector2Int> moves) {
    Clear();
    for (Vector2Int c : moves) {
        MoveTileUI& tile = AddTile();
        // AddTile has already numbered the entry; its index is read back so that only the
        // coordinate changes.
        tile.SetMViewModel({c, tile.MViewModel().index});
    }
    if (auto* scroll = GetComponent<MovesScroll>()) scroll->SetFirstRow(0);
}

bool MovesPanel::Dirty() const {
    if (_dirty) return true;
    for (MoveTileUI* tile : Tiles())
        if (tile->Dirty) return true;
    return false;
}

void MovesPanel::SetDirty(bool dirty) {
    _dirty = dirty;
    // Writing true marks the panel alone; the entries keep their own flags.
    if (dirty) return;
    for (MoveTileUI* tile : Tiles())
        tile->Dirty = false;
}

MoveTileUI* MovesPanel::SelectedTile() const {
    for (MoveTileUI* tile : Tiles())
        if (tile->Selected()) return tile;
    return nullptr;
}

void MovesPanel::SetSelectedTile(MoveTileUI* selected) {
    for (MoveTileUI* tile : Tiles())
        tile->SetSelected(tile == selected);
}

std::vector<MoveTileUI*> MovesPanel::Tiles() const {
    std::vector<MoveTileUI*> tiles;
    // Null references are skipped, so a position in the result can differ from one in _tiles.
    for (const auto& tile : _tiles)
        if (MoveTileUI* t = tile.Get()) tiles.push_back(t);
    return tiles;
}

MoveTileUI& MovesPanel::AddTile() {
    engine::SceneObject& content = _content->sceneObject();
    MoveTileUI& tile = _moveTileTemplate.Instantiate(content);
    // _tiles has not grown yet, so its size is the new entry's index: after three entries the next
    // gets 3 and shows "4".
    tile.SetMViewModel({tile.Coordinate(), static_cast<int>(_tiles.size())});
    tile.DeleteClicked.Subscribe(this, &MovesPanel::MoveTileUIOnDeleteClicked);
    tile.Clicked.Subscribe(this, &MovesPanel::MoveTileUIOnClicked);
    _tiles.emplace_back(&tile);
    // One element that is not an entry (the add button) trails the entries:
    // a new entry steps in front of it, once and by one place.
    const int at = tile.sceneObject().GetSiblingIndex();
    // A new entry that arrives at place 3 behind the button at 2 goes to 2, which leaves the
    // button last.
    if (at > 0 && !content.child(static_cast<std::size_t>(at - 1)).GetComponent<MoveTileUI>())
        tile.sceneObject().SetSiblingIndex(at - 1);
    return tile;
}

// The selection goes with the entries, so afterwards none is selected until SetSelectedTile is
// called again.
void MovesPanel::Clear() {
    for (MoveTileUI* tile : Tiles())
        engine::Destroy(tile->sceneObject());
    _tiles.clear();
}

void MovesPanel::OnClickAdd() {
    // The new entry carries the template's tile until it is given its own:
    // it is the selected one, so the next piece clicked is its tile.
    SetSelectedTile(&AddTile());
    _dirty = true;
    // The new entry, and the button to add one more, stay in view.
    if (auto* scroll = GetComponent<MovesScroll>()) scroll->ScrollToEnd();
    MovesEdited.Raise(LevelEditor::Edit::Moves);
}

void MovesPanel::OnClickAutoCalculate() {
    Clear();
    auto* board = dynamic_cast<LevelEditor::GameBoard*>(_board.Get());
    if (!board) throw engine::InvalidCastError();
    const std::vector<Vector2Int>& touches = board->Touches();
    // Touches recorded as A, B, C become the entries C, B, A. AddTile numbers them, so only the
    // coordinate is set here.
    for (auto it = touches.rbegin(); it != touches.rend(); ++it)
        AddTile().SetCoordinate(*it);
    if (auto* scroll = GetComponent<MovesScroll>()) scroll->SetFirstRow(0);
    MovesEdited.Raise(LevelEditor::Edit::AutoCalculate);
}

void MovesPanel::OnClickSolve() {
    auto* board = dynamic_cast<LevelEditor::GameBoard*>(_board.Get());
    if (!board) throw engine::InvalidCastError();
    const std::vector<PieceData> pieces = board->PieceDatas();
    const LevelSolution solution = LevelSolver::Solve(pieces, board->Cycles());
    auto* workspace = LevelEditor::UIManager::Instance();
    if (!solution.solvable) {
        if (workspace) workspace->SetNotice("No touches solve the pieces on the board");
        return;
    }
    // Compared before SetMoves overwrites the list. A solution equal to the old list leaves the
    // flag as it was, though the entries are rebuilt and the event is still raised.
    const bool changed = Moves() != solution.moves;
    SetMoves(solution.moves);
    if (changed) _dirty = true;
    MovesEdited.Raise(LevelEditor::Edit::Solve);
    if (!workspace) return;
    if (solution.moves.empty())
        workspace->SetNotice("Nothing to solve: every piece already shows the same side");
    else
        workspace->SetNotice(fmt::format("Solved in {} move{}{}", solution.moves.size(),
                                         solution.moves.size() == 1 ? "" : "s",
                                         solution.minimal ? ", the fewest there are" : ""));
}

void MovesPanel::BoardOnBoardTileClicked(BoardTile& tile) {
    // A tile without a piece leaves the entry as it is. The entry stays selected after a click, so
    // a further click on a piece replaces its coordinate again.
    if (!tile.Piece()) return;
    MoveTileUI* selected = SelectedTile();
    if (!selected) return;
    selected->SetCoordinate(tile.Coordinate());
    MovesEdited.Raise(LevelEditor::Edit::Moves);
}

void MovesPanel::MoveTileUIOnClicked(MoveTileUI& tile) {
    SetSelectedTile(&tile);
}

void MovesPanel::MoveTileUIOnDeleteClicked(MoveTileUI& tileUi) {
    if (tileUi.Selected()) SetSelectedTile(nullptr);
    auto it = std::find_if(_tiles.begin(), _tiles.end(),
                           [&](const engine::Ref<MoveTileUI>& t) { return t.Get() == &tileUi; });
    if (it == _tiles.end()) return;
    // Kept as a number because the erase invalidates the iterator; after it, the same number names
    // the entry that moved up, or equals the size when the last one was deleted.
    const auto position = it - _tiles.begin();
    engine::Destroy(tileUi.sceneObject());
    _tiles.erase(it);
    // Runs after the erase, so that _tiles[position] is already the next entry. It still reads the
    // deleted entry, and so relies on Destroy not freeing it at once.
    KeepFocusInTheList(tileUi, static_cast<std::size_t>(position));
    // The entries after it move up one place, so the indices stay gapless.
    for (auto later = _tiles.begin() + position; later != _tiles.end(); ++later)
        if (MoveTileUI* tile = later->Get()) {
            // Deleting index 1 of four turns the later indices 2 and 3 into 1 and 2.
            MoveTileUI::ViewModel vm = tile->MViewModel();
            tile->SetMViewModel({vm.coordinate, vm.index - 1});
        }
    _dirty = true;
    MovesEdited.Raise(LevelEditor::Edit::Moves);
}

void MovesPanel::KeepFocusInTheList(MoveTileUI& gone, std::size_t position) {
    engine::FocusNavigation* navigation = engine::FocusNavigation::Current();
    engine::SceneObject* focused = navigation ? navigation->Focused() : nullptr;
    // Focus that lies outside the deleted entry is left where it is.
    if (!focused || !focused->IsWithin(gone.sceneObject()) || !_content) return;
    // The ring goes to what moves up into the deleted entry's place: the
    // same part of the next entry, or the button that trails them all.
    engine::SceneObject* next = nullptr;
    if (position < _tiles.size())
        if (MoveTileUI* tile = _tiles[position].Get()) {
            next = &tile->sceneObject();
            // When a part of the entry had the focus, such as one of its buttons, the part of the
            // same name is looked up in the next entry. If that gives null, the loop below picks a
            // child that is not an entry.
            if (focused != &gone.sceneObject()) next = next->Find(focused->name());
        }
    engine::SceneObject& content = _content->sceneObject();
    // The test of next comes first, so a target already found is kept and the loop ends at the
    // first match.
    for (std::size_t i = 0; !next && i < content.childCount(); ++i)
        if (!content.child(i).GetComponent<MoveTileUI>()) next = &content.child(i);
    if (next)
        navigation->FocusOn(*next);
    else
        navigation->Clear();
}

void MovesPanel::OnEnable() {
    if (_board) _board->BoardTileClicked.Subscribe(this, &MovesPanel::BoardOnBoardTileClicked);
}

// Undoes the subscription made in OnEnable, so board clicks made while the panel is disabled do
// not change the selected entry.
void MovesPanel::OnDisable() {
    if (_board) _board->BoardTileClicked.Unsubscribe(this, &MovesPanel::BoardOnBoardTileClicked);
}

void MovesPanel::Dump(nlohmann::json& entry) const {
    nlohmann::json moves = nlohmann::json::array();
    for (Vector2Int c : Moves())
        moves.push_back({c.x, c.y});
    const MoveTileUI* selected = SelectedTile();
    const std::vector<MoveTileUI*> tiles = Tiles();
    // With nothing selected the search runs to the end; that offset is not used, and null is
    // written instead.
    auto at = std::find(tiles.begin(), tiles.end(), selected);
    entry["moves"] = std::move(moves);
    entry["movesPanel"] = {
        {"dirty", Dirty()},
        {"selected", selected ? nlohmann::json(at - tiles.begin()) : nlohmann::json(nullptr)}};
}
