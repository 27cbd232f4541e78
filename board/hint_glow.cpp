/*
 * Follows the board's hint piece to its tile in LateUpdate and pulses the two sprites there, while
 * Dump reports the tile stored by that pass.
 */
#include "board/hint_glow.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "board/piece.h"
#include "board/tile.h"
#include "engine/core/runtime.h"

void HintGlow::Dump(nlohmann::json& entry) const {
    entry["hintGlow"] = _on ? nlohmann::json{{"x", _at.x}, {"y", _at.y}} : nlohmann::json();
}

void HintGlow::LateUpdate() {
    Piece* piece = board ? board->HintingPiece() : nullptr;
    Tile* tile = piece ? piece->Holder() : nullptr;
    _on = tile != nullptr;
    if (lit) lit->SetEnabled(_on);
    if (ring) ring->SetEnabled(_on);
    if (!tile) {
        // The next hint starts mid-breath, at 0.5, wherever the last one stopped.
        _time = 0.f;
        return;
    }
    _at = tile->Coordinate();
    _time += engine::Time::DeltaTime();
    const engine::Vector3 at = tile->transform().position();
    // Nearer than the tiles; the sorting orders put the lit tile under the
    // pieces and the ring over them.
    transform().SetPosition({at.x, at.y, at.z - 0.01f});
    // Swings between 0 and 1, 1.2 times a second, so the alpha below runs from 0.5 to 0.8 and the
    // ring's scale from 1 to 1.08.
    const float breath = 0.5f + 0.5f * std::sin(_time * 2.f * engine::kPi * 1.2f);
    if (lit) {
        engine::Color c = litColor;
        c.a = 0.5f + 0.3f * breath;
        lit->SetColor(c);
    }
    if (ring) {
        const float s = 1.f + 0.08f * breath;
        ring->transform().SetLocalScale({s, s, 1.f});
    }
}
