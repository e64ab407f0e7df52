#pragma once
// What a choice or lookup picker asks of its owner (the field editor of the
// form or of a sub-form row): every change of the selection at once, and, for a
// lookup, pages by start index. Answers to fetches come back later through
// the picker's call-back object.

#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/IntegrationSearchCriteria.h"
#include "RIRavaRodidirov/Forward.h"

#include <optional>
#include <string>

namespace plexora {

class ChoiceSelectionDelegate {
public:
    virtual ~ChoiceSelectionDelegate();
    // Only the compact mode shows a picker's tool tip.
    virtual FormViewMode viewMode() const = 0;
    // A single-selection picker's choice, none when it was deselected.
    virtual void didSelectChoice(const std::optional<ChoiceModel>& choice,
                                 const FieldViewModel& viewModel) = 0;
    // A multi-selection picker's whole selection, in order.
    virtual void didSelectChoices(const ChoiceModels& choices, const FieldViewModel& viewModel) = 0;
    // A lookup picker's pages; nothing unless the owner loads them.
    virtual void fetchChoices(int /*startIndex*/, const FieldViewModel& /*viewModel*/) {}
    virtual void fetchSearchChoices(int /*startIndex*/, const FieldViewModel& /*viewModel*/,
                                    const std::string& /*searchString*/) {}
    virtual void fetchSearchChoices(
        int /*startIndex*/, const FieldViewModel& /*viewModel*/,
        const RIRavaRodidirov::IntegrationSearchCriteriaList& /*searchCriteria*/) {}
    // What a lookup's add-entry form is opened with; none opens no form.
    virtual std::optional<RIRavaRodidirov::LookUpAPIConfiguration> lookupAssistant(
        const FieldViewModel& viewModel) const;
    // The columns an advanced lookup search offers, answered later.
    virtual void fetchAdvancedLookupDisplayFields(
        const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/) {}
    // Whether an advanced search may run on the device's copy of the choices.
    virtual bool shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath& /*advancedLookupSearch*/) const {
        return false;
    }
    // A record a lookup's add form made: first as it is submitted, then once
    // the add form has closed.
    virtual void submittedLookupChoice(const RIRavaRodidirov::Choice& /*choice*/,
                                       const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/) {}
    virtual void dismissedLookupChoice(const RIRavaRodidirov::Choice& /*choice*/,
                                       const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/) {}
};

}  // namespace plexora
