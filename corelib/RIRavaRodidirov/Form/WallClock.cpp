#include "RIRavaRodidirov/Form/WallClock.h"

#include "RIRavaRodidirov/Form/TwoDigitYear.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/TimeZone.h"

#include <algorithm>

namespace RIRavaRodidirov {

std::optional<std::string> skippedWallClock(std::string_view text, const std::string& pattern) {
    using Foundation::CalendarComponent;
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en"));
    formatter.setLenient(false);
    formatter.setAMSymbol("AM");
    formatter.setPMSymbol("PM");
    formatter.setDateFormat(pattern);
    if (std::count_if(pattern.begin(), pattern.end(), [](char c) { return c == 'y' || c == 'Y'; }) == 2)
        formatter.setTwoDigitStartDate(twoDigitYearStart());
    formatter.setTimeZone(Foundation::TimeZone::utc());
    const auto wall = formatter.date(std::string(text));
    if (!wall) return std::nullopt;
    const auto clockOf = [](const Foundation::Calendar& calendar, Foundation::Date date) {
        return calendar.dateComponents(
            {CalendarComponent::year, CalendarComponent::month, CalendarComponent::day,
             CalendarComponent::hour, CalendarComponent::minute, CalendarComponent::second},
            date);
    };
    Foundation::Calendar utc(Foundation::CalendarIdentifier::gregorian);
    utc.setTimeZone(Foundation::TimeZone::utc());
    const auto written = clockOf(utc, *wall);
    Foundation::Calendar device(Foundation::CalendarIdentifier::gregorian);
    device.setTimeZone(Foundation::TimeZone::current());
    const auto instant = device.date(written);
    if (!instant) return std::nullopt;
    const auto shown = clockOf(device, *instant);
    if (shown.year == written.year && shown.month == written.month && shown.day == written.day &&
        shown.hour == written.hour && shown.minute == written.minute)
        return std::nullopt;
    formatter.setTimeZone(Foundation::TimeZone::current());
    return formatter.string(*instant);
}

}  // namespace RIRavaRodidirov
