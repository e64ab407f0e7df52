#pragma once
// Where a two-digit year's hundred years begin for the readers of stored and
// given texts: 1 January of the year 79 years before the device's calendar
// year (its own time zone's, as the date pickers count it), at midnight of
// the UTC wall clock those readers work in. One clock for every reading, so
// that a text is read as the same year on the link, in a sort and on a wheel.

#include "Foundation/Calendar.h"
#include "Foundation/Date.h"
#include "Foundation/DateComponents.h"
#include "Foundation/TimeZone.h"

#include <optional>

namespace RIRavaRodidirov {

// The first of those hundred years.
inline std::optional<int> twoDigitYearFirst() {
    const auto year = Foundation::Calendar::current()
                          .dateComponents({Foundation::CalendarComponent::year}, Foundation::Date::now())
                          .year;
    if (!year) return std::nullopt;
    return *year - 79;
}

// 1 January of `first` at midnight UTC.
inline std::optional<Foundation::Date> twoDigitYearStart(int first) {
    Foundation::Calendar utc(Foundation::CalendarIdentifier::gregorian);
    utc.setTimeZone(Foundation::TimeZone::utc());
    Foundation::DateComponents start;
    start.year = first;
    return utc.date(start);
}

inline std::optional<Foundation::Date> twoDigitYearStart() {
    const auto first = twoDigitYearFirst();
    return first ? twoDigitYearStart(*first) : std::nullopt;
}

}  // namespace RIRavaRodidirov
