/*
 * Reads and writes the list of picked places as JSON under one key, and works out the list that
 * follows a pick. A pick is saved in three steps: fetch the stored list, pass it through
 * pickedInto, then write the whole result back with updateMapRecentSearch.
 */
#include "MapsSearch/MapSearchDBHelper.h"

#include "Database/DBManager.h"
#include "Database/JSONCodable.h"

#include <algorithm>

namespace plexora {

using Foundation::PropertyListValue;
using RIRavaRodidirov::Reports::LocationInfo;

std::optional<MapSearchPlace> MapSearchPlace::fromDictionary(const PropertyListValue::Dictionary& object) {
    const auto* name = object.find("displayName");
    // A missing key and a value of the wrong type end alike, with no place at all rather than one
    // with a default coordinate.
    if (!name || !name->asString()) return std::nullopt;
    const auto* latitude = object.find("latitude");
    if (!latitude || !latitude->isNumber()) return std::nullopt;
    const auto* longitude = object.find("longitude");
    if (!longitude || !longitude->isNumber()) return std::nullopt;
    return MapSearchPlace{{*name->asString(), *latitude->numberValue(), *longitude->numberValue()}};
}

PropertyListValue::Dictionary MapSearchPlace::toDictionary() const {
    PropertyListValue::Dictionary object;
    object.set("displayName", PropertyListValue(info.name));
    object.set("latitude", PropertyListValue(info.latitude));
    object.set("longitude", PropertyListValue(info.longitude));
    return object;
}

Promises::Promise<std::optional<std::vector<LocationInfo>>> MapSearchDBHelper::fetchMapRecentSearch() {
    return DBManager::shared()
        .fetchData(MetaTableKeys::mapSearchHistory())
        .then([](const std::optional<Foundation::Data>& data) -> std::optional<std::vector<LocationInfo>> {
            // None is kept apart from an empty list: the recents table keeps its rows on none and
            // clears them on an empty list.
            if (!data) return std::nullopt;
            auto places = elementList<MapSearchPlace>(*data);
            if (!places) return std::nullopt;
            std::vector<LocationInfo> infos;
            infos.reserve(places->size());
            for (auto& place : *places) infos.push_back(std::move(place.info));
            return infos;
        });
}

Promises::Promise<bool> MapSearchDBHelper::updateMapRecentSearch(const std::vector<LocationInfo>& places) {
    std::vector<MapSearchPlace> stored;
    stored.reserve(places.size());
    for (const auto& place : places) stored.push_back({place});
    auto data = jsonData(stored);
    // A list that cannot be encoded gives a fulfilled promise of false, not a rejection, and the
    // stored data stays untouched.
    if (!data) return Promises::Promise<bool>::value(false);
    return DBManager::shared().update(*data, MetaTableKeys::mapSearchHistory());
}

std::vector<LocationInfo> MapSearchDBHelper::pickedInto(std::optional<std::vector<LocationInfo>> stored,
                                                        const LocationInfo& place) {
    if (!stored) return {place};
    auto& places = *stored;
    auto same = std::find_if(places.begin(), places.end(), [&](const LocationInfo& kept) {
        // Name and both coordinates must match exactly; the same name at another latitude is a
        // separate entry.
        return kept.name == place.name && kept.latitude == place.latitude &&
               kept.longitude == place.longitude;
    });
    if (same != places.end()) places.erase(same);
    places.insert(places.begin(), place);
    // With A to E stored, picking F makes six and drops E, while picking C gives C, A, B, D, E and
    // drops nothing.
    if (places.size() >= 6) places.pop_back();
    return places;
}

}  // namespace plexora
