/*
 * Each tile turns its offset from today into a date, shows the stars stored for it, and on a press
 * hands that date to the card, which asks the level manager to play it and then hides. Dates and
 * stars are read from the daily progress on enable, so a reopened card shows current results.
 */
#include "screens/daily_panel.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/text/catalogue.h"
#include "levels/daily_progress.h"
#include "levels/level_manager.h"

namespace Game {

std::string DailyPanel::StreakLine(int streak) {
    if (streak <= 0) return engine::Tr("daily.no_streak");
    return engine::Tr("daily.streak", {{"count", streak}});
}

void DailyPanel::OnEnable() {
    if (streakText) streakText->SetText(StreakLine(DailyProgress::Streak(DailyProgress::Today())));
    ShowHidable::OnEnable();
}

void DailyPanel::OnClickClose() {
    if (Showing()) Hide(true, {});
}

void DailyPanel::Play(const CalendarDate& date) {
    if (LevelManager* manager = LevelManager::Instance()) manager->PlayDaily(date);
    if (Showing()) Hide(true, {});
}

CalendarDate DailyDayTile::Date() const {
    // Subtracting on the day number lets the date cross month and year ends: 3 days before 2 March
    // 2027 is 27 February.
    return CalendarDate::FromDayNumber(DailyProgress::Today().DayNumber() - daysAgo);
}

void DailyDayTile::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Subscribe(this, &DailyDayTile::OnClick);
}

void DailyDayTile::OnEnable() {
    const CalendarDate date = Date();
    _stars = DailyProgress::Star(date);
    if (dateText) dateText->SetText(daysAgo == 0 ? engine::Tr("date.today") : date.DayAndMonth());
    // With 2 stars, images 0 and 1 take sprite 0 and image 2 takes sprite 1.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetSprite(starSprites[static_cast<int>(i) < _stars ? 0 : 1]);
}

void DailyDayTile::OnClick() {
    if (panel) panel->Play(Date());
}

void DailyDayTile::Dump(nlohmann::json& entry) const {
    entry["day"] = {{"date", Date().ToString()}, {"stars", _stars}};
}

} // namespace Game
