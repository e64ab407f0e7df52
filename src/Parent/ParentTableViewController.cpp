#include "Parent/ParentTableViewController.h"

namespace plexora {

ParentTableViewController::ParentTableViewController(UIKit::UITableViewStyle style) : m_style(style) {}

ParentTableViewController::~ParentTableViewController() = default;

const std::shared_ptr<UIKit::UITableView>& ParentTableViewController::tableView() {
    loadViewIfNeeded();
    return m_tableView;
}

void ParentTableViewController::loadView() {
    m_tableView = UIKit::UIView::make<UIKit::UITableView>(UIKit::CGRect{}, m_style);
    setView(m_tableView);
}

void ParentTableViewController::viewDidLoad() {
    ParentScreen::viewDidLoad();
    m_tableView->setCellLayoutMarginsFollowReadableWidth(false);
}

}  // namespace plexora
