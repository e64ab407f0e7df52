#pragma once
// What the calling-code, name-prefix and country pickers tell the screen
// that opened them: the one value picked; and what they ask of it: whether
// the form is shown compact (only then do they show the field's tool tip).
// The pickers hold their delegate weakly and call it on the main thread.

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Forward.h"

#include <optional>

namespace plexora {

class PhoneNumberViewModel;

// A calling code picked for a phone number.
class PhoneCodeSelectionDelegate {
public:
    virtual ~PhoneCodeSelectionDelegate();
    virtual FormViewMode viewMode() const = 0;
    virtual void selectedPhoneCode(const RIRavaRodidirov::PhoneCode& phoneCode,
                                   const PhoneNumberViewModel& viewModel) = 0;
};

// A name prefix picked, or none when the picked one is tapped again.
class PrefixSelectionDelegate {
public:
    virtual ~PrefixSelectionDelegate();
    virtual FormViewMode viewMode() const = 0;
    virtual void selectedPrefix(const std::optional<RIRavaRodidirov::Choice>& prefix,
                                const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel) = 0;
};

// An address's country picked, or none when the picked one is tapped again.
class CountrySelectionDelegate {
public:
    virtual ~CountrySelectionDelegate();
    virtual FormViewMode viewMode() const = 0;
    virtual void selectedCountry(const std::optional<RIRavaRodidirov::Choice>& country,
                                 const ChoiceSubFieldViewModel& subField,
                                 const FieldViewModel& viewModel) = 0;
};

}  // namespace plexora
