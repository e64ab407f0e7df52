#pragma once
// What the calendar screen and its child views show: the loaded calendar
// report with the date it opens at and whether it sits inside another
// screen, and everything they ask of it (grouping, the month arrangement,
// the views offered, badges, the events over all records or by group).

#include "Calendar/Shared/CalendarConstants.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Foundation/Date.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class CalendarDataSource {
public:
    using EventsByDay = RIRavaRodidirov::Reports::CalendarEventsDictionary::Dictionary;

    CalendarDataSource(RIRavaRodidirov::Reports::ChildReport report, Foundation::Date initialDate,
                       bool isEmbededCalendar);

    Foundation::Date initialDate;
    bool isEmbededCalendar = false;

    const RIRavaRodidirov::Reports::ChildReport& report() const { return m_calReport; }
    // The report's configuration; an empty one when the report carries none.
    const RIRavaRodidirov::Reports::CalendarConfiguration& configuration() const;
    bool isGrouped() const;
    bool dateFieldConfiguration() const;
    // Phones page by swiping when not grouped; tablets never do.
    bool isScrollableCalendar() const;
    MonthViewType monthViewType() const;
    bool containsFilter() const;
    const std::string& eventTitleLinkName() const { return configuration().titleField; }
    // The applied custom filter's name, else the report's display name.
    std::string title() const;
    int searchBadgeCount() const;
    int filterBadgeCount() const;
    std::vector<CalendarViewType> allowedViews() const;
    bool canAddRecords() const;

    const RIRavaRodidirov::Reports::CalendarEventsDictionary& kqEventsDictionary() const;
    const EventsByDay& eventsDictionary() const { return kqEventsDictionary().dictionary(); }
    std::optional<EventsByDay> eventsDictionary(int groupIndex) const;
    int numberOfGroups() const;
    bool isEmptyGrid() const { return numberOfGroups() == 0; }
    const RIRavaRodidirov::Reports::CalendarGroup* group(int index) const;
    int numberOfEvents(Foundation::Date date) const;

    CalendarViewType initialView() const;
    CalWeekDay weekStartsOn() const;

private:
    RIRavaRodidirov::Reports::ChildReport m_calReport;
};

}  // namespace plexora
