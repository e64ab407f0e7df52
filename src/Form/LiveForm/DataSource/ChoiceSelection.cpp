/*
 * Builds choice models from core choice values for a manager to hold, and settles what a newly
 * picked calling code does to a phone field. The takeSelection overloads mark selected choices as
 * selected and leave modified ones unselected. isRowValueTask sorts task numbers, so that the
 * merge of a workflow's answer knows when to copy a row's value.
 */
#include "Form/LiveForm/DataSource/ChoiceSelection.h"

#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

namespace plexora {

void refineAll(ChoiceModelManager& manager) {
    manager.refineOtherChoice();
    manager.refineChoices();
    manager.refineCache();
}

void takeSelection(ChoiceModelManager& manager, const RIRavaRodidirov::SingleSelectChoiceFieldValue& value) {
    manager.setSelectedModel(
        ChoiceModel::make(value.selectedChoice, {.allowsDeselection = true, .selected = true}));
    manager.modifiedModels = makeChoiceModels(value.modifiedChoices, {.allowsDeselection = true});
}

void takeSelection(ChoiceModelManager& manager, const RIRavaRodidirov::MultiSelectChoiceFieldValue& value) {
    manager.selectedModels =
        makeChoiceModels(value.selectedChoices, {.allowsDeselection = true, .selected = true});
    // The list was assigned directly and not through a setter, so the state derived from it is
    // rebuilt here.
    refineAll(manager);
    manager.modifiedModels = makeChoiceModels(value.modifiedChoices, {.allowsDeselection = true});
}

bool shouldExecuteOnUserInput(const ChoiceSubFieldViewModel& subField) {
    return subField.fieldValue.selectedChoice != subField.initialValue.selectedChoice;
}

CallingCodePick pickCallingCode(PhoneNumberViewModel& phone, const RIRavaRodidirov::Choice& code,
                                bool makeOnUserInputChanges) {
    CallingCodePick pick;
    if (phone.countryCode().fieldValue.selectedChoice != code) {
        ChoiceSubFieldViewModel subField = phone.countryCode();
        subField.fieldValue.selectedChoice = code;
        phone.setCountryCode(std::move(subField));
        // The old error was about the former code, so it goes before the new check; an empty
        // number is not checked and ends without an error.
        phone.fieldBase.error.reset();
        if (!phone.fieldValue().empty() &&
            !RIRavaRodidirov::PhoneCodeAssetHelper::isValid(phone.fieldValueWithCode(), code.key))
            phone.fieldBase.error = viewModelText("form.phonenumber.entervalidmessage");
        pick.changed = true;
    }
    // Independent of the step above: picking the stored code again still reports runsOnUserInput
    // if initialValue holds another code. Copying fieldValue into initialValue makes an identical
    // second pick report false.
    if (makeOnUserInputChanges && shouldExecuteOnUserInput(phone.countryCode())) {
        ChoiceSubFieldViewModel subField = phone.countryCode();
        subField.initialValue = subField.fieldValue;
        phone.setCountryCode(std::move(subField));
        pick.runsOnUserInput = true;
    }
    return pick;
}

bool isRowValueTask(RIRavaRodidirov::FieldTaskType task) {
    using Task = RIRavaRodidirov::FieldTaskType;
    switch (task.number) {
        case Task::clear().number:
        case Task::setValue().number:
        case Task::select().number:
        case Task::deselect().number:
        case Task::selectMultiple().number:
        case Task::clearSelection().number:
        case Task::addChoices().number:
        case Task::clearChoices().number:
            return true;
        default: return false;
    }
}

}  // namespace plexora
