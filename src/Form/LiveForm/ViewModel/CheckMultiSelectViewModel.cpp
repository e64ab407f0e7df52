/*
 * Builds the one view model that serves multi-select, check box and users fields. The constructor
 * first settles the lookup settings and the layout, then marks the selected choices, and last
 * hands everything to the ChoiceModelManager.
 */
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
            // One of these three flags is enough to rule out the inline layout and leave 3 items
            // per row. Otherwise the setting counts from zero: a setting of 1 gives 2 per row.
            if (!s.hasImages && !s.hasLongTexts && !s.isDisplayedAsDropdown) {
                isInlineCompatible = true;
                itemsPerRow = s.itemsPerRowSetting + 1;
            }
        }
    }
    // The selected models of a users field carry selected == false.
    ChoiceModels selected =
        makeChoiceModels(value.selectedChoices, {.allowsDeselection = true, .selected = !isUsers});
    ChoiceModelList models(value.choices, {.allowsDeselection = true});
    // Matches on key and placeholder flag, so a users field's choices are marked here even though
    // its selected models carry false. It has to run before both lists are moved into the manager.
    models.setSelected(ChoiceModelSet(selected));
    // Only an inline layout reads the rows; a drop-down or picker would hold its choices twice.
    manager =
        ChoiceModelManager(field.fieldType(), std::move(models), std::move(selected),
                           makeChoiceModels(value.modifiedChoices, {.allowsDeselection = true}), itemsPerRow,
                           OtherChoiceInfo{}, value.existingChoicesCleared, isInlineCompatible);
}

}  // namespace plexora
