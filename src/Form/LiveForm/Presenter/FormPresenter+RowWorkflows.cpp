// One sub-form row added or deleted with the sub-form's workflow: the
// listing asks, the engine runs the workflow, and its report updates the
// screen's copy and lets the open rows listing take input again. A failed
// workflow keeps the row added or gone all the same; its error is not shown
// to the user but goes to the debug log, so it does not pass unseen.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Plexora.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

std::optional<SubFormViewModel> screenSubForm(const FormDataSource& dataSource, const std::string& linkName) {
    const auto viewModel = dataSource.getViewModel(FieldAccessPath::field(linkName));
    if (const auto* subForm = viewModel.as<SubFormViewModel>()) return *subForm;
    return std::nullopt;
}

void logRowWorkflowFailure(const char* workflow, const std::string& subFormLinkName,
                           const Base::Error& error) {
    RIRavaRodidirov::printOnDebug(std::string(workflow) + " of " + subFormLinkName +
                                  " failed: " + (error ? error->localizedDescription() : "no reason given"));
}

}  // namespace

void FormPresenter::deleteRecord(const std::string& entryId, const SubFormViewModel& subForm) {
    if (!m_interactor) return;
    m_interactor->subFormOnDeleteEntry(entryId, subForm.fieldBase.linkName);
}

void FormPresenter::onAddRowExtecuted(const std::string& subFormLinkName,
                                      const RIRavaRodidirov::SubFormEntry& entry) {
    const auto position = m_dataSource->updateSubFormValueChanges(subFormLinkName, entry);
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
    auto listing = m_router ? m_router->subFormReportCallBackDelegate() : nullptr;
    if (!listing) return;
    if (const auto subForm = screenSubForm(*m_dataSource, subFormLinkName))
        listing->addedEntry(entry, *subForm);
}

void FormPresenter::onAddRowExtecutionFailed(const Base::Error& error, const std::string& subFormLinkName,
                                             const RIRavaRodidirov::SubFormEntry& entry) {
    logRowWorkflowFailure("On add row", subFormLinkName, error);
    onAddRowExtecuted(subFormLinkName, entry);
}

void FormPresenter::onDeleteRowExtecuted(int, const std::string& subFormLinkName,
                                         const std::string& entryId) {
    const auto before = screenSubForm(*m_dataSource, subFormLinkName);
    const auto ownRow = before && !entryId.empty() ? before->getRowNumber(entryId) : std::nullopt;
    if (ownRow) {
        const auto change = m_dataSource->updateSubFormValueDeletionChanges(
            subFormLinkName, static_cast<std::size_t>(*ownRow));
        if (auto screen = m_view.lock(); screen && change.position) screen->reload({*change.position}, true);
    }
    auto listing = m_router ? m_router->subFormReportCallBackDelegate() : nullptr;
    if (!listing) return;
    const auto after = screenSubForm(*m_dataSource, subFormLinkName);
    if (after) listing->deletedEntry(entryId, *after);
}

void FormPresenter::onDeleteRowExtecutionFailed(int rowNo, const Base::Error& error,
                                                const std::string& subFormLinkName,
                                                const std::string& entryId) {
    logRowWorkflowFailure("On delete row", subFormLinkName, error);
    onDeleteRowExtecuted(rowNo, subFormLinkName, entryId);
}

}  // namespace plexora
