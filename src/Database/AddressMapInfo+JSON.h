#pragma once
// The stored form of a recent address: a JSON object with "displayName",
// "latitude", "longitude" and "addressElements".

#include "RIRavaRodidirov/AddressMapInfo.h"

#include "Foundation/Data.h"
#include "Foundation/PropertyListValue.h"

#include <optional>

namespace plexora {

// None when the address cannot be written as JSON.
std::optional<Foundation::Data> addressJSONData(const RIRavaRodidirov::AddressMapInfo& address);
// Missing or mistyped entries keep their empty values.
RIRavaRodidirov::AddressMapInfo addressMapInfo(const Foundation::PropertyListValue::Dictionary& jsonDict);

}  // namespace plexora
