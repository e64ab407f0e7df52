/*
 * Turns report events into the values a week page draws. The model works out its dates once, when
 * constructed, and the data source later joins them with the day lists by calendar day. A missing
 * map stays distinct from an empty one: the first gives no list at all, the second a list without
 * days.
 */
#include "Calendar/WeekView/WeekViewModel.h"

#include "Calendar/CalendarEventLookup.h"
#include "Calendar/Shared/CalendarConstants.h"
#include "Constants/ColorConstants.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"

namespace plexora {

namespace WeekCore = RIRavaRodidirov::Reports;

std::optional<std::vector<WeekEventsViewModel>> WeekEventsViewModel::weekEventsViewModels(
    const std::optional<WeekCore::CalendarEventsDictionary::Dictionary>& eventsDict) {
    if (!eventsDict) return std::nullopt;
    std::vector<WeekEventsViewModel> days;
    for (const auto& [date, events] : *eventsDict) {
        std::vector<WeekEvent> chips;
        // Sorted here, once, so the views can draw the chips in the order they come.
        for (const auto& event : CalendarEventLookup::sortedEvents(events)) {
            chips.push_back(
                WeekEvent{date, event.title.value_or(""), event.record.recordID,
                          eventTextColour(event).value_or(UIKit::UIColor::white()),
                          eventBackgroundColour(event).value_or(CalendarConstants::eventColour())});
        }
        // A date whose event list is empty still gets its entry, with zero chips.
        days.push_back({date, std::move(chips)});
    }
    return days;
}

WeekViewModel::WeekViewModel(std::optional<CalendarViewGroupModel> groupModel_, Foundation::Date viewDate_,
                             std::optional<std::vector<WeekEventsViewModel>> events_,
                             CalWeekDay firstWeekDay_, WeekViewOptions options)
    : viewDate(viewDate_),
      groupModel(std::move(groupModel_)),
      firstWeekDay(firstWeekDay_),
      events(std::move(events_)),
      isGrouped(options.isGrouped),
      fitToView(options.fitToView) {
    // The same first weekday goes into both ends, so they bound the same week: with a Monday
    // start, a Wednesday gives Monday to Sunday.
    const int start = rawValue(firstWeekDay);
    // The end is the start of the week's last day: include it.
    viewDates = WeekCore::CalendarDates::datesBetween(
        WeekCore::CalendarDates::startOfWeek(viewDate, start),
        WeekCore::CalendarDates::nextDate(WeekCore::CalendarDates::endOfWeek(viewDate, start)));
}

WeekViewModel WeekViewModel::placeholder() {
    return WeekViewModel(std::nullopt, Foundation::Date::now(), std::nullopt, CalWeekDay::Sun);
}

std::optional<WeekEventsViewModel> WeekDataSource::events(Foundation::Date date) const {
    if (!viewModel.events) return std::nullopt;
    for (const auto& day : *viewModel.events) {
        // Compared by day, so a different time of day in the two dates does not matter.
        if (WeekCore::isInSameDay(day.date, date)) return day;
    }
    return std::nullopt;
}

}  // namespace plexora
