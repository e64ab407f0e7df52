// The presenter's answers to the CRM record picker and preview: a picked or
// cleared record goes through the same value sequence as every child
// screen's value, and requests for pages and details go to the engine.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"

namespace plexora {

void FormPresenter::selectedCRMChoice(std::size_t index, const CRMViewModel& viewModel) {
    // The record comes from the list the person picked from, the search list included.
    std::optional<CRMRecordViewModel> record;
    if (index < viewModel.records.size()) record = viewModel.records[index];
    const auto path = FieldAccessPath::field(viewModel.linkName());
    // A pick of the record already held runs the whole sequence again.
    applyChildScreenValue(
        path, viewModel.linkName(),
        [&] { return StoredChildValue{m_dataSource->updateCrmChanges(path, record)}; }, true,
        [&] { return RIRavaRodidirov::InputValues(crmFieldValue(record)); });
}

void FormPresenter::deSelectedCRMChoice(const CRMRecordViewModel&, const CRMViewModel& viewModel) {
    selectedCRMChoice(viewModel.records.size(), viewModel);
}

void FormPresenter::fetchCRMChoices(int startIndex, const CRMViewModel& viewModel) {
    if (m_interactor)
        m_interactor->loadMoreChoiceforCRM(FieldAccessPath::field(viewModel.linkName()), std::string(),
                                           startIndex);
}

void FormPresenter::fetchCRMSearchChoices(int startIndex, const CRMViewModel& viewModel,
                                          const std::string& searchString) {
    // The answer is told from a plain page by this text: it travels unchanged.
    if (m_interactor)
        m_interactor->loadMoreChoiceforCRM(FieldAccessPath::field(viewModel.linkName()), searchString,
                                           startIndex);
}

void FormPresenter::fetchCRMChoice(const std::string& id, const CRMViewModel& viewModel) {
    if (m_interactor) m_interactor->loadChoiceforCRM(FieldAccessPath::field(viewModel.linkName()), id);
}

}  // namespace plexora
