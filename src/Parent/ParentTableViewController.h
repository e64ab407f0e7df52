#pragma once
// The base class of table screens: a table as the screen's view and the
// shared life-cycle steps of the base screens. The platform stand-in has no
// table view controller, so this one makes its own table.

#include "Parent/ParentScreen.h"

#include "UIKit/UITableView.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace plexora {

class ParentTableViewController : public ParentScreen<UIKit::UIViewController> {
public:
    explicit ParentTableViewController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~ParentTableViewController() override;

    // The screen's view; loads it.
    const std::shared_ptr<UIKit::UITableView>& tableView();
    void loadView() override;
    // The shared steps; cell margins do not follow the readable width.
    void viewDidLoad() override;

private:
    UIKit::UITableViewStyle m_style;
    std::shared_ptr<UIKit::UITableView> m_tableView;
};

}  // namespace plexora
