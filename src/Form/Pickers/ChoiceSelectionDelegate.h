#pragma once
// What the pickers ask of the screen that opened them: the choice and lookup
// pickers for pages of choices, the selection each time it changes and the
// records a lookup's add form makes; the calling-code, name-prefix and
// country pickers for the one value picked. The pickers hold their delegate
// weakly and call it on the main thread. Requests a delegate does not serve
// do nothing.

#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Forward.h"

#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {
struct IntegrationSearchCriteria;
struct PhoneCode;
}  // namespace RIRavaRodidirov

namespace plexora {

class PhoneNumberViewModel;

class ChoiceSelectionDelegate {
public:
    virtual ~ChoiceSelectionDelegate();

    virtual FormViewMode viewMode() const = 0;
    // Pages of choices from a start index: plain, by a search text, by criteria.
    virtual void fetchChoices(int startIndex, const FieldViewModel& viewModel);
    virtual void fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                                    const std::string& searchString);
    virtual void fetchSearchChoices(
        int startIndex, const FieldViewModel& viewModel,
        const std::vector<RIRavaRodidirov::IntegrationSearchCriteria>& searchCriteria);
    // The whole selection after every change: one choice (none when cleared),
    // or the list in the picker's order.
    virtual void didSelectChoice(const std::optional<ChoiceModel>& choice,
                                 const FieldViewModel& viewModel) = 0;
    virtual void didSelectChoices(const ChoiceModels& choices, const FieldViewModel& viewModel) = 0;
    // The configuration a lookup's add form opens with.
    virtual std::optional<RIRavaRodidirov::LookUpAPIConfiguration> lookupAssistant(
        const FieldViewModel& viewModel) const;
    // A record the add form made: first as it is submitted, then once the
    // add form has closed.
    virtual void submittedLookupChoice(const RIRavaRodidirov::Choice& choice,
                                       const RIRavaRodidirov::FieldAccessPath& fieldAccessPath);
    virtual void dismissedLookupChoice(const RIRavaRodidirov::Choice& choice,
                                       const RIRavaRodidirov::FieldAccessPath& fieldAccessPath);
    virtual void fetchAdvancedLookupDisplayFields(const FieldViewModel& viewModel);
    virtual bool shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath& advancedLookupSearch) const;
};

// A calling code picked for a phone number.
class PhoneCodeSelectionDelegate {
public:
    virtual ~PhoneCodeSelectionDelegate();
    virtual void selectedPhoneCode(const RIRavaRodidirov::PhoneCode& phoneCode,
                                   const PhoneNumberViewModel& viewModel) = 0;
};

// A name prefix picked, or none when the picked one is tapped again.
class PrefixSelectionDelegate {
public:
    virtual ~PrefixSelectionDelegate();
    virtual void selectedPrefix(const std::optional<RIRavaRodidirov::Choice>& prefix,
                                const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel) = 0;
};

// An address's country picked, or none when the picked one is tapped again.
class CountrySelectionDelegate {
public:
    virtual ~CountrySelectionDelegate();
    virtual void selectedCountry(const std::optional<RIRavaRodidirov::Choice>& country,
                                 const ChoiceSubFieldViewModel& subField,
                                 const FieldViewModel& viewModel) = 0;
};

}  // namespace plexora
