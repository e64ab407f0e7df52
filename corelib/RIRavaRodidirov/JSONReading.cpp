/*
 * Parses outside text into nlohmann JSON and takes typed values out of it. A text first passes
 * refusedBeforeParsing, which scans it without the parser, and parse then reports bad JSON as an
 * error value. The member readers all go through present, so a missing member and an explicit null
 * act alike, while a wrong type throws a Fault whose message starts with the path from memberPath.
 * Code that calls these readers therefore needs a catch for Fault around the whole decoding.
 */
#include "RIRavaRodidirov/JSONReading.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace RIRavaRodidirov::jsonreading {

namespace {

using nlohmann::json;

// The member, or null when it is missing or null.
const json* present(const json& object, const char* key) {
    // A value that is not an object counts as having no members, so readers give their fallback
    // here; object() is the check that turns it into a Fault.
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

[[noreturn]] void wrongType(const std::string& where, const char* key, const char* expected) {
    wrongMember(where, key, expected);
}

}  // namespace

std::string memberPath(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

void wrongMember(const std::string& where, const char* key, const std::string& expected) {
    throw Fault(memberPath(where, key) + ": " + expected + " is expected");
}

int nesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it stay uncounted.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The text [{"a":[1]}] raises depth to 1, 2 and 3, so the answer is 3.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket without an opener is ignored; a negative depth would hide levels
            // opened later. Kinds are not matched, as the parser judges that.
            --depth;
        }
    }
    return deepest;
}

std::optional<Base::Error> refusedBeforeParsing(std::string_view text, const std::string& name) {
    // Exactly 256 levels pass, and 257 are refused.
    if (nesting(text) > kMaxDepth)
        return Base::makeError<Base::GenericError>(name + " nests deeper than " + std::to_string(kMaxDepth) +
                                                   " levels.");
    // The parser stops at a NUL byte; a document is read whole or refused.
    if (text.find('\0') != std::string_view::npos)
        return Base::makeError<Base::GenericError>(name + " is not JSON: it holds a NUL byte.");
    return std::nullopt;
}

Base::Expected<json, Base::Error> parse(std::string_view text, const std::string& name) {
    if (auto refused = refusedBeforeParsing(text, name)) return Base::makeUnexpected(std::move(*refused));
    // With exceptions turned off, a syntax error comes back as a discarded value.
    auto document = json::parse(text, nullptr, false);
    if (document.is_discarded())
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(name + " is not JSON."));
    return document;
}

std::string text(const json& object, const char* key, const std::string& where, const std::string& fallback) {
    const auto* value = present(object, key);
    if (!value) return fallback;
    if (!value->is_string()) wrongType(where, key, "a text");
    return value->get<std::string>();
}

long long integer(const json& object, const char* key, const std::string& where, long long fallback) {
    const auto* value = present(object, key);
    if (!value) return fallback;
    return integerValue(*value, memberPath(where, key));
}

double number(const json& object, const char* key, const std::string& where, double fallback) {
    const auto* value = present(object, key);
    if (!value) return fallback;
    // Whole numbers pass too, so 3 reads as 3.0.
    if (!value->is_number()) wrongType(where, key, "a number");
    return value->get<double>();
}

bool flag(const json& object, const char* key, const std::string& where, bool fallback) {
    const auto* value = present(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) wrongType(where, key, "true or false");
    return value->get<bool>();
}

const json& array(const json& object, const char* key, const std::string& where) {
    // Allocated once and kept for the life of the process, so the returned reference stays valid.
    // In the other case the reference points into the caller's object and must not outlive it.
    static const auto& empty = *new const json(json::array());
    const auto* value = present(object, key);
    if (!value) return empty;
    if (!value->is_array()) wrongType(where, key, "a list");
    return *value;
}

const json& object(const json& value, const std::string& where) {
    if (!value.is_object()) throw Fault(where + ": an object is expected");
    return value;
}

std::optional<std::string> optionalText(const json& object, const char* key, const std::string& where) {
    const auto* value = present(object, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) wrongType(where, key, "a text");
    return value->get<std::string>();
}

const json* optionalObject(const json& object, const char* key, const std::string& where) {
    const auto* value = present(object, key);
    if (value && !value->is_object()) wrongType(where, key, "an object");
    return value;
}

std::string textValue(const json& value, const std::string& where) {
    if (!value.is_string()) throw Fault(where + ": a text is expected");
    return value.get<std::string>();
}

double numberValue(const json& value, const std::string& where) {
    if (!value.is_number()) throw Fault(where + ": a number is expected");
    return value.get<double>();
}

std::optional<long long> wholeNumber(const json& value) {
    // The test is on how the number was written: 3.0 is a floating value and gives none.
    if (!value.is_number_integer()) return std::nullopt;
    // An unsigned 9223372036854775808 would turn negative in long long, so it gives none;
    // 9223372036854775807 still fits.
    if (value.is_number_unsigned() &&
        value.get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return std::nullopt;
    return value.get<long long>();
}

long long integerValue(const json& value, const std::string& where) {
    if (!value.is_number_integer()) throw Fault(where + ": a whole number is expected");
    const auto whole = wholeNumber(value);
    // The value is known to be whole here, so none can only mean too large.
    if (!whole) throw Fault(where + ": a smaller whole number is expected");
    return *whole;
}

bool flagValue(const json& value, const std::string& where) {
    if (!value.is_boolean()) throw Fault(where + ": true or false is expected");
    return value.get<bool>();
}

const json* find(const json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    // Unlike present, this returns a member that holds null, so the caller can tell it from a
    // missing one.
    return found == object.end() ? nullptr : &*found;
}

Base::Expected<std::string, Base::Error> write(const json& value, const std::string& name) {
    try {
        return value.dump();
    } catch (const json::type_error&) {
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>(name + " cannot be written: a text in it is not UTF-8."));
    }
}

}  // namespace RIRavaRodidirov::jsonreading
