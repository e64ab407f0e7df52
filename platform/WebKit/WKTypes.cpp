/*
 * Converts between JSON text and typed script values. fromJSON settles the type once and keeps the
 * text in m_json, which the number and dictionary readers parse again; a reader asked for a type
 * the value does not have answers nullopt and converts nothing.
 */
#include "WebKit/WKTypes.h"

#include <nlohmann/json.hpp>

namespace WebKit {

JSValue JSValue::fromJSON(std::string_view json) {
    JSValue value;
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    // The default value is returned: undefined, with empty JSON text.
    if (parsed.is_discarded()) return value;
    value.m_json = parsed.dump();
    if (parsed.is_null()) {
        value.m_type = Type::null;
    } else if (parsed.is_boolean()) {
        value.m_type = Type::boolean;
    } else if (parsed.is_number()) {
        value.m_type = Type::number;
    } else if (parsed.is_string()) {
        value.m_type = Type::string;
        value.m_text = parsed.get_ref<const std::string&>();
    } else {
        // Arrays land here as well; dictionary tells them apart by parsing again.
        value.m_type = Type::object;
    }
    return value;
}

JSValue JSValue::string(std::string text) {
    JSValue value;
    value.m_type = Type::string;
    value.m_json = nlohmann::json(text).dump();
    value.m_text = std::move(text);
    return value;
}

JSValue JSValue::number(double value) {
    // JSON has no NaN or infinity: they are written as null, so the result then has type null.
    return fromJSON(nlohmann::json(value).dump());
}

std::optional<std::string> JSValue::stringValue() const {
    if (m_type != Type::string) return std::nullopt;
    return m_text;
}

std::optional<double> JSValue::numberValue() const {
    if (m_type != Type::number) return std::nullopt;
    return nlohmann::json::parse(m_json).get<double>();
}

std::optional<bool> JSValue::boolValue() const {
    if (m_type != Type::boolean) return std::nullopt;
    // m_json was written by dump, so a boolean is exactly "true" or "false".
    return m_json == "true";
}

std::optional<std::map<std::string, JSValue>> JSValue::dictionary() const {
    if (m_type != Type::object) return std::nullopt;
    const auto parsed = nlohmann::json::parse(m_json);
    if (!parsed.is_object()) return std::nullopt;
    std::map<std::string, JSValue> members;
    for (const auto& [key, member] : parsed.items()) members.emplace(key, fromJSON(member.dump()));
    return members;
}

}  // namespace WebKit
