#include "RIRavaRodidirov/Form/FieldProtocol.h"

namespace RIRavaRodidirov {

FieldProtocol::~FieldProtocol() = default;
UserInputPropertiesProtocol::~UserInputPropertiesProtocol() = default;

FieldPtr FieldProtocol::setValueFor(const InputValues& value) const {
    auto copy = clone();
    if (!copy->applyValue(value)) return nullptr;
    return copy;
}

FieldPtr FieldProtocol::updateAttributeIsHidden(bool isHidden) const {
    auto copy = clone();
    copy->m_base.isHidden = isHidden;
    return copy;
}

FieldPtr FieldProtocol::updateAttributeIsDisabled(bool isDisabled) const {
    auto copy = clone();
    copy->m_base.isDisabled = isDisabled;
    return copy;
}

FieldPtr FieldProtocol::updateAttributeErrorMessage(std::string errorMessage) const {
    auto copy = clone();
    copy->m_base.errorMessage = std::move(errorMessage);
    return copy;
}

bool FieldProtocol::isEqual(const FieldProtocol& other) const {
    return m_fieldType == other.m_fieldType && m_base == other.m_base && getValue() == other.getValue();
}

}  // namespace RIRavaRodidirov
