#pragma once
// What a map report adds to a report: the map settings the server answers
// (distance and unit, a fixed centre when one is configured), the records
// grouped by their place, and the error that tells a map to send a centre.
// A map report is a ChildReport of kind map whose records carry a location.

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Base/Error.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RIRavaRodidirov::Reports {

// The records of a map report by place, places in the order their first
// record came; records without a location are left out.
class MapRecordsDictionary {
public:
    explicit MapRecordsDictionary(const RecordList& records);

    // Every record, place by place.
    std::vector<Record> allRecords() const;
    // The records at exactly that place; empty when there are none.
    std::vector<Record> records(const Location& location) const;

private:
    std::vector<std::pair<Location, std::vector<Record>>> m_places;
};

// The map records of a loaded report.
MapRecordsDictionary mapRecords(const ChildReport& report);

// Either the server's answer that this map needs a centre (with its
// settings) or a message.
class MapReportError final : public Base::ErrorBase {
public:
    explicit MapReportError(MapComponentInfo centreRequired);
    explicit MapReportError(std::string message);
    ~MapReportError() override;

    const std::optional<MapComponentInfo>& centreRequired() const { return m_info; }
    std::string localizedDescription() const override;

private:
    std::optional<MapComponentInfo> m_info;
    std::string m_message;
};

}  // namespace RIRavaRodidirov::Reports
