/*
 * Works out the dates a month page draws, starting with the week that holds the first of the
 * month; the other fields are stored as given.
 */
#include "Calendar/MonthView/MonthViewModel.h"

#include <utility>

namespace plexora {

namespace Dates = RIRavaRodidirov::Reports::CalendarDates;

MonthViewModel::MonthViewModel(std::optional<CalendarViewGroupModel> groupModel, Foundation::Date viewDate,
                               CalWeekDay firstWeekDay, std::optional<EventsByDay> eventsDict,
                               MonthViewOptions options)
    : viewDate(viewDate),
      groupModel(std::move(groupModel)),
      firstWeekDay(firstWeekDay),
      shouldShowOtherMonthsDates(options.shouldShowOtherMonthsDates),
      containsWeekHeader(options.containsWeekHeader),
      isGrouped(options.isGrouped),
      eventsDict(std::move(eventsDict)) {
    const int weekStart = rawValue(firstWeekDay);
    const auto start = Dates::startOfWeek(Dates::firstDateOfMonth(viewDate), weekStart);
    // The end is the day after the last one shown: March 2024 with Sunday first starts on 25
    // February and stops before 7 April.
    constexpr int sixWeeks = 42;
    auto end = Dates::dateByAddingDays(start, sixWeeks);
    // If that sum gives no date, the grid runs to the end of the week holding the month's last
    // day, which can be fewer than six weeks.
    if (!end) end = Dates::nextDate(Dates::endOfWeek(Dates::lastDateOfMonth(viewDate), weekStart));
    viewDates = Dates::datesBetween(start, *end);
}

MonthViewModel MonthViewModel::placeholder() {
    return MonthViewModel(std::nullopt, Foundation::Date::now(), CalWeekDay::Sun);
}

}  // namespace plexora
