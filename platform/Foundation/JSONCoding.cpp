/*
 * Reads the members of one JSON object by key and turns failures into decoding errors. Each typed
 * read goes through find, checks the JSON type and, on a mismatch, calls fail and answers a
 * default. The first error is kept and makes later finds return null at once, so a caller can read
 * every member and then check ok. encodeJSON and encodeData are the writing side.
 */
#include "Foundation/JSONCoding.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "Foundation/Data.h"

namespace Foundation {

using Json = nlohmann::json;
using Kind = DecodingError::Kind;

std::string DecodingError::localizedDescription() const {
    switch (m_kind) {
        case Kind::keyNotFound: return "No value for the key \"" + m_key + "\".";
        case Kind::typeMismatch: return "The value of \"" + m_key + "\" is not of the expected type (" + m_detail + ").";
        case Kind::dataCorrupted: break;
    }
    return "The data is corrupted" + (m_key.empty() ? std::string() : " at \"" + m_key + "\"") + ": " + m_detail + ".";
}

Base::Error makeDecodingError(Kind kind, std::string key, std::string detail) {
    return Base::makeError<DecodingError>(kind, std::move(key), std::move(detail));
}

Base::Expected<Json, Base::Error> parseJSON(std::string_view text) {
    // With a null callback and exceptions turned off, parse marks bad text by returning a
    // discarded value instead of throwing.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return Base::makeUnexpected(makeDecodingError(Kind::dataCorrupted, "", "not valid JSON"));
    return json;
}

// The JSON is held by reference and must outlive the decoder; the pointers that member and
// optionalMember return also point into it.
KeyedDecoder::KeyedDecoder(const Json& json, std::string path) : m_json(json), m_path(std::move(path)) {
    if (!json.is_object()) m_error = makeDecodingError(Kind::typeMismatch, m_path, "keyed container");
}

// Key "name" under path "user" gives "user.name"; with an empty path it is just "name".
std::string KeyedDecoder::pathOf(std::string_view key) const {
    return m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
}

void KeyedDecoder::fail(Kind kind, std::string_view key, std::string detail) {
    if (!m_error) m_error = makeDecodingError(kind, pathOf(key), std::move(detail));
}

// The error is taken as it is, with no path added, so a nested decoder needs pathOf(key) as its
// own path to report a full one.
void KeyedDecoder::fail(Base::Error error) {
    if (!m_error) m_error = std::move(error);
}

const Json* KeyedDecoder::find(const char* key, bool required) {
    if (m_error) return nullptr;
    auto it = m_json.find(key);
    // Null counts as absent for an optional member, but a required null is returned, so string
    // reports it as a type mismatch and not as a missing key.
    if (it == m_json.end() || (!required && it->is_null())) {
        if (required) fail(Kind::keyNotFound, key, {});
        return nullptr;
    }
    return &*it;
}

const Json* KeyedDecoder::member(const char* key) { return find(key, true); }
const Json* KeyedDecoder::optionalMember(const char* key) { return find(key, false); }

std::string KeyedDecoder::string(const char* key) {
    const Json* value = find(key, true);
    if (!value) return {};
    if (!value->is_string()) {
        fail(Kind::typeMismatch, key, "text");
        return {};
    }
    return value->get<std::string>();
}

bool KeyedDecoder::boolean(const char* key) {
    const Json* value = find(key, true);
    if (!value) return false;
    if (!value->is_boolean()) {
        fail(Kind::typeMismatch, key, "Boolean");
        return false;
    }
    return value->get<bool>();
}

int KeyedDecoder::integer(const char* key) {
    const Json* value = find(key, true);
    if (!value) return 0;
    // A number written 3.0 is refused although it is whole, since the parser gives it a
    // floating-point type.
    if (!value->is_number_integer() || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        fail(Kind::typeMismatch, key, "integer");
        return 0;
    }
    return value->get<int>();
}

double KeyedDecoder::number(const char* key) {
    const Json* value = find(key, true);
    if (!value) return 0;
    // Whole numbers pass too: 3 reads as 3.0.
    if (!value->is_number()) {
        fail(Kind::typeMismatch, key, "number");
        return 0;
    }
    return value->get<double>();
}

std::optional<std::string> KeyedDecoder::optionalString(const char* key) {
    const Json* value = find(key, false);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        fail(Kind::typeMismatch, key, "text");
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::vector<std::uint8_t>> KeyedDecoder::optionalData(const char* key) {
    const Json* value = find(key, false);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        fail(Kind::typeMismatch, key, "data");
        return std::nullopt;
    }
    // A string that does not decode is corrupted data, not a type mismatch.
    auto data = Data::fromBase64(value->get<std::string>());
    if (!data) {
        fail(Kind::dataCorrupted, key, "not base64");
        return std::nullopt;
    }
    return data->vector();
}

std::string encodeJSON(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string encodeData(const std::vector<std::uint8_t>& bytes) { return Data(bytes).base64EncodedString(); }

}  // namespace Foundation
