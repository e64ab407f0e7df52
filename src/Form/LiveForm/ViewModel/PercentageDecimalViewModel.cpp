/*
 * Copies a numeric field's value and limits into its view model.
 */
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

PercentageDecimalViewModel::PercentageDecimalViewModel(const RIRavaRodidirov::NumericFieldBase& field)
    : ClonableViewModel(field, field.value.value),
      maximumCharacters(field.maximumCharacters()),
      decimalLength(field.decimalLength) {
    // A percentage field's own number format is ignored; the member keeps its plain default.
    if (field.fieldType() != RIRavaRodidirov::FieldType::percentage) numberFormat = field.numberFormat;
}

}  // namespace plexora
