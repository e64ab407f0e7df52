/*
 * Converts raw numbers and the core's week days to Day, leaving out what doesn't fit.
 */
#include "Form/LiveForm/ViewModel/Day.h"

namespace plexora {

std::optional<Day> dayFromRawValue(int raw) {
    if (raw < 1 || raw > 7) return std::nullopt;
    return static_cast<Day>(raw);
}

std::vector<Day> toDays(const std::vector<RIRavaRodidirov::WeekDay>& weekDays) {
    std::vector<Day> days;
    // A core value of 0 becomes 1, sunday, and 6 becomes 7, saturday; 7 would become 8 and be
    // dropped.
    for (auto weekDay : weekDays)
        if (auto day = dayFromRawValue(static_cast<int>(weekDay) + 1)) days.push_back(*day);
    return days;
}

}  // namespace plexora
