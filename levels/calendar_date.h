// levels/calendar_date.h: CalendarDate, a day of the (proleptic Gregorian)
// calendar, with the count of days since 1970-01-01 that the daily puzzle is
// drawn from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct CalendarDate {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to the month's length

    // Days since 1970-01-01 (negative before it).
    int DayNumber() const;
    static CalendarDate FromDayNumber(int dayNumber);

    // "YYYY-MM-DD", the only form read: years 1 to 9999, a real day of the
    // month (29 February only in leap years).
    static std::optional<CalendarDate> Parse(std::string_view text);
    std::string ToString() const;
    // The day as players read it: "3 Jan", and with the year "3 Jan 2027".
    std::string DayAndMonth() const;
    std::string DayMonthYear() const;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};
