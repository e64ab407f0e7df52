/*
 * Fills a single-line view model from its core field; only a NumberField brings its decimal length
 * and number format, other fields keep the defaults.
 */
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Base/RememberedCast.h"

namespace plexora {

SingleLineViewModel::SingleLineViewModel(const RIRavaRodidirov::SingleLineFieldBase& field)
    : ClonableViewModel(field, field.value.value), maximumCharacters(field.maximumCharacters()) {
    if (auto number = Base::rememberedCast<const RIRavaRodidirov::NumberField>(&field)) {
        decimalLength = number->decimalLength;
        numberFormat = number->numberFormat;
    }
}

}  // namespace plexora
