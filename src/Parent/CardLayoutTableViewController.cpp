#include "Parent/CardLayoutTableViewController.h"

#include "Constants/ColorConstants.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using namespace UIKit;

CardLayoutTableViewController::CardLayoutTableViewController()
    : m_tableView(UIView::make<UITableView>(CGRect{}, UITableViewStyle::grouped)) {}

CardLayoutTableViewController::~CardLayoutTableViewController() = default;

UIEdgeInsets CardLayoutTableViewController::tableViewEdgeInset() const {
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
    auto self = std::dynamic_pointer_cast<CardLayoutTableViewController>(weakController().lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    table.setTranslatesAutoresizingMaskIntoConstraints(false);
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

}  // namespace plexora
