#pragma once
// A screen that is a table: it makes the table as its view, serves as the
// table's data source and delegate when it adopts those roles, loads the
// rows on first appearance and clears the selection on each return.

#include "UIKit/UITableView.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace UIKit {

class UITableViewController : public UIViewController {
public:
    explicit UITableViewController(UITableViewStyle style = UITableViewStyle::plain);
    ~UITableViewController() override;

    // The table, loading the view if needed.
    UITableView& tableView();
    const std::shared_ptr<UITableView>& tableViewPtr();
    // Replaces the table (and the view).
    void setTableView(std::shared_ptr<UITableView> tableView);
    UITableViewStyle style() const { return m_style; }
    bool clearsSelectionOnViewWillAppear() const { return m_clearsSelection; }
    void setClearsSelectionOnViewWillAppear(bool on) { m_clearsSelection = on; }

    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void adopt(UITableView& table);

    UITableViewStyle m_style;
    std::shared_ptr<UITableView> m_tableView;
    bool m_clearsSelection = true;
    bool m_loadedRows = false;
};

}  // namespace UIKit
