#include "UIKit/UITableViewController.h"

#include "UIKit/UIScreen.h"

namespace UIKit {

UITableViewController::UITableViewController(UITableViewStyle style) : m_style(style) {}
UITableViewController::~UITableViewController() = default;

const std::shared_ptr<UITableView>& UITableViewController::tableViewPtr() {
    loadViewIfNeeded();
    return m_tableView;
}

UITableView& UITableViewController::tableView() { return *tableViewPtr(); }

void UITableViewController::adopt(UITableView& table) {
    auto self = sharedController();
    // The controller serves the table only in the roles it takes on.
    if (auto source = std::dynamic_pointer_cast<UITableViewDataSource>(self)) table.setDataSource(source);
    if (auto delegate = std::dynamic_pointer_cast<UITableViewDelegate>(self)) table.setDelegate(delegate);
}

void UITableViewController::setTableView(std::shared_ptr<UITableView> tableView) {
    m_tableView = std::move(tableView);
    m_loadedRows = false;
    if (m_tableView) adopt(*m_tableView);
    setView(m_tableView);
}

void UITableViewController::loadView() {
    auto table = UIView::make<UITableView>(UIScreen::main().bounds(), m_style);
    setTableView(table);
}

void UITableViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (!m_tableView) return;
    if (!m_loadedRows) {
        m_loadedRows = true;
        m_tableView->reloadData();
    } else if (m_clearsSelection) {
        for (const auto& indexPath : m_tableView->indexPathsForSelectedRows()) m_tableView->deselectRow(indexPath, animated);
    }
}

}  // namespace UIKit
