// Inline choices: a selection, a deselection or the other-choice text writes
// the whole field value (every choice and the new selection), then the
// field's on-user-input work runs. The other choice is written once its
// text is finished. A decision box's switch takes the same road.
#include "Form/LiveForm/FieldEditor/FieldEditor.h"

#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

bool holdsKey(const ChoiceModels& models, const std::string& key) {
    return std::any_of(models.begin(), models.end(), [&](const ChoiceModel& m) { return m.key == key; });
}

}  // namespace

rr::InputValues FieldEditor::choiceValue(const ChoiceViewModelProtocol& field,
                                         const std::optional<ChoiceModel>& selected) const {
    auto value = singleSelectValue(field, selected);
    // For a host that does not store choice edits, the modified choices are emptied and the
    // cleared flag is lowered; the rest of the value goes out as singleSelectValue built it.
    if (!m_host->storesChoiceEdits()) {
        value.modifiedChoices.clear();
        value.existingChoicesCleared = false;
    }
    return value;
}

rr::InputValues FieldEditor::choiceValue(const ChoiceViewModelProtocol& field,
                                         const ChoiceModels& selected) const {
    auto value = multiSelectValue(field, selected);
    if (!m_host->storesChoiceEdits()) {
        value.modifiedChoices.clear();
        value.existingChoicesCleared = false;
    }
    return value;
}

void FieldEditor::selected(const ChoiceModel& choice, FieldRef viewModel) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    // A view model that is not a choice field, or one the host gives no path for, ends the call
    // before anything is shown or written.
    const auto path = field ? m_host->pathOf(*viewModel) : std::nullopt;
    if (!path) return;
    // A second tap on a picked choice of a multiple selection picks nothing new.
    if (field->isMultiSelect() && holdsKey(field->selectedChoiceModels(), choice.key)) return;
    m_host->clearError(*path, FieldEditorHost::ClearedBy::tap);
    if (!field->isMultiSelect()) {
        m_host->showChoice(*path, choice);
        // Picking the other choice of a single selection shows it but commits nothing yet: the
        // host waits for its text, and didEndEditingOtherChoice writes the value.
        if (choice.isOtherChoice) {
            m_host->awaitOtherText(*path);
            return;
        }
        m_host->commitChoice(*path, choiceValue(*field, choice), choice.key, true);
        return;
    }
    // A copy is extended, since the field's own list is read-only here. The new pick goes last:
    // with A and B picked, tapping C gives A, B, C.
    ChoiceModels selection = field->selectedChoiceModels();
    selection.push_back(choice);
    m_host->showChoices(*path, selection);
    // Unlike in a single selection, the other choice is committed at once, before its text is
    // finished; the false last argument sets it apart.
    m_host->commitChoice(*path, choiceValue(*field, selection), choice.key, !choice.isOtherChoice);
}

void FieldEditor::deSelected(const ChoiceModel& choice, FieldRef viewModel) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    const auto path = field ? m_host->pathOf(*viewModel) : std::nullopt;
    if (!path) return;
    m_host->clearError(*path, FieldEditorHost::ClearedBy::tap);
    if (!field->isMultiSelect()) {
        m_host->showChoice(*path, std::nullopt);
        // The value is built from no selection, whichever choice was passed, while the key still
        // names the choice let go.
        m_host->commitChoice(*path, choiceValue(*field, std::nullopt), choice.key, true);
        return;
    }
    ChoiceModels selection = field->selectedChoiceModels();
    const auto found = std::find_if(selection.begin(), selection.end(),
                                    [&](const ChoiceModel& m) { return m.key == choice.key; });
    // Choices are matched by key: A, B, C less B leaves A, C. A key not in the list removes
    // nothing, yet the unchanged selection is still shown and committed.
    if (found != selection.end()) selection.erase(found);
    m_host->showChoices(*path, selection);
    m_host->commitChoice(*path, choiceValue(*field, selection), choice.key, true);
}

void FieldEditor::didChangeOtherChoice(const std::optional<std::string>& text, FieldRef viewModel,
                                       const View& textField) {
    const auto path = viewModel.as<ChoiceViewModelProtocol>() ? m_host->pathOf(*viewModel) : std::nullopt;
    if (!path) return;
    m_host->keepInSight(textField);
    // Each change of the text goes to the screen's copy only, passed as unfinished; nothing is
    // committed from here.
    m_host->showOtherText(*path, text, false);
}

void FieldEditor::didEndEditingOtherChoice(const std::optional<std::string>& text, FieldRef viewModel) {
    const auto path = viewModel.as<ChoiceViewModelProtocol>() ? m_host->pathOf(*viewModel) : std::nullopt;
    if (!path) return;
    // The value is built from the field returned here, not from viewModel, so it follows the
    // finished text. The local must outlive its use below, because field points into it.
    const FieldViewModel changed = m_host->showOtherText(*path, text, true);
    const auto* field = changed.as<ChoiceViewModelProtocol>();
    if (!field) return;
    const auto& picked = field->selectedChoiceModels();
    const std::optional<ChoiceModel> selected = picked.empty() ? std::nullopt : std::optional(picked.front());
    // With nothing picked, the commit carries no key and a value built from no selection.
    m_host->commitChoice(*path, choiceValue(*field, selected),
                         selected ? std::optional(coreChoice(*selected).key) : std::nullopt, true);
}

// The cell has hidden its own error line already; the screen's copy loses it
// too, or the next redraw would bring it back.
void FieldEditor::switchValueChanged(bool value, FieldRef viewModel) {
    // There is no cast to a choice field here to filter out a null view model, so it is tested
    // before heldPath takes it by reference.
    const auto path = viewModel ? heldPath(*viewModel) : std::nullopt;
    if (!path) return;
    m_host->clearError(*path, FieldEditorHost::ClearedBy::tap);
    m_host->showDecision(*path, value);
    m_host->commitChoice(*path, rr::DecisionFieldValue{value}, std::nullopt, true);
}

}  // namespace plexora
