#include "Database/AddressMapInfo+JSON.h"

#include "Foundation/JSONSerialization.h"

namespace plexora {

namespace {

std::optional<double> number(const Foundation::PropertyListValue* value) {
    if (!value) return std::nullopt;
    if (const auto* real = value->asReal()) return *real;
    if (const auto* integer = value->asInteger()) return static_cast<double>(*integer);
    return std::nullopt;
}

}  // namespace

std::optional<Foundation::Data> addressJSONData(const RIRavaRodidirov::AddressMapInfo& address) {
    Foundation::PropertyListValue::Dictionary elements;
    for (const auto& [key, value] : address.addressElements)
        elements.set(key, Foundation::PropertyListValue(value));
    Foundation::PropertyListValue::Dictionary dict;
    dict.set("displayName", Foundation::PropertyListValue(address.displayName));
    dict.set("latitude", Foundation::PropertyListValue(address.latitude));
    dict.set("longitude", Foundation::PropertyListValue(address.longitude));
    dict.set("addressElements", Foundation::PropertyListValue(std::move(elements)));
    auto data = Foundation::JSONSerialization::data(Foundation::PropertyListValue(std::move(dict)));
    if (!data) return std::nullopt;
    return std::move(data).value();
}

RIRavaRodidirov::AddressMapInfo addressMapInfo(const Foundation::PropertyListValue::Dictionary& jsonDict) {
    RIRavaRodidirov::AddressMapInfo address;
    if (const auto* name = jsonDict.find("displayName"); name && name->isString())
        address.displayName = *name->asString();
    address.latitude = number(jsonDict.find("latitude")).value_or(0);
    address.longitude = number(jsonDict.find("longitude")).value_or(0);
    if (const auto* elements = jsonDict.find("addressElements"); elements && elements->isDictionary()) {
        for (const auto& entry : *elements->asDictionary()) {
            if (entry.value.isString()) address.addressElements[entry.key] = *entry.value.asString();
        }
    }
    return address;
}

}  // namespace plexora
