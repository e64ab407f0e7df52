/*
 * Works out the hundred-year window a two-digit year is read in and builds the pickers' formatters
 * around it. Both bounds come from firstOfJanuary(), so they move with the current year and are
 * absent for other formats. The three picker formatters share one builder that differs only in the
 * pattern it is given.
 */
#include "Form/Pickers/DateFormat+TwoDigitYear.h"

#include "Form/LiveForm/ViewModel/FormatDetails.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/DateFormatter.h"

#include <algorithm>
#include <cctype>

namespace plexora {
namespace {

std::optional<Foundation::Date> firstOfJanuary(std::string_view format, int yearOffset) {
    if (!isYYFormat(format)) return std::nullopt;
    const auto calendar = Foundation::Calendar::current();
    const auto year =
        calendar.dateComponents({Foundation::CalendarComponent::year}, Foundation::Date::now()).year;
    if (!year) return std::nullopt;
    Foundation::DateComponents wanted;
    // Only the year is set, so the calendar fills in 1 January 00:00: in 2024 the offsets -79 and
    // 21 give the starts of 1945 and 2045.
    wanted.year = *year + yearOffset;
    return calendar.date(wanted);
}

Foundation::DateFormatter formatter(const FormatDetails& details, std::string pattern) {
    Foundation::DateFormatter out;
    out.setDateFormat(std::move(pattern));
    out.setAMSymbol("AM");
    out.setPMSymbol("PM");
    out.setLocale(Foundation::Locale(details.locale));
    // Runs after setDateFormat because it reads the pattern back from the formatter.
    configureTwoDigitStartDate(out);
    return out;
}

}  // namespace

bool isYYFormat(std::string_view format) {
    // "dd/MM/yy" counts 2 and "dd/MM/yyyy" counts 4. The cast keeps tolower defined for bytes
    // above 127.
    return std::count_if(format.begin(), format.end(),
                         [](char c) { return std::tolower((unsigned char)c) == 'y'; }) == 2;
}

std::optional<Foundation::Date> minDateForFormat(std::string_view format) {
    return firstOfJanuary(format, -79);
}

std::optional<Foundation::Date> maxDateForFormat(std::string_view format) {
    // The hundred years end with the whole of their last year, not its first day.
    const auto next = firstOfJanuary(format, 21);
    if (!next) return std::nullopt;
    // In 2024 this is 31 December 2044 23:59:59, so "45" reads as 1945 and "44" as 2044.
    return next->addingTimeInterval(-1);
}

void configureTwoDigitStartDate(Foundation::DateFormatter& formatter) {
    if (isYYFormat(formatter.dateFormat()))
        formatter.setTwoDigitStartDate(minDateForFormat(formatter.dateFormat()));
}

Foundation::DateFormatter pickerDateFormatter(const FormatDetails& details) {
    return formatter(details, details.dateFormat);
}

Foundation::DateFormatter pickerTimeFormatter(const FormatDetails& details) {
    return formatter(details, details.timeFormat());
}

Foundation::DateFormatter pickerDateTimeFormatter(const FormatDetails& details) {
    return formatter(details, details.dateFormat + details.timeFormat());
}

}  // namespace plexora
