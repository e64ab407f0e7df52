#pragma once
// The stored form of a recent address: a JSON object with "displayName",
// "latitude", "longitude" and "addressElements", the last an object of the
// six address parts as strings. Every key is always written.

#include "RIRavaRodidirov/AddressMapInfo.h"

#include "Foundation/Data.h"
#include "Foundation/PropertyListValue.h"

#include <map>
#include <optional>
#include <string>

namespace plexora {

// The six parts by key ("addressLine1", …, "country").
std::map<std::string, std::string> addressElementsJSONDict(const RIRavaRodidirov::AddressElements& elements);
// A missing key leaves its part empty.
RIRavaRodidirov::AddressElements addressElementsFromJSONDict(
    const std::map<std::string, std::string>& jsonDict);

// None when the address cannot be written as JSON.
std::optional<Foundation::Data> addressJSONData(const RIRavaRodidirov::AddressMapInfo& address);
// Never fails: a missing or mistyped entry reads as empty text or 0, and an
// "addressElements" that is not an object of strings as six empty parts.
RIRavaRodidirov::AddressMapInfo addressMapInfo(const Foundation::PropertyListValue::Dictionary& jsonDict);

}  // namespace plexora
