/*
 * Answers each lookup by sorting a copy of the calendar's events and walking the result, so the
 * lists and the first matches follow one order and the dictionary stays untouched. Nothing is
 * cached: finding even a single ID sorts the whole calendar again.
 */
#include "Calendar/CalendarEventLookup.h"

#include <algorithm>

namespace plexora::CalendarEventLookup {

using RIRavaRodidirov::Reports::CalendarEventsDictionary;
using RIRavaRodidirov::Reports::Event;
using RIRavaRodidirov::Reports::Record;

std::vector<Event> sortedEvents(std::vector<Event> events) {
    std::stable_sort(events.begin(), events.end(), [](const Event& lhs, const Event& rhs) {
        if (lhs.startDate != rhs.startDate) return lhs.startDate < rhs.startDate;
        return lhs.title.value_or("") < rhs.title.value_or("");
    });
    return events;
}

namespace {

// Start and title are read from the events, so the order is settled before each record is moved
// out of its event.
std::vector<Record> recordsOf(std::vector<Event> events) {
    std::vector<Record> records;
    for (auto& event : sortedEvents(std::move(events))) records.push_back(std::move(event.record));
    return records;
}

}  // namespace

std::vector<Record> allRecords(const CalendarEventsDictionary& events) {
    return recordsOf(events.allEvents());
}

std::vector<Record> records(const CalendarEventsDictionary& events, Foundation::Date date) {
    return recordsOf(events.events(date));
}

std::optional<Record> record(const CalendarEventsDictionary& events, const std::string& recordID) {
    // When several events carry the ID, the earliest one wins.
    for (auto& found : allRecords(events)) {
        if (found.recordID == recordID) return std::move(found);
    }
    return std::nullopt;
}

std::vector<Record> records(const CalendarEventsDictionary& events,
                            const std::vector<std::string>& recordIDs) {
    std::vector<Record> kept;
    if (recordIDs.empty()) return kept;
    for (auto& found : allRecords(events)) {
        if (std::find(recordIDs.begin(), recordIDs.end(), found.recordID) == recordIDs.end()) continue;
        // A record reached through several events stays at its earliest place. With events a, b, a
        // and the IDs {b, a}, the result is a, b.
        if (std::find(kept.begin(), kept.end(), found) != kept.end()) continue;
        kept.push_back(std::move(found));
    }
    return kept;
}

std::optional<Event> event(const CalendarEventsDictionary& events, const std::string& recordID) {
    for (auto& found : sortedEvents(events.allEvents())) {
        if (found.record.recordID == recordID) return std::move(found);
    }
    return std::nullopt;
}

}  // namespace plexora::CalendarEventLookup
