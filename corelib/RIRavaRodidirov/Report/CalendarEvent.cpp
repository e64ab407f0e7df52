#include "RIRavaRodidirov/Report/CalendarEvent.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateFormatter.h"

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

}  // namespace RIRavaRodidirov::Reports
