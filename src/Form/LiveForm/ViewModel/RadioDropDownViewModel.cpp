/*
 * Builds the choice manager of a single-select field from its stored value and settings. The
 * constructor first sorts the stored selection into a listed choice or a typed "other" entry, then
 * picks lookup and inline settings by field type. It hands everything to the manager last, because
 * the manager takes over the prepared lists and needs the final row settings.
 */
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Base/RememberedCast.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {
// Items per row of an inline layout, or none when the field is not inline-compatible.
std::optional<int> inlineItemsPerRow(const InlineSettings& s) {
    // Images, long texts or a drop-down display each rule out the inline layout. The setting
    // counts from zero, so 0 means one item per row.
    if (s.hasImages || s.hasLongTexts || s.isDisplayedAsDropdown) return std::nullopt;
    return s.itemsPerRowSetting + 1;
}
}  // namespace

RadioDropDownViewModel::RadioDropDownViewModel(const SingleSelectChoiceFieldBase& field) : ClonableViewModel(field) {
    const SingleSelectChoiceFieldValue& value = field.value;
    bool isUsersOrIntegration =
        field.fieldType() == FieldType::usersSingleSelect || field.fieldType() == FieldType::integration;
    // Users and integration fields never get an "other" entry, even if the field's allowOther is
    // set.
    bool allow = !isUsersOrIntegration && field.allowOther;

    ChoiceModelList models(value.choices, {.allowsDeselection = true});
    ChoiceModels selected;
    OtherChoiceInfo other{allow, false, std::nullopt, false};
    if (value.selectedChoice) {
        const Choice& s = *value.selectedChoice;
        models.setSelected(ChoiceModelSet({ChoiceModel{.key = s.key}}));
        bool known = std::any_of(value.choices.begin(), value.choices.end(), [&](const Choice& c) { return c.key == s.key; });
        // With listed keys "a" and "b", a stored key "x" with value "Blue" becomes the "other"
        // entry holding "Blue". If "other" is not allowed, the selection keeps its own key and
        // value although the list lacks it.
        if (allow && !known) {
            selected.push_back(ChoiceModel{.allowsDeselection = true,
                                           .selected = true,
                                           .isOtherChoice = true,
                                           .key = ChoiceModel::OTHER_CHOICE_KEY(),
                                           .value = s.value});
            other.fieldValue = s.value;
            other.entered = true;
        } else {
            selected.push_back(
                ChoiceModel{.allowsDeselection = true, .selected = true, .key = s.key, .value = s.value});
        }
    }

    // Stays 3 unless an inline-compatible radio field supplies its own count.
    int itemsPerRow = 3;
    if (isUsersOrIntegration) {
        setUserLookupDefaults();
        if (auto integration = Base::rememberedCast<const IntegrationField>(&field))
            displayFields = integration->displayFields;
    } else {
        copyLookupSettings(field.lookup);
        if (auto radio = Base::rememberedCast<const RadioField>(&field)) {
            if (auto perRow = inlineItemsPerRow(radio->inlineSettings)) {
                isInlineCompatible = true;
                itemsPerRow = *perRow;
            }
        }
    }
    // Only an inline layout reads the rows; a drop-down or picker would hold its choices twice.
    manager = ChoiceModelManager(field.fieldType(), std::move(models), std::move(selected),
                                 makeChoiceModels(value.modifiedChoices, {.allowsDeselection = true}),
                                 itemsPerRow, other, value.existingChoicesCleared, isInlineCompatible);
}

}  // namespace plexora
