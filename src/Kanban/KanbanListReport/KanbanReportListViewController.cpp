/*
 * Connects the column's table with its presenter and with the column. Refreshing, paging and taps
 * go to the presenter, while loaded records arrive through showReport or updateDataSource, which
 * keep them in m_records, and load then passes them to the column. While a card is being dragged,
 * m_isCellSelected shuts out interactions, new drag candidates and row selection.
 */
#include "Kanban/KanbanListReport/KanbanReportListViewController.h"

#include "Kanban/KanbanListReport/KanbanReportListPresenter.h"

#include "UIKit/UIRefreshControl.h"
#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

KanbanReportListViewController::KanbanReportListViewController(RR::Component component,
                                                               UITableViewStyle style)
    : ListReportViewController(style, kanbanComponentDataSource(component)) {}

KanbanReportListViewController::~KanbanReportListViewController() = default;

void KanbanReportListViewController::viewDidLoad() {
    ListReportViewController::viewDidLoad();
    // Needs a shared pointer to the screen, which the constructor couldn't supply yet. Both roles
    // are set before the presenter starts, so that its first calls find them in place.
    auto self = sharedAs<KanbanReportListViewController>();
    setBaseReportView(std::static_pointer_cast<BaseReportViewControllerProtocol>(self));
    setInteractionProtocol(std::static_pointer_cast<BaseReportViewInteractionProtocol>(self));
    if (m_presenter) m_presenter->listViewDidLoad();
    // With automatic adjustment off, the table's adjusted inset is just its own content inset,
    // which the column's showDropToAddView reads to find the top.
    tableView()->setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior::never);
}

void KanbanReportListViewController::showReport(const std::shared_ptr<QuickViewDataSource>& dataSource,
                                                bool resetSelection) {
    // Until this is set the column's acceptsDrops turns cards away; updateDataSource doesn't set
    // it.
    m_isListReloaded = true;
    hideContentLoader();
    if (resetSelection) addRefreshControl();
    m_records = dataSource->records().toVector();
    reloadChildReport(dataSource);
}

void KanbanReportListViewController::updateDataSource(
    const std::shared_ptr<QuickViewDataSource>& dataSource) {
    m_records = dataSource->records().toVector();
    // The list shows the change at once; the table has no row edits of its own.
    reloadChildReport(dataSource);
}

void KanbanReportListViewController::load(const RR::Reports::KanbanReport& kanbanReport) {
    if (auto control = refreshControl()) control->endRefreshing();
    // m_records must be current by now, because the column writes them over its category's records
    // in the report it is given.
    if (auto column = delegate()) column->updatedRecords(m_records, kanbanReport);
}

void KanbanReportListViewController::updateRecordCount(std::optional<int> count) {
    if (auto column = delegate()) column->updateRecordCount(count);
}

void KanbanReportListViewController::refreshData() {
    if (m_presenter) m_presenter->fetchKanbanData(ReportServiceOperations::refreshRecords());
}

void KanbanReportListViewController::loadMoreData() {
    if (m_presenter) m_presenter->loadMoreData();
}

void KanbanReportListViewController::didInteract(const ReportInteraction& interaction) {
    // A long press drags the card; while one is dragged the column takes nothing.
    if (m_isCellSelected || interaction.kind == ReportInteraction::Kind::longPress) return;
    if (m_presenter) m_presenter->didInteract(interaction);
}

void KanbanReportListViewController::hideAllLoaders() {
    hideContentLoader();
    hideActionLoader(true);
    hideErrorMessage();
    endLoadingMore();
}

void KanbanReportListViewController::didInteracted(SwipeCell& cell, const Foundation::IndexPath& indexPath) {
    // Keeps the drag candidate fixed while a card is held; otherwise another touch would replace
    // the column's selected path.
    if (m_isCellSelected) return;
    if (auto column = delegate())
        column->didSelect(indexPath, std::static_pointer_cast<UITableViewCell>(cell.sharedView()));
}

std::optional<Foundation::IndexPath> KanbanReportListViewController::willSelectRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    // An empty result tells the table not to select the row.
    if (m_isCellSelected) return std::nullopt;
    return ListReportViewController::willSelectRow(table, indexPath);
}

}  // namespace plexora
