/*
 * Reduces an input value to the parts of a phone number it changes, testing the accepted kinds in
 * turn.
 */
#include "Form/LiveForm/ViewModel/FormEditValue.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

namespace plexora {

using namespace RIRavaRodidirov;

std::optional<PhoneEdit> phoneEdit(const InputValues& value) {
    if (const auto* text = value.as<TextFieldValue>()) return PhoneEdit{text->value, false, std::nullopt};
    if (const auto* single = value.as<SingleSelectChoiceFieldValue>()) {
        if (!single->selectedChoice) return std::nullopt;
        return PhoneEdit{std::nullopt, true, single->selectedChoice};
    }
    if (const auto* phone = value.as<PhoneInputValue>()) {
        // Code "1" and number "555" are looked up as "1" and "1555"; an empty result still counts
        // as a code change.
        return PhoneEdit{
            phone->number, true,
            PhoneCodeAssetHelper::choice(phone->callingCode, phone->callingCode + phone->number)};
    }
    return std::nullopt;
}

}  // namespace plexora
