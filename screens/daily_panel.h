// screens/daily_panel.h: Game::DailyPanel, the card of the daily puzzle's
// recent days: today and the 29 days before it, each with the stars the
// player earned on it, and the streak. A press on a day plays that day's
// puzzle (Game::DailyDayTile, one day of the card).
#pragma once

#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "levels/calendar_date.h"
#include "screens/show_hidable.h"

namespace Game {

class DailyPanel : public ShowHidable {
public:
    // How many days the card offers, today included.
    static constexpr int DAYS = 30;

    // Set by the scene: the line that names the streak.
    engine::Ref<engine::Text> streakText;

    void OnClickClose();
    // Plays the day's puzzle and closes the card.
    void Play(const CalendarDate& date);
    // "Streak: 4 days", or how to start one.
    static std::string StreakLine(int streak);

protected:
    void OnEnable() override;
};

class DailyDayTile : public engine::Component {
public:
    // Set by the scene: how many days before today, the card, the date
    // label, the stars and their sprites (0 earned, 1 not).
    int daysAgo = 0;
    engine::Ref<DailyPanel> panel;
    engine::Ref<engine::Text> dateText;
    std::array<engine::Ref<engine::Image>, 3> stars{};
    std::array<std::shared_ptr<engine::Sprite>, 2> starSprites{};

    CalendarDate Date() const;
    void Dump(nlohmann::json& entry) const override;

protected:
    void Awake() override;
    // The stars of a day change only by playing it, which closes the card:
    // worked out each time the card opens.
    void OnEnable() override;

private:
    void OnClick();
    int _stars = 0;
};

} // namespace Game
