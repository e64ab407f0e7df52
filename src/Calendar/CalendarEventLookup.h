#pragma once
// The calendar's event order and the lookups every calendar part makes in a
// calendar's events by day: all records, the records of a day, a record or
// an event by record ID, and the records of a list of IDs, all in that order.

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Foundation/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora::CalendarEventLookup {

// Start ascending; equal starts by title text (none counts as empty); stable.
std::vector<RIRavaRodidirov::Reports::Event> sortedEvents(
    std::vector<RIRavaRodidirov::Reports::Event> events);

std::vector<RIRavaRodidirov::Reports::Record> allRecords(
    const RIRavaRodidirov::Reports::CalendarEventsDictionary& events);
std::vector<RIRavaRodidirov::Reports::Record> records(
    const RIRavaRodidirov::Reports::CalendarEventsDictionary& events, Foundation::Date date);
std::optional<RIRavaRodidirov::Reports::Record> record(
    const RIRavaRodidirov::Reports::CalendarEventsDictionary& events, const std::string& recordID);
// Each record whose ID is listed, once, in event order; none for no IDs.
std::vector<RIRavaRodidirov::Reports::Record> records(
    const RIRavaRodidirov::Reports::CalendarEventsDictionary& events,
    const std::vector<std::string>& recordIDs);
std::optional<RIRavaRodidirov::Reports::Event> event(
    const RIRavaRodidirov::Reports::CalendarEventsDictionary& events, const std::string& recordID);

}  // namespace plexora::CalendarEventLookup
