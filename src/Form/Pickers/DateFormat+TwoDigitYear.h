#pragma once
// Two-digit-year formats: the hundred years they read into and the bounds
// the date picker keeps to, plus the formatters the pickers read and write
// a field's text with ("AM"/"PM" day periods, two-digit start date, no time
// zone of their own).

#include "Foundation/Date.h"
#include "Foundation/Forward.h"

#include <optional>
#include <string_view>

namespace plexora {

struct FormatDetails;

// True when the format, lowercased, holds exactly two letters "y".
bool isYYFormat(std::string_view format);
// For a two-digit-year format, 1 January 00:00 of (this year - 79) and the last
// second of (this year + 20): the hundred years its two digits read into; none
// for any other format.
std::optional<Foundation::Date> minDateForFormat(std::string_view format);
std::optional<Foundation::Date> maxDateForFormat(std::string_view format);
// Two-digit years read within the hundred years from minDateForFormat.
void configureTwoDigitStartDate(Foundation::DateFormatter& formatter);

Foundation::DateFormatter pickerDateFormatter(const FormatDetails& details);
Foundation::DateFormatter pickerTimeFormatter(const FormatDetails& details);
// The date format followed directly by the time format.
Foundation::DateFormatter pickerDateTimeFormatter(const FormatDetails& details);

}  // namespace plexora
