#include "Database/AddressMapInfo+JSON.h"

#include "Foundation/JSONSerialization.h"

namespace plexora {

namespace {

using RIRavaRodidirov::AddressElements;

constexpr std::pair<const char*, std::string AddressElements::*> addressJSONParts[] = {
    {"addressLine1", &AddressElements::addressLine1},
    {"addressLine2", &AddressElements::addressLine2},
    {"city", &AddressElements::city},
    {"state", &AddressElements::state},
    {"postalCode", &AddressElements::postalCode},
    {"country", &AddressElements::country},
};

std::optional<double> addressJSONNumber(const Foundation::PropertyListValue* value) {
    if (!value) return std::nullopt;
    if (const auto* real = value->asReal()) return *real;
    if (const auto* integer = value->asInteger()) return static_cast<double>(*integer);
    return std::nullopt;
}

// The dictionary only when every value is a string.
std::optional<std::map<std::string, std::string>> stringDictionary(
    const Foundation::PropertyListValue* value) {
    if (!value || !value->isDictionary()) return std::nullopt;
    std::map<std::string, std::string> strings;
    for (const auto& entry : *value->asDictionary()) {
        if (!entry.value.isString()) return std::nullopt;
        strings[entry.key] = *entry.value.asString();
    }
    return strings;
}

}  // namespace

std::map<std::string, std::string> addressElementsJSONDict(const AddressElements& elements) {
    std::map<std::string, std::string> dict;
    for (const auto& [key, member] : addressJSONParts) dict[key] = elements.*member;
    return dict;
}

AddressElements addressElementsFromJSONDict(const std::map<std::string, std::string>& jsonDict) {
    AddressElements elements;
    for (const auto& [key, member] : addressJSONParts) {
        if (const auto found = jsonDict.find(key); found != jsonDict.end()) elements.*member = found->second;
    }
    return elements;
}

std::optional<Foundation::Data> addressJSONData(const RIRavaRodidirov::AddressMapInfo& address) {
    Foundation::PropertyListValue::Dictionary elements;
    for (const auto& [key, value] : addressElementsJSONDict(address.addressElements))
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
    address.latitude = addressJSONNumber(jsonDict.find("latitude")).value_or(0);
    address.longitude = addressJSONNumber(jsonDict.find("longitude")).value_or(0);
    address.addressElements = addressElementsFromJSONDict(
        stringDictionary(jsonDict.find("addressElements")).value_or(std::map<std::string, std::string>{}));
    return address;
}

}  // namespace plexora
