#include "RIRavaRodidirov/Report/CalendarEvent.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateFormatter.h"

#include <cmath>

namespace RIRavaRodidirov::Reports {

bool isInSameDay(Foundation::Date date, Foundation::Date other) {
    return Foundation::Calendar::current().isDateInSameDayAs(date, other);
}

std::string time(Foundation::Date date, TimeStyle style) {
    using Style = Foundation::DateFormatterStyle;
    Foundation::DateFormatter formatter;
    switch (style) {
        case TimeStyle::full:
            formatter.setTimeStyle(Style::full);
            break;
        case TimeStyle::long_:
            formatter.setTimeStyle(Style::long_);
            break;
        case TimeStyle::medium:
            formatter.setTimeStyle(Style::medium);
            break;
        case TimeStyle::short_:
        case TimeStyle::hourMinute:
            formatter.setTimeStyle(Style::short_);
            break;
    }
    return formatter.string(date);
}

int hour(Foundation::Date date) {
    return Foundation::Calendar::current().component(Foundation::CalendarComponent::hour, date);
}

int minute(Foundation::Date date) {
    return Foundation::Calendar::current().component(Foundation::CalendarComponent::minute, date);
}

Foundation::Date endOfDate(Foundation::Date date) {
    const auto& calendar = Foundation::Calendar::current();
    const auto start = calendar.startOfDay(date);
    const auto next = calendar.dateByAdding(Foundation::CalendarComponent::day, 1, start);
    return next ? calendar.startOfDay(*next).addingTimeInterval(-1) : start.addingTimeInterval(86399);
}

Foundation::Date next30Minutes(Foundation::Date date) {
    return date.addingTimeInterval(30 * 60);
}

int minutesBetween(Foundation::Date date, Foundation::Date other) {
    return int(std::trunc(other.timeIntervalSince(date) / 60));
}

}  // namespace RIRavaRodidirov::Reports
