/*
 * Keeps the level being edited as a list of whole drafts with an index, _at, on the current one.
 * An edit builds a new draft and gives it to Push, so undo and redo only move the index. Beside
 * its draft a step may hold the stored level it is compared with to tell unsaved work. Place, Open
 * and Load put the pieces in tile order, because drafts and levels are compared element by
 * element.
 */
#include "editor/editor_document.h"

#include <algorithm>
#include <utility>

#include "board/board.h"
#include "editor/level_check.h"
#include "levels/level_solver.h"

namespace LevelEditor {

using engine::Vector2Int;

const char* ToString(Edit edit) {
    switch (edit) {
    case Edit::Design:
        return "design";
    case Edit::Touch:
        return "touch";
    case Edit::Moves:
        return "moves";
    case Edit::Solve:
        return "solve";
    case Edit::AutoCalculate:
        return "auto-calculate";
    case Edit::Clear:
        return "clear";
    case Edit::OpenCode:
        return "code";
    case Edit::Load:
        return "load";
    }
    return "";
}

std::vector<PieceData> InTileOrder(std::vector<PieceData> pieces) {
    std::stable_sort(pieces.begin(), pieces.end(), [](const PieceData& a, const PieceData& b) {
        return Board::GetTileIndex(a.coordinate) < Board::GetTileIndex(b.coordinate);
    });
    return pieces;
}

EditorDocument::EditorDocument(int cycles) : _cycles(cycles), _steps{Step{}} {}

// Drops the steps ahead of the current one, so an edit after an undo ends redo: with five steps
// and _at at 2, steps 3 and 4 go and the new one becomes step 3. One more step than HISTORY_DEPTH
// is kept, since the oldest is the state that undo returns to.
void EditorDocument::Push(Draft draft, Edit edit, std::optional<StoredLevel> stored) {
    _steps.resize(_at + 1);
    _steps.push_back({std::move(draft), std::move(stored), edit});
    if (_steps.size() > HISTORY_DEPTH + 1) _steps.erase(_steps.begin());
    _at = _steps.size() - 1;
}

void EditorDocument::Place(Vector2Int tile, bool side) {
    Draft next = Now();
    auto at = std::find_if(next.pieces.begin(), next.pieces.end(),
                           [tile](const PieceData& p) { return p.coordinate == tile; });
    if (at == next.pieces.end())
        next.pieces.push_back({tile, side});
    else if (at->flip == side)
        next.pieces.erase(at);
    else
        at->flip = side;
    next.pieces = InTileOrder(std::move(next.pieces));
    // The touches were played from the former layout and no longer lead to this one.
    next.touches.clear();
    Push(std::move(next), Edit::Design);
}

void EditorDocument::Touch(Vector2Int tile) {
    const Draft& now = Now();
    if (std::none_of(now.pieces.begin(), now.pieces.end(),
                     [tile](const PieceData& p) { return p.coordinate == tile; }))
        return;
    Draft next = now;
    next.pieces = LevelSolver::Play(now.pieces, std::vector<Vector2Int>{tile}, _cycles);
    next.touches.push_back(tile);
    Push(std::move(next), Edit::Touch);
}

void EditorDocument::SetMoves(std::vector<Vector2Int> moves, Edit why) {
    if (moves == Now().moves) return;
    Draft next = Now();
    next.moves = std::move(moves);
    Push(std::move(next), why);
}

void EditorDocument::AutoCalculate() {
    const std::vector<Vector2Int>& touches = Now().touches;
    // Touches A, B, C become the moves C, B, A. The reversed copy is made before Push changes the
    // steps that `touches` refers into.
    SetMoves({touches.rbegin(), touches.rend()}, Edit::AutoCalculate);
}

void EditorDocument::Clear() {
    if (Now() == Draft{} && !Stored()) return;
    // A new level is made on the editor's own board.
    Push({}, Edit::Clear, std::nullopt);
}

void EditorDocument::Open(std::vector<PieceData> pieces, std::vector<Vector2Int> moves,
                          int cycles) {
    Push({InTileOrder(std::move(pieces)), std::move(moves), {}, cycles}, Edit::OpenCode,
         std::nullopt);
}

void EditorDocument::Load(StoredLevel level) {
    level.pieces = InTileOrder(std::move(level.pieces));
    // Copied after sorting and before `level` is moved from, so draft and stored level match and a
    // fresh load counts as saved.
    Draft draft{level.pieces, level.moves, {}, level.cycles};
    Push(std::move(draft), Edit::Load, std::move(level));
}

bool EditorDocument::Undo() {
    if (!CanUndo()) return false;
    --_at;
    return true;
}

bool EditorDocument::Redo() {
    if (!CanRedo()) return false;
    ++_at;
    return true;
}

void EditorDocument::Saved(int number) {
    const StoredLevel record{number, Now().pieces, Now().moves, Now().cycles};
    // Every step that came from the level as it was stored now compares with
    // what it holds now: undoing back to the loaded level is then unsaved.
    for (Step& step : _steps)
        if (step.stored && step.stored->number == number) step.stored = record;
    _steps[_at].stored = record;
}

// Touches do not count, as they are not part of what Saved records.
bool EditorDocument::IsUnsaved() const {
    const Draft& now = Now();
    if (!Stored()) return !now.pieces.empty() || !now.moves.empty();
    return now.pieces != Stored()->pieces || now.moves != Stored()->moves ||
           now.cycles != Stored()->cycles;
}

bool EditorDocument::CanSave(std::optional<int> number,
                             const std::optional<StoredLevel>& book) const {
    const Draft& now = Now();
    // An empty draft is no level to store anywhere.
    if (!number || (now.pieces.empty() && now.moves.empty())) return false;
    // Under a number the book holds, Save has work while the book's level
    // is not the draft; under a new number, while there is a level to store.
    return !book || InTileOrder(book->pieces) != now.pieces || book->moves != now.moves ||
           book->cycles != now.cycles;
}

const std::string& EditorDocument::Warning() const {
    const Draft& now = Now();
    // The check runs again only when the draft differs from the one it was made for, after an
    // edit, undo or redo alike. The returned reference is to the cached text, which a later call
    // may replace.
    if (!_checked || _checked->first != now)
        _checked.emplace(now, LevelWarning(now.pieces, now.moves, _cycles));
    return _checked->second;
}

std::string EditorDocument::Fault() const {
    return LevelFault(Now().pieces, Now().moves, _cycles);
}

} // namespace LevelEditor
