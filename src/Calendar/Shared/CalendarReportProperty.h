#pragma once
// What the calendar screen tells the rows of its record list: how the
// calendar is shown and which day is viewed; and what one row shows of it.

#include "Calendar/Shared/CalendarConstants.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Foundation/Date.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct CalendarReportProperty {
    // The calendar's events by day, where the row's event is looked up.
    std::optional<RIRavaRodidirov::Reports::CalendarEventsDictionary> eventsDictionary;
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

}  // namespace plexora
