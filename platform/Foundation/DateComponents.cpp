/*
 * Maps a component enumerator to its optional field, so callers can read or write fields chosen at
 * run time. Both accessors go through one switch, which keeps reading and writing in agreement.
 */
#include "Foundation/DateComponents.h"

namespace Foundation {

namespace {
// Templated on constness: a const object yields a pointer to const, a mutable one a writable
// pointer. A new enumerator needs a case here, otherwise it falls through to the era field.
template <typename Self>
auto* field(Self& self, CalendarComponent component) {
    switch (component) {
        case CalendarComponent::era: return &self.era;
        case CalendarComponent::year: return &self.year;
        case CalendarComponent::month: return &self.month;
        case CalendarComponent::day: return &self.day;
        case CalendarComponent::hour: return &self.hour;
        case CalendarComponent::minute: return &self.minute;
        case CalendarComponent::second: return &self.second;
        case CalendarComponent::nanosecond: return &self.nanosecond;
        case CalendarComponent::weekday: return &self.weekday;
        case CalendarComponent::weekdayOrdinal: return &self.weekdayOrdinal;
        case CalendarComponent::quarter: return &self.quarter;
        case CalendarComponent::weekOfMonth: return &self.weekOfMonth;
        case CalendarComponent::weekOfYear: return &self.weekOfYear;
        case CalendarComponent::yearForWeekOfYear: return &self.yearForWeekOfYear;
    }
    return &self.era;
}
}  // namespace

std::optional<int> DateComponents::value(CalendarComponent component) const { return *field(*this, component); }

// Passing nullopt clears the field.
void DateComponents::setValue(std::optional<int> value, CalendarComponent component) {
    *field(*this, component) = value;
}

}  // namespace Foundation
