#pragma once
// The selection list: one row per element, a checkmark on the selected
// ones (or the table's own selection marks in editing mode). A tap in a
// single-selection list first clears every row, so it always selects.

#include "Form/SelectionList/SelectionScreen.h"

#include "UIKit/UIPopoverPresentationController.h"

namespace plexora {

class SelectionViewController : public SelectionScreen,
                                public UIKit::UIPopoverPresentationControllerDelegate {
public:
    explicit SelectionViewController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~SelectionViewController() override;

    bool isEditingEnabled() const { return m_isEditingEnabled; }
    void setIsEditingEnabled(bool on) { m_isEditingEnabled = on; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void didDeselectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

    // A pop-over becomes full screen in compact width.
    UIKit::UIModalPresentationStyle adaptivePresentationStyle(
        UIKit::UIPresentationController& controller, const UIKit::UITraitCollection& traits) override;
    void prepareForPopoverPresentation(UIKit::UIPopoverPresentationController& controller) override;

    // Deselects every row in the working model and takes the checkmarks off.
    void resetSelection(UIKit::UITableView& tableView);

protected:
    std::string applyTitle() const override;
    UIKit::CGFloat estimatedHeaderHeight() const override { return 30; }
    void registerCells(UIKit::UITableView& tableView) override;
    bool showsHeaderInSemibold() const override { return m_isEditingEnabled; }

private:
    bool m_isEditingEnabled = false;
};

}  // namespace plexora
