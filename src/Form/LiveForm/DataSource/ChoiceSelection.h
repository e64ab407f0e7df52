#pragma once
// How a choice view model's manager takes a selection from a core choice
// value; shared by the workflow value, select and choice-list changes.

#include "Form/LiveForm/ViewModel/ChoiceModelManager.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"
#include "RIRavaRodidirov/Form/FieldTaskType.h"
#include "RIRavaRodidirov/Form/FieldValues.h"

namespace plexora {

// Restores the manager's derived state after its lists were written.
void refineAll(ChoiceModelManager& manager);
// The value's selected choice (or none) through the single-selection setter,
// and its modified choices.
void takeSelection(ChoiceModelManager& manager, const RIRavaRodidirov::SingleSelectChoiceFieldValue& value);
// The value's selected choices, all selected and deselectable, and its
// modified choices.
void takeSelection(ChoiceModelManager& manager, const RIRavaRodidirov::MultiSelectChoiceFieldValue& value);

// A choice sub-field (an address's country, a phone's calling code) runs its
// on-user-input workflow when its selected choice is not the one it last ran for.
bool shouldExecuteOnUserInput(const ChoiceSubFieldViewModel& subField);

// A calling code picked for a phone field, as the form and a sub-form row both
// take it: stored, the number checked against it again, and with
// `makeOnUserInputChanges` marked as the code on-user-input last ran for.
struct CallingCodePick {
    bool changed = false;
    bool runsOnUserInput = false;
};
CallingCodePick pickCallingCode(PhoneNumberViewModel& phone, const RIRavaRodidirov::Choice& code,
                                bool makeOnUserInputChanges);

// Task types that rebuild a sub-form row's values from the workflow's row.
bool isRowValueTask(RIRavaRodidirov::FieldTaskType task);

}  // namespace plexora
