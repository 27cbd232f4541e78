// editor/editor_document.h: LevelEditor::EditorDocument, the level being
// edited, as a value: its pieces with the sides they show now (where the
// level starts), the touches that scrambled them since the pieces last
// changed, the moves of its solution, and the stored record it came from.
// Every edit the designer makes (a design click, a touch, a moves-list
// edit, Solve, Auto-calculate, Clear, opening a code, loading) is one step
// of its history, which Undo and Redo walk. What may be done now (save,
// what is wrong, whether anything would be lost) is answered here from the
// value alone, so the workspace only asks and draws, and the rules are
// tested without a scene.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "board/piece_data.h"
#include "engine/core/math.h"
#include "levels/i_level.h"

namespace LevelEditor {

// What the board and the moves list show.
struct Draft {
    // In tile order, each with the side it shows now: the level's start.
    std::vector<PieceData> pieces;
    std::vector<engine::Vector2Int> moves;
    // The touches since the pieces last changed, oldest first: newest first
    // they lead back to the designed position.
    std::vector<engine::Vector2Int> touches;
    // The rings of the board the level is saved for: a loaded level keeps
    // its own.
    int cycles = ILevel::DEFAULT_CYCLES;
    friend bool operator==(const Draft&, const Draft&) = default;
};

// The stored level a draft came from, as the book holds it.
struct StoredLevel {
    int number = 0;
    std::vector<PieceData> pieces; // in tile order
    std::vector<engine::Vector2Int> moves;
    int cycles = ILevel::DEFAULT_CYCLES;
    friend bool operator==(const StoredLevel&, const StoredLevel&) = default;
};

// The pieces in tile order, as the board keeps them: two lists of the same
// pieces are then equal however they were made.
std::vector<PieceData> InTileOrder(std::vector<PieceData> pieces);

// What a step of the history was, for the notice that undoes it.
enum class Edit { Design, Touch, Moves, Solve, AutoCalculate, Clear, OpenCode, Load };
const char* ToString(Edit edit);

class EditorDocument {
public:
    explicit EditorDocument(int cycles);

    int Cycles() const { return _cycles; }
    const Draft& Now() const { return _steps[_at].draft; }
    // The record the draft came from (loaded or last saved as), if any.
    const std::optional<StoredLevel>& Stored() const { return _steps[_at].stored; }

    // ---- edits: each one step of the history (redo steps are dropped) ----
    // The design click: an empty tile takes a piece of `side`, a piece of
    // `side` goes, a piece of the other side becomes one of `side`. The
    // touches are forgotten: the pieces changed.
    void Place(engine::Vector2Int tile, bool side);
    // A touch in the play tab: the piece and its neighbours turn, and the
    // touch is recorded. Nothing on a tile without a piece.
    void Touch(engine::Vector2Int tile);
    // The moves list as the designer (or Solve, or Auto-calculate) left it;
    // nothing when it is the same.
    void SetMoves(std::vector<engine::Vector2Int> moves, Edit why = Edit::Moves);
    // The recorded touches, newest first, as the moves.
    void AutoCalculate();
    // Empties board and moves for a new level; the draft then comes from no
    // stored level.
    void Clear();
    // A level that is no stored record (a code's), as the draft.
    void Open(std::vector<PieceData> pieces, std::vector<engine::Vector2Int> moves,
              int cycles = ILevel::DEFAULT_CYCLES);
    // A stored level, as the draft and as the record it came from.
    void Load(StoredLevel level);

    // ---- history ----
    bool CanUndo() const { return _at > 0; }
    bool CanRedo() const { return _at + 1 < _steps.size(); }
    // What Undo (Redo) would take back (do again).
    Edit UndoneEdit() const { return _steps[_at].edit; }
    Edit RedoneEdit() const { return _steps[_at + 1].edit; }
    bool Undo();
    bool Redo();
    // The most steps kept; the oldest go first.
    static constexpr std::size_t HISTORY_DEPTH = 500;

    // ---- saving ----
    // The draft as level `number` is now in the book: it is the record every
    // step that came from that level compares with.
    void Saved(int number);
    // Whether the draft holds anything the record it came from does not: the
    // one notion of unsaved work (an empty board from nothing is none).
    bool IsUnsaved() const;
    // Whether Save has something to do under `number`, given the book's
    // record there (if any): unsaved work, or a level the book does not
    // hold under that number.
    bool CanSave(std::optional<int> number, const std::optional<StoredLevel>& book) const;
    // What is wrong with the draft now ("" when nothing is): the same check
    // the level tool makes.
    const std::string& Warning() const;
    // What makes the draft a level a player would be stuck on, or "" when
    // none does: no pieces, solved from the start, or moves that do not
    // solve it. Save asks before storing such a level.
    std::string Fault() const;

private:
    struct Step {
        Draft draft;
        std::optional<StoredLevel> stored;
        Edit edit = Edit::Clear;
    };
    void Push(Draft draft, Edit edit, std::optional<StoredLevel> stored);
    void Push(Draft draft, Edit edit) { Push(std::move(draft), edit, Stored()); }

    int _cycles;
    std::vector<Step> _steps;
    std::size_t _at = 0;
    // The warning and the draft it was worked out for: the check solves the
    // level, so it runs again only when the draft changes.
    mutable std::optional<std::pair<Draft, std::string>> _checked;
};

} // namespace LevelEditor
