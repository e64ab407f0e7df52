/*
 * Answers the calendar's questions by reading one report held by value, computing each answer on
 * demand instead of caching it. Most answers go through configuration(), which yields an empty
 * configuration when the report has none, so callers need no null check. Optional parts of the
 * report, such as the query items, count as empty when absent.
 */
#include "Calendar/CalendarDataSource.h"

#include "Extensions/UIDevice+Idiom.h"

#include "RIRavaRodidirov/SearchableColumn.h"

#include <utility>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::CalendarConfiguration;

CalendarDataSource::CalendarDataSource(RR::Reports::ChildReport report, Foundation::Date initialDate,
                                       bool isEmbededCalendar)
    : initialDate(initialDate), isEmbededCalendar(isEmbededCalendar), m_calReport(std::move(report)) {}

const CalendarConfiguration& CalendarDataSource::configuration() const {
    // Static because a reference is returned: a local object would be gone by the time the caller
    // read it. All data sources share this one, and it stays const.
    static const CalendarConfiguration none;
    const auto* held = RR::Reports::calendarConfiguration(m_calReport);
    return held ? *held : none;
}

bool CalendarDataSource::isGrouped() const {
    return m_calReport.baseReport && m_calReport.baseReport->isGrouped.value_or(false);
}

bool CalendarDataSource::dateFieldConfiguration() const {
    return configuration().type == CalendarConfiguration::Type::dateField;
}

bool CalendarDataSource::isScrollableCalendar() const {
    return !isPadIdiom() && !isGrouped();
}

// Grouping counts only when groups were actually loaded. A grouped report with 3 groups gives
// multipleGroups on either device; with 0 groups a tablet shows tabletGrid and a phone
// phoneGrouped. An ungrouped phone report is always phoneScrollable.
MonthViewType CalendarDataSource::monthViewType() const {
    const bool hasGroups = numberOfGroups() > 0;
    if (isPadIdiom())
        return isGrouped() && hasGroups ? MonthViewType::multipleGroups : MonthViewType::tabletGrid;
    if (isGrouped()) return hasGroups ? MonthViewType::multipleGroups : MonthViewType::phoneGrouped;
    return MonthViewType::phoneScrollable;
}

bool CalendarDataSource::containsFilter() const {
    return m_calReport.baseReport && !m_calReport.baseReport->filters.empty();
}

std::string CalendarDataSource::title() const {
    if (m_calReport.queryItems && m_calReport.queryItems->selectedCustomFilter)
        return m_calReport.queryItems->selectedCustomFilter->name;
    return m_calReport.meta.displayName;
}

int CalendarDataSource::searchBadgeCount() const {
    if (!m_calReport.queryItems || !m_calReport.queryItems->searchedColumns) return 0;
    return int(m_calReport.queryItems->searchedColumns->size());
}

int CalendarDataSource::filterBadgeCount() const {
    if (!m_calReport.queryItems || !m_calReport.queryItems->selectedFilters) return 0;
    int count = 0;
    // The badge counts chosen values, not filters: two filters with 2 and 3 values give 5.
    for (const auto& filter : *m_calReport.queryItems->selectedFilters) count += int(filter.values.size());
    return count;
}

std::vector<CalendarViewType> CalendarDataSource::allowedViews() const {
    // The second calendar kind (a timeline) offers no views to switch between.
    if (m_calReport.component && m_calReport.component->type() == RR::ComponentType::timeline) return {};
    const auto& calendar = configuration();
    auto isDateColumn = [this](const std::string& linkName) {
        const auto* column = m_calReport.column(linkName);
        // A link name that matches no column counts as not a date, which keeps the day view on
        // offer.
        return column && RR::rawValue(column->type) == RR::ColumnTypes::date;
    };
    // Day is dropped only when an end field exists and both ends are plain date columns, so events
    // carry no time of day to place on a timeline. A start field alone, even a plain date, still
    // offers all three views.
    if (calendar.endField && isDateColumn(calendar.startField) && isDateColumn(*calendar.endField))
        return {CalendarViewType::Month, CalendarViewType::Week};
    return {CalendarViewType::Month, CalendarViewType::Week, CalendarViewType::Day};
}

bool CalendarDataSource::canAddRecords() const {
    return RR::Reports::canAddRecords(m_calReport);
}

const RR::Reports::CalendarEventsDictionary& CalendarDataSource::kqEventsDictionary() const {
    return configuration().events;
}

// Unlike the overload without an index, this returns a copy, and nothing at all for an index out
// of range.
std::optional<CalendarDataSource::EventsByDay> CalendarDataSource::eventsDictionary(int groupIndex) const {
    const auto* found = group(groupIndex);
    if (!found) return std::nullopt;
    return found->events.dictionary();
}

int CalendarDataSource::numberOfGroups() const {
    return int(configuration().groups.size());
}

// The pointer leads into the configuration's own list, so it should not be kept beyond the life of
// this data source. Negative and too large indices give null.
const RR::Reports::CalendarGroup* CalendarDataSource::group(int index) const {
    const auto& groups = configuration().groups;
    if (index < 0 || index >= int(groups.size())) return nullptr;
    return &groups[std::size_t(index)];
}

int CalendarDataSource::numberOfEvents(Foundation::Date date) const {
    return int(kqEventsDictionary().events(date).size());
}

CalendarViewType CalendarDataSource::initialView() const {
    return calendarViewType(configuration().initialView);
}

CalWeekDay CalendarDataSource::weekStartsOn() const {
    return calWeekDayOfConfiguration(configuration().firstWeekday);
}

}  // namespace plexora
