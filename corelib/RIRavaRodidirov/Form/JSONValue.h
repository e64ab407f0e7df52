#pragma once
// A small typed stand-in for the untyped dictionaries the core model carries
// (image annotations, text-recognition models, raw values): null, Bool,
// number, text, array or object. Objects keep their insertion order so that
// walking one is reproducible.

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace RIRavaRodidirov {

class JSONValue {
public:
    using Array = std::vector<JSONValue>;
    using Object = std::vector<std::pair<std::string, JSONValue>>;

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(bool value) : m_value(value) {}
    JSONValue(double value) : m_value(value) {}
    JSONValue(int value) : m_value(static_cast<double>(value)) {}
    JSONValue(std::string value) : m_value(std::move(value)) {}
    JSONValue(const char* value) : m_value(std::string(value)) {}
    JSONValue(Array value) : m_value(std::make_shared<const Array>(std::move(value))) {}
    JSONValue(Object value) : m_value(std::make_shared<const Object>(std::move(value))) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    const bool* boolValue() const { return std::get_if<bool>(&m_value); }
    const double* numberValue() const { return std::get_if<double>(&m_value); }
    const std::string* stringValue() const { return std::get_if<std::string>(&m_value); }
    const Array* arrayValue() const;
    const Object* objectValue() const;
    // The member of an object, or null when absent or not an object.
    const JSONValue* member(std::string_view key) const;

    bool operator==(const JSONValue& other) const;

private:
    // Arrays and objects are shared and immutable so that copies stay cheap.
    std::variant<std::monostate, bool, double, std::string, std::shared_ptr<const Array>,
                 std::shared_ptr<const Object>>
        m_value;
};

using JSONDictionary = JSONValue::Object;

}  // namespace RIRavaRodidirov
