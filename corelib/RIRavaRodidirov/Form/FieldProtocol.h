#pragma once
// The base of every core field. Fields are immutable once shared: a change
// is made on a copy (mutableCopy) and the copy replaces the field in its form.

#include <memory>
#include <string>

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldValues.h"

namespace RIRavaRodidirov {

class FieldProtocol;
using FieldPtr = std::shared_ptr<const FieldProtocol>;

// The attributes every field has, whatever its kind.
struct FieldBase {
    std::string displayName;
    std::string linkName;
    FieldDescription description;
    bool fieldRequired = false;
    bool isDisabled = false;
    bool isReadOnly = false;
    bool isHidden = false;
    bool isPii = false;
    int fieldColumn = 1;  // counted from 1
    std::string errorMessage;
    bool onUserInputExists = false;
    bool formulaExists = false;
    bool dynamicPicklistExists = false;
    bool operator==(const FieldBase&) const = default;
};

class FieldProtocol {
public:
    virtual ~FieldProtocol();

    FieldType fieldType() const { return m_fieldType; }
    const FieldBase& base() const { return m_base; }
    FieldBase& mutableBase() { return m_base; }

    const std::string& displayName() const { return m_base.displayName; }
    const std::string& linkName() const { return m_base.linkName; }
    const FieldDescription& description() const { return m_base.description; }
    bool fieldRequired() const { return m_base.fieldRequired; }
    bool isDisabled() const { return m_base.isDisabled; }
    bool isReadOnly() const { return m_base.isReadOnly; }
    bool isHidden() const { return m_base.isHidden; }
    bool isPii() const { return m_base.isPii; }
    int fieldColumn() const { return m_base.fieldColumn; }
    const std::string& errorMessage() const { return m_base.errorMessage; }
    bool onUserInputExists() const { return m_base.onUserInputExists; }
    bool formulaExists() const { return m_base.formulaExists; }
    bool dynamicPicklistExists() const { return m_base.dynamicPicklistExists; }

    // The field's value; kinds without a value answer the no-value case.
    virtual InputValues getValue() const = 0;
    // A copy holding the value, or null when this kind does not take it.
    FieldPtr setValueFor(const InputValues& value) const;

    // Copies with one base attribute changed.
    FieldPtr updateAttributeIsHidden(bool isHidden) const;
    FieldPtr updateAttributeIsDisabled(bool isDisabled) const;
    FieldPtr updateAttributeErrorMessage(std::string errorMessage) const;

    virtual std::shared_ptr<FieldProtocol> clone() const = 0;
    // Equal kind, attributes and kind-specific state.
    virtual bool isEqual(const FieldProtocol& other) const;

protected:
    FieldProtocol(FieldType type, FieldBase&& base) : m_fieldType(type), m_base(std::move(base)) {}
    // A field filled in where it stands, as a decoder fills it: no base made
    // apart and moved in.
    explicit FieldProtocol(FieldType type) : m_fieldType(type) {}
    FieldProtocol(const FieldProtocol&) = default;
    FieldProtocol& operator=(const FieldProtocol&) = default;
    // Stores the value when this kind takes it.
    virtual bool applyValue(const InputValues& value) = 0;

private:
    FieldType m_fieldType;
    FieldBase m_base;
};

// A mutable copy of a field of a known concrete type.
template <typename T>
std::shared_ptr<T> mutableCopy(const T& field) {
    return std::static_pointer_cast<T>(field.clone());
}

// Fields that offer input options (scanner kind, manual input).
class UserInputPropertiesProtocol {
public:
    virtual ~UserInputPropertiesProtocol();
    virtual const UserInputProperties& userInputProperties() const = 0;
};

}  // namespace RIRavaRodidirov
