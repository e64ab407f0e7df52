#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

using namespace RIRavaRodidirov;

CheckMultiSelectViewModel::CheckMultiSelectViewModel(const MultiSelectChoiceFieldBase& field)
    : ClonableViewModel(field) {
    const MultiSelectChoiceFieldValue& value = field.value;
    bool isUsers = field.fieldType() == FieldType::usersMultiSelect;
    int itemsPerRow = 3;
    if (isUsers) {
        setUserLookupDefaults();
    } else {
        copyLookupSettings(field.lookup);
        if (auto checkbox = dynamic_cast<const CheckboxField*>(&field)) {
            const InlineSettings& s = checkbox->inlineSettings;
            if (!s.hasImages && !s.hasLongTexts && !s.isDisplayedAsDropdown) {
                isInlineCompatible = true;
                itemsPerRow = s.itemsPerRowSetting + 1;
            }
        }
    }
    // The selected models of a users field carry selected == false.
    manager = ChoiceModelManager(
        field.fieldType(),
        makeChoiceModels(value.choices, value.selectedChoices, {.allowsDeselection = true}),
        makeChoiceModels(value.selectedChoices, {.allowsDeselection = true, .selected = !isUsers}),
        makeChoiceModels(value.modifiedChoices, {.allowsDeselection = true}), itemsPerRow, OtherChoiceInfo{},
        value.existingChoicesCleared);
    // Only an inline layout reads the cached rows; a drop-down or picker would hold its choices twice.
    if (!isInlineCompatible) manager.cachedStacks.clear();
}

}  // namespace plexora
