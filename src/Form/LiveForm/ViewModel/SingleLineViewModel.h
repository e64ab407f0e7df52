#pragma once
// Single line, e-mail, number and password fields.

#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class SingleLineViewModel final : public ClonableViewModel<SingleLineViewModel, TextValueViewModel> {
public:
    explicit SingleLineViewModel(const RIRavaRodidirov::SingleLineFieldBase& field);

    int maximumCharacters = 0;
    // Digits after the decimal point and the number format (number fields only).
    int decimalLength = 0;
    RIRavaRodidirov::NumberFormatType numberFormat = RIRavaRodidirov::NumberFormatType::plain;
};

}  // namespace plexora
