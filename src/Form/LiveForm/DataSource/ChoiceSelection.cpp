#include "Form/LiveForm/DataSource/ChoiceSelection.h"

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
    refineAll(manager);
    manager.modifiedModels = makeChoiceModels(value.modifiedChoices, {.allowsDeselection = true});
}

bool shouldExecuteOnUserInput(const ChoiceSubFieldViewModel& subField) {
    return subField.fieldValue.selectedChoice != subField.initialValue.selectedChoice;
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
