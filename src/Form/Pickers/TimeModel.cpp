/*
 * Splits an instant into clock parts and writes them back as text. TimeModel::from converts the
 * hour to the field's clock once, and timeString then fills the matching template without
 * converting again, so hour must already suit formatDetails.
 */
#include "Form/Pickers/TimeModel.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"

#include <cstdio>

namespace plexora {
namespace {

void replaceFirst(std::string& text, std::string_view what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

std::string twoDigits(int value) {
    // Sixteen characters hold any 32-bit int with its sign and terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string_view rawValue(Symbol symbol) {
    return symbol == Symbol::am ? "AM" : "PM";
}

std::optional<Symbol> symbolFromRawValue(std::string_view raw) {
    if (raw == "AM") return Symbol::am;
    if (raw == "PM") return Symbol::pm;
    return std::nullopt;
}

TimeModel TimeModel::from(Foundation::Date date, const FormatDetails& formatDetails) {
    using Foundation::CalendarComponent;
    const auto parts = Foundation::Calendar::current().dateComponents(
        {CalendarComponent::hour, CalendarComponent::minute, CalendarComponent::second}, date);
    TimeModel model;
    model.hour = parts.hour.value_or(0);
    model.minute = parts.minute.value_or(0);
    model.second = parts.second.value_or(0);
    // The period is taken from the 0-23 hour, so it must be set before the conversion below. 15
    // gives PM and then 3; 0 gives AM and 12; 12 gives PM and stays 12.
    model.symbol = model.hour > 11 ? Symbol::pm : Symbol::am;
    model.formatDetails = formatDetails;
    if (!formatDetails.is24HourFormat) {
        if (model.hour == 0)
            model.hour = 12;
        else if (model.hour >= 13)
            model.hour -= 12;
    }
    return model;
}

std::string TimeModel::timeTemplate(const FormatDetails& formatDetails) {
    if (formatDetails.is24HourFormat) return formatDetails.showSeconds ? "HH:mm:ss" : "HH:mm";
    return formatDetails.showSeconds ? "hh:mm:ss a" : "hh:mm a";
}

std::string TimeModel::timeString() const {
    // Parts missing from the template are simply not found. For 15:05 on the 12-hour clock, "hh:mm
    // a" becomes "03:05 PM".
    std::string text = timeTemplate(formatDetails);
    replaceFirst(text, formatDetails.is24HourFormat ? "HH" : "hh", twoDigits(hour));
    replaceFirst(text, "mm", twoDigits(minute));
    replaceFirst(text, "ss", twoDigits(second));
    replaceFirst(text, "a", std::string(rawValue(symbol)));
    return text;
}

}  // namespace plexora
