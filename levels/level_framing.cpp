/*
 * Turns each loaded level into a ring to frame, passes that ring to the camera and brings the
 * tiles' visibility in line with it. The handler either finishes the fade in one step or sets a
 * flag that lets Update advance it frame by frame. FadeTiles clears the flag once every tile has
 * reached its target.
 */
#include "levels/level_framing.h"

#include <algorithm>

#include "board/board_tile.h"
#include "board/game_board.h"
#include "engine/core/runtime.h"
#include "levels/i_level.h"
#include "levels/level_manager.h"
#include "support/player_settings.h"

int LevelFraming::OutermostRing(const ILevel& level) {
    const PieceList& pieces = level.PieceDatas();
    if (!pieces || pieces->empty()) return CameraFraming::kWhole;
    int ring = 0;
    for (const PieceData& piece : *pieces)
        ring = std::max(ring, piece.coordinate.x);
    return ring;
}

void LevelFraming::OnEnable() {
    Game::LevelManager::LevelLoaded().Subscribe(this, &LevelFraming::LevelManagerOnLevelLoaded);
}

void LevelFraming::OnDisable() {
    Game::LevelManager::LevelLoaded().Unsubscribe(this, &LevelFraming::LevelManagerOnLevelLoaded);
}

void LevelFraming::LevelManagerOnLevelLoaded(const std::shared_ptr<ILevel>& level) {
    if (!level) return;
    const int outermost = OutermostRing(*level);
    // The whole-board value bypasses the minimum, since max could turn it into an ordinary ring
    // number.
    _framedRing =
        outermost == CameraFraming::kWhole ? outermost : std::max(outermost, _fewestRings);
    // With reduced motion the new frame comes at once, without the glide.
    const bool glide = _framedOnce && !PlayerSettings::ReducedMotion();
    if (_framing) _framing->FrameContent(_framedRing, glide);
    if (glide) {
        _fading = true;
    } else {
        FadeTiles(1.f);
    }
    _framedOnce = true;
}

void LevelFraming::Update() {
    if (!_fading) return;
    FadeTiles(engine::Runtime::Current().DeltaTime() / CameraFraming::EASE_SECONDS);
}

void LevelFraming::FadeTiles(float step) {
    Game::LevelManager* manager = Game::LevelManager::Instance();
    GameBoard* board = manager ? manager->GameBoard() : nullptr;
    // Without a board the flag keeps its value, so a running fade resumes on a later frame.
    if (!board) return;
    bool done = true;
    for (BoardTile* tile : board->BoardTiles()) {
        if (!tile) continue;
        const bool wanted =
            _framedRing == CameraFraming::kWhole || tile->Coordinate().x <= _framedRing;
        const float now = tile->Color().a;
        const float shown = wanted ? std::min(1.f, now + step) : std::max(0.f, now - step);
        // A full step also writes tiles whose alpha is already right, so their drawn and touch
        // states are set too.
        if (shown != now || step >= 1.f) SetTileFade(*tile, shown);
        done = done && shown == (wanted ? 1.f : 0.f);
    }
    _fading = !done;
}

void LevelFraming::SetTileFade(BoardTile& tile, float shown) {
    engine::Color color = tile.Color();
    color.a = shown;
    tile.SetColor(color);
    // A tile fading out stays drawn and touchable until its alpha is exactly 0, which the clamping
    // in FadeTiles reaches.
    tile.SetDrawn(shown > 0.f);
    tile.SetInteraction(shown > 0.f);
}
