/*
 * Draws the approval list from one data source, which is replaced as a whole when an answer
 * arrives. Loading the view asks the presenter for the list; the answer comes back through
 * renderedApprovalList, which swaps the data, allows paging again and queues a table reload on the
 * main queue. Paging, the form filter and the removal of a record go out through the presenter's
 * interactor and router. The presenter may be unset, so its uses are guarded.
 */
#include "Approval/ApprovalList/ApprovalListViewController.h"

#include "Approval/ApprovalConstants.h"
#include "Approval/ApprovalFormList/ApprovalFormListRouter.h"
#include "Approval/ApprovalList/ApprovalListCells.h"
#include "Approval/ApprovalList/ApprovalListRouter.h"
#include "Approval/ApprovalViewFactory.h"

#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISplitViewController.h"

#include <algorithm>
#include <limits>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

ApprovalListViewController::ApprovalListViewController() : ParentTableViewController(UITableViewStyle::grouped) {}

ApprovalListViewController::~ApprovalListViewController() = default;

std::shared_ptr<ApprovalListViewController> ApprovalListViewController::self() {
    return std::static_pointer_cast<ApprovalListViewController>(sharedController());
}

void ApprovalListViewController::setupView() {
    auto& table = *tableView();
    table.register_<ApprovalPendingListTableViewCell>();
    table.register_<ApprovalCompletedListTableViewCell>();
    // A grouped table puts its own blank space above the first section when it has no header view;
    // a header 0.01 points high takes that place without being seen.
    table.setTableHeaderView(UIView::make<UIView>(CGRect{0, 0, table.bounds().size.width, 0.01}));
    setUpApprovalSections(table, std::numeric_limits<double>::denorm_min());
    table.setEstimatedRowHeight(70);
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
}

void ApprovalListViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    setupView();
    // Comes after setupView, so the table already has its cells, data source and delegate if an
    // answer arrives at once.
    if (m_presenter) m_presenter->approvalViewDidLoad();
    tableView()->setTableFooterView(ApprovalConstants::defaultFooterView());
    if (isPadIdiom()) {
        navigationItem().setLeftBarButtonItem(backItem(self(), &ApprovalListViewController::popToRootView));
    }
    // Runs after the back item is set, so a reserved item handed over by the split screen takes
    // its place.
    if (auto reserved = holder(*this).reservedLeftBarButtonItem()) navigationItem().setLeftBarButtonItem(reserved);
}

void ApprovalListViewController::setViewTitle(const std::string& title) {
    m_viewTitle = title;
    setTitle(title);
}

void ApprovalListViewController::hideListLoaders() {
    hideContentMessage();
    hideContentLoader();
    hideActionLoader(true);
    hideErrorMessage();
}

void ApprovalListViewController::setApprovalData(std::shared_ptr<ApprovalListDataSource> dataSource) {
    m_approvalData = std::move(dataSource);
}

void ApprovalListViewController::reloadTable() {
    if (isViewLoaded()) tableView()->reloadData();
}

void ApprovalListViewController::renderedApprovalList(const RR::Approval& approval) {
    auto data = std::make_shared<ApprovalListDataSource>(approval);
    // The form choice lives in the data source, so it is copied before the old one is dropped.
    // Without this the filter, and the paging that depends on it, would be lost with the next
    // answer.
    data->setSelectedForm(m_approvalData->selectedForm());
    m_approvalData = std::move(data);
    const auto info = m_approvalData->getTitleInfo();
    setNavigationTitle(m_viewTitle, info.subTitle, nullptr, info.showsDropDownArrow);
    // The callback holds the screen weakly, so a screen closed before the queue gets to it is left
    // alone.
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback<ApprovalListViewController>(weakController(), [](auto& screen) { screen.updateTableView(); }));
    // True means a further page may be asked for. scrollViewDidScroll clears it when it asks, and
    // the answer sets it again here.
    m_isLoading = true;
    handleContentLabel();
}

// reloadData drops the table's selection, so a tablet selects the remembered row again, or the
// first row if none is remembered. The bounds are checked because the new list may be shorter:
// with sections of 3 and 2 rows, section 1 row 1 is selected, while section 1 row 2 selects
// nothing. Selecting in code does not call didSelectRow, so no summary opens from here. Setting
// the default footer also takes away the one shown while a page loads.
void ApprovalListViewController::updateTableView() {
    auto& table = *tableView();
    table.reloadData();
    table.setTableFooterView(ApprovalConstants::defaultFooterView());
    if (!isPadIdiom() || table.indexPathForSelectedRow()) return;
    const auto wanted = m_selectedIndexPath.value_or(Foundation::IndexPath::forRow(0, 0));
    if (wanted.section < numberOfSections(table) && wanted.row < numberOfRows(table, wanted.section)) {
        m_selectedIndexPath = wanted;
        table.selectRow(wanted, true, UITableViewScrollPosition::none);
    }
}

void ApprovalListViewController::handleContentLabel() {
    // Every day emptied counts as no task at all, however many days there were.
    const auto& groups = m_approvalData->groupedTasks();
    // all_of is true for an empty range too, so a list without any day shows the message. Groups
    // of 0 and 1 tasks hide it.
    if (std::all_of(groups.begin(), groups.end(), [](const auto& group) { return group.empty(); })) {
        showContentMessage(KQLocalizedString("approval.message.noapprovaltask"));
    } else {
        hideContentMessage();
    }
}

// Takes the record out of the interactor's held list as well as the screen's data, so that the two
// agree when the next page is appended. The table and the empty message follow the changed data.
// On a phone it ends there; on a tablet the summary pane moves on to another task.
void ApprovalListViewController::removeRecord(const std::string& recordID) {
    if (m_presenter) m_presenter->interactor()->removeTask(recordID);
    m_approvalData->removeRecord(recordID);
    reloadTable();
    handleContentLabel();
    auto split = splitViewController();
    // The list sits in a UIKit split controller that is itself a child of the approval split
    // screen, so the protocol is found on that controller's parent.
    auto splitScreen = split ? std::dynamic_pointer_cast<ApprovalListSplitViewProtocol>(split->parent()) : nullptr;
    if (!splitScreen) return;
    splitScreen->openApprovalTask(m_approvalData->initialTask());
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback<ApprovalListViewController>(weakController(), [](ApprovalListViewController& screen) {
            auto& table = *screen.tableView();
            if (!isPadIdiom() || table.indexPathForSelectedRow()) return;
            // Checked when the queue runs this, so a list emptied by the removal selects nothing.
            if (screen.numberOfSections(table) > 0 && screen.numberOfRows(table, 0) > 0) {
                screen.m_selectedIndexPath = Foundation::IndexPath::forRow(0, 0);
                table.selectRow(screen.m_selectedIndexPath, true, UITableViewScrollPosition::top);
            }
        }));
}

// Starts from a fresh data source, so the next answer does not inherit the form chosen before, and
// asks for the component's list to match. The old rows go before the loader is shown.
void ApprovalListViewController::refreshView() {
    m_approvalData = std::make_shared<ApprovalListDataSource>();
    reloadTable();
    hideContentMessage();
    hideActionLoader(true);
    showContentLoader(std::nullopt, UIColor::clear());
    if (m_presenter) m_presenter->interactor()->fetchApprovalFromComponent(m_presenter->component());
}

void ApprovalListViewController::networkFailureReloadData() {
    if (m_presenter) m_presenter->interactor()->fetchApprovalFromComponent(m_presenter->component());
}

void ApprovalListViewController::titleViewTapped() {
    const auto& approval = m_approvalData->approval();
    // With fewer than two forms there is nothing to choose between, so the tap does nothing.
    if (!approval || approval->forms.size() < 2 || !m_presenter) return;
    // The last field is true only for pending approvals: three forms give true in a pending list
    // and false in a completed one. The presenter goes along as the filter's output and gets the
    // choice in loadApprovalForm.
    ApprovalFormList list{approval->forms, m_approvalData->selectedForm(),
                          approval->listKind == RR::ComponentType::pendingApprovals && approval->forms.size() > 1};
    auto filter = ApprovalFormListRouter::createModuleForFormList(list, m_presenter);
    auto navigation = UIViewController::make<ParentNavigationController>(filter);
    navigation->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    m_presenter->router()->present(navigation);
}

void ApprovalListViewController::popToRootView() {
    if (m_presenter) m_presenter->popViewController();
}

long ApprovalListViewController::numberOfSections(UITableView&) {
    return static_cast<long>(m_approvalData->groupedTasks().size());
}

long ApprovalListViewController::numberOfRows(UITableView&, long section) {
    const auto& groups = m_approvalData->groupedTasks();
    // The section is checked before the cast to an unsigned index, where -1 would become a huge
    // number.
    if (section < 0 || section >= static_cast<long>(groups.size())) return 0;
    return static_cast<long>(groups[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<UITableViewCell> ApprovalListViewController::cellForRow(UITableView& tableView,
                                                                        const Foundation::IndexPath& indexPath) {
    auto cell = m_approvalData->cellforRow(indexPath, tableView);
    // The cell's content takes the screen's layout direction, so rows mirror together with the
    // rest in right-to-left languages.
    cell->contentView().setSemanticContentAttribute(view()->semanticContentAttribute());
    if (const auto* task = m_approvalData->task(indexPath)) {
        if (auto* row = dynamic_cast<ApprovalListCellProtocol*>(cell.get()))
            row->refreshViewWithViewModel(ApprovalListViewModel(*task));
    }
    return cell;
}

std::shared_ptr<UIView> ApprovalListViewController::viewForHeader(UITableView& tableView, long section) {
    return approvalSectionHeader(tableView, m_approvalData->sectionTitle(section));
}

std::shared_ptr<UIView> ApprovalListViewController::viewForFooter(UITableView&, long) {
    return UIView::make<UIView>(CGRect{});
}

void ApprovalListViewController::didSelectRow(UITableView&, const Foundation::IndexPath& indexPath) {
    // Remembered before the task is opened, so that updateTableView can select the same row after
    // a reload.
    m_selectedIndexPath = indexPath;
    const auto* task = m_approvalData->task(indexPath);
    if (task && m_presenter) m_presenter->openApprovalTask(*task);
}

// Asks for the next page only when the list is filtered to a form, the server has more, the last
// section is in view and no page request is waiting. With content 2000 high in a frame of 800, an
// offset of 1200 asks and 1199 does not.
void ApprovalListViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    auto& table = *tableView();
    const auto visible = table.indexPathsForVisibleRows();
    if (visible.empty()) return;
    const auto last = visible.back();
    const auto& approval = m_approvalData->approval();
    if (!approval || !approval->hasMore || !m_approvalData->selectedForm()) return;
    if (last.section != numberOfSections(table) - 1 || !m_isLoading) return;
    // At the bottom: a scroll that settles exactly there pages too.
    if (scrollView.contentOffset().y < scrollView.contentSize().height - scrollView.frame().size.height) return;
    // Cleared before the request, as scrolling calls this method many times and each call at the
    // bottom would otherwise ask for the page again.
    m_isLoading = false;
    if (m_presenter) m_presenter->interactor()->loadMoreApproval();
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback<ApprovalListViewController>(weakController(), [](ApprovalListViewController& screen) {
            screen.tableView()->setTableFooterView(ApprovalViewFactory::footerLoadMoreView());
        }));
}

}  // namespace plexora
