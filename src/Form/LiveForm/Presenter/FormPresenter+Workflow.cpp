// Every change set the engine merges ends here: the data source takes it,
// the open child screens hear of it, the table applies it, media downloads
// start, the footer follows and the form's alerts and tasks run. Also the
// engine's progress reports: uploads, on-user-input loaders and address
// lookups.

#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Router/FormChildScreens.h"

#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;
using RIRavaRodidirov::WorkFlowChangeSet;

namespace {

// Rows deleted on the device stay deleted whatever the change set's form holds.
const FormDataSource::DeletedRows& deletedRows(const FormInteractorInputProtocol* interactor) {
    static const FormDataSource::DeletedRows none;
    return interactor ? interactor->deletedSubFormEntries() : none;
}

// The form-level task that asks for the whole form to be loaded again.
bool asksForReset(const WorkFlowChangeSet& changeSet) {
    const auto& tasks = changeSet.formChangeSet();
    return std::any_of(tasks.begin(), tasks.end(),
                       [](RIRavaRodidirov::FieldTaskType task) { return task.number == 0; });
}

}  // namespace

void FormPresenter::workFlowActionsCompleted(const WorkFlowChangeSet& changes) {
    if (asksForReset(changes)) {
        executeExternalInteractions(changes.alteredForm());
        resetForm();
        return;
    }
    const auto mapped = m_dataSource->map(changes, deletedRows(m_interactor.get()));
    const auto table = m_dataSource->operationsAfterRefurbishing(mapped.changeSet);
    if (!mapped.affectedSubFormViewModels.empty()) {
        m_router->subFormWorkFlowActionsCompleted(mapped.affectedSubFormViewModels,
                                                  mapped.affectedSubFormChoiceFieldAccessPaths);
    }
    if (!mapped.affectedChoiceViewModels.empty())
        m_router->choiceWorkFlowActionsCompleted(mapped.affectedChoiceViewModels);
    auto screen = m_view.lock();
    if (screen) screen->reloadView(table.operations, table.fieldAccessPathCollection);
    if (m_interactor) m_interactor->downloadData(mapped.mediaDownloadInfo);
    if (m_dataSource->shouldReloadFooterAfterRefurbishing(changes) && screen) {
        screen->beginUpdates();
        screen->reloadFooter();
        screen->endUpdates();
    }
    executeExternalInteractions(changes.alteredForm());
}

void FormPresenter::uploadProgress(const FieldAccessPath& path, float progress) {
    auto position = m_dataSource->updateProgress(progress, path);
    auto screen = m_view.lock();
    if (position && screen) screen->reloadProgressForCells({*position});
    if (auto listing = m_router->subFormReportCallBackDelegate()) listing->updateProgress(progress, path);
}

void FormPresenter::changeLoader(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                                 bool isLoading) {
    if (auto screen = m_view.lock()) {
        screen->reloadLoaderForCells(
            m_dataSource->reloadPositionsAfterChangingLoader(path, tagId, isLoading));
    }
    if (auto listing = m_router->subFormReportCallBackDelegate())
        listing->changeLoader(path, tagId, isLoading);
}

void FormPresenter::markUnfinishedCalculations(const std::vector<FieldAccessPath>& marked,
                                               const std::vector<FieldAccessPath>& cleared,
                                               const std::string& message) {
    std::vector<ViewModelColumnPosition> positions;
    for (const auto& path : cleared)
        if (auto position = m_dataSource->clearError(path)) positions.push_back(*position);
    for (const auto& path : marked)
        if (auto position = m_dataSource->setErrorMessage(path, message)) positions.push_back(*position);
    if (positions.empty()) return;
    if (auto screen = m_view.lock()) screen->reload(positions, true);
}

void FormPresenter::changeLocationLoader(const FieldAccessPath& path, bool isLoading) {
    auto position = m_dataSource->updateLocationLoading(isLoading, path);
    auto screen = m_view.lock();
    if (position && screen) screen->reloadLocationInfoForCells({*position});
    if (auto listing = m_router->subFormReportCallBackDelegate())
        listing->changeLocationLoader(path, isLoading);
}

void FormPresenter::locationUpdated(const WorkFlowChangeSet& changeSet,
                                    FormOnUserInputClientAPIHandler::LocationState locationState,
                                    const FieldAccessPath& fieldAccessPath, std::optional<double> latitude,
                                    std::optional<double> longitude) {
    const auto mapped = m_dataSource->map(changeSet, deletedRows(m_interactor.get()));
    // The shown copy of the fields takes the new coordinates as well.
    const auto table = m_dataSource->operationsAfterRefurbishing(mapped.changeSet);
    if (auto screen = m_view.lock()) screen->reloadView(table.operations, table.fieldAccessPathCollection);
    std::vector<ViewModelColumnPosition> positions;
    // A coordinate is no shown sub-field: its address's cell shows it.
    for (const auto& path : mapped.changeSet.fieldAccessPathArray()) {
        auto position = m_dataSource->shownPosition(path);
        if (!position && path.kind() == FieldAccessPath::Kind::subField)
            position = m_dataSource->shownPosition(FieldAccessPath::field(path.fieldLinkName()));
        if (position) positions.push_back(*position);
    }
    if (auto screen = m_view.lock()) screen->reloadLocationInfoForCells(removingDuplicates(positions));
    if (!mapped.affectedSubFormViewModels.empty()) {
        m_router->subFormLocationUpdated(mapped.affectedSubFormViewModels, locationState, fieldAccessPath,
                                         latitude, longitude);
    }
}

void FormPresenter::locationUpdated(std::optional<double> latitude, std::optional<double> longitude,
                                    FormOnUserInputClientAPIHandler::LocationState locationState,
                                    const FieldAccessPath& fieldAccessPath) {
    // Every open row editor hears it, the listing's inline one first; each
    // takes only a path of its own sub-form.
    auto listing = m_router->subFormReportCallBackDelegate();
    auto inlineEditor = listing ? listing->subFormCallBack() : nullptr;
    if (inlineEditor) inlineEditor->locationUpdated(latitude, longitude, locationState, fieldAccessPath);
    if (auto editor = m_router->subFormCallBackDelegate())
        editor->locationUpdated(latitude, longitude, locationState, fieldAccessPath);
}

}  // namespace plexora
