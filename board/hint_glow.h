// board/hint_glow.h: HintGlow, which marks the hint piece wherever the player
// is looking: its tile lights up (breathing in `litColor`) and a ring
// breathes around the piece. Every hint gets it, the first-run tutorial's
// included.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "board/game_board.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

class HintGlow : public engine::Component {
public:
    engine::Ref<GameBoard> board;
    engine::Ref<engine::SpriteRenderer> lit;
    engine::Ref<engine::SpriteRenderer> ring;
    engine::Color litColor;

    void Dump(nlohmann::json& entry) const override;

protected:
    void LateUpdate() override;

private:
    float _time = 0.f;
    bool _on = false;
    engine::Vector2Int _at;
};
