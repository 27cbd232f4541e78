#include "screens/daily_button.h"

#include <fmt/format.h>

#include "levels/daily_progress.h"
#include "levels/level_manager.h"

namespace Game {

void DailyButton::Awake() {
    _button = GetComponent<engine::Button>();
    _caption = sceneObject().GetComponentInChildren<engine::Text>(true);
    if (_button) _button->onClick.Subscribe(this, &DailyButton::OnClickDaily);
}

// The streak changes only when a daily puzzle is finished, never while this
// card is up: the caption is worked out each time the card opens.
void DailyButton::OnEnable() {
    if (!_caption) return;
    const int streak = DailyProgress::Streak(DailyProgress::Today());
    _caption->SetText(streak > 0
                          ? fmt::format("Daily ({} {})", streak, streak == 1 ? "day" : "days")
                          : std::string("Daily puzzle"));
}

void DailyButton::OnClickDaily() {
    if (LevelManager* manager = LevelManager::Instance())
        manager->PlayDaily(DailyProgress::Today());
}

} // namespace Game
