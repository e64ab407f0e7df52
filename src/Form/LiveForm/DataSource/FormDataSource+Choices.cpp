/*
 * Brings choice and AR view models in line with the workflow's field: new choices, a changed
 * selection, or everything emptied. The public methods supply the edit as callbacks, and one
 * shared template checks the path, matches the view model with the field's kind and stores the
 * result. The choice manager keeps lists derived from its models and selection, so each edit ends
 * by refreshing them.
 */
#include "Form/LiveForm/DataSource/FormDataSource.h"

#include "Form/LiveForm/DataSource/ChoiceSelection.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

// Also used as the first step of replacing or emptying the choices, so that no selected model
// outlives the list it came from.
void clearSelection(ChoiceModelManager& manager) {
    manager.selectedModels.clear();
    refineAll(manager);
}

// Serves single and multi-select values alike, since both offer the same members. The selection is
// emptied, not carried over to the new choices.
template <typename Value>
void takeNewChoices(ChoiceViewModelProtocol& vm, const Value& value) {
    ChoiceModelManager& manager = vm.manager;
    clearSelection(manager);
    manager.models = ChoiceModelList(value.choices, {.allowsDeselection = true});
    // Refreshes the lists that depend on the models, so it has to follow the assignment above.
    manager.refineChoices();
    manager.refineCache();
    manager.modifiedModels = makeChoiceModels(value.modifiedChoices, {.allowsDeselection = true});
    // The choices have just been supplied, so the field is marked as loaded.
    vm.loadMore = LoadMore::loaded;
    manager.exisitingChoicesCleared = value.existingChoicesCleared;
}

}  // namespace

// For an AR field this task touches the saturation alone; its model and annotation follow with a
// selection.
void FormDataSource::addNewChoiceValue(const ViewModelPosition& position, const rr::FieldAccessPath& path,
                                       const rr::FieldProtocol& field) {
    changeChoiceField(
        position, path, field, [](ChoiceViewModelProtocol& vm, const auto& value) { takeNewChoices(vm, value); },
        [](ARViewModel& vm, const rr::ARField& ar) { vm.saturation = ar.value.saturation; });
}

void FormDataSource::selectOrDeselectChoiceValue(const ViewModelPosition& position, const rr::FieldAccessPath& path,
                                                 const rr::FieldProtocol& field) {
    // Select and deselect alike: the view model mirrors the field's selection.
    changeChoiceField(
        position, path, field, [](ChoiceViewModelProtocol& vm, const auto& value) { takeSelection(vm.manager, value); },
        [](ARViewModel& vm, const rr::ARField& ar) {
            // The counterpart to adding: model and annotation are copied and saturation is left
            // untouched.
            vm.model = ar.value.model;
            vm.annotation = ar.value.annotation;
        });
}

// The generic callback accepts either kind of choice value, so one template covers radio,
// drop-down and multi-select fields. The AR callback is separate because an AR view model has no
// choice manager to edit.
template <typename OnChoice, typename OnAR>
void FormDataSource::changeChoiceField(const ViewModelPosition& position, const rr::FieldAccessPath& path,
                                       const rr::FieldProtocol& field, OnChoice onChoice, OnAR onAR) {
    // Sub-field and row paths are handled by the change-set walk itself.
    auto place = path.kind() == rr::FieldAccessPath::Kind::field ? position.asField() : nullptr;
    // Without a plain field position there is nowhere to store the result, so the call ends
    // without effect.
    if (!place) return;
    // Both sides must agree: a radio view model with a multi-select field matches no branch and
    // returns before anything is stored.
    FieldViewModel vm = getViewModel(path);
    auto single = dynamic_cast<const rr::SingleSelectChoiceFieldProtocol*>(&field);
    auto multi = dynamic_cast<const rr::MultiSelectChoiceFieldProtocol*>(&field);
    auto ar = dynamic_cast<const rr::ARField*>(&field);
    if (vm.as<RadioDropDownViewModel>() && single)
        onChoice(*vm.mutateAs<ChoiceViewModelProtocol>(), single->choiceValue());
    else if (vm.as<CheckMultiSelectViewModel>() && multi)
        onChoice(*vm.mutateAs<ChoiceViewModelProtocol>(), multi->choiceValue());
    else if (vm.as<ARViewModel>() && ar)
        onAR(*vm.mutateAs<ARViewModel>(), *ar);
    else
        return;
    setViewModel(place->section, place->no, vm);
}

// The caller picks the load state: after a clearChoices task it is canLoad, after a clear task
// loaded. All else is the same for both.
void FormDataSource::clearChoice(const ViewModelPosition& position, const rr::FieldAccessPath& path,
                                 const ChoiceViewModelProtocol& viewModel, LoadMore loadMore) {
    auto place = path.kind() == rr::FieldAccessPath::Kind::field ? position.asField() : nullptr;
    if (!place) return;
    if (!dynamic_cast<const RadioDropDownViewModel*>(&viewModel) &&
        !dynamic_cast<const CheckMultiSelectViewModel*>(&viewModel))
        return;
    // The view model comes in as const and may still be the one on display, so a clone is emptied
    // and then stored in its place.
    FieldViewModel vm(viewModel.clone());
    auto* choice = vm.mutateAs<ChoiceViewModelProtocol>();
    clearSelection(choice->manager);
    // Refreshing comes after the models are gone; done earlier, the derived lists would still
    // offer the old choices.
    choice->manager.models.clear();
    choice->manager.refineChoices();
    choice->manager.refineCache();
    choice->manager.modifiedModels.clear();
    choice->loadMore = loadMore;
    setViewModel(place->section, place->no, vm);
}

}  // namespace plexora
