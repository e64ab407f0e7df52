#include "Report/QuickView/Layout/ListReportViewController.h"

#include "Report/GroupTitle.h"
#include "Report/ViewElements/Cells/ListReportTableViewCell.h"
#include "Report/ViewElements/GroupHeaderViews.h"
#include "Report/ViewElements/LoadingFooterView.h"
#include "Report/ViewElements/UIRefreshControl+Start.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIRefreshControl.h"

#include <limits>

namespace plexora {

using namespace UIKit;
using Foundation::IndexPath;

BaseReportViewInteractionProtocol::~BaseReportViewInteractionProtocol() = default;

namespace {

constexpr double listLeastPositiveHeight = std::numeric_limits<double>::denorm_min();

}  // namespace

ListReportViewController::ListReportViewController(UITableViewStyle style,
                                                   std::shared_ptr<QuickViewDataSource> dataSource)
    : ParentTableViewController(style), m_dataSource(std::move(dataSource)) {}

ListReportViewController::~ListReportViewController() = default;

std::string ListReportViewController::className() const {
    return "ListReportViewController";
}

void ListReportViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto& table = *tableView();
    table.registerCell<ListReportTableViewCell>(cellIdentifier);
    table.registerHeaderFooter<ReportTableViewHeaderFooterView>(headerIdentifier);
    table.setAllowsMultipleSelectionDuringEditing(true);
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table.setEstimatedRowHeight(100);
    auto self = std::static_pointer_cast<ListReportViewController>(weakController().lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    if (!m_hasContentSizeObserver) {
        m_hasContentSizeObserver = true;
        std::weak_ptr<UIViewController> weak = weakController();
        m_contentSizeObservation = table.observeContentSize(Base::weakCallback<ListReportViewController>(
            weak, [](ListReportViewController& screen, const CGSize& old, const CGSize& now) {
                if (old.height == now.height) return;
                if (auto host = screen.baseReportView()) host->updateChildReportHeight(now.height);
            }));
    }
}

void ListReportViewController::reloadReport() {
    auto& table = *tableView();
    table.reloadData();
    if (m_dataSource && m_dataSource->shouldLoadMore()) {
        table.setTableFooterView(LoadingFooterView::make(table.frame().width()));
    } else {
        table.setTableFooterView(LoadingFooterView::emptyFooter());
    }
    // Rows of a report that views records can be previewed by a firm press;
    // one registration serves every later reload.
    if (!m_previewingContext && m_dataSource && m_dataSource->hasViewRecordAction()) {
        auto self = std::static_pointer_cast<ListReportViewController>(weakController().lock());
        m_previewingContext = UIViewControllerPreviewing::registerForPreviewing(
            *this, std::static_pointer_cast<UIViewControllerPreviewingDelegate>(self), tableView());
    }
}

// --- Host's operations ------------------------------------------------------------------

void ListReportViewController::reloadChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource) {
    reloadKeepingRowsInView(*tableView(), m_dataSource.get(), dataSource, [&] {
        m_dataSource = dataSource;
        reloadReport();
    });
}

void ListReportViewController::endLoadingMore() {
    endLoadingFooter(*tableView());
}

void ListReportViewController::viewWillAppear(bool animated) {
    ParentTableViewController::viewWillAppear(animated);
    auto& rows = *tableView();
    if (rows.isEditing()) return;
    for (const auto& selected : rows.indexPathsForSelectedRows()) rows.deselectRow(selected, animated);
}

void ListReportViewController::enableSelection(bool enabled) {
    tableView()->setEditing(enabled, true);
}

void ListReportViewController::select(const IndexPath& indexPath, bool animated) {
    tableView()->selectRow(indexPath, animated, UITableViewScrollPosition::none);
}

void ListReportViewController::deselect(const IndexPath& indexPath, bool animated) {
    tableView()->deselectRow(indexPath, animated);
}

void ListReportViewController::scrollTo(const IndexPath& indexPath, bool animated) {
    auto self = std::static_pointer_cast<ListReportViewController>(weakController().lock());
    Dispatch::DispatchQueue::main().asyncAfter(
        0.5, [self, indexPath, animated] { scrollToRowIfPresent(*self->tableView(), indexPath, animated); });
}

std::optional<IndexPath> ListReportViewController::indexPathFor(const UITableViewCell& cell) {
    return tableView()->indexPathForCell(cell);
}

// --- Pull to refresh -------------------------------------------------------------------------

std::shared_ptr<UIRefreshControl> ListReportViewController::refreshControl() const {
    return const_cast<ListReportViewController*>(this)->tableView()->refreshControl();
}

void ListReportViewController::setRefreshControl(std::shared_ptr<UIRefreshControl> control) {
    tableView()->setRefreshControl(std::move(control));
}

void ListReportViewController::refreshActionSelector() {
    if (auto host = baseReportView()) host->refreshData();
}

void ListReportViewController::startRefresh() {
    if (auto control = refreshControl()) beginRefreshingInView(*control, *tableView());
}

// --- Rows ------------------------------------------------------------------------------------

long ListReportViewController::numberOfSections(UITableView&) {
    return m_dataSource ? m_dataSource->numberOfSections() : 0;
}

long ListReportViewController::numberOfRows(UITableView&, long section) {
    return m_dataSource ? m_dataSource->numberOfRows(section) : 0;
}

void ListReportViewController::prepare(const std::shared_ptr<ListReportTableViewCell>& cell,
                                       const IndexPath& indexPath) {
    const auto& model = m_dataSource->quickViewBaseCellModel();
    if (!cell->baseModel() || !(*cell->baseModel() == *model)) cell->setupCell(*model);
    if (const auto* configuration = m_dataSource->recordConfiguration(indexPath.section, indexPath.row)) {
        cell->configureCell(*configuration);
    }
}

std::shared_ptr<UITableViewCell> ListReportViewController::cellForRow(UITableView& table,
                                                                      const IndexPath& indexPath) {
    if (!m_dataSource || !m_dataSource->quickViewBaseCellModel()) return std::make_shared<UITableViewCell>();
    auto cell = std::static_pointer_cast<ListReportTableViewCell>(
        table.dequeueReusableCell(cellIdentifier, indexPath));
    prepare(cell, indexPath);
    auto self = std::static_pointer_cast<ListReportViewController>(weakController().lock());
    cell->setInteractionDelegate(std::static_pointer_cast<SwipeCellInteractionDelegate>(self));
    cell->setDelegate(std::static_pointer_cast<SwipeCellDelegate>(self));
    cell->setAccessibilityIdentifier("QuickView Listing Cell");
    return cell;
}

namespace {

CellDisplayStyle cellStyleOf(const std::shared_ptr<QuickViewDataSource>& dataSource) {
    return dataSource ? dataSource->layoutProperties().cellStyle : CellDisplayStyle::plain;
}

}  // namespace

CGFloat ListReportViewController::heightForHeader(UITableView&, long) {
    if (m_dataSource && m_dataSource->isGrouped()) return UITableView::automaticDimension;
    return cellStyleOf(m_dataSource) == CellDisplayStyle::card ? 7.5 : listLeastPositiveHeight;
}

CGFloat ListReportViewController::estimatedHeightForHeader(UITableView&, long) {
    if (m_dataSource && m_dataSource->isGrouped()) return 50;
    return cellStyleOf(m_dataSource) == CellDisplayStyle::card ? 7.5 : 5;
}

CGFloat ListReportViewController::heightForFooter(UITableView& table, long) {
    if (m_dataSource && m_dataSource->isGrouped() && table.style() == UITableViewStyle::grouped) {
        return UITableView::automaticDimension;
    }
    return listLeastPositiveHeight;
}

CGFloat ListReportViewController::estimatedHeightForFooter(UITableView& table, long) {
    if (m_dataSource && m_dataSource->isGrouped()) return table.style() == UITableViewStyle::grouped ? 20 : 5;
    return 5;
}

std::shared_ptr<UIView> ListReportViewController::viewForHeader(UITableView& table, long section) {
    auto header = std::static_pointer_cast<ReportTableViewHeaderFooterView>(
        table.dequeueReusableHeaderFooterView(headerIdentifier));
    if (!header || !m_dataSource || !m_dataSource->isGrouped() || section < 0 ||
        section >= long(m_dataSource->groups().size())) {
        return header;
    }
    const auto& group = m_dataSource->groups()[std::size_t(section)];
    header->reloadFont(table.style());
    const UIFont font = FontManager::shared().customFont(17, UIFontWeight::regular, header->label().font());
    header->label().setAttributedText(attributedTitle(group, font, header->label().textColor()));
    header->reloadContraints(table.style());
    return header;
}

// --- Selection -----------------------------------------------------------------------------

bool ListReportViewController::shouldHighlightRow(UITableView&, const IndexPath& indexPath) {
    return highlightsRow(baseReportView().get(), indexPath);
}

std::optional<IndexPath> ListReportViewController::willSelectRow(UITableView& table,
                                                                 const IndexPath& indexPath) {
    return passSelectionGate(baseReportView().get(), table, indexPath);
}

void ListReportViewController::didSelectRow(UITableView& table, const IndexPath& indexPath) {
    auto cell = table.cellForRow(indexPath);
    if (!cell || !m_dataSource) return;
    if (table.isEditing()) return;
    const auto* configuration = m_dataSource->recordConfiguration(indexPath.section, indexPath.row);
    if (!configuration || !configuration->viewRecordOnTap) table.deselectRow(indexPath, true);
    if (auto host = baseReportView()) host->didInteract(ReportInteraction::onTap(indexPath, cell));
}

void ListReportViewController::didDeselectRow(UITableView& table, const IndexPath&) {
    reportRemainingSelection(baseReportView().get(), table);
}

// --- The open row and row interactions ---------------------------------------------------------

void ListReportViewController::setCurrentSwipedCell(std::shared_ptr<SwipeCell> cell) {
    m_currentSwipedCell = std::move(cell);
    updatePanGestures();
}

void ListReportViewController::updatePanGestures() {
    for (const auto& visible : tableView()->visibleCells()) {
        auto* cell = dynamic_cast<SwipeCell*>(visible.get());
        if (!cell) continue;
        if (m_currentSwipedCell && m_currentSwipedCell.get() != cell) {
            const auto state = m_currentSwipedCell->panGestureRecognizer()->state();
            if (state == UIGestureRecognizerState::began || state == UIGestureRecognizerState::changed) {
                cell->panGestureRecognizer()->setEnabled(false);
                continue;
            }
        }
        if (cell->isSelected()) continue;
        const bool hasActions = (cell->leftActions() && !cell->leftActions()->empty()) ||
                                (cell->rightActions() && !cell->rightActions()->empty());
        cell->panGestureRecognizer()->setEnabled(hasActions);
    }
}

std::optional<IndexPath> ListReportViewController::indexPathOf(const SwipeCell& cell) {
    return tableView()->indexPathForCell(cell);
}

void ListReportViewController::didLongPressCell(SwipeCell& cell) {
    auto indexPath = indexPathOf(cell);
    auto host = baseReportView();
    if (!indexPath || !host) return;
    host->didInteract(ReportInteraction::longPress(
        *indexPath, std::static_pointer_cast<UITableViewCell>(cell.sharedView())));
}

void ListReportViewController::overFlowMenuTappedOnCell(SwipeCell& cell, UIButton& overFlowButton) {
    auto indexPath = indexPathOf(cell);
    auto host = baseReportView();
    if (!indexPath || !host) return;
    host->didInteract(ReportInteraction::overflowMenu(*indexPath, overFlowButton.sharedView()));
}

void ListReportViewController::swipeCellDidSelectLeftAction(SwipeCell& cell, const SwipeActionModel& action) {
    auto indexPath = indexPathOf(cell);
    auto host = baseReportView();
    if (!indexPath || !host) return;
    host->didInteract(ReportInteraction::leftSwipeAction(action.action, *indexPath));
}

void ListReportViewController::swipeCellDidSelectRightAction(SwipeCell& cell,
                                                             const SwipeActionModel& action) {
    auto indexPath = indexPathOf(cell);
    auto host = baseReportView();
    if (!indexPath || !host) return;
    host->didInteract(ReportInteraction::rightSwipeAction(action.action, *indexPath));
}

void ListReportViewController::didInteract(SwipeCell& cell) {
    auto indexPath = indexPathOf(cell);
    auto listener = interactionProtocol();
    if (indexPath && listener) listener->didInteracted(cell, *indexPath);
}

// --- Record previews ---------------------------------------------------------------------------

std::shared_ptr<UIViewController> ListReportViewController::previewingContext(UIViewControllerPreviewing& context,
                                                                              CGPoint location) {
    auto& table = *tableView();
    const auto indexPath = table.indexPathForRow(location);
    auto host = baseReportView();
    if (!indexPath || !host || !m_dataSource || table.isEditing() || !m_dataSource->hasViewRecordAction())
        return nullptr;
    const auto record = m_dataSource->record(*indexPath);
    auto cell = table.cellForRow(*indexPath);
    if (!record || !cell) return nullptr;
    auto detail = host->detailView(*record);
    if (!detail) return nullptr;
    context.setSourceRect(cell->frame());
    return detail;
}

void ListReportViewController::previewingContextCommit(UIViewControllerPreviewing&,
                                                       const std::shared_ptr<UIViewController>& controller) {
    auto* host = dynamic_cast<UIViewController*>(baseReportView().get());
    if (!host || !controller) return;
    if (auto navigation = host->navigationController()) navigation->pushViewController(controller, true);
}

// --- Loading more ------------------------------------------------------------------------------

void ListReportViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    loadMoreWhenFooterShows(baseReportView().get(), *tableView(), scrollView,
                            m_dataSource && m_dataSource->shouldLoadMore());
}

}  // namespace plexora
