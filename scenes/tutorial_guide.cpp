#include "scenes/tutorial_guide.h"

#include <cmath>

#include "board/game_board.h"
#include "board/piece.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "levels/level_manager.h"

namespace scenes {

void TutorialGuide::LateUpdate() {
    _time += engine::Time::DeltaTime();
    Piece* piece = nullptr;
    if (Game::LevelManager* manager = Game::LevelManager::Instance())
        if (GameBoard* board = manager->GameBoard()) piece = board->HintingPiece();
    engine::Camera* camera = engine::Camera::main();
    if (caption) caption->SetText(piece ? kTouchCaption : kHintCaption);
    if (!ring) return;
    engine::Canvas* canvas = ring->canvas();
    const bool show = piece && camera && canvas;
    if (ring->sceneObject().activeSelf() != show) ring->sceneObject().SetActive(show);
    if (!show) return;
    // The ring sits on the piece: world to screen pixels to canvas units.
    const engine::Vector3 screen = camera->WorldToScreenPoint(piece->transform().position());
    ring->SetAnchor({0.f, 0.f});
    ring->pivot = {0.5f, 0.5f};
    ring->anchoredPosition = {screen.x / canvas->scaleFactor(), screen.y / canvas->scaleFactor()};
    // A slow breath, so the eye finds it.
    const float s = 1.f + 0.08f * std::sin(_time * 2.f * engine::kPi * 1.2f);
    ring->transform().SetLocalScale({s, s, 1.f});
}

} // namespace scenes
