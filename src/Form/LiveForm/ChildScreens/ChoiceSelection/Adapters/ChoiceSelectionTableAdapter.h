#pragma once
// The base of a picker screen that lists a table in the sheet: it rests at
// its table's content height (200 points when that is not positive), never
// more than half the usable height, grows for the keyboard, hands its drags
// to the sheet, and stops a fling where the finger lifts while the sheet can
// still grow. Its title is the frame's bar title.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationProtocol.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"

#include "UIKit/UITableView.h"
#include "UIKit/UITableViewController.h"

#include <memory>

namespace plexora {

class ChoiceSelectionTableAdapter : public UIKit::UITableViewController,
                                    public ChoiceSelectionNavigationProtocol,
                                    public UIKit::UITableViewDelegate {
public:
    static constexpr UIKit::CGFloat emptyNominalHeight = 200;

    explicit ChoiceSelectionTableAdapter(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~ChoiceSelectionTableAdapter() override;

    void viewDidLoad() override;
    // The frame's bar shows the title too.
    void setTitle(std::string title) override;
    // The bar hides its title in a tablet's pop-over unless the screen prefers it.
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    void reconfigureTitle(bool prefersPopOverTitle);
    // The sheet's colour, none without a sheet.
    void reloadBackgroundColor() override;
    // Content height plus the plain content insets; 200 when not positive.
    UIKit::CGFloat nominalHeight() const override;
    UIKit::CGFloat minimumHeight() const final { return 0; }
    bool shouldExpandOnKeyboardPresentation() const override { return true; }
    bool nominalHeightComparesToMaximumPossibleHeight() const override { return true; }
    UIKit::UIScrollView* scrollView() const override;
    void scrollViewWillEndDragging(UIKit::UIScrollView& scrollView, UIKit::CGPoint velocity,
                                   UIKit::CGPoint& targetContentOffset) override;
};

}  // namespace plexora
