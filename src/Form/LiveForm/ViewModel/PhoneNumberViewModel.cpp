/*
 * Keeps a phone number and its calling code, and highlights the field while its number matches a
 * scanned one. Changes to either part go through setters that recompute the highlight from the
 * stored card scanner contents. The same match decides which scanned suggestions are kept.
 */
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"

#include <algorithm>

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

// The current and initial values start equal, so shouldExecuteOnUserInput is false until the
// number changes.
PhoneNumberViewModel::PhoneNumberViewModel(const RIRavaRodidirov::PhoneNumberField& field)
    : ClonableViewModel(FieldBaseViewModel(field)),
      m_phoneCodes(RIRavaRodidirov::PhoneCodeAssetHelper::sharedPhoneCodes(field.allowedCountries)),
      m_fieldValue(field.number.value),
      m_initialValue(field.number.value),
      m_countryCode(SubFieldViewType::countryCode, {}, {}, {},
                    RIRavaRodidirov::SingleSelectChoiceFieldValue{
                        field.callingCodeChoices, field.selectedCallingCode, {}, false},
                    field.description().type, field.description().text) {
    fieldBase.isHighLighted = false;
    adoptOwnAccessoryContents(field);
}

void PhoneNumberViewModel::setFieldValue(std::string value) {
    m_fieldValue = std::move(value);
    reloadHighLight();
}

void PhoneNumberViewModel::setCountryCode(ChoiceSubFieldViewModel countryCode) {
    m_countryCode = std::move(countryCode);
    // The code is part of fieldValueWithCode, so changing it alone can turn a match on or off.
    reloadHighLight();
}

// With "+1" selected and "5550100" typed this gives "+15550100"; without a selected code it gives
// just the number.
std::string PhoneNumberViewModel::fieldValueWithCode() const {
    if (m_fieldValue.empty()) return {};
    const auto& selected = m_countryCode.fieldValue.selectedChoice;
    return (selected ? selected->value : std::string()) + m_fieldValue;
}

// Either test is enough: the content's text equals code plus number, or its scanned number equals
// the typed number, in which case the selected calling code is not compared.
bool PhoneNumberViewModel::matchesScannedContent(const KeyboardAccessoryContent& content) const {
    if (content.text == fieldValueWithCode()) return true;
    auto phone = std::get_if<ScannedPhone>(&content.rawValue);
    return phone && phone->phoneNumber == m_fieldValue;
}

void PhoneNumberViewModel::reloadHighLight() {
    fieldBase.isHighLighted = std::any_of(m_cardScannerAccessoryContents.begin(), m_cardScannerAccessoryContents.end(),
                                          [&](const KeyboardAccessoryContent& c) { return matchesScannedContent(c); });
}

// Contents of other kinds are kept; a scanned phone is dropped once the field already holds its
// number.
bool PhoneNumberViewModel::keepsCardScannerContent(const KeyboardAccessoryContent& content) const {
    if (!std::holds_alternative<ScannedPhone>(content.rawValue)) return true;
    return !matchesScannedContent(content);
}

std::optional<std::string> PhoneNumberViewModel::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                             const std::string& entryId,
                                                             const std::string& subFormLinkName) const {
    // Reads the row's value from the given dictionary, not this model's m_fieldValue.
    return rowTextValue(values, rowPath(subFormLinkName, entryId, fieldBase.linkName));
}

}  // namespace plexora
