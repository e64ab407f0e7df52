#pragma once
// A calendar report's event: when a record starts and ends, its title, the
// colours its conditional formatting gives it and the record itself; and the date helpers the
// calendar screens read times and days with.

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace RIRavaRodidirov::Reports {

struct FormattingOptions {
    // Hexadecimal colour texts ("#RRGGBB").
    std::optional<std::string> backgroundColor;
    std::optional<std::string> textColor;
    bool operator==(const FormattingOptions&) const = default;
};

struct Event {
    Foundation::Date startDate;
    std::optional<Foundation::Date> endDate;
    // The event has only a start.
    bool isStartOnly = false;
    std::optional<std::string> title;
    std::optional<FormattingOptions> formattingOptions;
    // The record the event shows.
    Record record;
    bool operator==(const Event&) const = default;
};

// How a time of day is written; `hourMinute` is the locale's short time.
enum class TimeStyle : std::uint8_t { full = 0, long_ = 1, medium = 2, short_ = 3, hourMinute = 4 };

// Whether both dates fall on one day of the current calendar.
bool isInSameDay(Foundation::Date date, Foundation::Date other);
// The time of day of the date in the current locale and zone.
std::string time(Foundation::Date date, TimeStyle style);

// The hour (0 to 23) and minute (0 to 59) of the date in the current calendar.
int hour(Foundation::Date date);
int minute(Foundation::Date date);
// The last second of the date's day.
Foundation::Date endOfDate(Foundation::Date date);
// Half an hour later: the end assumed for an event without one.
Foundation::Date next30Minutes(Foundation::Date date);
// Whole minutes from the date to the other, negative when the other is earlier.
int minutesBetween(Foundation::Date date, Foundation::Date other);

}  // namespace RIRavaRodidirov::Reports
