#pragma once
// The selection list with an on/off switch on every row instead of a
// checkmark. Turning a switch on in a single-selection list turns every
// other switch off first.

#include "Form/SelectionList/SelectionScreen.h"
#include "Form/SelectionList/ToggleSelectionCell.h"

namespace plexora {

class ToggleSelectionViewController : public SelectionScreen, public ToggleSelectionCellDelegate {
public:
    explicit ToggleSelectionViewController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~ToggleSelectionViewController() override;

    void viewDidLoad() override;

    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void toggleSelectionCell(ToggleSelectionCell& cell, bool isOn) override;

protected:
    UIKit::CGFloat estimatedHeaderHeight() const override { return 20; }
    void registerCells(UIKit::UITableView& tableView) override;
};

}  // namespace plexora
