#include "RIRavaRodidirov/Form/JSONValue.h"

namespace RIRavaRodidirov {

const JSONValue::Array* JSONValue::arrayValue() const {
    auto p = std::get_if<std::shared_ptr<const Array>>(&m_value);
    return p ? p->get() : nullptr;
}

const JSONValue::Object* JSONValue::objectValue() const {
    auto p = std::get_if<std::shared_ptr<const Object>>(&m_value);
    return p ? p->get() : nullptr;
}

const JSONValue* JSONValue::member(std::string_view key) const {
    const Object* object = objectValue();
    if (!object) return nullptr;
    for (const auto& [name, value] : *object)
        if (name == key) return &value;
    return nullptr;
}

bool JSONValue::operator==(const JSONValue& other) const {
    if (m_value.index() != other.m_value.index()) return false;
    if (auto a = arrayValue()) return *a == *other.arrayValue();
    if (auto o = objectValue()) return *o == *other.objectValue();
    return m_value == other.m_value;
}

}  // namespace RIRavaRodidirov
