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

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

void GameBoard::Awake() {
    Refresh();
}

void GameBoard::Update() {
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

void GameBoard::AddPiece(const PieceData& data) {
    Piece& piece = TakePiece(data.coordinate);
    piece.transform().SetLocalScale(Vector3::One());
    piece.SetFlip(data.flip, false);
    // A record off the board leaves its piece where it was made, on no tile.
    Board::AddPiece(piece, data.coordinate);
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
    _undoStack.push_back({(*this)[coordinate].Piece()});
    Dirty = true;
    ++TouchCount;
    PlayClipIfCan(_clickClip, 0.35f);
    CheckAndCompleteTheGame();
}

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

bool GameBoard::Undo() {
    if (_result || _undoStack.empty()) return false;
    PlayClipIfCan(_clickClip, 0.05f);
    ExecutionResult newest = _undoStack.back();
    _undoStack.pop_back();
    RevertExecutionResults(newest);
    _redoStack.push_back(newest);
    return true;
}

bool GameBoard::Redo() {
    if (!CanRedo()) return false;
    ExecutionResult undone = _redoStack.back();
    if (!undone.Piece) throw engine::InvalidOperationError();
    _redoStack.pop_back();
    ApplyTouch(undone.Piece->Coordinate());
    return true;
}

void GameBoard::RevertExecutionResults(const ExecutionResult& result) {
    if (!result.Piece) throw engine::InvalidOperationError();
    RevertTouch(result.Piece->Coordinate());
}

void GameBoard::OnTileClicked(BoardTile& tile) {
    if (!Intractable) return;
    Piece* piece = tile.Piece();
    if (!piece) return;
    if (_hintingPiece.Get() == piece && _markIsHint) Hinted = true;
    _redoStack.clear();
    ApplyTouch(tile.Coordinate());
}

// ---- completion ----------------------------------------------------------------

void GameBoard::SetResult(std::optional<bool> result) {
    _result = result;
    if (result) GameResulted.Raise(*result);
}

void GameBoard::CheckAndCompleteTheGame() {
    if (_result) return;
    const auto tiles = BoardTiles();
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
    engine::Device::Vibrate();
    PlayClipIfCan(_successClip, 0.35f);
}

engine::Routine GameBoard::CompleteAnim() {
    co_await ScaleAnimMoveTowards(1.04f, 1.f);
    co_await ScaleAnimLerb(1.f, 10.f);
}

engine::Routine GameBoard::ScaleAnimMoveTowards(float scale, float speed) {
    const Vector3 target{scale, scale, scale};
    while (std::fabs(transform().localScale().x - scale) > 0.001f) {
        transform().SetLocalScale(engine::MoveTowards(transform().localScale(), target,
                                                      speed * engine::Time::DeltaTime()));
        co_await engine::NextFrame{};
    }
    transform().SetLocalScale(target);
}

engine::Routine GameBoard::ScaleAnimLerb(float scale, float speed) {
    // Easing towards 1.3 while clamping at 1 ends the ease in a bounded
    // number of frames instead of creeping up on the target forever.
    const float startScale = transform().localScale().x;
    float normalized = 0.f;
    while (true) {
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
    _markIsHint = true;
}

void GameBoard::ShowGuide(Vector2Int coordinate) {
    SetHintingPiece((*this)[coordinate].Piece());
    _markIsHint = false;
}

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

void GameBoard::ResetBoard() {
    if (_hintingPiece) SetHintingPiece(nullptr);
    Board::ResetBoard();
    _undoStack.clear();
    _redoStack.clear();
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
