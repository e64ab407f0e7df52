#pragma once
// Decimal and percentage fields.

#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class PercentageDecimalViewModel final : public ClonableViewModel<PercentageDecimalViewModel, TextValueViewModel> {
public:
    explicit PercentageDecimalViewModel(const RIRavaRodidirov::NumericFieldBase& field);

    int maximumCharacters = 0;
    int decimalLength = 0;
    // Always plain for a percentage field.
    RIRavaRodidirov::NumberFormatType numberFormat = RIRavaRodidirov::NumberFormatType::plain;
};

}  // namespace plexora
