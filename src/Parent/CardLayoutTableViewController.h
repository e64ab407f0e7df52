#pragma once
// A screen of card-style rows: one grouped table without separators, this
// screen its data source and delegate, pinned to the safe area with the
// screen's insets (0, 25, 0, -25 unless a screen says otherwise).

#include "Parent/ParentViewController.h"

#include "UIKit/Geometry.h"
#include "UIKit/UITableView.h"

#include <memory>

namespace plexora {

class CardLayoutTableViewController : public ParentViewController,
                                      public UIKit::UITableViewDataSource,
                                      public UIKit::UITableViewDelegate {
public:
    CardLayoutTableViewController();
    ~CardLayoutTableViewController() override;

    const std::shared_ptr<UIKit::UITableView>& tableView() const { return m_tableView; }
    // Top, left (leading), bottom, right (trailing, negative inward).
    virtual UIKit::UIEdgeInsets tableViewEdgeInset() const;

    void viewDidLoad() override;

protected:
    void setupView();

private:
    std::shared_ptr<UIKit::UITableView> m_tableView;
};

}  // namespace plexora
