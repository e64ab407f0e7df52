#include "RIRavaRodidirov/Report/MapReport.h"

#include <algorithm>

namespace RIRavaRodidirov::Reports {

MapRecordsDictionary::MapRecordsDictionary(const RecordList& records) {
    for (const auto& record : records) {
        if (!record.location) continue;
        auto place = std::find_if(m_places.begin(), m_places.end(),
                                  [&](const auto& entry) { return entry.first == *record.location; });
        if (place == m_places.end()) {
            m_places.emplace_back(*record.location, std::vector<Record>{record});
        } else {
            place->second.push_back(record);
        }
    }
}

std::vector<Record> MapRecordsDictionary::allRecords() const {
    std::vector<Record> all;
    for (const auto& [place, records] : m_places) all.insert(all.end(), records.begin(), records.end());
    return all;
}

std::vector<Record> MapRecordsDictionary::records(const Location& location) const {
    for (const auto& [place, records] : m_places) {
        if (place == location) return records;
    }
    return {};
}

MapRecordsDictionary mapRecords(const ChildReport& report) {
    return MapRecordsDictionary(report.records);
}

MapReportError::MapReportError(MapComponentInfo centreRequired) : m_info(std::move(centreRequired)) {}

MapReportError::MapReportError(std::string message) : m_message(std::move(message)) {}

MapReportError::~MapReportError() = default;

std::string MapReportError::localizedDescription() const {
    return m_info ? std::string("The map needs a centre.") : m_message;
}

}  // namespace RIRavaRodidirov::Reports
