/*
 * Turns what a column's interactor answers into what the column's view shows. An answer is stored
 * first as report, records and count, then goes through the shared load output, whose loaded and
 * empty handlers build a data source from the stored values. A card move enters through
 * updateRecords, which changes the same stored values and tells the interactor before redrawing.
 * The view is held weakly and locked at each use, so an answer that comes after the view is gone
 * draws nothing.
 */
#include "Kanban/KanbanListReport/KanbanReportListPresenter.h"

#include "Kanban/KanbanListReport/KanbanReportListRouter.h"
#include "Kanban/KanbanListReport/KanbanReportListViewController.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Utilities/Translator.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::MenuPosition;
using RR::Reports::Record;

namespace {

// A column's cards run their tap and overflow actions; they have no
// long-press or swipe actions (a long press drags the card).
QuickViewDataSource::CellConfiguration kanbanCellConfiguration() {
    QuickViewDataSource::CellConfiguration cells;
    cells.allowTapActions = true;
    cells.allowLongPressActions = false;
    cells.allowLeftSwipeActions = false;
    cells.allowRightSwipeActions = false;
    cells.allowOverflowActions = true;
    return cells;
}

}  // namespace

// Built from the component alone, so it can be shown before any report has come, when dataSource()
// could not be used.
std::shared_ptr<QuickViewDataSource> kanbanComponentDataSource(const RR::Component& component) {
    return std::make_shared<QuickViewDataSource>(
        QuickViewDataSource::State::componentState(component), QuickViewDataSource::CellConfiguration{},
        FooterConfiguration{}, QuickViewDataSource::UIConfiguration{}, ReportAction::Permissions{});
}

KanbanReportListPresenter::KanbanReportListPresenter(std::weak_ptr<KanbanReportListViewController> view,
                                                     std::shared_ptr<KanbanReportListInteractor> interactor,
                                                     std::shared_ptr<KanbanReportListRouter> router,
                                                     RR::Component component)
    : m_view(std::move(view)),
      m_router(std::move(router)),
      m_interactor(std::move(interactor)),
      m_component(std::move(component)) {}

KanbanReportListPresenter::~KanbanReportListPresenter() = default;

void KanbanReportListPresenter::listViewDidLoad() {
    if (auto view = m_view.lock()) view->showContentLoader();
    // The loader goes up before this call, because the held data may be handed back at once and a
    // loader shown after it would stay over the cards.
    m_interactor->updateList();
}

void KanbanReportListPresenter::fetchKanbanData(const ReportServiceOperations& operation) {
    m_interactor->fetchKanbanData(operation);
}

void KanbanReportListPresenter::refreshKeepingPlace() {
    // Goes through the interactor's refresh, not fetchKanbanData, which passes no limit here and
    // so asks for 20 cards only: a column paged to 60 would shrink.
    m_interactor->refreshOnlineReport(ReportServiceOperations{ReportServiceOperations::Refresh{false, true}},
                                      ResponseCaching::skip);
}

void KanbanReportListPresenter::loadMoreData() {
    if (m_interactor->isLastRecordReached()) return;
    m_interactor->loadMoreOnlineRecords();
}

void KanbanReportListPresenter::onlineReport(const RR::Reports::KanbanReport& report,
                                             const std::vector<RR::Reports::Record>& records,
                                             std::optional<int> recordCount,
                                             const ReportServiceOperations& operation) {
    // The three values are stored before the shared call below, since the handlers return early
    // without m_report and dataSource() reads m_records. The records are the column's whole list
    // and not only the new page, so they replace the old ones.
    m_report = report;
    m_records = records;
    m_totalRecordsCount = recordCount;
    // The shared road ends the loader the operation started (with what a
    // delete or duplicate says) and shows the loaded or the empty column.
    RR::Reports::RecordList list;
    list.appendChunk(records);
    ReportDataLoadOutput::onlineReport(report.report, list, {}, recordCount, operation, nullptr);
}

void KanbanReportListPresenter::load(const RR::Reports::KanbanReport& kanbanReport) {
    if (auto view = m_view.lock()) view->load(kanbanReport);
}

void KanbanReportListPresenter::updateRecordCount(std::optional<int> count) {
    if (auto view = m_view.lock()) view->updateRecordCount(count);
}

void KanbanReportListPresenter::updateRecords(const std::vector<RR::Reports::Record>& records,
                                              std::optional<int> recordsCount, bool isForDataSource) {
    m_records = records;
    m_totalRecordsCount = recordsCount;
    // The shared state's list starts empty again, because appendChunk adds to what is there: with
    // 5 cards held and 4 passed after a move, appending alone would give 9.
    m_state.records = RR::Reports::RecordList{};
    m_state.records.appendChunk(records);
    // Must come before dataSource() is called, which asks the interactor for the last-record flag
    // and the total.
    m_interactor->update(records, recordsCount);
    // Without a report there is nothing to draw yet; the records and count are kept all the same.
    if (!m_report) return;
    if (isForDataSource) {
        if (auto view = m_view.lock()) view->updateDataSource(dataSource());
    } else if (m_records.empty()) {
        handleViewForNoDataState(ReportServiceOperations{ReportServiceOperations::Default{}});
    } else {
        handleViewForLoadedState(ReportServiceOperations::refreshRecords());
    }
}

void KanbanReportListPresenter::dataLoaded(const Base::Error& error) {
    // A failed page does not stop the column's paging for good: the
    // interactor asks it again at the next arrival at the end.
    auto view = m_view.lock();
    if (!view) return;
    view->hideAllLoaders();
    if (!m_records.empty()) {
        // The cards shown stay; the failure is told over them, and the next
        // arrival at the column's end asks for a failed page again.
        view->showActionLoader(std::nullopt);
        view->completeLoading(failureText(error), LoaderCompletionType::error, nullptr);
        return;
    }
    // With no card held there may be no report either, so the list falls back to the component
    // alone and the error is shown after it.
    view->showReport(kanbanComponentDataSource(m_component), true);
    view->handle(error);
}

std::shared_ptr<ReportLoadingView> KanbanReportListPresenter::reportView() const {
    return m_view.lock();
}

std::shared_ptr<ReportRouterProtocol> KanbanReportListPresenter::reportRouter() const {
    return m_router;
}

ReportActionRouter* KanbanReportListPresenter::actionRouter() const {
    return m_router.get();
}

void KanbanReportListPresenter::showActionLoader(const std::optional<std::string>& message) {
    if (auto view = m_view.lock()) view->showActionLoader(message);
}

bool KanbanReportListPresenter::hideActionLoader(std::function<void()> then) {
    auto view = m_view.lock();
    // With the view gone, `then` is not run, and false tells the caller so.
    if (!view) return false;
    view->hideActionLoader(true, std::move(then));
    return true;
}

std::optional<RR::Reports::Record> KanbanReportListPresenter::record(
    const Foundation::IndexPath& indexPath) const {
    // The section is not looked at; only the row counts. With 3 cards held, rows 0 to 2 give a
    // card, and 3 or -1 gives nullopt.
    if (!m_report || indexPath.row < 0 || std::size_t(indexPath.row) >= m_records.size()) return std::nullopt;
    return m_records[std::size_t(indexPath.row)];
}

std::shared_ptr<QuickViewDataSource> KanbanReportListPresenter::dataSource(bool keepsPlace) const {
    // Reads m_report unchecked, so a caller must make sure it is set, as the two handlers and
    // updateRecords do. It is a copy: the paging flag set next does not reach the stored report.
    RR::ListReport report = m_report->report;
    // The list's loading footer asks for the next page while one exists.
    report.shouldLoadMore = !m_interactor->isLastRecordReached();
    RR::Reports::RecordList records;
    records.appendChunk(m_records);
    auto state = QuickViewDataSource::State::reportState(std::move(report), std::move(records), {},
                                                         m_interactor->totalRecordCount());
    state.keepsPlace = keepsPlace;
    return std::make_shared<QuickViewDataSource>(std::move(state), kanbanCellConfiguration(),
                                                 FooterConfiguration{},
                                                 QuickViewDataSource::UIConfiguration{}, actionPermissions());
}

void KanbanReportListPresenter::handleViewForLoadedState(const ReportServiceOperations& operation) {
    auto view = m_view.lock();
    if (!view || !m_report) return;
    using Ops = ReportServiceOperations;
    // After an edit of cards or with a page more the cards in view stay put.
    view->showReport(dataSource(operation.keepsRowsInView()), !operation.is<Ops::LoadMore>());
    // An error or empty message left from an earlier answer would otherwise stay over the cards.
    view->hideErrorMessage();
    view->hideContentMessage();
}

void KanbanReportListPresenter::handleViewForNoDataState(const ReportServiceOperations&) {
    auto view = m_view.lock();
    if (!view || !m_report) return;
    // An empty list is still shown as a report, which removes cards left from before; the message
    // then goes over it.
    view->showReport(dataSource(), true);
    view->showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
}

}  // namespace plexora
