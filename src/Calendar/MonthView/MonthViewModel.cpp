#include "Calendar/MonthView/MonthViewModel.h"

#include <utility>

namespace plexora {

namespace Dates = RIRavaRodidirov::Reports::CalendarDates;

MonthViewModel::MonthViewModel(std::optional<CalendarViewGroupModel> groupModel, Foundation::Date viewDate,
                               bool shouldShowOtherMonthsDates, bool containsWeekHeader,
                               CalWeekDay firstWeekDay, std::optional<EventsByDay> eventsDict, bool isGrouped)
    : viewDate(viewDate),
      groupModel(std::move(groupModel)),
      firstWeekDay(firstWeekDay),
      shouldShowOtherMonthsDates(shouldShowOtherMonthsDates),
      containsWeekHeader(containsWeekHeader),
      isGrouped(isGrouped),
      eventsDict(std::move(eventsDict)) {
    const int weekStart = rawValue(firstWeekDay);
    const auto start = Dates::startOfWeek(Dates::firstDateOfMonth(viewDate), weekStart);
    constexpr int sixWeeks = 42;
    auto end = Dates::dateByAddingDays(start, sixWeeks);
    if (!end) end = Dates::nextDate(Dates::endOfWeek(Dates::lastDateOfMonth(viewDate), weekStart));
    viewDates = Dates::datesBetween(start, *end);
}

MonthViewModel MonthViewModel::placeholder() {
    return MonthViewModel(std::nullopt, Foundation::Date::now(), true, true, CalWeekDay::Sun, std::nullopt,
                          false);
}

}  // namespace plexora
