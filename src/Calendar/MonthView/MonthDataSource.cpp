#include "Calendar/MonthView/MonthDataSource.h"

#include "Calendar/CalendarEventLookup.h"

#include "Extensions/UIDevice+Idiom.h"

namespace plexora {

UIKit::NSTextAlignment WeekDaysRowDataSource::dayAlignment() const {
    return isPadIdiom() && !viewModel.groupModel ? UIKit::NSTextAlignment::right
                                                 : UIKit::NSTextAlignment::center;
}

Foundation::Date WeekDaysRowDataSource::weekStartDate() const {
    return viewModel.viewDates.empty() ? Foundation::Date::now() : viewModel.viewDates.front();
}

const MonthViewModel::EventsByDay& MonthDataSource::eventsDictionary() const {
    if (!m_eventsDictionary) {
        m_eventsDictionary = std::make_shared<const MonthViewModel::EventsByDay>(
            viewModel.eventsDict.value_or(MonthViewModel::EventsByDay{}));
    }
    return *m_eventsDictionary;
}

bool MonthDataSource::containsEvent(Foundation::Date date) const {
    for (const auto& [day, events] : eventsDictionary()) {
        if (RIRavaRodidirov::Reports::isInSameDay(day, date)) return true;
    }
    return false;
}

std::optional<std::vector<RIRavaRodidirov::Reports::Event>> MonthDataSource::events(
    Foundation::Date date) const {
    const auto& all = eventsDictionary();
    auto found = all.find(date);
    if (found == all.end()) return std::nullopt;
    return CalendarEventLookup::sortedEvents(found->second);
}

}  // namespace plexora
