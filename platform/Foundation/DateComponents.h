/*
 * Defines the calendar units and a value type holding an optional number for each. Code can use a
 * field directly or select it by enumerator through the accessors. An empty field means
 * unspecified, which is distinct from zero.
 */
#pragma once
// Calendar fields, each optional, as a calendar reads or builds a date.

#include "Foundation/TimeZone.h"

#include <initializer_list>
#include <optional>

namespace Foundation {

enum class CalendarComponent {
    era,
    year,
    month,
    day,
    hour,
    minute,
    second,
    nanosecond,
    weekday,  // 1 = Sunday … 7 = Saturday
    weekdayOrdinal,
    quarter,
    weekOfMonth,
    weekOfYear,
    yearForWeekOfYear,
};

// Equality compares every field including the time zone, so an unset hour differs from hour 0. The
// time zone has no enumerator and is reached only as a member.
struct DateComponents {
    std::optional<TimeZone> timeZone;
    std::optional<int> era;
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<int> nanosecond;
    std::optional<int> weekday;
    std::optional<int> weekdayOrdinal;
    std::optional<int> quarter;
    std::optional<int> weekOfMonth;
    std::optional<int> weekOfYear;
    std::optional<int> yearForWeekOfYear;

    std::optional<int> value(CalendarComponent component) const;
    void setValue(std::optional<int> value, CalendarComponent component);

    bool operator==(const DateComponents&) const = default;
};

using CalendarComponents = std::initializer_list<CalendarComponent>;

}  // namespace Foundation
