/*
 * Takes the currency settings over from the core field and puts the currency text in front of the
 * amount that the text value base reads from a row.
 */
#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

CurrencyViewModel::CurrencyViewModel(const RIRavaRodidirov::CurrencyField& field)
    : ClonableViewModel(field, field.value.value),
      maximumCharacters(field.maximumCharacters()),
      decimalLength(field.decimalLength),
      currencyDisplayText(field.currencyDisplayText),
      currencySymbol(field.currencySymbol),
      numberFormat(field.numberFormat) {}

std::optional<std::string> CurrencyViewModel::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                          const std::string& entryId,
                                                          const std::string& subFormLinkName) const {
    auto text = TextValueViewModel::displayText(values, entryId, subFormLinkName);
    // Without an amount the currency text isn't shown on its own either.
    if (!text) return std::nullopt;
    // Nothing is put between the two: "$" and "12.50" give "$12.50".
    return currencyDisplayText + *text;
}

}  // namespace plexora
