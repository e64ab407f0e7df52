// What the screens a row's field opens (date and time pickers, choice and
// lookup pickers, the rich text editor, the CRM record chooser) hand back,
// and the pages of choices and records that the owner loads for them; the
// tap that opens them goes through the field editor. The editor loads nothing itself: requests
// go to the owner with the row's path, answers come back with the owner's
// copy of the sub-form, which the editor adopts before telling the picker.
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/DateTimeViewModel.h"
#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/TimeViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include <any>

namespace plexora {

namespace rr = RIRavaRodidirov;

// --- Dates, times, rich text and scanned text -----------------------------------------------

void SubFormPresenter::storeReturnedText(const FieldViewModel& field, const std::string& text) {
    if (!field) return;
    const auto path = rowFieldPath(*field);
    if (!path) return;
    const auto change = m_dataSource->updateTextChanges(*path, text, {.makeOnUserInputChanges = true});
    if (change.indexPath) reloadView({*change.indexPath}, true);
    if (auto owner = m_delegate.lock())
        owner->update(rr::TextFieldValue{text}, *path, change.shouldExecuteOnUserInput,
                      RowEditFollowUp::updateLocation);
}

void SubFormPresenter::scanned(const std::string& text, const FieldViewModel& viewModel) {
    storeReturnedText(viewModel, text);
}

// --- Choices picked -----------------------------------------------------------------------------

void SubFormPresenter::submittedLookupChoice(const rr::Choice& choice, const rr::FieldAccessPath& path) {
    if (!isForOpenRow(path) || !path.isRowPath()) return;
    const FieldViewModel current = m_dataSource->getViewModel(path);
    const auto* field = current.as<ChoiceViewModelProtocol>();
    if (!field) return;
    const ChoiceModel added = *ChoiceModel::make(choice, {.allowsDeselection = true, .selected = true});
    ChoiceModels listed = field->choiceModels();
    listed.push_back(added);
    ChoiceModels selected = field->selectedChoiceModels();
    selected.push_back(added);
    const bool multiple = field->isMultiSelect();
    m_dataSource->updateChoiceChanges(path, added);
    auto owner = m_delegate.lock();
    if (owner) owner->addLookupChoice(choice, path);
    // Stored without the field's on-user-input work: that runs once the add form closes.
    if (!multiple) {
        if (const auto place = m_dataSource->updateSingleSelectChoiceChanges(path, added))
            reloadView({*place}, true);
        if (owner)
            owner->update(rr::SingleSelectChoiceFieldValue{coreChoices(listed), choice, {}, false}, path,
                          RowEditFollowUp::skipOnUserInput, RowEditFollowUp::updateLocation);
        return;
    }
    if (const auto place = m_dataSource->updateMultiSelectChoiceChanges(path, selected))
        reloadView({*place}, true);
    if (owner)
        owner->update(rr::MultiSelectChoiceFieldValue{coreChoices(listed), coreChoices(selected), {}, false},
                      path, RowEditFollowUp::skipOnUserInput, RowEditFollowUp::updateLocation);
}

void SubFormPresenter::dismissedLookupChoice(const rr::Choice& choice, const rr::FieldAccessPath& path) {
    if (auto owner = m_delegate.lock()) owner->executeOnUserInput(path, choice.key);
}

// The add form a row's lookup opens names the form being filled in and,
// when that form is itself an add form, the whole chain, outermost first.
std::optional<rr::LookUpAPIConfiguration> SubFormPresenter::lookupAssistant(
    const FieldViewModel& viewModel) const {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    const auto path = field ? rowFieldPath(*viewModel) : std::nullopt;
    auto owner = m_delegate.lock();
    if (!path || !owner) return std::nullopt;
    const auto component = owner->formComponent();
    const auto accessType = owner->formAccessType();
    const auto uniqueID = owner->formUniqueID();
    if (!component || !accessType || !uniqueID) return std::nullopt;

    rr::LookUpAPIConfiguration configuration;
    configuration.formType = rr::FormAccessType::lookupAddForm;
    configuration.referenceAppLinkName = field->referenceApplicationName;
    configuration.referenceEnvironmentAppName = field->referenceEnvironmentAppName;
    configuration.referenceFormLinkName = field->referenceFormName;
    configuration.fieldAccessPath = *path;
    configuration.formUniqueID = *uniqueID;
    configuration.fieldInfo = owner->getFieldInfo(*path);
    configuration.formInformation =
        rr::FormInfo(component->linkName(), component->displayName(), component->appLinkName(),
                     component->workSpaceName(), std::nullopt, std::nullopt);
    rr::LookUpAPIAdapter adapter{component->appLinkName(), *path, component->linkName(), *accessType};
    if (const auto parent = owner->formLookUpAssitant()) {
        configuration.adapters = parent->adapters;
        configuration.viewLinkName = parent->viewLinkName;
    } else {
        configuration.viewLinkName = owner->viewLinkName();
    }
    configuration.adapters.push_back(std::move(adapter));
    return configuration;
}

// --- Pages of choices ---------------------------------------------------------------------------

void SubFormPresenter::fetchChoices(int startIndex, const FieldViewModel& viewModel) {
    const auto path = viewModel ? rowFieldPath(*viewModel) : std::nullopt;
    if (auto owner = m_delegate.lock(); owner && path) owner->fetchChoices(*path, std::string(), startIndex);
}

void SubFormPresenter::fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                                          const std::string& searchString) {
    const auto path = viewModel ? rowFieldPath(*viewModel) : std::nullopt;
    if (auto owner = m_delegate.lock(); owner && path) owner->fetchChoices(*path, searchString, startIndex);
}

void SubFormPresenter::fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                                          const rr::IntegrationSearchCriteriaList& searchCriteria) {
    const auto path = viewModel ? rowFieldPath(*viewModel) : std::nullopt;
    if (auto owner = m_delegate.lock(); owner && path) owner->fetchChoices(*path, searchCriteria, startIndex);
}

void SubFormPresenter::fetchAdvancedLookupDisplayFields(const rr::FieldAccessPath& fieldAccessPath) {
    if (auto owner = m_delegate.lock()) owner->fetchAdvancedLookupDisplayFields(fieldAccessPath);
}

bool SubFormPresenter::shouldLocallySearch(const rr::FieldAccessPath& advancedLookupSearch) const {
    auto owner = m_delegate.lock();
    return owner && owner->shouldLocallySearch(advancedLookupSearch);
}

bool SubFormPresenter::adoptOwnerSubForm(const SubFormViewModel& subForm,
                                         const std::optional<SubFormRecordViewModel>& row) {
    const auto& own = m_dataSource->subFormViewModel;
    if (!own || own->fieldBase.linkName != subForm.fieldBase.linkName) return false;
    m_dataSource = std::make_shared<SubFormDataSource>(row, subForm, weak_from_this());
    m_dataSource->filterViewModel();
    if (auto screen = m_view.lock()) screen->reloadData();
    return true;
}

void SubFormPresenter::refreshDynamicLookup(const rr::FieldAccessPath& path,
                                            const FieldViewModel& viewModel) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    const auto& row = m_dataSource->record;
    if (!field || !field->isDynamicLookup || !row || !path.isRowPath() ||
        path.entryId() != row->entry.entryId)
        return;
    const auto stored = row->initialValues.find(path);
    if (stored == row->initialValues.end()) return;
    if (const auto* single = std::get_if<rr::SingleSelectChoiceFieldValue>(&stored->second)) {
        auto refreshed = *single;
        refreshed.choices = coreChoices(field->choiceModels());
        m_dataSource->update(rr::FieldValue(refreshed), path);
    } else if (const auto* multiple = std::get_if<rr::MultiSelectChoiceFieldValue>(&stored->second)) {
        auto refreshed = *multiple;
        refreshed.choices = coreChoices(field->choiceModels());
        m_dataSource->update(rr::FieldValue(refreshed), path);
    }
}

void SubFormPresenter::loadedChoices(const Path& path, const FieldViewModel& viewModel,
                                     const SubFormViewModel& subForm) {
    if (!isOwnSubForm(subForm)) return;
    refreshDynamicLookup(path, viewModel);
    adoptOwnerSubForm(subForm, m_dataSource->record);
    if (auto picker = m_router->fieldScreens().lookupChoiceSelectionCallBackDelegate())
        picker->fetchedChoices(viewModel);
}

void SubFormPresenter::loadedSearchChoices(const Path&, const FieldViewModel& viewModel,
                                           const std::string& searchString, const SubFormViewModel& subForm) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    if (auto picker = m_router->fieldScreens().lookupChoiceSelectionCallBackDelegate())
        picker->fetchedSearchChoices(viewModel, searchString);
}

void SubFormPresenter::loadedSearchChoices(const Path&, const FieldViewModel& viewModel,
                                           const Criteria& criteria, const SubFormViewModel& subForm) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    if (auto picker = m_router->fieldScreens().lookupChoiceSelectionCallBackDelegate())
        picker->fetchedSearchChoices(viewModel, criteria);
}

void SubFormPresenter::failedToLoadChoices(const Path&, const FieldViewModel& viewModel,
                                           const SubFormViewModel& subForm, const std::string& reason) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    if (auto picker = m_router->fieldScreens().lookupChoiceSelectionCallBackDelegate())
        picker->failedToFetchChoices(viewModel, reason);
}

void SubFormPresenter::failedToLoadSearchChoices(const Path&, const FieldViewModel& viewModel,
                                                 const std::string& searchString,
                                                 const SubFormViewModel& subForm, const std::string& reason) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    if (auto picker = m_router->fieldScreens().lookupChoiceSelectionCallBackDelegate())
        picker->failedToFetchSearchChoices(viewModel, searchString, reason);
}

void SubFormPresenter::failedToLoadSearchChoices(const Path&, const FieldViewModel& viewModel,
                                                 const Criteria& criteria, const SubFormViewModel& subForm,
                                                 const std::string& reason) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    if (auto picker = m_router->fieldScreens().lookupChoiceSelectionCallBackDelegate())
        picker->failedToFetchSearchChoices(viewModel, criteria, reason);
}

void SubFormPresenter::fetchedAdvancedLookupDisplayFields(const FieldViewModel& viewModel,
                                                          const SubFormViewModel& subForm) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    if (auto picker = m_router->fieldScreens().lookupChoiceSelectionCallBackDelegate())
        picker->fetchedAdvancedLookupDisplayFields(viewModel);
}

std::shared_ptr<LookUpChoiceSelectionCallBackDelegate>
SubFormPresenter::lookupChoiceSelectionCallBackDelegate() const {
    return m_router->fieldScreens().lookupChoiceSelectionCallBackDelegate();
}

std::shared_ptr<ChoiceSelectionCallBackDelegate> SubFormPresenter::choiceSelectionCallBackDelegate() const {
    return m_router->fieldScreens().choiceSelectionCallBackDelegate();
}

// --- CRM records ----------------------------------------------------------------------------------

void SubFormPresenter::fetchCRMChoices(int startIndex, const CRMViewModel& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (auto owner = m_delegate.lock(); owner && path)
        owner->fetchCRMChoices(*path, std::string(), startIndex);
}

void SubFormPresenter::fetchCRMSearchChoices(int startIndex, const CRMViewModel& viewModel,
                                             const std::string& searchString) {
    const auto path = rowFieldPath(viewModel);
    if (auto owner = m_delegate.lock(); owner && path)
        owner->fetchCRMChoices(*path, searchString, startIndex);
}

void SubFormPresenter::fetchCRMChoice(const std::string& id, const CRMViewModel& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (auto owner = m_delegate.lock(); owner && path) owner->fetchCRMChoice(id, *path);
}

void SubFormPresenter::loadedCRMChoices(const Path&, const CRMViewModel& viewModel,
                                        const SubFormViewModel& subForm) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    if (auto list = m_router->fieldScreens().crmChoiceSelectionCallBackDelegate())
        list->fetchedChoices(viewModel);
}

void SubFormPresenter::loadedCRMSearchChoices(const Path&, const CRMViewModel& viewModel,
                                              const std::string& searchString,
                                              const SubFormViewModel& subForm) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    if (auto list = m_router->fieldScreens().crmChoiceSelectionCallBackDelegate())
        list->fetchedSearchChoices(viewModel, searchString);
}

void SubFormPresenter::failedToLoadCRMChoices(const Path&, const CRMViewModel& viewModel,
                                              const SubFormViewModel& subForm) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    if (auto list = m_router->fieldScreens().crmChoiceSelectionCallBackDelegate())
        list->failedToFetchChoices(viewModel);
}

void SubFormPresenter::failedToLoadCRMSearchChoices(const Path&, const CRMViewModel& viewModel,
                                                    const std::string& searchString,
                                                    const SubFormViewModel& subForm) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    if (auto list = m_router->fieldScreens().crmChoiceSelectionCallBackDelegate())
        list->failedToFetchSearchChoices(viewModel, searchString);
}

void SubFormPresenter::loadedCRMChoice(const CRMRecordViewModel& record, const std::string& id,
                                       const Path& path, const SubFormViewModel& subForm) {
    if (!isOwnSubForm(subForm)) return;
    if (const auto& row = m_dataSource->record) {
        // The owner's copy carries the record's values for the row; a copy
        // without the row (a workflow removed it meanwhile) must not empty the
        // editor, which keeps the row it shows.
        std::optional<SubFormRecordViewModel> updated = *row;
        if (const auto index = subForm.getRowNumber(row->entry.entryId);
            index && *index >= 0 && static_cast<std::size_t>(*index) < subForm.records.size())
            updated = subForm.records[static_cast<std::size_t>(*index)];
        adoptOwnerSubForm(subForm, updated);
    }
    if (auto page = m_router->fieldScreens().crmChoiceCallBackDelegate())
        page->fetchedCRMChoice(record, id, path.fieldLinkName());
    if (auto picker = m_router->fieldScreens().crmChoiceSelectionCallBackDelegate())
        picker->fetchedCRMChoice(record, id, path.fieldLinkName());
}

void SubFormPresenter::failedToLoadCRMChoice(const std::string& id, const Base::Error& error,
                                             const Path& path, const SubFormViewModel& subForm) {
    if (!adoptOwnerSubForm(subForm, m_dataSource->record)) return;
    m_router->fieldScreens().failedToLoadCRMChoice(id, error, path, FieldViewModel());
}

bool SubFormPresenter::isOwnSubForm(const SubFormViewModel& subForm) const {
    const auto& own = m_dataSource->subFormViewModel;
    return own && own->fieldBase.linkName == subForm.fieldBase.linkName;
}

}  // namespace plexora
