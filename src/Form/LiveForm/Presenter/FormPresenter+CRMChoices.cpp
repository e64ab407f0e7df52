// The presenter's answers to the CRM record picker and preview: a picked or
// cleared record goes through the same value sequence as every child
// screen's value, and requests for pages and details go to the engine.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"

namespace plexora {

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
