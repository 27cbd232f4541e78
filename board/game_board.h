// board/game_board.h: GameBoard, the board on which a level is played. It
// sets itself up from a level's piece records, applies the flip rule to a
// touch (the touched piece and every piece on an adjacent tile turn over),
// keeps an undo stack and a touch count, and reports the solved position
// (every piece showing the same side, either side) once through
// GameResulted, then celebrates: half a second later the board pulses, the
// device vibrates (where the player lets it) and the success sound plays. A
// hint marks one piece and takes nothing away: every piece still answers,
// and the mark goes with the next change of the board (a touch, an undo, a
// redo, a reset), since it was worked out for the board as it stood. A touch
// on the marked piece marks the attempt as hinted. A touch on an empty tile
// is answered too, with a dip of the tile and a soft tap. A restart is a step
// like a touch: the pieces turn back to their sides at the start, and undo
// brings the position back with its count and its undo history. Every change
// of the position or of what can be undone or redone is told through
// Changed, and the whole play state can be read and put back as plain values
// (History, Restore) so that a level in play outlives the run.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/board.h"
#include "board/board_snapshot.h"
#include "board/execution_result.h"
#include "board/piece.h"
#include "board/piece_data.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/scene/pool.h"
#include "engine/scene/template.h"

namespace engine {
class AudioClip;
} // namespace engine

class GameBoard : public Board {
public:
    // Raised each time Result is given a value, with that value.
    engine::Event<bool> GameResulted;
    // Raised after every touch, undo, redo, restart and restore.
    engine::Event<> Changed;

    // Set by every applied or reverted touch; cleared by ResetBoard.
    bool Dirty = false;
    // Touches applied minus touches reverted since the last reset.
    int TouchCount = 0;
    // Whether clicks on tiles are accepted.
    bool Intractable = false;
    // Whether a touch of this attempt followed a hint. An undo keeps it (the
    // player has seen the move); a reset clears it.
    bool Hinted = false;

    // Adds one piece per record, in order. An absent list is an
    // InvalidArgumentError and adds nothing; a record outside the board
    // stops the setup there (ArgumentOutOfRangeError), keeping the earlier ones.
    void Setup(std::span<const PieceData> pieces);
    void Setup(const std::vector<PieceData>& pieces) { Setup(std::span<const PieceData>(pieces)); }
    void Setup(const std::optional<std::vector<PieceData>>& pieces);
    // Seats and shows one piece: one parked by an earlier reset when there
    // is one, else a new one from the template.
    void AddPiece(const PieceData& data);
    using Board::AddPiece;

    // The flip rule for a touch on the tile; InvalidOperationError when the
    // tile holds no piece.
    void ApplyTouch(engine::Vector2Int coordinate);
    // The same flips turning the other way, for undo: no sound, no undo
    // entry, no completion test.
    void RevertTouch(engine::Vector2Int coordinate);
    // Reverts the newest touch; false when there is none or the level is decided.
    // The reverted touch can be redone.
    bool Undo();
    // Applies the most recently undone touch again, as a touch like any other
    // (its flips, its sound, counted, tested for completion). False when
    // nothing is undone or the level is decided. A touch of the player's own,
    // and every reset, forget what could be redone.
    bool Redo();
    bool CanRedo() const { return !_result && !_redoStack.empty(); }
    bool CanUndo() const { return !_result && !_undoStack.empty(); }

    // Turns every piece back to the side it showed at the start, as one step
    // that Undo takes back. False (and nothing changes) once the level is
    // decided or when no touch was made since the start or the last restart.
    bool Restart();
    bool CanRestart() const { return !_result && TouchCount > 0; }

    // The play state as values: the sides of the pieces (in set-up order),
    // the touch count and both stacks.
    PlayHistory History() const;
    // Puts a play state read back from History onto the board as set up
    // from the same level, without animation. A state that does not fit the
    // board (sides of another count, a touch on a tile without a piece, a
    // negative count) is an InvalidArgumentError and changes nothing.
    void Restore(const PlayHistory& history);

    // Makes the piece on that tile the hint piece (none for an empty tile).
    void ShowHint(engine::Vector2Int coordinate);
    // The same mark put up by the first-start guide, which the player did not
    // ask for: following it leaves the attempt unhinted.
    void ShowGuide(engine::Vector2Int coordinate);
    // The pieces as they lie now: each seated piece's tile and the side it
    // shows, in tile order.
    std::vector<PieceData> Position() const;

    const std::optional<bool>& Result() const { return _result; }
    void SetResult(std::optional<bool> result);

    Piece* HintingPiece() const { return _hintingPiece.Get(); }
    // Moves the wobble: the old hint piece stops, the new one starts (setting
    // the same piece again restarts it).
    void SetHintingPiece(Piece* piece);

    // Hides every piece and clears the play state. A hidden piece is parked
    // once it has shrunk away, for the next set-up to use again.
    void ResetBoard() override;

    void Dump(nlohmann::json& entry) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTileClicked(BoardTile& tile) override;

    engine::Template<Piece> pieceTemplate;

private:
    BoardSnapshot Snapshot() const;
    // Turns the pieces whose side differs from `sides` (set-up order).
    void TurnTo(const std::vector<bool>& sides, bool animate);
    // The restart itself, keeping what can be redone.
    void ApplyRestart();
    template <class>
    friend struct engine::SceneFields;

    // A parked piece renewed, or a new one from the template.
    Piece& TakePiece(engine::Vector2Int coordinate);
    void HideHint();
    void TakeMarkBefore(engine::Vector2Int coordinate);
    void CheckAndCompleteTheGame();
    void ShowCompleteEffects();
    void RevertExecutionResults(const ExecutionResult& result);
    void PlayClipIfCan(const std::shared_ptr<engine::AudioClip>& clip, float vol);
    // A touch on an empty tile: the tile dips and a soft tap sounds, so the
    // player knows it arrived.
    void AnswerIdleTouch(BoardTile& tile);
    engine::Routine CompleteAnim();
    engine::Routine ScaleAnimMoveTowards(float scale, float speed);
    engine::Routine ScaleAnimLerb(float scale, float speed);

    std::shared_ptr<engine::AudioClip> _successClip;
    std::shared_ptr<engine::AudioClip> _clickClip;
    std::shared_ptr<engine::AudioClip> _tapClip; // a touch that moves nothing
    std::optional<bool> _result;
    std::vector<ExecutionResult> _undoStack; // newest last
    std::vector<ExecutionResult> _redoStack; // the most recently undone last
    // The pieces as the level set them up, in order: where a restart returns.
    std::vector<PieceData> _start;
    engine::Ref<Piece> _hintingPiece;
    // Whether a touch on the marked piece follows a hint (not the guide).
    bool _markIsHint = true;
    engine::Pool<Piece> _parkedPieces;
};
