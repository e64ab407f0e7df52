/*
 * Turns JSON text into property-list values and back. Reading drives the library's event parser
 * into ValueBuilder, which assembles the value directly; writing first lets unsupported refuse
 * what JSON has no form for, then build makes a library value whose dump is the text. toJSON and
 * fromJSON skip those checks and convert between the two kinds of value with build and convert.
 * Malformed text on reading and bad UTF-8 on writing come back as a JSONError.
 */
#include "Foundation/JSONSerialization.h"

#include "Foundation/PropertyListSerialization.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Foundation {

namespace {

using Result = Base::Expected<PropertyListValue, Base::Error>;

// Limit on nesting, the root being level 0. It bounds the recursion in unsupported, and so in
// build when string calls it, and the number of containers ValueBuilder holds open.
constexpr int kMaxDepth = 512;

Base::Error jsonError(std::string detail) { return Base::makeError<JSONError>(std::move(detail)); }

// Copies a library value, plain or ordered, into out. Containers are gathered in a local first and
// moved to out when complete, so a false from a deeper level leaves out as it was.
template <typename Json>
bool convert(const Json& json, PropertyListValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    switch (json.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded: out = PropertyListValue(); return true;
        case nlohmann::json::value_t::boolean: out = json.template get<bool>(); return true;
        case nlohmann::json::value_t::number_integer: out = json.template get<std::int64_t>(); return true;
        case nlohmann::json::value_t::number_unsigned: {
            auto u = json.template get<std::uint64_t>();
            // Integers up to 9223372036854775807 stay exact; 9223372036854775808 no longer fits a
            // signed 64-bit integer and becomes a double, which may round larger values.
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                out = static_cast<std::int64_t>(u);
            else
                out = static_cast<double>(u);
            return true;
        }
        case nlohmann::json::value_t::number_float: out = json.template get<double>(); return true;
        case nlohmann::json::value_t::string: out = json.template get<std::string>(); return true;
        case nlohmann::json::value_t::binary: {
            const auto& bytes = json.get_binary();
            out = Data(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            return true;
        }
        case nlohmann::json::value_t::array: {
            PropertyListValue::Array items;
            items.reserve(json.size());
            for (const auto& element : json) {
                PropertyListValue item;
                if (!convert(element, item, depth + 1)) return false;
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        }
        case nlohmann::json::value_t::object: {
            PropertyListValue::Dictionary dictionary;
            for (auto it = json.begin(); it != json.end(); ++it) {
                PropertyListValue item;
                if (!convert(it.value(), item, depth + 1)) return false;
                dictionary.set(it.key(), std::move(item));
            }
            out = std::move(dictionary);
            return true;
        }
    }
    return false;
}

// Builds the value straight from the parser's events, so that an object of n
// keys is read in O(n) through the dictionary's index (the library's ordered
// objects look every key up linearly), and refuses nesting past kMaxDepth
// before any deeper value is made.
class ValueBuilder {
public:
    using Json = nlohmann::json;

    // The parser calls these members in document order; returning true lets it go on and false
    // stops it.
    bool null() { return add(PropertyListValue()); }
    bool boolean(bool value) { return add(PropertyListValue(value)); }
    bool number_integer(Json::number_integer_t value) { return add(PropertyListValue(std::int64_t(value))); }
    bool number_unsigned(Json::number_unsigned_t value) {
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return add(PropertyListValue(static_cast<std::int64_t>(value)));
        return add(PropertyListValue(static_cast<double>(value)));
    }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return add(PropertyListValue(value));
    }
    // The parser hands over its own buffer by reference, so the text can be moved out instead of
    // copied.
    bool string(Json::string_t& value) { return add(PropertyListValue(std::move(value))); }
    bool binary(Json::binary_t& value) {
        return add(PropertyListValue(Data(std::vector<std::uint8_t>(value.begin(), value.end()))));
    }
    bool start_object(std::size_t) { return open(PropertyListValue::Dictionary()); }
    bool key(Json::string_t& value) {
        // The key waits in the object's own entry until add uses it. A nested container gets an
        // entry of its own, so its keys do not overwrite this one.
        m_open.back().key = std::move(value);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(PropertyListValue::Array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& fault) {
        m_error = fault.what();
        return false;
    }

    // The reason the text was refused, once the parser stopped.
    const std::string& error() const { return m_error; }
    PropertyListValue take() { return std::move(m_root); }

private:
    // One container not yet closed, with the key its next member goes under; arrays leave the key
    // empty.
    struct Open {
        PropertyListValue value;
        std::string key;
    };

    // Places a finished value: as the root when nothing is open, otherwise in the innermost
    // container. For {"a":[1]}, 1 is appended to the open array, end_array sets that array under
    // "a" in the object, and end_object makes the object the root.
    bool add(PropertyListValue value) {
        if (m_open.empty()) {
            m_root = std::move(value);
        } else if (auto* dictionary = m_open.back().value.asDictionary()) {
            dictionary->set(m_open.back().key, std::move(value));
        } else {
            // open is given only dictionaries and arrays, so what is not a dictionary here is an
            // array and asArray is not null.
            m_open.back().value.asArray()->push_back(std::move(value));
        }
        return true;
    }
    bool open(PropertyListValue container) {
        // Checked before the push: with 512 containers open one more is taken, and with 513 open
        // the next is refused.
        if (m_open.size() > std::size_t(kMaxDepth)) {
            m_error = "nesting too deep";
            return false;
        }
        m_open.push_back({std::move(container), {}});
        return true;
    }
    bool close() {
        // The value is moved out before pop_back destroys its entry, and the entry must be gone
        // before add runs, or the container would be added to its own entry.
        auto value = std::move(m_open.back().value);
        m_open.pop_back();
        return add(std::move(value));
    }

    // Outermost container first. Empty before the first container opens and again once the root is
    // closed.
    std::vector<Open> m_open;
    PropertyListValue m_root;
    std::string m_error;
};

// Null when the value holds something JSON cannot carry; else the reason.
std::optional<std::string> unsupported(const PropertyListValue& value, int depth) {
    if (depth > kMaxDepth) return std::string("nesting too deep");
    switch (value.type()) {
        case PropertyListValue::Type::data: return std::string("data is not a JSON type");
        case PropertyListValue::Type::date: return std::string("a date is not a JSON type");
        case PropertyListValue::Type::real:
            if (!std::isfinite(*value.asReal())) return std::string("numbers must be finite");
            return std::nullopt;
        case PropertyListValue::Type::array:
            for (const auto& item : *value.asArray())
                if (auto why = unsupported(item, depth + 1)) return why;
            return std::nullopt;
        case PropertyListValue::Type::dictionary:
            for (auto entry : *value.asDictionary())
                if (auto why = unsupported(entry.value, depth + 1)) return why;
            return std::nullopt;
        // Null, booleans, integers and strings pass. Whether a string is valid UTF-8 is found out
        // later, by dump.
        default: return std::nullopt;
    }
}

// string runs unsupported first, so the null for a non-finite number, the base64 text and the ISO
// 8601 date are reached through toJSON only.
template <typename Json>
Json build(const PropertyListValue& value) {
    switch (value.type()) {
        case PropertyListValue::Type::null: return nullptr;
        case PropertyListValue::Type::boolean: return *value.asBool();
        case PropertyListValue::Type::integer: return *value.asInteger();
        case PropertyListValue::Type::real: {
            double d = *value.asReal();
            return std::isfinite(d) ? Json(d) : Json(nullptr);
        }
        case PropertyListValue::Type::string: return *value.asString();
        case PropertyListValue::Type::data: return value.asData()->base64EncodedString();
        case PropertyListValue::Type::date: return PropertyListSerialization::iso8601(*value.asDate());
        case PropertyListValue::Type::array: {
            Json array = Json::array();
            for (const auto& item : *value.asArray()) array.push_back(build<Json>(item));
            return array;
        }
        case PropertyListValue::Type::dictionary: {
            Json object = Json::object();
            // A reference to the object's own storage, so filling members fills object.
            auto& members = object.template get_ref<typename Json::object_t&>();
            const auto& dictionary = *value.asDictionary();
            // The keys are distinct already: the ordered map's operator[] would search its
            // members for each key, n^2 steps for n keys.
            if constexpr (requires { typename Json::object_t::Container; }) {
                // The ordered map derives from a vector of pairs; through that base, emplace_back
                // appends without a lookup and keeps the dictionary's order.
                auto& list = static_cast<typename Json::object_t::Container&>(members);
                list.reserve(dictionary.size());
                for (auto entry : dictionary) list.emplace_back(entry.key, build<Json>(entry.value));
            } else {
                // The plain object is a sorted map, which is where the order of sortedKeys comes
                // from.
                for (auto entry : dictionary) members.emplace(entry.key, build<Json>(entry.value));
            }
            return object;
        }
    }
    return nullptr;
}

}  // namespace

std::string JSONError::localizedDescription() const { return "The data is not valid JSON: " + m_detail; }

Result JSONSerialization::jsonObject(const Data& data, ReadingOptions options) {
    return jsonObject(std::string_view(reinterpret_cast<const char*>(data.bytes()), data.count()), options);
}

Result JSONSerialization::jsonObject(std::string_view text, ReadingOptions options) {
    // The parser takes a NUL byte for the end of the text; no JSON holds one
    // raw, so what follows it must not pass unread.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return Base::makeUnexpected(jsonError("a NUL byte at offset " + std::to_string(nul)));
    ValueBuilder builder;
    // sax_parse is strict by default: text after the first value, as in "{} 1", fails the parse.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder))
        return Base::makeUnexpected(jsonError(builder.error()));
    auto value = builder.take();
    if (!options.fragmentsAllowed && !value.isDictionary() && !value.isArray())
        return Base::makeUnexpected(jsonError("the top level is neither an object nor an array"));
    return value;
}

bool JSONSerialization::isValidJSONObject(const PropertyListValue& value) {
    return (value.isArray() || value.isDictionary()) && !unsupported(value, 0);
}

Base::Expected<std::string, Base::Error> JSONSerialization::string(const PropertyListValue& value,
                                                                   WritingOptions options) {
    if (!options.fragmentsAllowed && !value.isArray() && !value.isDictionary())
        return Base::makeUnexpected(jsonError("the top level must be an array or a dictionary"));
    // Must come before build, which would turn the refused values into null or text without
    // reporting it.
    if (auto why = unsupported(value, 0)) return Base::makeUnexpected(jsonError(*why));
    // With -1 dump writes a single line without spaces; 2 indents each level by two.
    int indent = options.prettyPrinted ? 2 : -1;
    try {
        if (options.sortedKeys) return build<nlohmann::json>(value).dump(indent);
        return build<nlohmann::ordered_json>(value).dump(indent);
    } catch (const nlohmann::json::exception& e) {
        // Text that is not UTF-8.
        return Base::makeUnexpected(jsonError(e.what()));
    }
}

Base::Expected<Data, Base::Error> JSONSerialization::data(const PropertyListValue& value, WritingOptions options) {
    auto text = string(value, options);
    if (!text) return Base::makeUnexpected(text.error());
    return Data::fromString(*text);
}

nlohmann::ordered_json JSONSerialization::toJSON(const PropertyListValue& value) {
    return build<nlohmann::ordered_json>(value);
}

PropertyListValue JSONSerialization::fromJSON(const nlohmann::json& json) {
    PropertyListValue value;
    // Starting at the lowest int puts kMaxDepth out of practical reach, so the limit does not
    // refuse the value and the result is ignored.
    convert(json, value, std::numeric_limits<int>::min());
    return value;
}

PropertyListValue JSONSerialization::fromJSON(const nlohmann::ordered_json& json) {
    PropertyListValue value;
    convert(json, value, std::numeric_limits<int>::min());
    return value;
}

}  // namespace Foundation
