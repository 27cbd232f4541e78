/*
 * Runs a puzzle board of two-sided pieces: it seats them, turns them on a touch and notices when
 * they all show one side. A click arrives in OnTileClicked, which empties the redo stack and calls
 * ApplyTouch; Redo uses ApplyTouch too but keeps the rest of that stack. Entries move between the
 * undo and redo stacks, each naming a touched piece or holding the position before a restart. The
 * order of _start is the order of the sides in a snapshot, so the pieces must be set up before
 * Restore. While _result holds a value, undo, redo and restart are refused.
 */
#include "board/game_board.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "board/board_tile.h"
#include "board/flip_rule.h"
#include "board/piece.h"
#include "engine/audio/audio.h"
#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "support/audio_manager.h"
#include "support/player_settings.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

void GameBoard::Awake() {
    Refresh();
}

void GameBoard::Update() {
    Board::Update();
    if (engine::Input::GetKeyDown(engine::Key::Keypad4)) ShowHint({4, 4});
    if (engine::Input::GetKeyDown(engine::Key::Keypad0)) ShowHint({0, 0});
    if (engine::Input::GetKeyDown(engine::Key::Keypad7)) ShowHint({7, 7});
}

// ---- setting up ----------------------------------------------------------------

void GameBoard::Setup(std::span<const PieceData> pieces) {
    for (const PieceData& data : pieces)
        AddPiece(data);
}

void GameBoard::Setup(const std::optional<std::vector<PieceData>>& pieces) {
    if (!pieces) throw engine::InvalidArgumentError();
    Setup(std::span<const PieceData>(*pieces));
}

void GameBoard::OnDestroy() {
    _parkedPieces.Clear();
}

// A reused piece has shrunk away before, so its scale goes back to one, and its side is set
// without a turn before it is shown.
void GameBoard::AddPiece(const PieceData& data) {
    Piece& piece = TakePiece(data.coordinate);
    piece.transform().SetLocalScale(Vector3::One());
    piece.SetFlip(data.flip, false);
    // A record off the board leaves its piece where it was made, on no tile.
    Board::AddPiece(piece, data.coordinate);
    // Recorded only once the piece is seated. A coordinate off the board throws before this point,
    // so the coordinates in _start can later index the board without a test.
    _start.push_back(data);
    // The scene's first level stands on the board from its first picture.
    piece.Show(engine::Runtime::Current().SceneDrawn());
}

Piece& GameBoard::TakePiece(Vector2Int coordinate) {
    // A record off the board gets a new piece, which stays where it was made.
    if (HasTile(coordinate)) {
        if (Piece* parked = _parkedPieces.Take()) {
            parked->Renew();
            return *parked;
        }
    }
    Piece& made = pieceTemplate.Instantiate();
    // The callback holds a Ref and not a bare pointer, since a piece may finish hiding after its
    // board is gone. It then destroys the piece, as there is no pool left to park it in.
    made.SetWhenHidden([board = engine::Ref<GameBoard>(this)](Piece& piece) {
        if (GameBoard* owner = board.Get())
            owner->_parkedPieces.Park(piece);
        else
            engine::Destroy(piece.sceneObject());
    });
    return made;
}

// ---- touches -------------------------------------------------------------------

void GameBoard::ApplyTouch(Vector2Int coordinate) {
    TakeMarkBefore(coordinate);
    FlipAround(coordinate, 1.f);
    _undoStack.push_back({(*this)[coordinate].Piece(), std::nullopt});
    Dirty = true;
    ++TouchCount;
    PlayClipIfCan(_clickClip, 0.35f);
    CheckAndCompleteTheGame();
    Changed.Raise();
}

// Leaves both stacks and the Changed event to Undo, its caller.
void GameBoard::RevertTouch(Vector2Int coordinate) {
    TakeMarkBefore(coordinate);
    FlipAround(coordinate, -1.f);
    Dirty = true;
    --TouchCount;
}

void GameBoard::TakeMarkBefore(Vector2Int coordinate) {
    // The mark was worked out for the board before this touch. It goes
    // before the flips start, since ending the wobble sets the piece at
    // rest, which would cut its turn short; a touch that cannot be made
    // leaves it.
    if (_hintingPiece && (*this)[coordinate].Piece()) SetHintingPiece(nullptr);
}

// An undone touch is flipped back, while an undone restart is put back from its snapshot. For
// example, three touches and a restart leave four entries and a count of 0; undoing the restart
// sets the count to 3 again and leaves the three touches to undo.
bool GameBoard::Undo() {
    if (!CanUndo()) return false;
    PlayClipIfCan(_clickClip, 0.05f);
    ExecutionResult newest = _undoStack.back();
    _undoStack.pop_back();
    if (newest.Restarted) {
        // The position before the restart comes back with its count.
        if (_hintingPiece) SetHintingPiece(nullptr);
        TurnTo(newest.Restarted->sides, true);
        TouchCount = newest.Restarted->touchCount;
        Hinted = newest.Restarted->hinted;
        Dirty = true;
    } else {
        RevertExecutionResults(newest);
    }
    // The entry goes over whole. For a restart, Redo looks only at whether a snapshot is there,
    // since ApplyRestart takes a new one.
    _redoStack.push_back(newest);
    Changed.Raise();
    return true;
}

bool GameBoard::Redo() {
    if (!CanRedo()) return false;
    ExecutionResult undone = _redoStack.back();
    // Tested before the pop, so that a throw leaves the redo stack as it was.
    if (!undone.Restarted && !undone.Piece) throw engine::InvalidOperationError();
    _redoStack.pop_back();
    if (undone.Restarted) {
        ApplyRestart();
        Changed.Raise();
    } else {
        ApplyTouch(undone.Piece->Coordinate());
    }
    return true;
}

bool GameBoard::Restart() {
    if (!CanRestart()) return false;
    // Cleared here and not in ApplyRestart, which Redo also calls and which must keep the
    // remaining steps.
    _redoStack.clear();
    ApplyRestart();
    Changed.Raise();
    return true;
}

void GameBoard::ApplyRestart() {
    if (_hintingPiece) SetHintingPiece(nullptr);
    ExecutionResult entry;
    // The snapshot has to be taken before TurnTo and before the count and Hinted are cleared, or
    // undo would bring back the start instead of the position left behind.
    entry.Restarted = Snapshot();
    std::vector<bool> start;
    start.reserve(_start.size());
    for (const PieceData& piece : _start)
        start.push_back(piece.flip);
    TurnTo(start, true);
    _undoStack.push_back(std::move(entry));
    TouchCount = 0;
    // A fresh attempt, as after a load; undo brings the old one's mark back.
    Hinted = false;
    Dirty = true;
    PlayClipIfCan(_clickClip, 0.35f);
}

// Gives one side per record of _start, in that order. A tile found without a piece falls back to
// the side of its record, so the list keeps the length that Restore demands.
BoardSnapshot GameBoard::Snapshot() const {
    BoardSnapshot snapshot;
    snapshot.touchCount = TouchCount;
    snapshot.hinted = Hinted;
    snapshot.sides.reserve(_start.size());
    for (const PieceData& piece : _start) {
        const ::Piece* seated = (*this)[piece.coordinate].Piece();
        snapshot.sides.push_back(seated ? seated->Flip() : piece.flip);
    }
    return snapshot;
}

// Pieces already on the wanted side are not turned, and the shorter of the two lists ends the
// loop.
void GameBoard::TurnTo(const std::vector<bool>& sides, bool animate) {
    // Turned about the upright axis, unlike a touch's flips: the player sees
    // the whole board go back rather than a touch played in reverse.
    for (std::size_t i = 0; i < _start.size() && i < sides.size(); ++i)
        if (::Piece* piece = (*this)[_start[i].coordinate].Piece();
            piece && piece->Flip() != sides[i])
            piece->SetFlip(sides[i], animate, Vector2{0.f, 1.f});
}

// Writes a touch as the coordinate of its piece, because the pointer in the entry means nothing in
// a later run. Both lists keep the order of the stacks, so Restore can append them as they come.
PlayHistory GameBoard::History() const {
    const auto step = [](const ExecutionResult& entry) {
        PlayStep kept;
        if (entry.Restarted)
            kept.restarted = entry.Restarted;
        else if (entry.Piece)
            kept.touched = entry.Piece->Coordinate();
        return kept;
    };
    PlayHistory history;
    history.now = Snapshot();
    for (const ExecutionResult& entry : _undoStack)
        history.undo.push_back(step(entry));
    for (const ExecutionResult& entry : _redoStack)
        history.redo.push_back(step(entry));
    return history;
}

// Works in two phases: both stacks are first built in local vectors while every step is checked,
// and only then are members assigned. A throw in the first phase therefore leaves the board
// unchanged.
void GameBoard::Restore(const PlayHistory& history) {
    const auto fits = [this](const BoardSnapshot& snapshot) {
        return snapshot.sides.size() == _start.size() && snapshot.touchCount >= 0;
    };
    const auto entryOf = [this, &fits](const PlayStep& step) -> ExecutionResult {
        // Equal answers mean that both are set or neither is; a step must be exactly one of the
        // two.
        if (step.touched.has_value() == step.restarted.has_value())
            throw engine::InvalidArgumentError();
        if (step.restarted) {
            if (!fits(*step.restarted)) throw engine::InvalidArgumentError();
            return {{}, step.restarted};
        }
        ::Piece* piece = HasTile(*step.touched) ? (*this)[*step.touched].Piece() : nullptr;
        if (!piece) throw engine::InvalidArgumentError();
        return {piece, std::nullopt};
    };
    if (!fits(history.now)) throw engine::InvalidArgumentError();
    std::vector<ExecutionResult> undo, redo;
    for (const PlayStep& step : history.undo)
        undo.push_back(entryOf(step));
    for (const PlayStep& step : history.redo)
        redo.push_back(entryOf(step));
    // Everything checked: only now does the board change.
    if (_hintingPiece) SetHintingPiece(nullptr);
    TurnTo(history.now.sides, false);
    TouchCount = history.now.touchCount;
    Hinted = history.now.hinted;
    _undoStack = std::move(undo);
    _redoStack = std::move(redo);
    // The count alone is not enough: right after a restart it is 0 while the undo stack still
    // holds entries.
    Dirty = !_undoStack.empty() || TouchCount > 0;
    Changed.Raise();
}

void GameBoard::RevertExecutionResults(const ExecutionResult& result) {
    if (!result.Piece) throw engine::InvalidOperationError();
    RevertTouch(result.Piece->Coordinate());
}

void GameBoard::OnTileClicked(BoardTile& tile) {
    if (!Intractable) return;
    Piece* piece = tile.Piece();
    if (!piece) {
        AnswerIdleTouch(tile);
        return;
    }
    // Must come before ApplyTouch, which takes the mark off and with it the means to tell that the
    // hint was followed.
    if (_hintingPiece.Get() == piece && _markIsHint) Hinted = true;
    _redoStack.clear();
    ApplyTouch(tile.Coordinate());
}

void GameBoard::AnswerIdleTouch(BoardTile& tile) {
    tile.Dip();
    PlayClipIfCan(_tapClip, 0.3f);
}

// ---- completion ----------------------------------------------------------------

void GameBoard::SetResult(std::optional<bool> result) {
    _result = result;
    if (result) GameResulted.Raise(*result);
}

void GameBoard::CheckAndCompleteTheGame() {
    // Touches can still be applied to a decided board; this keeps them from raising GameResulted
    // and starting the effects again.
    if (_result) return;
    const auto tiles = BoardTiles();
    // An empty tile answers with no side rather than false, which would look like a piece showing
    // that side.
    const auto sideOf = [](const BoardTile* tile) -> std::optional<bool> {
        if (const Piece* piece = tile->Piece()) return piece->Flip();
        return std::nullopt;
    };
    if (!FlipRule::AllShowOneSide(tiles, sideOf)) return;
    // A board without pieces has nothing to solve.
    if (std::none_of(tiles.begin(), tiles.end(), [](const BoardTile* t) { return t->Piece(); }))
        return;
    SetResult(true);
    Invoke(&GameBoard::ShowCompleteEffects, 0.5f);
}

void GameBoard::ShowCompleteEffects() {
    StartRoutine(CompleteAnim());
    if (PlayerSettings::IsVibrationEnable()) engine::Device::Vibrate();
    PlayClipIfCan(_successClip, 0.35f);
}

// The board swells to 1.04 and then eases back to 1; the second step begins only when the first
// has finished.
engine::Routine GameBoard::CompleteAnim() {
    co_await ScaleAnimMoveTowards(1.04f, 1.f);
    co_await ScaleAnimLerb(1.f, 10.f);
}

// Comparing x is enough because the three axes are scaled alike. The last step sets the target
// exactly, removing the remainder of up to 0.001.
engine::Routine GameBoard::ScaleAnimMoveTowards(float scale, float speed) {
    const Vector3 target{scale, scale, scale};
    while (std::fabs(transform().localScale().x - scale) > 0.001f) {
        transform().SetLocalScale(engine::MoveTowards(transform().localScale(), target,
                                                      speed * engine::Time::DeltaTime()));
        co_await engine::NextFrame{};
    }
    transform().SetLocalScale(target);
}

// At speed 10 and 60 frames a second each frame covers a sixth of the way to 1.3: normalized goes
// 0, 0.217, 0.397 and so on, and is clamped to 1 in the ninth frame. Coming from a scale of 1.04,
// the first frame shows about 1.031.
engine::Routine GameBoard::ScaleAnimLerb(float scale, float speed) {
    // Easing towards 1.3 while clamping at 1 ends the ease in a bounded
    // number of frames instead of creeping up on the target forever.
    const float startScale = transform().localScale().x;
    float normalized = 0.f;
    while (true) {
        // The factor is capped at 1 for long frames: at speed 10, a frame of 0.1 seconds or more
        // finishes the ease at once.
        normalized += (1.3f - normalized) * std::min(speed * engine::Time::DeltaTime(), 1.f);
        normalized = std::clamp(normalized, 0.f, 1.f);
        const float s = startScale + (scale - startScale) * normalized;
        transform().SetLocalScale({s, s, s});
        co_await engine::NextFrame{};
        if (normalized >= 1.f) {
            transform().SetLocalScale({scale, scale, scale});
            co_return;
        }
    }
}

void GameBoard::PlayClipIfCan(const std::shared_ptr<engine::AudioClip>& clip, float vol) {
    if (!clip || !AudioManager::IsSoundEnable()) return;
    // Without a camera the sound still plays, at the origin.
    engine::Camera* camera = engine::Camera::main();
    const Vector3 at = camera ? camera->transform().position() : Vector3{};
    engine::Audio::PlayClipAtPoint(clip, at, vol);
}

// ---- hints and reset -----------------------------------------------------------

void GameBoard::SetHintingPiece(Piece* piece) {
    if (Piece* current = _hintingPiece.Get()) current->SetHighlighting(false);
    _hintingPiece = piece;
    if (piece) piece->SetHighlighting(true);
}

void GameBoard::ShowHint(Vector2Int coordinate) {
    SetHintingPiece((*this)[coordinate].Piece());
    // SetHintingPiece does not touch this flag, so whoever puts up a mark has to say whether
    // following it counts as a hint.
    _markIsHint = true;
}

void GameBoard::ShowGuide(Vector2Int coordinate) {
    SetHintingPiece((*this)[coordinate].Piece());
    _markIsHint = false;
}

// Tile order differs from the set-up order of a snapshot's sides, so the two lists must not be
// matched by index.
std::vector<PieceData> GameBoard::Position() const {
    std::vector<PieceData> position;
    for (const BoardTile* tile : BoardTiles())
        if (const Piece* piece = tile->Piece())
            position.push_back({tile->Coordinate(), piece->Flip()});
    return position;
}

void GameBoard::HideHint() {
    SetHintingPiece(nullptr);
}

// Emptying _start matters as much as emptying the stacks: AddPiece appends to it, so old records
// would shift the sides of the next level's snapshots. Changed is not raised here.
void GameBoard::ResetBoard() {
    if (_hintingPiece) SetHintingPiece(nullptr);
    Board::ResetBoard();
    _undoStack.clear();
    _redoStack.clear();
    _start.clear();
    TouchCount = 0;
    transform().SetLocalScale(Vector3::One());
    SetResult(std::nullopt);
    Dirty = false;
    Hinted = false;
}

void GameBoard::Dump(nlohmann::json& entry) const {
    entry["board"] = {{"touchCount", TouchCount},
                      {"result", _result ? nlohmann::json(*_result) : nlohmann::json(nullptr)},
                      {"dirty", Dirty},
                      {"hinted", Hinted},
                      {"undo", _undoStack.size()},
                      {"redo", _redoStack.size()},
                      {"intractable", Intractable}};
}
