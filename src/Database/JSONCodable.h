#pragma once
// Lists of values stored as a JSON array of objects. An adopter T offers
// `static std::optional<T> fromDictionary(const Dictionary&)` and
// `Dictionary toDictionary() const`.

#include "Foundation/Data.h"
#include "Foundation/PropertyListValue.h"

#include <optional>
#include <vector>

namespace plexora {

namespace json_codable {
using Dictionary = Foundation::PropertyListValue::Dictionary;
// None unless the bytes are JSON whose top level is an array of objects.
std::optional<std::vector<Dictionary>> dictionaries(const Foundation::Data& data);
// Compact JSON of the objects in order; none when they cannot be written.
std::optional<Foundation::Data> data(std::vector<Dictionary> dictionaries);
}  // namespace json_codable

// Objects that fail to read are skipped; the list may be empty.
template <class T>
std::optional<std::vector<T>> elementList(const Foundation::Data& jsonData) {
    auto objects = json_codable::dictionaries(jsonData);
    if (!objects) return std::nullopt;
    std::vector<T> elements;
    for (const auto& object : *objects) {
        if (auto element = T::fromDictionary(object)) elements.push_back(std::move(*element));
    }
    return elements;
}

template <class T>
std::optional<Foundation::Data> jsonData(const std::vector<T>& elements) {
    std::vector<json_codable::Dictionary> objects;
    objects.reserve(elements.size());
    for (const auto& element : elements) objects.push_back(element.toDictionary());
    return json_codable::data(std::move(objects));
}

}  // namespace plexora
