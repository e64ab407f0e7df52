#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"

#include <algorithm>
#include <set>
#include <utility>

namespace RIRavaRodidirov::Reports {

using Foundation::Date;

CalendarEventsDictionary CalendarEventsDictionary::ofEvents(const std::vector<Event>& events, Date from,
                                                            Date to) {
    Dictionary byDay;
    for (const auto& event : events) {
        const Date end = event.endDate && *event.endDate > event.startDate ? *event.endDate : event.startDate;
        if (end < from || event.startDate >= to) continue;
        Date day = CalendarDates::startOfDate(std::max(event.startDate, from));
        // An end at midnight closes the day before.
        const Date last = end > event.startDate && end == CalendarDates::startOfDate(end)
                              ? CalendarDates::previousDate(end)
                              : CalendarDates::startOfDate(end);
        for (; day <= last && day < to; day = CalendarDates::nextDate(day)) byDay[day].push_back(event);
    }
    return CalendarEventsDictionary(std::move(byDay));
}

std::vector<Event> CalendarEventsDictionary::allEvents() const {
    std::vector<Event> all;
    std::set<std::pair<std::string, Date>> seen;
    for (const auto& [day, events] : m_byDay) {
        for (const auto& event : events) {
            if (seen.emplace(event.record.recordID, event.startDate).second) all.push_back(event);
        }
    }
    return all;
}

std::vector<Event> CalendarEventsDictionary::events(Date date) const {
    auto found = m_byDay.find(date);
    return found == m_byDay.end() ? std::vector<Event>{} : found->second;
}

const CalendarConfiguration* calendarConfiguration(const ChildReport& report) {
    return report.kind == ChildReport::Kind::calendar ? report.calendar.get() : nullptr;
}

bool canAddRecords(const ChildReport& report) {
    if (!report.baseReport) return false;
    const auto& items = report.baseReport->menuItems;
    return std::any_of(items.begin(), items.end(),
                       [](const MenuItem& item) { return item.kind == MenuItem::Kind::add; });
}

namespace CalendarDates {

namespace {

Date adding(Foundation::CalendarComponent component, int value, Date date) {
    return Foundation::Calendar::current().dateByAdding(component, value, date).value_or(date);
}

}  // namespace

Date startOfDate(Date date) {
    return Foundation::Calendar::current().startOfDay(date);
}

Date startOfWeek(Date date, int weekStart) {
    const Date day = startOfDate(date);
    const int weekday =
        Foundation::Calendar::current().component(Foundation::CalendarComponent::weekday, day);
    const int back = ((weekday - weekStart) % 7 + 7) % 7;
    return startOfDate(adding(Foundation::CalendarComponent::day, -back, day));
}

Date endOfWeek(Date date, int weekStart) {
    return startOfDate(adding(Foundation::CalendarComponent::day, 6, startOfWeek(date, weekStart)));
}

Date firstDateOfMonth(Date date) {
    const auto& current = Foundation::Calendar::current();
    Foundation::DateComponents parts;
    parts.year = current.component(Foundation::CalendarComponent::year, date);
    parts.month = current.component(Foundation::CalendarComponent::month, date);
    parts.day = 1;
    return current.date(parts).value_or(startOfDate(date));
}

Date lastDateOfMonth(Date date) {
    return previousDate(nextMonthStartDate(date));
}

Date nextMonthStartDate(Date date) {
    return firstDateOfMonth(adding(Foundation::CalendarComponent::month, 1, firstDateOfMonth(date)));
}

Date previousMonthStartDate(Date date) {
    return firstDateOfMonth(adding(Foundation::CalendarComponent::month, -1, firstDateOfMonth(date)));
}

Date nextWeekStartDate(Date date) {
    return startOfWeek(adding(Foundation::CalendarComponent::day, 7, date), 1);
}

Date previousWeekStartDate(Date date) {
    return startOfWeek(adding(Foundation::CalendarComponent::day, -7, date), 1);
}

Date nextDate(Date date) {
    return startOfDate(adding(Foundation::CalendarComponent::day, 1, startOfDate(date)));
}

Date previousDate(Date date) {
    return startOfDate(adding(Foundation::CalendarComponent::day, -1, startOfDate(date)));
}

std::optional<Date> dateByAddingDays(Date date, int count) {
    auto moved =
        Foundation::Calendar::current().dateByAdding(Foundation::CalendarComponent::day, count, date);
    if (!moved) return std::nullopt;
    return startOfDate(*moved);
}

std::vector<Date> datesBetween(Date start, Date end) {
    std::vector<Date> dates;
    for (Date day = startOfDate(start); day < end; day = nextDate(day)) dates.push_back(day);
    return dates;
}

bool isInSameMonth(Date date, Date other) {
    return Foundation::Calendar::current().isDate(date, other, Foundation::CalendarComponent::month);
}

bool isToday(Date date) {
    return Foundation::Calendar::current().isDateInToday(date);
}

int monthInt(Date date) {
    return Foundation::Calendar::current().component(Foundation::CalendarComponent::month, date);
}

int yearInt(Date date) {
    return Foundation::Calendar::current().component(Foundation::CalendarComponent::year, date);
}

namespace {

Foundation::DateFormatter formatter(const std::string& format) {
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en_US"));
    formatter.setDateFormat(format);
    return formatter;
}

}  // namespace

std::string toString(Date date, const std::string& format) {
    return formatter(format).string(date);
}

std::string shownString(Date date, const std::string& format) {
    Foundation::DateFormatter shown;
    shown.setDateFormat(format);
    return shown.string(date);
}

std::optional<Date> fromString(const std::string& text, const std::string& format) {
    return formatter(format).date(text);
}

}  // namespace CalendarDates

}  // namespace RIRavaRodidirov::Reports
