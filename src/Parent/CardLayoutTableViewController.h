#pragma once
// A screen of card-style rows: one grouped table without separators, this
// screen its data source and delegate, pinned to the safe area with the
// screen's insets (0, 25, 0, -25 unless a screen says otherwise). Each
// section shows as a card: its first and last rows get rounded outer corners.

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

    // No sections and no rows unless a screen answers; rows react to nothing.
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    // Rounds the section's outer corners: the first row's top, the last row's bottom.
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;

protected:
    // Screens that extend the set-up call this one first.
    virtual void setupView();

private:
    std::shared_ptr<UIKit::UITableView> m_tableView;
};

}  // namespace plexora
