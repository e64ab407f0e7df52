/*
 * Passes requests from the board screen to the interactor and brings the answers back to the
 * screen, which is held weakly and may be gone by then. The last board is kept in m_report for the
 * header actions and the add form, and its list report is copied to the state shared with the
 * report footer. Filters are not applied to that copy: they are written into the interactor's own
 * report, which the next refresh asks with.
 */
#include "Kanban/KanbanPresenter.h"

#include "Kanban/KanbanInteractor.h"
#include "Kanban/KanbanRouter.h"
#include "Report/Actions/ReportActionRouter.h"
#include "Report/ReportFooter/ReportFooterOperation.h"

#include "Base/SharedSelf.h"
#include "UIKit/UIView.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

KanbanPresenter::KanbanPresenter(RR::Component component, std::shared_ptr<KanbanInteractor> interactor,
                                 std::shared_ptr<KanbanRouter> router, std::weak_ptr<KanbanViewProtocol> view)
    : m_component(std::move(component)),
      m_interactor(std::move(interactor)),
      m_router(std::move(router)),
      m_view(std::move(view)) {}

KanbanPresenter::~KanbanPresenter() = default;

void KanbanPresenter::viewDidLoad() {
    // The loader goes up before the fetch starts, so that an answer always finds it there to hide.
    if (auto view = m_view.lock()) view->showContentLoader();
    m_interactor->fetchOnlineReport();
}

void KanbanPresenter::reloadReport() {
    m_interactor->fetchOnlineReport();
}

std::shared_ptr<ReportLoadInteractor> KanbanPresenter::reportInteractor() const {
    return m_interactor;
}

// This is the interactor's report, not m_report, so the footer sees the query the next fetch will
// use.
const std::optional<RR::ListReport>& KanbanPresenter::footerReport() const {
    return m_interactor->queryReport();
}

ReportFooterInteractorProtocol* KanbanPresenter::footerInteractor() const {
    return m_interactor.get();
}

ReportFooterRouterProtocol* KanbanPresenter::footerRouter() const {
    return m_router.get();
}

std::shared_ptr<ReportFooterViewProtocol> KanbanPresenter::footerView() const {
    return m_view.lock();
}

void KanbanPresenter::performSearchAction(UIKit::UIView& sender) {
    // The search model is built from the held report, so there is nothing to search before the
    // first board has arrived.
    if (!footerReport()) return;
    ReportFooterOperation::Search search{Base::sharedSelf(this),
                                         SearchModel::ofReport(footerReport(), m_component)};
    perform(ReportFooterOperation{std::move(search)}, sender);
}

void KanbanPresenter::didApply(const SearchModel& searchModel) {
    // The operation carries the conditions with an empty delegate, since the search screen has
    // already answered.
    refresh(ReportFooterOperation{ReportFooterOperation::Search{{}, searchModel}});
}

void KanbanPresenter::reportDidLoaded(const RR::Reports::KanbanReport& report) {
    // The state is stored before the screen is looked up, so it is up to date even when the screen
    // has gone.
    m_report = report;
    m_state.report = report.report;
    if (auto view = m_view.lock()) {
        view->hideAllLoaders();
        view->reloadCompleteUI(report);
    }
}

// m_report and the total are left alone, so after a failed refetch the header still offers the
// actions of the last board.
void KanbanPresenter::reportDidLoaded(const Base::Error& error) {
    if (auto view = m_view.lock()) {
        view->hideAllLoaders();
        view->reportDidLoaded(error);
    }
}

void KanbanPresenter::updateRecordCount(std::optional<int> count) {
    m_totalRecordsCount = count;
    m_state.totalRecordsCount = count;
    if (auto view = m_view.lock()) view->updateViewRecordCount(count);
}

// Both copies of the total are cleared, as an empty count would do, but the screen gets a separate
// call so that it can tell a failure from a total that is merely unknown.
void KanbanPresenter::recordCountFailed() {
    m_totalRecordsCount.reset();
    m_state.totalRecordsCount.reset();
    if (auto view = m_view.lock()) view->viewRecordCountFailed();
}

FooterConfiguration KanbanPresenter::footerConfiguration() const {
    return FooterConfiguration::narrowedBy(embedProperties());
}

QuickViewDataSource::UIConfiguration KanbanPresenter::uiConfiguration() const {
    return QuickViewDataSource::UIConfiguration::narrowedBy(embedProperties());
}

std::vector<ReportAction> KanbanPresenter::headerActions() const {
    const auto* base = m_report ? m_report->baseReport() : nullptr;
    if (!base) return {};
    // A board's header offers only the add-record item.
    return ReportActionUtility::addRecordActions(*base);
}

void KanbanPresenter::showLiveForm() {
    if (!m_report || !m_report->baseReport()) return;
    m_router->presentLiveForm(ReportActionRouter::addFormComponent(m_report->report, m_component),
                              m_component.linkName(), Base::sharedSelf(this));
}

void KanbanPresenter::didApply(const RR::Reports::CustomFilter& filter) {
    // A reference into the interactor, so the edit below changes what the refresh asks with. The
    // other query items are kept: a report already holding a search keeps it and gains the filter.
    // With no report held, the refresh still runs, without the filter.
    auto& held = m_interactor->footerReport();
    if (held) {
        auto items = held->queryItems.value_or(RR::Reports::ReportQueryItems{});
        items.selectedCustomFilter = filter;
        held->queryItems = items;
    }
    m_interactor->refreshOnlineReport();
}

void KanbanPresenter::didRemoveCustomFilter() {
    auto& held = m_interactor->footerReport();
    // Only the chosen custom filter is dropped; the remaining query items stay in force.
    if (held && held->queryItems) held->queryItems->selectedCustomFilter.reset();
    m_interactor->refreshOnlineReport();
}

// The flag is ignored: the board is fetched again whatever its value.
void KanbanPresenter::formSubmissionCompleted(bool) {
    m_interactor->refreshOnlineReport();
}

}  // namespace plexora
