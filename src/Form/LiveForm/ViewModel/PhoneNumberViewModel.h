#pragma once
// A phone number: the number as typed, the calling code picked from a list
// and the codes the country picker offers.

#include <memory>

#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/OnUserInputChangeProtocol.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class PhoneNumberViewModel final : public ClonableViewModel<PhoneNumberViewModel>,
                                   public OnUserInputChangeProtocol,
                                   public StoredAccessoryContents {
public:
    explicit PhoneNumberViewModel(const RIRavaRodidirov::PhoneNumberField& field);

    // The groups the country picker shows; the list of every country is shared.
    const RIRavaRodidirov::PhoneCodeGroups& phoneCodes() const { return *m_phoneCodes; }

    const std::string& fieldValue() const override { return m_fieldValue; }
    void setFieldValue(std::string value) override;
    const std::string& initialValue() const override { return m_initialValue; }
    void setInitialValue(std::string value) override { m_initialValue = std::move(value); }
    const ChoiceSubFieldViewModel& countryCode() const { return m_countryCode; }
    void setCountryCode(ChoiceSubFieldViewModel countryCode);

    // The calling code followed by the number; empty while the number is.
    std::string fieldValueWithCode() const;
    // Highlighted when a scanned card offered this number.
    void reloadHighLight();
    bool matchesScannedContent(const KeyboardAccessoryContent& content) const;

    double estimatedHeight(FormViewMode) const override { return simpleCellEstimatedHeight(fieldBase); }
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;

protected:
    bool keepsCardScannerContent(const KeyboardAccessoryContent& content) const override;

private:
    std::shared_ptr<const RIRavaRodidirov::PhoneCodeGroups> m_phoneCodes;
    std::string m_fieldValue;
    std::string m_initialValue;
    ChoiceSubFieldViewModel m_countryCode;
};

}  // namespace plexora
