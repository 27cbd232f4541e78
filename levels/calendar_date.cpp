// levels/calendar_date.cpp: day numbers by the civil-calendar arithmetic that
// counts years from March, so that the leap day falls at the end of a year
// and every month before it has a fixed offset.
#include "levels/calendar_date.h"

#include <fmt/format.h>

#include <charconv>

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

} // namespace

// Years start in March here, so January and February count as months 10 and 11 of the year before.
// 1970-01-01 becomes year 1969, era 4, day of year 306, and the sum before the last subtraction is
// exactly 719468, giving 0.
int CalendarDate::DayNumber() const {
    const int y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so a negative year is shifted by 399 first; year -1 then
    // falls in era -1 and yearOfEra stays within 0 to 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // March gives 0, April 155 / 5 = 31, May 308 / 5 = 61: the days before each month without a
    // table.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate CalendarDate::FromDayNumber(int dayNumber) {
    const int z = dayNumber + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // The corrections take out the leap days before dividing. On the era's last day, 146096, they
    // give 145999 / 365 = 399, where the bare quotient would be 400.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = dayOfYear - (153 * mp + 2) / 5 + 1;
    date.month = mp < 10 ? mp + 3 : mp - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&text](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        // The digits are checked first because from_chars would accept a minus sign and stop
        // quietly at a stray character.
        for (std::size_t i = at; i < at + length; ++i)
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    // The month is tested before DaysInMonth, which indexes its table with it.
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month))
        return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

std::string CalendarDate::ToString() const {
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}
