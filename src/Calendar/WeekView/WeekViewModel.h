#pragma once
// The values that carry one week of a calendar report to the screen: its
// seven days from the calendar's first weekday, each day's events as chips
// in the calendar's event order, the group it shows and whether its rows
// share the height of the view that shows them.

#include "Calendar/Shared/CalendarConstants.h"

#include "UIKit/UIColor.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Foundation/Date.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct WeekEvent {
    // The day the chip is listed under, not the event's own start.
    Foundation::Date date;
    std::string eventName;
    std::string recordID;
    UIKit::UIColor textColor;
    UIKit::UIColor bgColor;
};

struct WeekEventsViewModel {
    Foundation::Date date;
    std::optional<std::vector<WeekEvent>> events;

    // One day list per entry of the map; none without a map.
    static std::optional<std::vector<WeekEventsViewModel>> weekEventsViewModels(
        const std::optional<RIRavaRodidirov::Reports::CalendarEventsDictionary::Dictionary>& eventsDict);
};

// How a week page shows: grouped, and whether its rows share the view.
struct WeekViewOptions {
    bool isGrouped = false;
    bool fitToView = true;
};

struct WeekViewModel {
    WeekViewModel(std::optional<CalendarViewGroupModel> groupModel, Foundation::Date viewDate,
                  std::optional<std::vector<WeekEventsViewModel>> events, CalWeekDay firstWeekDay,
                  WeekViewOptions options = {});
    // This week, no group, no chips, rows sharing the view.
    static WeekViewModel placeholder();

    Foundation::Date viewDate;
    std::optional<CalendarViewGroupModel> groupModel;
    CalWeekDay firstWeekDay = CalWeekDay::Sun;
    std::optional<std::vector<WeekEventsViewModel>> events;
    // The seven days from the week's first day.
    std::vector<Foundation::Date> viewDates;
    bool isGrouped = false;
    bool fitToView = true;
};

struct WeekDataSource {
    WeekViewModel viewModel;
    // The day list of that calendar day, the first one met.
    std::optional<WeekEventsViewModel> events(Foundation::Date date) const;
};

}  // namespace plexora
