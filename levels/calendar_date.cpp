// levels/calendar_date.cpp: the calendar arithmetic is the standard
// library's (<chrono> dates, which the phone build's library has too); this
// file only reads and writes the "YYYY-MM-DD" form.
#include "levels/calendar_date.h"
#include "engine/text/catalogue.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>

namespace {

namespace chrono = std::chrono;

chrono::year_month_day Civil(const CalendarDate& date) {
    return {chrono::year{date.year}, chrono::month{static_cast<unsigned>(date.month)},
            chrono::day{static_cast<unsigned>(date.day)}};
}

} // namespace

int CalendarDate::DayNumber() const {
    return static_cast<int>(chrono::sys_days{Civil(*this)}.time_since_epoch().count());
}

CalendarDate CalendarDate::FromDayNumber(int dayNumber) {
    const chrono::year_month_day civil{chrono::sys_days{chrono::days{dayNumber}}};
    return {static_cast<int>(civil.year()), static_cast<int>(static_cast<unsigned>(civil.month())),
            static_cast<int>(static_cast<unsigned>(civil.day()))};
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&text](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i)
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day || *year < 1) return std::nullopt;
    const CalendarDate date{*year, *month, *day};
    if (!Civil(date).ok()) return std::nullopt;
    return date;
}

std::string CalendarDate::ToString() const {
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

// A language writes a date in its own order and words ("3 Jan", "3. Jan.",
// "3 ян."), with the month's short name as its catalogue gives it.
std::string CalendarDate::DayAndMonth() const {
    const std::string name = engine::Tr(fmt::format("date.month.{}", (month + 11) % 12 + 1));
    return engine::Tr("date.day_month", {{"day", day}, {"month", name}});
}

std::string CalendarDate::DayMonthYear() const {
    const std::string name = engine::Tr(fmt::format("date.month.{}", (month + 11) % 12 + 1));
    return engine::Tr("date.day_month_year", {{"day", day}, {"month", name}, {"year", year}});
}
