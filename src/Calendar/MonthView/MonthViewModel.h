#pragma once
// One month page as drawn: a date inside it, its group, the first weekday,
// display flags, the 42 dates of its six-week grid and its events by day.

#include "Calendar/Shared/CalendarConstants.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Foundation/Date.h"

#include <map>
#include <optional>
#include <vector>

namespace plexora {

// How a month page shows: dates of the months around it, the week header, grouped.
struct MonthViewOptions {
    bool shouldShowOtherMonthsDates = true;
    bool containsWeekHeader = true;
    bool isGrouped = false;
};

struct MonthViewModel {
    using EventsByDay = RIRavaRodidirov::Reports::CalendarEventsDictionary::Dictionary;

    // Fills viewDates from the start of the week that holds the first of
    // the month, six weeks on.
    MonthViewModel(std::optional<CalendarViewGroupModel> groupModel, Foundation::Date viewDate,
                   CalWeekDay firstWeekDay, std::optional<EventsByDay> eventsDict = std::nullopt,
                   MonthViewOptions options = {});
    // A month of the current date: no group, week header on, Sunday first,
    // no events, not grouped.
    static MonthViewModel placeholder();

    Foundation::Date viewDate;
    std::optional<CalendarViewGroupModel> groupModel;
    CalWeekDay firstWeekDay = CalWeekDay::Sun;
    bool shouldShowOtherMonthsDates = true;
    bool containsWeekHeader = true;
    std::vector<Foundation::Date> viewDates;
    bool isGrouped = false;
    std::optional<EventsByDay> eventsDict;
};

}  // namespace plexora
