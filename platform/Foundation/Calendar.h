#pragma once
// Calendrical arithmetic in a calendar system, time zone and locale.

#include "Foundation/Date.h"
#include "Foundation/DateComponents.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include <optional>
#include <string>
#include <vector>

namespace Foundation {

enum class CalendarIdentifier { gregorian, iso8601, buddhist, japanese, islamic, islamicCivil, hebrew, persian, chinese };

// A half-open range of component values, as Range<Int>.
struct CalendarRange {
    int lowerBound = 0;
    int upperBound = 0;
    int count() const { return upperBound - lowerBound; }
    bool operator==(const CalendarRange&) const = default;
};

struct DateInterval {
    Date start;
    TimeInterval duration = 0;
    Date end() const { return start.addingTimeInterval(duration); }
    bool contains(Date date) const { return date >= start && date <= end(); }
    bool operator==(const DateInterval&) const = default;
};

class Calendar {
public:
    // The calendar in the current locale and time zone.
    explicit Calendar(CalendarIdentifier identifier = CalendarIdentifier::gregorian);

    // The current locale's calendar system, with the current locale and zone.
    static Calendar current();

    CalendarIdentifier identifier() const { return m_identifier; }
    const Locale& locale() const { return m_locale; }
    void setLocale(const Locale& locale) { m_locale = locale; }
    const TimeZone& timeZone() const { return m_timeZone; }
    void setTimeZone(const TimeZone& zone) { m_timeZone = zone; }
    // 1 = Sunday; defaults to the locale's first day of the week.
    int firstWeekday() const;
    void setFirstWeekday(int weekday) { m_firstWeekday = weekday; }
    int minimumDaysInFirstWeek() const;
    void setMinimumDaysInFirstWeek(int days) { m_minimumDaysInFirstWeek = days; }

    int component(CalendarComponent component, Date date) const;
    DateComponents dateComponents(CalendarComponents components, Date date) const;
    DateComponents dateComponentsInTimeZone(const TimeZone& zone, Date date) const;
    // The difference from start to end in the given units, largest first.
    DateComponents dateComponents(CalendarComponents components, Date start, Date end) const;
    // date(from:): null when the fields do not make a date.
    std::optional<Date> date(const DateComponents& components) const;
    std::optional<Date> dateByAdding(CalendarComponent component, int value, Date date) const;
    std::optional<Date> dateByAdding(const DateComponents& components, Date date) const;

    Date startOfDay(Date date) const;
    bool isDateInSameDayAs(Date date1, Date date2) const;
    bool isDateInToday(Date date) const;
    bool isDateInYesterday(Date date) const;
    bool isDateInTomorrow(Date date) const;
    bool isDateInWeekend(Date date) const;
    // Whether both dates share every component down to `granularity`.
    bool isDate(Date date1, Date date2, CalendarComponent granularity) const;

    // range(of:in:for:), e.g. the days of the month holding `date`.
    std::optional<CalendarRange> range(CalendarComponent smaller, CalendarComponent larger, Date date) const;
    // dateInterval(of:for:), e.g. the week or month holding `date`.
    std::optional<DateInterval> dateInterval(CalendarComponent component, Date date) const;

    // Symbols in the calendar's locale; weekdays start on Sunday.
    std::vector<std::string> weekdaySymbols() const;
    std::vector<std::string> shortWeekdaySymbols() const;
    std::vector<std::string> veryShortWeekdaySymbols() const;
    std::vector<std::string> monthSymbols() const;
    std::vector<std::string> shortMonthSymbols() const;
    std::vector<std::string> standaloneMonthSymbols() const;
    std::string amSymbol() const;
    std::string pmSymbol() const;

    bool operator==(const Calendar& other) const;

private:
    friend struct CalendarEngine;

    CalendarIdentifier m_identifier;
    Locale m_locale;
    TimeZone m_timeZone;
    std::optional<int> m_firstWeekday;
    std::optional<int> m_minimumDaysInFirstWeek;
};

}  // namespace Foundation
