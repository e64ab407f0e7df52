#pragma once
// What a calendar report adds to a report: its configuration (the start,
// end and title fields, first weekday, initial view and date) with the
// month's events by day, over all records and per calendar group; and the
// date arithmetic every calendar screen steps and titles its pages with.
// A calendar report is a ChildReport of kind calendar that carries one.

#include "RIRavaRodidirov/Report/CalendarEvent.h"

#include "Foundation/Date.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov::Reports {

struct ChildReport;

// The events of a calendar by day: an event shows under the start of every
// day it covers (its start day alone when it has no end).
class CalendarEventsDictionary {
public:
    using Dictionary = std::map<Foundation::Date, std::vector<Event>>;

    CalendarEventsDictionary() = default;
    explicit CalendarEventsDictionary(Dictionary byDay) : m_byDay(std::move(byDay)) {}
    // Files each event under every day from its start to its end that lies
    // within [from, to); an event outside the range is left out.
    static CalendarEventsDictionary ofEvents(const std::vector<Event>& events, Foundation::Date from,
                                             Foundation::Date to);

    const Dictionary& dictionary() const { return m_byDay; }
    bool empty() const { return m_byDay.empty(); }
    // Every event once, day by day (an event over several days at its first).
    std::vector<Event> allEvents() const;
    // The events filed under exactly that day.
    std::vector<Event> events(Foundation::Date date) const;

    bool operator==(const CalendarEventsDictionary&) const = default;

private:
    Dictionary m_byDay;
};

struct CalendarGroup {
    std::string name;
    // The fields whose values make the group.
    std::vector<std::string> groupFields;
    CalendarEventsDictionary events;
    bool operator==(const CalendarGroup&) const = default;
};

struct CalendarConfiguration {
    // Events on a date field, or between a start and an end field.
    enum class Type : std::uint8_t { dateField = 0, dateRange = 1 };
    Type type = Type::dateField;
    std::string startField;
    std::optional<std::string> endField;
    std::string titleField;
    // 0 Sunday to 6 Saturday.
    int firstWeekday = 0;
    // 0 month, 1 week, 2 day.
    int initialView = 0;
    std::optional<Foundation::Date> initialDate;
    CalendarEventsDictionary events;
    std::vector<CalendarGroup> groups;
    bool operator==(const CalendarConfiguration&) const = default;
};

// The configuration of a calendar report; null for other reports.
const CalendarConfiguration* calendarConfiguration(const ChildReport& report);
// Whether the report's header menu offers adding records.
bool canAddRecords(const ChildReport& report);

// The calendar's date arithmetic in the current calendar and zone. A week
// start is a weekday number, 1 Sunday to 7 Saturday.
namespace CalendarDates {
Foundation::Date startOfDate(Foundation::Date date);
Foundation::Date startOfWeek(Foundation::Date date, int weekStart);
// The start of the last day of the week.
Foundation::Date endOfWeek(Foundation::Date date, int weekStart);
Foundation::Date firstDateOfMonth(Foundation::Date date);
Foundation::Date lastDateOfMonth(Foundation::Date date);
Foundation::Date nextMonthStartDate(Foundation::Date date);
Foundation::Date previousMonthStartDate(Foundation::Date date);
// Week steps take the week from Sunday.
Foundation::Date nextWeekStartDate(Foundation::Date date);
Foundation::Date previousWeekStartDate(Foundation::Date date);
Foundation::Date nextDate(Foundation::Date date);
Foundation::Date previousDate(Foundation::Date date);
std::optional<Foundation::Date> dateByAddingDays(Foundation::Date date, int count);
// The starts of the days from the start's day up to, not including, the end's.
std::vector<Foundation::Date> datesBetween(Foundation::Date start, Foundation::Date end);
bool isInSameMonth(Foundation::Date date, Foundation::Date other);
bool isToday(Foundation::Date date);
// 1 to 12.
int monthInt(Foundation::Date date);
int yearInt(Foundation::Date date);
// The date in a pattern, in "en_US" and the current zone.
std::string toString(Foundation::Date date, const std::string& format);
// The date in a pattern as the device's language writes it (its month and
// weekday names, its digits), in the current zone: for what a screen shows.
std::string shownString(Foundation::Date date, const std::string& format);
// A pattern's date read in "en_US" and the current zone; none when it does not parse.
std::optional<Foundation::Date> fromString(const std::string& text, const std::string& format);
}  // namespace CalendarDates

}  // namespace RIRavaRodidirov::Reports
