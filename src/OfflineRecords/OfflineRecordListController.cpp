/*
 * Shows the stored records of one form as a table and turns taps and swipes into the record
 * operations inherited from OfflineRecordFlows. viewDidLoad wires the table and then starts the
 * load; refreshStep brings the table and the empty message in line with what offlineReport()
 * holds. Row numbers are the only link between the table and the data: each handler looks its
 * record up again through record(row) and does nothing, or shows an unfilled row, when there is
 * none.
 */
#include "OfflineRecords/OfflineRecordListController.h"

#include "Constants/Strings.h"
#include "OfflineRecords/DetailView/OfflineSummaryViewController.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using namespace UIKit;

// The subtitle style supplies the second label that setViewModel fills. Both labels stay on one
// line, so a long title is cut short instead of making its row taller.
OfflineRecordListTableViewCell::OfflineRecordListTableViewCell(UITableViewCellStyle,
                                                               const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::subtitle, reuseIdentifier) {
    if (auto* title = textLabel()) title->setNumberOfLines(1);
    if (auto* detail = detailTextLabel()) detail->setNumberOfLines(1);
    addSeperator();
}

OfflineRecordListTableViewCell::~OfflineRecordListTableViewCell() = default;

// Draws the line between rows, 0.3 points high and starting 15 points in. Its right end is tied to
// the cell and not to the content view, so it reaches the edge even when an accessory narrows the
// content.
void OfflineRecordListTableViewCell::addSeperator() {
    auto line = UIView::make<UIView>();
    line->setBackgroundColor(UIColor::separator());
    // Left on, the automatic constraints made from the empty frame would conflict with the ones
    // activated below.
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The line has to be in the view tree before its constraints are activated, because they need
    // an ancestor shared with the content view.
    contentView().addSubview(line);
    NSLayoutConstraint::activate({
        line->leadingAnchor().constraintEqualTo(contentView().leadingAnchor(), 15),
        line->bottomAnchor().constraintEqualTo(contentView().bottomAnchor()),
        line->trailingAnchor().constraintEqualTo(trailingAnchor()),
        line->heightAnchor().constraintEqualToConstant(0.3),
    });
}

void OfflineRecordListTableViewCell::setViewModel(const RIRavaRodidirov::OfflineRecord& record) {
    // A blank line keeps its height.
    auto shown = [](std::string text) { return text.empty() ? std::string(" ") : text; };
    // Both labels are written on each call, since a reused cell still carries the titles of an
    // earlier record. A missing primary title becomes " " through value_or, an empty one through
    // shown.
    if (auto* title = textLabel()) title->setText(shown(record.getPrimaryTitle().value_or(" ")));
    if (auto* detail = detailTextLabel()) detail->setText(shown(record.getSecondaryTitle()));
}

OfflineRecordListController::OfflineRecordListController(RIRavaRodidirov::FormInfo formInfo,
                                                         OfflineScreenState state)
    : ParentTableViewController(UITableViewStyle::plain), OfflineRecordFlows(std::move(formInfo), state) {}

OfflineRecordListController::~OfflineRecordListController() = default;

void OfflineRecordListController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    setupViews();
    // The load comes last, so the data source and the cell class are in place by the time a
    // refresh asks for rows.
    loadData();
}

void OfflineRecordListController::setupViews() {
    auto& table = *tableView();
    table.setDataSource(sharedAs<OfflineRecordListController>());
    table.setDelegate(sharedAs<OfflineRecordListController>());
    table.setEstimatedRowHeight(50);
    table.registerCell<OfflineRecordListTableViewCell>(OfflineRecordListTableViewCell::reuseIdentifier);
    // Cells draw their own line in addSeperator; with the table's separators on as well there
    // would be two.
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table.setTableFooterView(UIView::make<UIView>());
    placeTitleAndAddButton();
}

// A report that is absent and one with no records are treated alike. The reload runs in both
// cases, so the last row also disappears after its record is deleted.
void OfflineRecordListController::refreshStep() {
    if (!offlineReport() || offlineReport()->records.empty()) {
        showContentMessage(noRecordsMessage);
    } else {
        hideContentMessage();
    }
    tableView()->reloadData();
}

void OfflineRecordListController::presentFlowScreen(std::shared_ptr<UIViewController> controller) {
    present(std::move(controller), true);
}

void OfflineRecordListController::showDetailView(long row) {
    const auto stored = record(row);
    // A row that no longer has a record is ignored.
    if (!stored) return;
    auto pager = UIViewController::make<OfflineSummaryViewController>(*stored, *offlineReport(), formInfo(),
                                                                      true, true);
    pager->setDelegate(sharedAs<OfflineRecordListController>());
    // Without a navigation controller the pager is dropped and nothing is shown.
    if (auto navigation = navigationController()) navigation->pushViewController(pager, true);
}

void OfflineRecordListController::deleteButtonTapped(long row) {
    const auto stored = record(row);
    if (!stored) return;
    // The deletion may finish after this screen has closed, so its callback holds the screen
    // weakly and does not keep it alive.
    std::weak_ptr<OfflineRecordListController> weak =
        std::static_pointer_cast<OfflineRecordListController>(sharedController());
    deleteRecord(*stored,
                 Base::weakCallback(weak, [](OfflineRecordListController& self) { self.refreshStep(); }));
}

long OfflineRecordListController::numberOfRows(UITableView&, long) {
    return offlineReport() ? static_cast<long>(offlineReport()->records.size()) : 0;
}

std::shared_ptr<UITableViewCell> OfflineRecordListController::cellForRow(UITableView& tableView,
                                                                         const IndexPath& indexPath) {
    auto cell = tableView.dequeue<OfflineRecordListTableViewCell>(indexPath);
    // The table needs a cell for each row it asks about, so one is returned even when no record is
    // found.
    if (const auto stored = record(indexPath.row)) cell->setViewModel(*stored);
    return cell;
}

void OfflineRecordListController::didSelectRow(UITableView&, const IndexPath& indexPath) {
    if (state() == OfflineScreenState::failed) {
        showEditFormView(indexPath.row);
    } else {
        showDetailView(indexPath.row);
    }
}

std::shared_ptr<UISwipeActionsConfiguration> OfflineRecordListController::trailingSwipeActionsConfiguration(
    UITableView&, const IndexPath& indexPath) {
    std::weak_ptr<OfflineRecordListController> weak =
        std::static_pointer_cast<OfflineRecordListController>(sharedController());
    // The row is copied because the handler runs later, when the indexPath reference may no longer
    // be valid.
    const long row = indexPath.row;
    auto remove = std::make_shared<UIContextualAction>(
        UIContextualActionStyle::destructive, Strings::uiLabelDelete(),
        [weak, row](UIContextualAction&, UIView&, std::function<void(bool)> done) {
            if (auto self = weak.lock()) self->deleteButtonTapped(row);
            // The swipe stays open until done is called, so it is called even when the screen has
            // gone. It does not wait for the deletion; the refresh that follows the deletion
            // updates the rows.
            if (done) done(true);
        });
    return std::make_shared<UISwipeActionsConfiguration>(
        std::vector<std::shared_ptr<UIContextualAction>>{remove});
}

}  // namespace plexora
