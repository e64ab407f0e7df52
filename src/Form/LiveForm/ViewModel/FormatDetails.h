#pragma once
// A form's date and time formats. Every formatter read gives a new formatter.

#include "Foundation/Forward.h"

#include <string>

namespace plexora {

struct FormatDetails {
    std::string dateFormat;
    std::string timeZoneString;
    bool is24HourFormat = false;
    bool showSeconds = true;
    std::string locale = "en";  // locale identifier

    // "HH:mm:ss" / "HH:mm" with a 24-hour clock, else "hh:mm:ss a" / "hh:mm a".
    std::string timeFormat() const;
    std::string timeFormatWithoutSeconds() const;
    Foundation::DateFormatter timeFormatter() const;
    Foundation::DateFormatter timeFormatterWithoutSeconds() const;
    Foundation::DateFormatter dateFormatter() const;

    // Makes the time formatters of `locale` and reads a time with each, and
    // names a section from the clock, so that the first time a process reads
    // or writes (several milliseconds of the date library's set-up) is not
    // paid by the first form it opens.
    static void prepareTimeFormatters(const std::string& locale);

    bool operator==(const FormatDetails&) const = default;
};

}  // namespace plexora
