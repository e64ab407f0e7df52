/*
 * Checks a day number against allowed weekdays by building a date in the reference date's month
 * and comparing that date's weekday.
 */
#include "Form/Pickers/PickerUtil.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"

#include <algorithm>

namespace plexora {

bool PickerUtil::allow(Foundation::Date date, const std::vector<Day>& allowedDays) {
    const auto weekday = Foundation::Calendar::current()
                             .dateComponents({Foundation::CalendarComponent::weekday}, date)
                             .weekday;
    if (!weekday || allowedDays.empty()) return false;
    // Compares plain integers, so the values of Day must match the calendar's weekday numbers.
    return std::any_of(allowedDays.begin(), allowedDays.end(), [&](Day d) { return int(d) == *weekday; });
}

bool PickerUtil::allow(int day, const std::vector<Day>& allowedDays, Foundation::Date date) {
    const auto calendar = Foundation::Calendar::current();
    const auto parts = calendar.dateComponents(
        {Foundation::CalendarComponent::year, Foundation::CalendarComponent::month}, date);
    // Only year and month come from the reference date: day 15 with a date of 3 March tests 15
    // March.
    Foundation::DateComponents wanted;
    wanted.year = parts.year;
    wanted.month = parts.month;
    wanted.day = day;
    const auto composed = calendar.date(wanted);
    if (!composed) return false;
    return allow(*composed, allowedDays);
}

}  // namespace plexora
