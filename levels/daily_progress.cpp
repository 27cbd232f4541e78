#include "levels/daily_progress.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "levels/pref_manager.h"

namespace {
constexpr const char* kStreak = "DailyStreak";
constexpr const char* kLastDay = "DailyLastDay";
// Day numbers are at least this when stored: 0 means none yet.
constexpr int kNoDay = -1000000000;

std::optional<CalendarDate> g_today;
engine::ResetHook reset([] { g_today.reset(); });
} // namespace

std::string DailyProgress::KeyForStar(const CalendarDate& date) {
    return fmt::format("DailyStar_{:04}{:02}{:02}", date.year, date.month, date.day);
}

int DailyProgress::Star(const CalendarDate& date) {
    return PrefManager::GetInt(KeyForStar(date), 0);
}

void DailyProgress::Complete(const CalendarDate& date, int stars) {
    // One step, so a game solving the same day beside this one neither
    // lowers the day's stars nor counts the day twice.
    PrefManager::Apply(
        {engine::pref::Raise{.key = KeyForStar(date), .to = stars},
         engine::pref::Streak{
             .lastDay = kLastDay, .count = kStreak, .day = date.DayNumber(), .noDay = kNoDay}});
}

int DailyProgress::Streak(const CalendarDate& today) {
    const int last = PrefManager::GetInt(kLastDay, kNoDay);
    if (last < today.DayNumber() - 1) return 0;
    return PrefManager::GetInt(kStreak, 0);
}

CalendarDate DailyProgress::Today() {
    if (g_today) return *g_today;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void DailyProgress::SetToday(std::optional<CalendarDate> date) {
    g_today = date;
}
