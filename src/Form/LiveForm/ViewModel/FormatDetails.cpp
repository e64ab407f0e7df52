#include "Form/LiveForm/ViewModel/FormatDetails.h"

#include "Foundation/DateFormatter.h"

namespace plexora {
namespace {

Foundation::DateFormatter formatter(const FormatDetails& details, std::string pattern) {
    Foundation::DateFormatter out;
    out.setLocale(Foundation::Locale(details.locale));
    if (auto zone = Foundation::TimeZone::make(details.timeZoneString)) out.setTimeZone(*zone);
    out.setDateFormat(std::move(pattern));
    return out;
}

}  // namespace

std::string FormatDetails::timeFormat() const {
    if (is24HourFormat) return showSeconds ? "HH:mm:ss" : "HH:mm";
    return showSeconds ? "hh:mm:ss a" : "hh:mm a";
}

std::string FormatDetails::timeFormatWithoutSeconds() const { return is24HourFormat ? "HH:mm" : "hh:mm a"; }

Foundation::DateFormatter FormatDetails::timeFormatter() const { return formatter(*this, timeFormat()); }

Foundation::DateFormatter FormatDetails::timeFormatterWithoutSeconds() const {
    return formatter(*this, timeFormatWithoutSeconds());
}

Foundation::DateFormatter FormatDetails::dateFormatter() const { return formatter(*this, dateFormat); }

}  // namespace plexora
