#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

SingleLineViewModel::SingleLineViewModel(const RIRavaRodidirov::SingleLineFieldBase& field)
    : ClonableViewModel(field, field.value.value), maximumCharacters(field.maximumCharacters()) {
    if (auto number = dynamic_cast<const RIRavaRodidirov::NumberField*>(&field)) {
        decimalLength = number->decimalLength;
        numberFormat = number->numberFormat;
    }
}

}  // namespace plexora
