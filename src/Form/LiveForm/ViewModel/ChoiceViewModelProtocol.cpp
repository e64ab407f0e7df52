/*
 * Gives choice fields their display side on top of the choice manager: texts, heights, column
 * counts and the path of the filter field. Selection and list changes go through the manager,
 * which holds the state, and are followed by the refreshes that keep flags and cached rows in step
 * with it. The layout queries then read that state, together with the column count of the section
 * and the view mode. Text can come from the current selection or from the stored values of a
 * subform row, and the two treat empty values differently.
 */
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

#include <algorithm>

#include "RIRavaRodidirov/Form/FieldProtocol.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;
using RIRavaRodidirov::FieldType;

ChoiceViewModelProtocol::ChoiceViewModelProtocol(const RIRavaRodidirov::FieldProtocol& field)
    : FieldViewModelProtocol(FieldBaseViewModel(field)) {}

void ChoiceViewModelProtocol::copyLookupSettings(const RIRavaRodidirov::LookupSettings& s) {
    isLookupfield = s.isLookupField;
    isDynamicLookup = s.isDynamicLookup;
    allowNewEntries = s.allowNewEntries;
    allowNewEntriesText = s.allowNewEntriesText;
    referenceFormName = s.referenceFormName;
    referenceFormDisplayName = s.referenceFormDisplayName;
    referenceApplicationName = s.referenceApplicationName;
    referenceEnvironmentAppName = s.referenceEnvironmentAppName;
    filterFields = s.filterFields;
    enableAdvancedLookupSearch = s.enableAdvancedLookupSearch;
    disableCombinedLookupSearch = s.disableCombinedLookupSearch;
}

// Sets just the switches; names, filter fields and display fields keep what they had.
void ChoiceViewModelProtocol::setUserLookupDefaults() {
    isLookupfield = true;
    allowNewEntries = false;
    isDynamicLookup = false;
    isInlineCompatible = false;
    enableAdvancedLookupSearch = false;
    disableCombinedLookupSearch = true;
}

// Takes the models as given, without turning an unknown key into an "other" entry as
// setSelectedChoice does. The "other" state and the flags must be settled before the cache,
// because the cached rows copy both.
void ChoiceViewModelProtocol::setSelectedChoiceModels(ChoiceModels models) {
    manager.selectedModels = std::move(models);
    manager.refineOtherChoice();
    manager.refineChoices();
    manager.refineCache();
}

void ChoiceViewModelProtocol::reselectChoiceModels(ChoiceModels models,
                                                   const std::vector<std::size_t>& changed) {
    manager.reselect(std::move(models), changed);
}

// The selection stays, and the selected flags that come with the new list are overwritten from it.
// The "other" state depends on the selection and field type alone, so it needs no refresh, but the
// cached rows do.
void ChoiceViewModelProtocol::setChoiceModels(ChoiceModelList models) {
    manager.models = std::move(models);
    manager.refineChoices();
    manager.refineCache();
}

std::optional<std::string> ChoiceViewModelProtocol::displayText() const {
    if (manager.selectedModels.empty()) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < manager.selectedModels.size(); ++i) {
        if (i > 0) out += ", ";
        const std::string& value = manager.selectedModels[i].value;
        out += value.empty() ? " " : value;
    }
    return out;
}

// Reads the stored value of one subform row instead of the selection. Empty values are skipped
// here, not shown as a blank: "A", "" and "C" give "A, C". A row without a value, one with nothing
// but empty values and a value of another type all give no text.
std::optional<std::string> ChoiceViewModelProtocol::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                                const std::string& entryId,
                                                                const std::string& subFormLinkName) const {
    auto it = values.find(rowPath(subFormLinkName, entryId, fieldBase.linkName));
    if (it == values.end()) return std::nullopt;
    if (auto single = std::get_if<RIRavaRodidirov::SingleSelectChoiceFieldValue>(&it->second)) {
        if (single->selectedChoice && !single->selectedChoice->value.empty()) return single->selectedChoice->value;
        return std::nullopt;
    }
    if (auto multi = std::get_if<RIRavaRodidirov::MultiSelectChoiceFieldValue>(&it->second)) {
        std::string out;
        for (const auto& choice : multi->selectedChoices) {
            if (choice.value.empty()) continue;
            if (!out.empty()) out += ", ";
            out += choice.value;
        }
        if (out.empty()) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

double ChoiceViewModelProtocol::estimatedHeight(FormViewMode mode) const {
    bool marked = showsErrorOrHelpText(fieldBase);
    // A picker takes one line however many choices there are, with 10 more for an error or help
    // text.
    if (!isInlineCompatible) return marked ? 40 : 30;
    int perRow = allowedNumberOfColumns(mode);
    auto cached = manager.cachedStacks.find(perRow);
    // Prefers the cached rows; for a width that is not cached, the count is worked out without
    // building any.
    std::size_t rows =
        cached != manager.cachedStacks.end() ? cached->second.size() : manager.stackRowCount(perRow);
    double height = 30.0 * static_cast<double>(rows);
    bool otherShown = manager.otherChoiceInfo.allow && canAllowOtherChoice() && manager.otherChoiceInfo.fieldValue;
    // Each row counts 30. The text box of "other" adds 30 and an error or help text 10, so 3 rows
    // with both come to 90 + 40 = 130. A field without rows still gets 30.
    if (!marked) height += otherShown ? 30 : 0;
    else height += otherShown ? 40 : 10;
    return std::max(height, 30.0);
}

bool ChoiceViewModelProtocol::isMultiSelect() const {
    return fieldBase.fieldType == FieldType::multiselect || fieldBase.fieldType == FieldType::checkbox;
}

// The same rule by which the layout leaves the "other" entry out of a radio field with no choices;
// the two must change together.
bool ChoiceViewModelProtocol::canAllowOtherChoice() const {
    if (fieldBase.fieldType == FieldType::radio) return !manager.models.empty();
    return true;
}

// Counts the listed choices alone: ten choices plus an "other" entry still pass, eleven choices do
// not.
bool ChoiceViewModelProtocol::isInline() const { return isInlineCompatible && manager.models.size() < 11; }

ChoiceModels ChoiceViewModelProtocol::nonEmptyChoiceModels() const {
    ChoiceModels out;
    std::copy_if(manager.models.begin(), manager.models.end(), std::back_inserter(out),
                 [](const ChoiceModel& m) { return !m.value.empty(); });
    return out;
}

int ChoiceViewModelProtocol::allowedNumberOfColumns(FormViewMode mode) const {
    if (mode == FormViewMode::compact) return 1;
    // A section of four columns, or a field asking for none, still lays its
    // choices out one per row rather than in no rows at all.
    return std::max(1, std::min(manager.horizontalItemsCount, 4 - fieldBase.numberOfColumnsInSection));
}

// Uses the first filter field alone. It is looked up beside the parent: at form level for a plain
// field, in the same subform row for a subform field. Other kinds of parent give no path.
std::optional<FieldAccessPath> ChoiceViewModelProtocol::filterFieldAccessPath(const FieldAccessPath& parent) const {
    if (filterFields.empty()) return std::nullopt;
    if (parent.kind() == FieldAccessPath::Kind::field) return FieldAccessPath::field(filterFields.front());
    if (auto row = parent.asSubFormField())
        return FieldAccessPath::subFormField(row->subFormLinkName, row->entryId, filterFields.front());
    return std::nullopt;
}

std::string ChoiceViewModelProtocol::displayTitleName() const {
    return referenceFormDisplayName.empty() ? fieldBase.displayName : referenceFormDisplayName;
}

}  // namespace plexora
