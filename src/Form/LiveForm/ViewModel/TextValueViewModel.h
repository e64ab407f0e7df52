#pragma once
// The shared core of the typed-text view models (single line, decimal and
// percentage, currency, multi line, rich text): the value and its baseline,
// the highlight of scanned values, the input options and the accessory bar.

#include <string>

#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/OnUserInputChangeProtocol.h"

namespace plexora {

class TextValueViewModel : public FieldViewModelProtocol,
                           public OnUserInputChangeProtocol,
                           public StoredAccessoryContents {
public:
    RIRavaRodidirov::UserInputProperties userInputProperties;

    const std::string& fieldValue() const override { return m_fieldValue; }
    // Stores the text; it is highlighted exactly when a scanned card offered it.
    void setFieldValue(std::string value) override;
    const std::string& initialValue() const override { return m_initialValue; }
    void setInitialValue(std::string value) override { m_initialValue = std::move(value); }

    double estimatedHeight(FormViewMode mode) const override;
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;

protected:
    TextValueViewModel(const RIRavaRodidirov::FieldProtocol& field, std::string value);
    bool keepsCardScannerContent(const KeyboardAccessoryContent& content) const override;

    std::string m_fieldValue;
    std::string m_initialValue;
};

}  // namespace plexora
