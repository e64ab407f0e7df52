// The presenter's answers to the pickers it opens. Each value they hand back
// goes through one sequence: the data source stores it and names the cell to
// redraw, the engine's form takes it, then the field's on-user-input work
// and, after that, its rules. A value equal to the one held goes through all
// of it again; only the redraw falls away.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

void FormPresenter::applyChildScreenValue(
    const std::string& linkName, const std::function<std::optional<ViewModelColumnPosition>()>& store,
    bool animated, const std::function<RIRavaRodidirov::InputValues()>& coreValue) {
    const auto path = FieldAccessPath::field(linkName);
    const auto position = store();
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, animated);
    // Each step asks for the engine anew: a step may have let it go.
    if (m_interactor) m_interactor->saveChanges(path, coreValue());
    if (m_interactor) m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    if (m_interactor) m_interactor->checkAndExecuteRule(linkName);
}

void FormPresenter::didSelectChoice(const std::optional<ChoiceModel>& choice,
                                    const FieldViewModel& viewModel) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    if (!field) return;
    const auto path = FieldAccessPath::field(field->linkName());
    applyChildScreenValue(
        field->linkName(), [&] { return m_dataSource->updateSingleSelectChoiceChanges(path, choice); }, true,
        [&] { return RIRavaRodidirov::InputValues(singleSelectValue(*field, choice)); });
}

void FormPresenter::didSelectChoices(const ChoiceModels& choices, const FieldViewModel& viewModel) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    if (!field) return;
    const auto path = FieldAccessPath::field(field->linkName());
    applyChildScreenValue(
        field->linkName(), [&] { return m_dataSource->updateMultiSelectChoiceChanges(path, choices); }, false,
        [&] { return RIRavaRodidirov::InputValues(multiSelectValue(*field, choices)); });
}

void FormPresenter::submittedLookupChoice(const RIRavaRodidirov::Choice& choice,
                                          const FieldAccessPath& fieldAccessPath) {
    ChoiceModel added;
    added.key = choice.key;
    added.value = choice.value;
    // The new record joins the field's choices (unless pages still to come
    // bring it) and becomes the selection, or joins it.
    m_dataSource->updateChoiceChanges(fieldAccessPath, added);
    const FieldViewModel current = m_dataSource->getViewModel(fieldAccessPath);
    const auto* field = current.as<ChoiceViewModelProtocol>();
    if (!field) return;
    ChoiceModels selection;
    std::optional<ViewModelColumnPosition> position;
    if (field->isMultiSelect()) {
        selection = field->selectedChoiceModels();
        selection.push_back(added);
        position = m_dataSource->updateMultiSelectChoiceChanges(fieldAccessPath, selection);
    } else {
        selection = {added};
        position = m_dataSource->updateSingleSelectChoiceChanges(fieldAccessPath, added);
    }
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
    if (!m_interactor) return;
    const FieldViewModel stored = m_dataSource->getViewModel(fieldAccessPath);
    const auto* updated = stored.as<ChoiceViewModelProtocol>();
    if (!updated) return;
    // On-user-input work and rules wait until the add form has closed.
    if (updated->isMultiSelect())
        m_interactor->saveChanges(fieldAccessPath, multiSelectValue(*updated, selection));
    else
        m_interactor->saveChanges(fieldAccessPath, singleSelectValue(*updated, added));
}

void FormPresenter::dismissedLookupChoice(const RIRavaRodidirov::Choice&,
                                          const FieldAccessPath& fieldAccessPath) {
    if (m_interactor) m_interactor->checkForUserInputChanges(fieldAccessPath, std::nullopt, true);
    if (m_interactor) m_interactor->checkAndExecuteRule(fieldAccessPath.fieldLinkName());
}

}  // namespace plexora
