/*
 * Reads bools, integers and reals as either number type, looks up dictionary keys and names types,
 * all without changing the value. Values of other types give an empty result, never an error.
 */
#include "Foundation/PropertyListValue.h"

#include <cmath>
#include <limits>

namespace Foundation {

std::optional<double> PropertyListValue::numberValue() const {
    if (auto b = asBool()) return *b ? 1.0 : 0.0;
    if (auto i = asInteger()) return static_cast<double>(*i);
    if (auto r = asReal()) return *r;
    return std::nullopt;
}

std::optional<std::int64_t> PropertyListValue::integerValue() const {
    if (auto b = asBool()) return *b ? 1 : 0;
    if (auto i = asInteger()) return *i;
    if (auto r = asReal()) {
        // NaN passes both comparisons below, so it must be caught before the cast.
        if (std::isnan(*r)) return 0;
        // Saturate: converting an out-of-range double is undefined behaviour.
        if (*r >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
        if (*r <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*r);
    }
    return std::nullopt;
}

const PropertyListValue* PropertyListValue::operator[](std::string_view key) const {
    const Dictionary* dictionary = asDictionary();
    // The pointer refers into this dictionary, so it must not be kept across changes to it.
    return dictionary ? dictionary->find(key) : nullptr;
}

const char* PropertyListValue::typeName(Type type) {
    switch (type) {
        case Type::null: return "null";
        case Type::boolean: return "bool";
        case Type::integer: return "integer";
        case Type::real: return "real";
        case Type::string: return "string";
        case Type::data: return "data";
        case Type::date: return "date";
        case Type::array: return "array";
        case Type::dictionary: return "dictionary";
    }
    return "?";
}

}  // namespace Foundation
