#pragma once
// A loaded map report as the map screen takes it: the report, its records as
// map records, and the records the screen marks as newly arrived.

#include "Maps/MapRecord.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include <optional>
#include <vector>

namespace plexora {

struct MapsDatasource {
    RIRavaRodidirov::Reports::ChildReport mapReport;
    std::optional<std::vector<MapRecord>> shouldMarkRecordArray;

    // One map record per record of the report that has a place, place by
    // place; the icon fields from the record's map formatting.
    static std::vector<MapRecord> mapForReport(const RIRavaRodidirov::Reports::ChildReport& report);
    // How many values the report's query filters select.
    int filterBadgeCount() const;
};

}  // namespace plexora
