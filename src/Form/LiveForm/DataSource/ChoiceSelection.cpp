#include "Form/LiveForm/DataSource/ChoiceSelection.h"

namespace plexora {

void refineAll(ChoiceModelManager& manager) {
    manager.refineOtherChoice();
    manager.refineChoices();
    manager.refineCache();
}

void takeSelection(ChoiceModelManager& manager, const RIRavaRodidirov::SingleSelectChoiceFieldValue& value) {
    manager.setSelectedModel(ChoiceModel::make(value.selectedChoice, false, false, true, true, false));
    manager.modifiedModels = makeChoiceModels(value.modifiedChoices, false, true);
}

void takeSelection(ChoiceModelManager& manager, const RIRavaRodidirov::MultiSelectChoiceFieldValue& value) {
    manager.selectedModels = makeChoiceModels(value.selectedChoices, true, true);
    refineAll(manager);
    manager.modifiedModels = makeChoiceModels(value.modifiedChoices, false, true);
}

bool shouldExecuteOnUserInput(const ChoiceSubFieldViewModel& subField) {
    return subField.fieldValue.selectedChoice != subField.initialValue.selectedChoice;
}

bool isRowValueTask(RIRavaRodidirov::FieldTaskType task) {
    switch (task.number) {
        case 7:
        case 10:
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
        case 26: return true;
        default: return false;
    }
}

}  // namespace plexora
