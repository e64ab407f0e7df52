#pragma once
// What the calendar screen tells the rows of its record list: how the
// calendar is shown and which day is viewed; and what one row shows of it.

#include "RIRavaRodidirov/Report/CalendarEvent.h"

#include "Foundation/Date.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

enum class CalendarViewType { Month, Week, Day };

// The events of each viewed day, keyed by the day's text.
using CalendarEventsDictionary = std::map<std::string, std::vector<RIRavaRodidirov::Reports::Event>>;

struct CalendarReportProperty {
    std::optional<CalendarEventsDictionary> eventsDictionary;
    // The field that holds the event's title.
    std::optional<std::string> eventTitleLinkName;
    bool isGrouped = false;
    bool isDateFieldConfiguration = false;
    CalendarViewType viewType = CalendarViewType::Month;
    Foundation::Date viewDate = Foundation::Date::now();
};

// One row's share: the calendar's state, its record's event and whether it
// shows the plain event view instead of the record layout. (The name is
// spelt as the calendar screens know it.)
struct CalendarReportCellPropery {
    CalendarReportProperty reportProperty;
    std::optional<RIRavaRodidirov::Reports::Event> event;
    bool isDefaultLayout = false;
};

struct MonthViewConstants {
    static constexpr double timeIndicatorViewWidth = 86;
};

}  // namespace plexora
