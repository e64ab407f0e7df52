#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"

#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

void clearRowChoiceSelection(ChoiceModelManager& manager) {
    manager.selectedModels.clear();
    manager.refineOtherChoice();
    manager.refineChoices();
    manager.refineCache();
}

// The row stores its own selection only: no modified choices, nothing cleared.
rr::FieldValue rowSingleValue(const ChoiceModelManager& manager, const std::optional<rr::Choice>& selected) {
    return rr::SingleSelectChoiceFieldValue{coreChoices(manager.models), selected, {}, false};
}

}  // namespace

std::optional<Foundation::IndexPath> SubFormDataSource::updateSingleSelectChoiceChanges(
    const FieldAccessPath& path, const std::optional<ChoiceModel>& fieldValue) {
    FieldViewModel viewModel = getViewModel(path);
    const auto* radio = viewModel.as<RadioDropDownViewModel>();
    if (!radio) return std::nullopt;
    const auto& selected = radio->manager.selectedModels;
    const std::optional<ChoiceModel> current =
        selected.empty() ? std::nullopt : std::optional<ChoiceModel>(selected.front());
    // The "other" entry keeps its key while its text changes.
    if (current == fieldValue && !(fieldValue && fieldValue->isOtherChoice)) return std::nullopt;
    auto& manager = viewModel.mutateAs<RadioDropDownViewModel>()->manager;
    manager.setSelectedModel(fieldValue);
    if (!manager.selectedModels.empty()) {
        ChoiceModel chosen = manager.selectedModels.front();
        chosen.selected = true;
        manager.setSelectedModel(chosen);
    } else {
        clearRowChoiceSelection(manager);
    }
    setViewModel(path, viewModel);
    update(rowSingleValue(manager, fieldValue ? std::optional(coreChoice(*fieldValue)) : std::nullopt), path);
    return indexPath(path);
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateMultiSelectChoiceChanges(
    const FieldAccessPath& path, const ChoiceModels& fieldValue) {
    FieldViewModel viewModel = getViewModel(path);
    const auto* multi = viewModel.as<CheckMultiSelectViewModel>();
    // Order counts: the same keys in another order are a change.
    if (!multi || multi->manager.selectedModels == fieldValue) return std::nullopt;
    auto& manager = viewModel.mutateAs<CheckMultiSelectViewModel>()->manager;
    manager.selectedModels = fieldValue;
    for (ChoiceModel& model : manager.selectedModels) model.selected = true;
    manager.refineOtherChoice();
    manager.refineChoices();
    manager.refineCache();
    setViewModel(path, viewModel);
    update(rr::MultiSelectChoiceFieldValue{coreChoices(manager.models), coreChoices(fieldValue), {}, false},
           path);
    return indexPath(path);
}

SubFormDataSource::OtherChoiceChange SubFormDataSource::updateSingleSelectOtherChoiceChanges(
    const FieldAccessPath& path, const std::optional<std::string>& text, bool shouldMakeDecision) {
    FieldViewModel viewModel = getViewModel(path);
    const auto* radio = viewModel.as<RadioDropDownViewModel>();
    if (!radio) return {};
    const std::string typed = text.value_or("");
    if (radio->manager.selectedModels.empty() || !radio->manager.selectedModels.front().isOtherChoice)
        return {viewModel, std::nullopt};
    const ChoiceModel previous = radio->manager.selectedModels.front();
    const bool clears = shouldMakeDecision && typed.empty();
    if (previous.value == typed && !clears) return {viewModel, std::nullopt};
    auto& manager = viewModel.mutateAs<RadioDropDownViewModel>()->manager;
    if (previous.value != typed) {
        ChoiceModel other = previous;
        other.isOtherChoice = true;
        other.value = typed;
        manager.setSelectedModel(other);
    }
    if (clears) clearRowChoiceSelection(manager);
    setViewModel(path, viewModel);
    ChoiceModel stored = previous;
    stored.value = typed;
    update(rowSingleValue(manager, coreChoice(stored)), path);
    return {viewModel, indexPath(path)};
}

SubFormDataSource::OtherChoiceChange SubFormDataSource::updateChoiceChanges(
    const FieldAccessPath& path, const ChoiceModel& lookUpAddChoice) {
    FieldViewModel viewModel = getViewModel(path);
    const auto* choice = viewModel.as<ChoiceViewModelProtocol>();
    // Until every page is in, the new record arrives with the next page.
    if (!choice || choice->loadMore != LoadMore::loaded) return {};
    ChoiceModels models = choice->choiceModels();
    models.push_back(lookUpAddChoice);
    viewModel.mutateAs<ChoiceViewModelProtocol>()->setChoiceModels(std::move(models));
    setViewModel(path, viewModel);
    return {viewModel, indexPath(path)};
}

}  // namespace plexora
