#pragma once
// Currency fields: an amount shown after the currency text.

#include <optional>

#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class CurrencyViewModel final : public ClonableViewModel<CurrencyViewModel, TextValueViewModel> {
public:
    explicit CurrencyViewModel(const RIRavaRodidirov::CurrencyField& field);

    int maximumCharacters = 0;
    int decimalLength = 0;
    std::string currencyDisplayText;
    std::optional<std::string> currencySymbol;
    RIRavaRodidirov::NumberFormatType numberFormat = RIRavaRodidirov::NumberFormatType::plain;

    // The row's amount right after the currency text; none for an empty amount.
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;
};

}  // namespace plexora
