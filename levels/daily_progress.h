// levels/daily_progress.h: DailyProgress, the player's record of daily
// puzzles in the preference store: the best stars of each day's puzzle
// ("DailyStar_{yyyymmdd}", 0 to 3) and the streak of consecutive days solved
// ("DailyStreak", with "DailyLastDay", the day number of the last day solved).
// Today is the device's local calendar day, so a player's day turns over at
// their own midnight; tests and the runner may fix it.
#pragma once

#include <optional>
#include <string>

#include "levels/calendar_date.h"

class DailyProgress {
public:
    static int Star(const CalendarDate& date);
    // Keeps the best stars of that day; solving the day after the last day
    // solved lengthens the streak, a later day starts a new one, the same day
    // or an earlier one leaves it.
    static void Complete(const CalendarDate& date, int stars);
    // The streak as it stands today: it lapses once a whole day has passed
    // without a solved puzzle.
    static int Streak(const CalendarDate& today);

    static CalendarDate Today();
    // Fixes today (the runner's --date); nullopt returns to the clock.
    static void SetToday(std::optional<CalendarDate> date);

private:
    static std::string KeyForStar(const CalendarDate& date);
};
