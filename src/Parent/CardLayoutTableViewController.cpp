/*
 * Builds the table, pins it inside the safe area and paints the card look row by row as cells come
 * on screen. The look rests on two colours: the root view and the corner views use the grouped
 * background, the cells' content views the secondary one, so a corner view seems to cut the card
 * away. Derived screens supply rows and cells through the data source methods.
 */
#include "Parent/CardLayoutTableViewController.h"

#include "Constants/ColorConstants.h"
#include "Parent/CornerViewConstructor.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

using namespace UIKit;

CardLayoutTableViewController::CardLayoutTableViewController()
    : m_tableView(UIView::make<UITableView>(CGRect{}, UITableViewStyle::grouped)) {}

CardLayoutTableViewController::~CardLayoutTableViewController() = default;

UIEdgeInsets CardLayoutTableViewController::tableViewEdgeInset() const {
    // The right value is added to the trailing anchor, so it must be negative to move inward: in a
    // safe area 375 points wide the table runs from 25 to 350.
    return {0, 25, 0, -25};
}

void CardLayoutTableViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setupView();
}

void CardLayoutTableViewController::setupView() {
    auto& root = *view();
    root.setBackgroundColor(ColorConstants::groupedBackground());
    auto& table = *m_tableView;
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table.setBackgroundColor(UIColor::clear());
    // Needs an object already owned by a shared pointer, so this can't move into the constructor.
    auto self = sharedAs<CardLayoutTableViewController>();
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    table.setTranslatesAutoresizingMaskIntoConstraints(false);
    // Must come before the constraints are activated: they need a common ancestor of the table and
    // the guide.
    root.addSubview(m_tableView);
    const auto insets = tableViewEdgeInset();
    const auto guide = root.safeAreaLayoutGuide();
    NSLayoutConstraint::activate({
        table.topAnchor().constraintEqualTo(guide->topAnchor(), insets.top),
        table.leadingAnchor().constraintEqualTo(guide->leadingAnchor(), insets.left),
        table.bottomAnchor().constraintEqualTo(guide->bottomAnchor(), insets.bottom),
        table.trailingAnchor().constraintEqualTo(guide->trailingAnchor(), insets.right),
    });
}

long CardLayoutTableViewController::numberOfRows(UITableView&, long) { return 0; }

std::shared_ptr<UITableViewCell> CardLayoutTableViewController::cellForRow(UITableView&, const Foundation::IndexPath&) {
    return std::make_shared<UITableViewCell>();
}

void CardLayoutTableViewController::willDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                                    const Foundation::IndexPath& indexPath) {
    CornerViewConstructor corners(cell.contentView());
    auto source = tableView.dataSource();
    // With no data source the count is 0, so no row matches as last and the bottom corners stay
    // hidden.
    corners.showCorners(indexPath.row, source ? source->numberOfRows(tableView, indexPath.section) : 0);
    cell.setBackgroundColor(UIColor::clear());
    // The grouped tables' secondary colour: the card stands out from the grouped background.
    cell.contentView().setBackgroundColor(ColorConstants::secondaryGroupedBackground());
}

}  // namespace plexora
