/*
 * Keeps the daily caption and mark in step with the stored progress, and turns a press into either
 * a new daily run or the card of past days. Awake finds the button and caption, and every enable
 * subscribes to the level events and refreshes, so changes made while the button was disabled are
 * picked up.
 */
#include "screens/daily_button.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/text/catalogue.h"
#include "engine/ui/rect_transform.h"
#include "levels/daily_progress.h"
#include "levels/level_manager.h"
#include "screens/daily_panel.h"

namespace Game {

void DailyButton::Awake() {
    _button = GetComponent<engine::Button>();
    _caption = sceneObject().GetComponentInChildren<engine::Text>(true);
    // Read once, before the first refresh can narrow the caption; measuring later could take the
    // narrowed width for the full one.
    if (auto* rect = _caption ? _caption->GetComponent<engine::RectTransform>() : nullptr)
        _captionWidth = rect->sizeDelta.x;
    if (_button) _button->onClick.Subscribe(this, &DailyButton::OnClickDaily);
}

void DailyButton::OnEnable() {
    LevelManager::LevelLoaded().Subscribe(this, &DailyButton::OnLevelLoaded);
    LevelManager::LevelResulted().Subscribe(this, &DailyButton::OnLevelResulted);
    Refresh();
}

void DailyButton::OnDisable() {
    LevelManager::LevelLoaded().Unsubscribe(this, &DailyButton::OnLevelLoaded);
    LevelManager::LevelResulted().Unsubscribe(this, &DailyButton::OnLevelResulted);
}

std::string DailyButton::Caption(int streak) {
    if (streak <= 0) return engine::Tr("daily.puzzle");
    return engine::Tr("daily.button_streak", {{"count", streak}});
}

void DailyButton::Refresh() {
    const CalendarDate today = DailyProgress::Today();
    _streak = DailyProgress::Streak(today);
    _done = DailyProgress::Star(today) > 0;
    if (_caption) _caption->SetText(Caption(_streak));
    if (doneMark) doneMark->SetActive(_done);
    // The caption makes room for the mark only while it shows.
    if (auto* rect = _caption ? _caption->GetComponent<engine::RectTransform>() : nullptr) {
        constexpr float kMarkRoom = 64.f;
        rect->anchoredPosition.x = _done ? kMarkRoom / 2.f : 0.f;
        // Worked from the stored width, so repeated refreshes don't shrink it further. With a
        // centred pivot, a width of 300 becomes 236 and the centre moves 32 right: the left edge
        // gives up 64 and the right edge stays put.
        rect->sizeDelta.x = _done ? _captionWidth - kMarkRoom : _captionWidth;
    }
}

void DailyButton::OnClickDaily() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) return;
    const CalendarDate today = DailyProgress::Today();
    // Without a card to open, the press falls through and plays today's puzzle again.
    if (manager->DailyDate() == today && pastDays) {
        if (!pastDays->Showing()) pastDays->Show(true, {});
        return;
    }
    manager->PlayDaily(today);
}

void DailyButton::Dump(nlohmann::json& entry) const {
    entry["daily"] = {
        {"today", DailyProgress::Today().ToString()}, {"done", _done}, {"streak", _streak}};
}

} // namespace Game
