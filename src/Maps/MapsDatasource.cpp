/*
 * Turns a loaded report into pins for the map and counts the selected filter values; the
 * distance-unit lookup and the chooser interface's destructor are defined here too.
 */
#include "Maps/MapsDatasource.h"

#include "Maps/MapDistanceUnit.h"
#include "Maps/MapViewType.h"

#include "RIRavaRodidirov/Report/MapReport.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

// An unknown raw value gives no unit rather than a default one: 1 is KiloMeter, 2 is nothing.
std::optional<MapDistanceUnit> mapDistanceUnit(int rawValue) {
    switch (rawValue) {
        case 0:
            return MapDistanceUnit::Mile;
        case 1:
            return MapDistanceUnit::KiloMeter;
        default:
            return std::nullopt;
    }
}

MapViewTypeDelegate::~MapViewTypeDelegate() = default;

std::vector<MapRecord> MapsDatasource::mapForReport(const RR::Reports::ChildReport& report) {
    std::vector<MapRecord> mapped;
    // The location is read unchecked, so this loop relies on allRecords() handing out records that
    // have a place.
    for (const auto& record : RR::Reports::mapRecords(report).allRecords()) {
        MapRecord pin;
        pin.latitude = record.location->latitude;
        pin.longitude = record.location->longitude;
        pin.recordID = record.recordID;
        if (const auto& details = record.mapFormattingDetails) {
            pin.iconName = details->iconName;
            pin.iconBGColor = details->iconBGColor;
            pin.iconColor = details->iconColor;
        }
        mapped.push_back(std::move(pin));
    }
    return mapped;
}

int MapsDatasource::filterBadgeCount() const {
    const auto& items = mapReport.queryItems;
    if (!items || !items->selectedFilters) return 0;
    int count = 0;
    // Values are counted, not filters: two filters with 2 and 3 values give 5.
    for (const auto& filter : *items->selectedFilters) count += int(filter.values.size());
    return count;
}

}  // namespace plexora
