// Inline choices: a selection, a deselection or the other-choice text writes
// the whole field value (every choice, the modified ones and the cleared
// flag with the new selection), then hands it to the on-user-input work and
// runs the field's rules.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

// Choices count as the same by key alone; a differing label does not matter.
bool holdsKey(const ChoiceModels& models, const std::string& key) {
    return std::any_of(models.begin(), models.end(), [&](const ChoiceModel& m) { return m.key == key; });
}

}  // namespace

// The order matters: the error is cleared, the data source takes the new selection, the engine
// saves it, and only then do the on-user-input work and the rules run, so that they follow the
// saved value. Without an engine the data source is still updated.
void FormPresenter::selected(const ChoiceModel& choice, FieldRef viewModel) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    if (!field) return;
    const auto path = FieldAccessPath::field(field->linkName());
    // A second tap on a picked choice of a multiple selection picks nothing new.
    if (field->isMultiSelect() && holdsKey(field->selectedChoiceModels(), choice.key)) return;
    auto screen = m_view.lock();
    if (m_dataSource->clearError(path) && screen) {
        screen->beginUpdates();
        screen->endUpdates();
    }
    if (screen) screen->hideDisabledBanner(true);
    if (!field->isMultiSelect()) {
        // This comes before the return for the other choice, so the data source holds that pick
        // while its text is still being typed. The save, the on-user-input work and the rules then
        // wait for didEndEditingOtherChoice.
        m_dataSource->updateSingleSelectChoiceChanges(path, choice);
        // The other choice is written once its text is finished.
        if (choice.isOtherChoice) return;
        if (m_interactor) m_interactor->saveChanges(FormEditValue{path, singleSelectValue(*field, choice)});
    } else {
        // The new pick goes to the end of a copy of the selection: with A and C held, picking B
        // gives A, C, B.
        ChoiceModels selection = field->selectedChoiceModels();
        selection.push_back(choice);
        m_dataSource->updateMultiSelectChoiceChanges(path, selection);
        if (m_interactor) m_interactor->saveChanges(FormEditValue{path, multiSelectValue(*field, selection)});
    }
    // A single selection has already returned for the other choice, so that test matters here for
    // a multiple selection: its value is saved, but no on-user-input work or rules follow.
    if (choice.isOtherChoice || !m_interactor) return;
    m_interactor->checkForUserInputChanges(path, choice.key, true);
    m_interactor->checkAndExecuteRule(field->linkName());
}

void FormPresenter::deSelected(const ChoiceModel& choice, FieldRef viewModel) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    if (!field) return;
    const auto path = FieldAccessPath::field(field->linkName());
    auto screen = m_view.lock();
    if (m_dataSource->clearError(path) && screen) {
        screen->beginUpdates();
        screen->endUpdates();
    }
    if (screen) screen->hideDisabledBanner(true);
    if (!field->isMultiSelect()) {
        // A single selection is emptied whatever the given choice is; its key is not compared with
        // the held one.
        m_dataSource->updateSingleSelectChoiceChanges(path, std::nullopt);
        if (m_interactor)
            m_interactor->saveChanges(FormEditValue{path, singleSelectValue(*field, std::nullopt)});
    } else {
        ChoiceModels selection = field->selectedChoiceModels();
        const auto found = std::find_if(selection.begin(), selection.end(),
                                        [&](const ChoiceModel& m) { return m.key == choice.key; });
        // Erasing the end iterator would be undefined behaviour, hence the test. With A, B and C
        // held, removing B leaves A and C; an unknown key leaves the selection as it was, yet it
        // is still saved and the rules still run.
        if (found != selection.end()) selection.erase(found);
        m_dataSource->updateMultiSelectChoiceChanges(path, selection);
        if (m_interactor) m_interactor->saveChanges(FormEditValue{path, multiSelectValue(*field, selection)});
    }
    if (!m_interactor) return;
    // The key passed on is that of the choice just removed, not of one that remains. Unlike in
    // selected, the other choice gets no exception here.
    m_interactor->checkForUserInputChanges(path, choice.key, true);
    m_interactor->checkAndExecuteRule(field->linkName());
}

// Runs while the text is being typed: it keeps the text box in view and stores the text in the
// data source, but saves nothing to the engine and runs no rules.
void FormPresenter::didChangeOtherChoice(const std::optional<std::string>& text, FieldRef viewModel,
                                         const View& textField) {
    if (!viewModel.as<ChoiceViewModelProtocol>()) return;
    if (auto screen = m_view.lock()) screen->scroll(textField, false);
    m_dataSource->updateSingleSelectOtherChoiceChanges(FieldAccessPath::field(viewModel->linkName()), text,
                                                       false);
}

void FormPresenter::didEndEditingOtherChoice(const std::optional<std::string>& text, FieldRef viewModel) {
    if (!viewModel.as<ChoiceViewModelProtocol>()) return;
    const auto path = FieldAccessPath::field(viewModel->linkName());
    const auto change = m_dataSource->updateSingleSelectOtherChoiceChanges(path, text, true);
    if (auto screen = m_view.lock(); screen && change.position) screen->reload({*change.position}, true);
    // From here on the field returned by the update is used, because the cell's copy may not hold
    // the finished text. If the update returns no choice field, nothing is saved.
    const auto* field = change.viewModel.as<ChoiceViewModelProtocol>();
    if (!field || !m_interactor) return;
    const auto& picked = field->selectedChoiceModels();
    // With no choice held, the engine is given an empty selection and no key; otherwise the first
    // held choice is the one saved.
    const std::optional<ChoiceModel> selected = picked.empty() ? std::nullopt : std::optional(picked.front());
    m_interactor->saveChanges(FormEditValue{path, singleSelectValue(*field, selected)});
    // The key is read after conversion by coreChoice, not straight from the model as in selected.
    m_interactor->checkForUserInputChanges(
        path, selected ? std::optional(coreChoice(*selected).key) : std::nullopt, true);
    m_interactor->checkAndExecuteRule(field->linkName());
}

}  // namespace plexora
