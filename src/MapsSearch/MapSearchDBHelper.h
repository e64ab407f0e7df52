#pragma once
// The places picked in map searches, kept newest first in the application's
// key-value table under "KQMapSearch": a JSON array of objects with
// "displayName", "latitude" and "longitude".

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Foundation/PropertyListValue.h"
#include "Promise/Promise.h"

#include <optional>
#include <vector>

namespace plexora {

// The stored form of one place.
struct MapSearchPlace {
    RIRavaRodidirov::Reports::LocationInfo info;

    // Needs "displayName" as text and both coordinates as numbers.
    static std::optional<MapSearchPlace> fromDictionary(
        const Foundation::PropertyListValue::Dictionary& object);
    Foundation::PropertyListValue::Dictionary toDictionary() const;
};

struct MapSearchDBHelper {
    // None when nothing is stored or the stored data is no array of objects;
    // elements that do not read are left out.
    static Promises::Promise<std::optional<std::vector<RIRavaRodidirov::Reports::LocationInfo>>>
    fetchMapRecentSearch();
    static Promises::Promise<bool> updateMapRecentSearch(
        const std::vector<RIRavaRodidirov::Reports::LocationInfo>& places);
    // The list after a pick: the place first, an equal entry moved rather
    // than repeated, at most five.
    static std::vector<RIRavaRodidirov::Reports::LocationInfo> pickedInto(
        std::optional<std::vector<RIRavaRodidirov::Reports::LocationInfo>> stored,
        const RIRavaRodidirov::Reports::LocationInfo& place);
};

}  // namespace plexora
