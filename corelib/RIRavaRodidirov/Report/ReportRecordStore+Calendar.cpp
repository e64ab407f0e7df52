// The record store's calendar month: the report's matching records whose
// time (start to end, or the start alone) meets the month, as events filed
// under each day they cover, over all records and per group value.

#include "RIRavaRodidirov/Report/ReportRecordStore.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"

#include <map>

namespace RIRavaRodidirov::Reports {

namespace {

std::optional<std::string> calendarValueText(const Record& record, const std::string& linkName) {
    const auto* value = record.recordValue(linkName);
    if (!value) return std::nullopt;
    if (const auto* text = value->value.get<TextValue>()) return text->text;
    return value->value.string(value->column, ReportViewType::listing, record.recordID);
}

std::optional<Foundation::Date> calendarValueDate(const Record& record,
                                                  const std::optional<std::string>& linkName) {
    if (!linkName) return std::nullopt;
    const auto text = calendarValueText(record, *linkName);
    if (!text || text->empty()) return std::nullopt;
    if (auto date = CalendarDates::fromString(*text, "dd-MMM-yyyy HH:mm:ss")) return date;
    return CalendarDates::fromString(*text, "dd-MMM-yyyy");
}

}  // namespace

Result<ChildReport> ReportRecordStore::fetchCalendar(const Scope& scope, const ReportDefinition& report,
                                                     const ReportAPIConfiguration& configuration, int month,
                                                     int year) {
    if (!report.calendar) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>("The report \"" + report.displayName + "\" is no calendar."));
    }
    const auto& settings = *report.calendar;
    Foundation::DateComponents first;
    first.year = year;
    first.month = month;
    first.day = 1;
    const auto from = Foundation::Calendar::current().date(first);
    if (!from) {
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(
            "The month " + std::to_string(month) + " of " + std::to_string(year) + " cannot be shown."));
    }
    const auto to = CalendarDates::nextMonthStartDate(*from);
    // The month's grid, and a week view across its start or end, show the
    // days of the weeks around it: the events cover the six weeks from the
    // start of the month's first week, so an event across a month or year
    // end shows on both sides of it. The records are the month's own.
    const auto gridFrom = CalendarDates::startOfWeek(*from, settings.firstWeekday + 1);
    const auto gridTo = CalendarDates::dateByAddingDays(gridFrom, 42).value_or(to);

    constexpr int everyRecord = 1000000;
    auto listed = fetch(scope, report, configuration, 1, everyRecord, false);
    if (!listed) return Base::makeUnexpected(listed.error());
    ChildReport answer = std::move(*listed);

    std::vector<Event> events;
    std::vector<Record> records;
    std::map<std::string, std::vector<Event>> byGroup;
    for (const auto& record : answer.records) {
        auto start = calendarValueDate(record, settings.startColumn);
        if (!start) continue;
        Event event;
        event.startDate = *start;
        event.endDate = calendarValueDate(record, settings.endColumn);
        if (event.endDate && *event.endDate < event.startDate) event.endDate.reset();
        event.isStartOnly = !event.endDate;
        event.title = calendarValueText(record, settings.titleColumn);
        event.record = record;
        const auto last = event.endDate.value_or(event.startDate);
        if (last < gridFrom || event.startDate >= gridTo) continue;
        if (last >= *from && event.startDate < to) records.push_back(record);
        if (settings.groupColumn)
            byGroup[calendarValueText(record, *settings.groupColumn).value_or("")].push_back(event);
        events.push_back(std::move(event));
    }

    auto calendar = std::make_shared<CalendarConfiguration>();
    calendar->type =
        settings.endColumn ? CalendarConfiguration::Type::dateRange : CalendarConfiguration::Type::dateField;
    calendar->startField = settings.startColumn;
    calendar->endField = settings.endColumn;
    calendar->titleField = settings.titleColumn;
    calendar->firstWeekday = settings.firstWeekday;
    calendar->initialView = settings.initialView;
    calendar->events = CalendarEventsDictionary::ofEvents(events, gridFrom, gridTo);
    for (const auto& [name, groupEvents] : byGroup) {
        calendar->groups.push_back(
            CalendarGroup{name,
                          {*settings.groupColumn},
                          CalendarEventsDictionary::ofEvents(groupEvents, gridFrom, gridTo)});
    }

    answer.kind = ChildReport::Kind::calendar;
    if (answer.baseReport) answer.baseReport->isGrouped = settings.groupColumn.has_value();
    answer.calendar = std::move(calendar);
    answer.shouldLoadMore = false;
    answer.totalRecords = int(records.size());
    answer.records = RecordList(std::move(records));
    return answer;
}

}  // namespace RIRavaRodidirov::Reports
