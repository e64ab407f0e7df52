/*
 * Converts JSON bytes to lists of dictionaries and back, the untyped step beneath the header's
 * elementList and jsonData templates. Reading is all or nothing at this level: [{}, 5] gives none,
 * while dictionaries that a type cannot read are dropped later, in elementList.
 */
#include "Database/JSONCodable.h"

#include "Foundation/JSONSerialization.h"

namespace plexora::json_codable {

std::optional<std::vector<Dictionary>> dictionaries(const Foundation::Data& data) {
    auto parsed = Foundation::JSONSerialization::jsonObject(data);
    if (!parsed || !parsed.value().isArray()) return std::nullopt;
    std::vector<Dictionary> objects;
    for (const auto& element : *parsed.value().asArray()) {
        if (!element.isDictionary()) return std::nullopt;
        objects.push_back(*element.asDictionary());
    }
    return objects;
}

std::optional<Foundation::Data> data(std::vector<Dictionary> dictionaries) {
    Foundation::PropertyListValue::Array array;
    array.reserve(dictionaries.size());
    // Moves out of the by-value parameter, so the caller's own list is untouched.
    for (auto& dictionary : dictionaries) array.emplace_back(std::move(dictionary));
    auto written = Foundation::JSONSerialization::data(Foundation::PropertyListValue(std::move(array)));
    if (!written) return std::nullopt;
    return std::move(written).value();
}

}  // namespace plexora::json_codable
