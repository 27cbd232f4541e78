// screens/daily_button.h: Game::DailyButton, the way to today's daily puzzle.
// Its caption carries the player's streak of days solved.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace Game {

class DailyButton : public engine::Component {
public:
    void OnClickDaily();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _caption;
};

} // namespace Game
