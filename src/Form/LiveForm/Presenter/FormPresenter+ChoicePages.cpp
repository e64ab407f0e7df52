// Pages for the lookup and CRM pickers: requests go to the engine by start
// index; a plain page takes its place in the data source and goes to the
// asking picker with the whole list, a search page goes to it alone, in a
// copy of the field's view model. The router finds the asking picker.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/Fields.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

void FormPresenter::fetchChoices(int startIndex, const FieldViewModel& viewModel) {
    if (m_interactor && viewModel)
        m_interactor->loadMoreChoice(FieldAccessPath::field(viewModel->linkName()), "", startIndex);
}

void FormPresenter::fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                                       const std::string& searchString) {
    if (m_interactor && viewModel)
        m_interactor->loadMoreChoice(FieldAccessPath::field(viewModel->linkName()), searchString, startIndex);
}

namespace {

// Whether more remain after a search page: only its own size tells.
LoadMore loadMoreAfterSearchPage(std::size_t received) {
    return received < static_cast<std::size_t>(RIRavaRodidirov::CoreConstants::choiceFetchLimit)
               ? LoadMore::loaded
               : LoadMore::canLoad;
}

LoadMore loadMoreAfterCRMSearchPage(std::size_t received) {
    const auto limit = static_cast<std::size_t>(RIRavaRodidirov::CoreConstants::crmChoiceFetchLimit);
    return received == 0 || received % limit != 0 ? LoadMore::loaded : LoadMore::canLoad;
}

}  // namespace

// A plain page takes its place in the data source, reaches the picker with
// the whole list and then redraws the field's row; a search page reaches the
// picker alone, in a copy of the field's view model.
void FormPresenter::choicesFor(const FieldAccessPath& fieldAccessPath,
                               const std::vector<RIRavaRodidirov::Choice>& choices,
                               const std::string& searchString, int startIndex) {
    const auto page = makeChoiceModels(choices, {.allowsDeselection = true});
    if (searchString.empty()) return placeChoicePage(fieldAccessPath, page, startIndex);
    FieldViewModel results = m_dataSource->getViewModel(fieldAccessPath);
    auto* choice = results.mutateAs<ChoiceViewModelProtocol>();
    if (!choice) return;
    choice->setChoiceModels(page);
    choice->loadMore = loadMoreAfterSearchPage(choices.size());
    m_router->loadedSearchChoices(fieldAccessPath, results, searchString,
                                  m_dataSource->getSubFormViewModel(fieldAccessPath));
}

void FormPresenter::choicesFor(const FieldAccessPath& fieldAccessPath,
                               const std::vector<RIRavaRodidirov::Choice>& choices,
                               const SearchCriteria& searchCriteria, int startIndex) {
    const auto page = makeChoiceModels(choices, {.allowsDeselection = true});
    if (searchCriteria.empty()) return placeChoicePage(fieldAccessPath, page, startIndex);
    FieldViewModel results = m_dataSource->getViewModel(fieldAccessPath);
    auto* choice = results.mutateAs<ChoiceViewModelProtocol>();
    if (!choice) return;
    choice->setChoiceModels(page);
    choice->loadMore = loadMoreAfterSearchPage(choices.size());
    m_router->loadedSearchChoices(fieldAccessPath, results, searchCriteria,
                                  m_dataSource->getSubFormViewModel(fieldAccessPath));
}

void FormPresenter::placeChoicePage(const FieldAccessPath& fieldAccessPath, const ChoiceModels& page,
                                    int startIndex) {
    const auto change = m_dataSource->updateChoiceChanges(fieldAccessPath, page,
                                                          static_cast<std::size_t>(std::max(0, startIndex)));
    if (change.viewModel)
        m_router->loadedChoices(fieldAccessPath, change.viewModel,
                                m_dataSource->getSubFormViewModel(fieldAccessPath));
    if (auto screen = m_view.lock(); screen && change.position)
        screen->reloadValuesForCells({*change.position});
}

// A store in use says so in its own words; any other failure asks the person
// to try again.
std::string FormPresenter::refusalOrErrorText(const Base::Error& error) {
    return deviceRefusalText(error).value_or(KQLocalizedString("commonerror.erroroccured"));
}

void FormPresenter::failedToLoadChoicesFor(const FieldAccessPath& fieldAccessPath,
                                           const std::string& searchString, const Base::Error& error) {
    FieldViewModel current = m_dataSource->getViewModel(fieldAccessPath);
    auto* choice = current.mutateAs<ChoiceViewModelProtocol>();
    if (!choice) return;
    const auto subForm = m_dataSource->getSubFormViewModel(fieldAccessPath);
    if (searchString.empty())
        return m_router->failedToLoadChoices(fieldAccessPath, current, subForm, refusalOrErrorText(error));
    choice->setChoiceModels({});
    m_router->failedToLoadSearchChoices(fieldAccessPath, current, searchString, subForm,
                                        refusalOrErrorText(error));
}

void FormPresenter::failedToLoadChoicesFor(const FieldAccessPath& fieldAccessPath,
                                           const SearchCriteria& searchCriteria, const Base::Error& error) {
    FieldViewModel current = m_dataSource->getViewModel(fieldAccessPath);
    auto* choice = current.mutateAs<ChoiceViewModelProtocol>();
    if (!choice) return;
    const auto subForm = m_dataSource->getSubFormViewModel(fieldAccessPath);
    if (searchCriteria.empty())
        return m_router->failedToLoadChoices(fieldAccessPath, current, subForm, refusalOrErrorText(error));
    choice->setChoiceModels({});
    m_router->failedToLoadSearchChoices(fieldAccessPath, current, searchCriteria, subForm,
                                        refusalOrErrorText(error));
}

void FormPresenter::loadedAdvancedDisplayFields(
    const FieldAccessPath& fieldAccessPath,
    const std::vector<RIRavaRodidirov::AdvancedLookupDisplayField>& fields) {
    FieldViewModel current = m_dataSource->getViewModel(fieldAccessPath);
    auto* choice = current.mutateAs<ChoiceViewModelProtocol>();
    if (!choice) return;
    choice->advancedLookupDisplayFields = fields;
    m_router->loadedAdvancedDisplayFields(fieldAccessPath, current,
                                          m_dataSource->getSubFormViewModel(fieldAccessPath));
}

void FormPresenter::failedToloadAdvancedDisplayFields(const FieldAccessPath& fieldAccessPath) {
    m_router->failedToloadAdvancedDisplayFields(fieldAccessPath);
}

void FormPresenter::choicesForCRM(const FieldAccessPath& fieldAccessPath,
                                  const RIRavaRodidirov::CRMField& crmField,
                                  const std::vector<RIRavaRodidirov::CRMFieldValue>& crmFieldValues,
                                  const std::string& searchString, int startIndex) {
    const auto subForm = m_dataSource->getSubFormViewModel(fieldAccessPath);
    if (searchString.empty()) {
        const auto change = m_dataSource->updateCrmChanges(
            fieldAccessPath, crmRecordViewModels(crmFieldValues, crmField.moduleType),
            static_cast<std::size_t>(std::max(0, startIndex)));
        if (const auto* crm = change.viewModel.as<CRMViewModel>())
            m_router->loadedCRMChoices(fieldAccessPath, *crm, subForm);
        // The row refreshes in place: the popover opened from it keeps its source.
        if (auto screen = m_view.lock(); screen && change.position)
            screen->reloadValuesForCells({*change.position});
        return;
    }
    const FieldViewModel current = m_dataSource->getViewModel(fieldAccessPath);
    const auto* held = current.as<CRMViewModel>();
    if (!held) return;
    CRMViewModel results = *held;
    results.records = crmRecordViewModels(crmFieldValues, held->moduleType);
    results.loadMore = loadMoreAfterCRMSearchPage(crmFieldValues.size());
    m_router->loadedCRMSearchChoices(fieldAccessPath, results, searchString, subForm);
}

void FormPresenter::failedToLoadChoicesForCRM(const FieldAccessPath& fieldAccessPath,
                                              const std::string& searchString) {
    const FieldViewModel current = m_dataSource->getViewModel(fieldAccessPath);
    const auto* held = current.as<CRMViewModel>();
    if (!held) return;
    const auto subForm = m_dataSource->getSubFormViewModel(fieldAccessPath);
    if (searchString.empty()) return m_router->failedToLoadCRMChoices(fieldAccessPath, *held, subForm);
    CRMViewModel emptied = *held;
    emptied.records.clear();
    m_router->failedToLoadCRMSearchChoices(fieldAccessPath, emptied, searchString, subForm);
}

void FormPresenter::choiceForCRM(const FieldAccessPath& fieldAccessPath,
                                 const std::vector<RIRavaRodidirov::CRMFieldValue>& crmFieldValues,
                                 const std::string& id) {
    const auto change = m_dataSource->updateCrmRecord(fieldAccessPath, id, crmFieldValues);
    // The row refreshes in place: the record's popover keeps its source.
    if (auto screen = m_view.lock(); screen && change.position)
        screen->reloadValuesForCells({*change.position});
    if (change.crmRecord) {
        m_router->loadedCRMChoice(*change.crmRecord, id, fieldAccessPath,
                                  m_dataSource->getSubFormViewModel(fieldAccessPath));
        return;
    }
    // The answer names no such record: its page says so instead of loading for good.
    if (std::none_of(crmFieldValues.begin(), crmFieldValues.end(),
                     [&](const RIRavaRodidirov::CRMFieldValue& value) { return value.id == id; })) {
        CRMRecordViewModel none(RIRavaRodidirov::CRMFieldValue{}, RIRavaRodidirov::ModuleType::leads);
        none.id = id;
        m_router->loadedCRMChoice(none, id, fieldAccessPath,
                                  m_dataSource->getSubFormViewModel(fieldAccessPath));
    }
}

void FormPresenter::failedToLoadCRMChoice(const std::string& id, const Base::Error& error,
                                          const FieldAccessPath& fieldAccessPath) {
    m_router->failedToLoadCRMChoice(id, error, fieldAccessPath,
                                    m_dataSource->getSubFormViewModel(fieldAccessPath));
}

void FormPresenter::didPress(SubFieldRef subField, FieldRef viewModel, const View& view) {
    if (!subField || !viewModel) return;
    // The field's error goes before its picker opens.
    auto screen = m_view.lock();
    if (m_dataSource->clearError(FieldAccessPath::subField(viewModel->linkName(), subField->linkName)) &&
        screen) {
        screen->beginUpdates();
        screen->endUpdates();
    }
    if (screen) screen->hideDisabledBanner(true);
    // The pickers answer the field editor.
    const auto editor = fieldEditor();
    if (subField->type == SubFieldViewType::countryCode) {
        if (const auto* phone = viewModel.as<PhoneNumberViewModel>())
            m_router->presentPhoneCodePicker(*phone, view, editor);
        return;
    }
    const auto* composite = viewModel.as<CompositeFieldViewProtocol>();
    if (!composite) return;
    // The pressed sub-field as the field holds it, when it offers choices.
    const ChoiceSubFieldViewModel* choice = nullptr;
    for (const auto& held : composite->subFieldViewModels())
        if (const auto* offered = std::get_if<ChoiceSubFieldViewModel>(&held);
            offered && offered->linkName == subField->linkName)
            choice = offered;
    if (!choice) return;
    m_router->presentSubFieldChoicePicker(*choice, FieldViewModel(viewModel), view, editor, editor);
}

}  // namespace plexora
