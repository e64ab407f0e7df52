/*
 * Writes the user's picks in choice and CRM fields into the view models. Each method fetches the
 * view model for the path, leaves quietly if it is of another kind, edits its own handle, stores
 * it and returns the position shown on screen. An empty position tells the caller that there is
 * nothing to redraw. CRM values inside sub-form rows go through the stored row value instead of
 * the view model.
 */
#include "Form/LiveForm/DataSource/FormDataSource.h"

#include <algorithm>

#include "Form/LiveForm/DataSource/ChoiceSelection.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

// An empty fieldValue means that no choice is selected. It takes the same path as a pick, so
// clearing an already empty selection changes nothing.
FormDataSource::Position FormDataSource::updateSingleSelectChoiceChanges(const rr::FieldAccessPath& path,
                                                                         const std::optional<ChoiceModel>& fieldValue) {
    FieldViewModel vm = getViewModel(path);
    auto radio = vm.as<RadioDropDownViewModel>();
    if (!radio) return std::nullopt;
    const auto& selected = radio->manager.selectedModels;
    std::optional<ChoiceModel> current = selected.empty() ? std::nullopt : std::optional<ChoiceModel>(selected.front());
    // An "other" entry may carry a new text under the same key.
    bool isOther = fieldValue && fieldValue->isOtherChoice;
    // An other choice is stored even when it compares equal, since its text may have changed from,
    // say, "red" to "blue".
    if (current == fieldValue && !isOther) return std::nullopt;
    std::optional<ChoiceModel> picked = fieldValue;
    // The flag is set on a copy, so the caller's model stays as it was.
    if (picked) picked->selected = true;
    vm.mutateAs<RadioDropDownViewModel>()->manager.setSelectedModel(picked);
    setViewModel(path, vm);
    return shownPosition(path);
}

FormDataSource::Position FormDataSource::updateMultiSelectChoiceChanges(const rr::FieldAccessPath& path,
                                                                        const ChoiceModels& fieldValue) {
    FieldViewModel vm = getViewModel(path);
    auto multi = vm.as<CheckMultiSelectViewModel>();
    if (!multi || multi->manager.selectedModels == fieldValue) return std::nullopt;
    auto& manager = vm.mutateAs<CheckMultiSelectViewModel>()->manager;
    manager.selectedModels = fieldValue;
    // The incoming models may lack the selected flag, so it is set on each one before the manager
    // refreshes its lists.
    for (ChoiceModel& model : manager.selectedModels) model.selected = true;
    refineAll(manager);
    setViewModel(path, vm);
    return shownPosition(path);
}

// The result has three forms: empty when the field is no radio or drop-down, the view model
// without a position when nothing changed, and both after a change.
FormDataSource::OtherChoiceChange FormDataSource::updateSingleSelectOtherChoiceChanges(
    const rr::FieldAccessPath& path, const std::optional<std::string>& text, bool shouldMakeDecision) {
    FieldViewModel vm = getViewModel(path);
    auto radio = vm.as<RadioDropDownViewModel>();
    if (!radio) return {};
    std::string typed = text.value_or("");
    const auto& selected = radio->manager.selectedModels;
    // Text counts only while the other choice is the selected one; with a normal choice selected
    // it is ignored.
    if (selected.empty() || !selected.front().isOtherChoice) return {vm, std::nullopt};
    auto& manager = vm.mutateAs<RadioDropDownViewModel>()->manager;
    bool changed = false;
    if (manager.selectedModels.front().value != typed) {
        ChoiceModel other = manager.selectedModels.front();
        other.value = typed;
        other.isOtherChoice = true;
        manager.setSelectedModel(other);
        changed = true;
    }
    // Leaving the text empty drops the selection, but only once a decision is asked for. Clearing
    // "ab" without that flag keeps the other choice selected with empty text; with it, the
    // selection becomes empty.
    if (shouldMakeDecision && typed.empty()) {
        manager.selectedModels.clear();
        refineAll(manager);
        changed = true;
    }
    if (!changed) return {vm, std::nullopt};
    setViewModel(path, vm);
    return {vm, shownPosition(path)};
}

// Stores the record without comparing it, so picking the same one again still returns a position.
// An empty value removes the selection.
FormDataSource::Position FormDataSource::updateCrmChanges(const rr::FieldAccessPath& path,
                                                          const std::optional<CRMRecordViewModel>& fieldValue) {
    FieldViewModel vm = getViewModel(path);
    if (!vm.as<CRMViewModel>()) return std::nullopt;
    vm.mutateAs<CRMViewModel>()->selectedRecord = fieldValue;
    setViewModel(path, vm);
    return shownPosition(path);
}

// Fills in a record whose values were loaded after it was picked. If the list has no values for
// the id, nothing happens.
FormDataSource::CrmRecordChange FormDataSource::updateCrmRecord(const rr::FieldAccessPath& path,
                                                                const std::string& id,
                                                                const std::vector<rr::CRMFieldValue>& fieldValues) {
    auto loaded = std::find_if(fieldValues.begin(), fieldValues.end(),
                               [&](const rr::CRMFieldValue& v) { return v.id == id; });
    if (loaded == fieldValues.end()) return {};
    FieldViewModel vm = getViewModel(path);
    auto crm = vm.as<CRMViewModel>();
    if (!crm) return {};
    CRMRecordViewModel record(*loaded, crm->moduleType);
    record.id = id;
    if (path.kind() == rr::FieldAccessPath::Kind::field) {
        // The selection may have moved on meanwhile: values for record 7 are dropped when record 9
        // is selected by now.
        if (!crm->selectedRecord || crm->selectedRecord->id != id) return {};
        vm.mutateAs<CRMViewModel>()->selectedRecord = record;
        setViewModel(path, vm);
        return {record, shownPosition(path)};
    }
    if (path.kind() != rr::FieldAccessPath::Kind::subFormField) return {};
    // In a row, the stored value is checked for the same id and then replaced by the loaded raw
    // value, while the caller gets the view model built from it.
    auto stored = storedRowValue(path);
    auto storedRecord = stored ? std::get_if<rr::CRMFieldValue>(stored->value) : nullptr;
    if (!storedRecord || storedRecord->id != id) return {};
    return {record, storeRowValue(*stored, path, rr::FieldValue(*loaded))};
}

}  // namespace plexora
