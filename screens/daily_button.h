// screens/daily_button.h: Game::DailyButton, today's daily puzzle in one
// press from the play screen. Its caption carries the player's streak of
// days solved and its mark shows once today's puzzle is solved. While
// today's puzzle is already in play, the press opens the card of past days
// instead (there is nothing new to start).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "levels/i_level.h"

namespace Game {

class DailyPanel;

class DailyButton : public engine::Component {
public:
    // Set by the scene: the mark of a solved day, and the card of past days.
    engine::Ref<engine::SceneObject> doneMark;
    engine::Ref<DailyPanel> pastDays;

    void OnClickDaily();
    // "Daily puzzle", or with a streak "Daily" over "4 days".
    static std::string Caption(int streak);

    void Dump(nlohmann::json& entry) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The streak and the mark change only when a daily puzzle is solved (or
    // the day turns, which a load notices): refreshed then, not every frame.
    void Refresh();
    void OnLevelLoaded(const std::shared_ptr<ILevel>&) { Refresh(); }
    void OnLevelResulted(const std::shared_ptr<ILevel>&, bool) { Refresh(); }

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _caption;
    float _captionWidth = 0.f; // the caption's width as the scene made it, with no mark
    bool _done = false;
    int _streak = 0;
};

} // namespace Game
