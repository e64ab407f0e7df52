#pragma once
// The base of a picker screen whose table rests at its whole content height
// (safe area included), not half the usable height, and does not grow for
// the keyboard.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationProtocol.h"

#include "UIKit/UITableView.h"
#include "UIKit/UITableViewController.h"

#include <memory>
#include <string>

namespace plexora {

class ChoiceSelectionNominalTableAdapter : public UIKit::UITableViewController,
                                           public ChoiceSelectionNavigationProtocol,
                                           public UIKit::UITableViewDelegate {
public:
    static constexpr UIKit::CGFloat emptyNominalHeight = 200;

    explicit ChoiceSelectionNominalTableAdapter(
        UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~ChoiceSelectionNominalTableAdapter() override;

    void viewDidLoad() override;
    void setTitle(std::string title) override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    void reloadBackgroundColor() override;

    // Content height plus the adjusted insets (safe area included); 200 when not positive.
    UIKit::CGFloat nominalHeight() const final;
    UIKit::CGFloat minimumHeight() const final { return 0; }
    bool shouldExpandOnKeyboardPresentation() const final { return false; }
    bool nominalHeightComparesToMaximumPossibleHeight() const final { return false; }
    UIKit::UIScrollView* scrollView() const override;
    void scrollViewWillEndDragging(UIKit::UIScrollView& scrollView, UIKit::CGPoint velocity,
                                   UIKit::CGPoint& targetContentOffset) override;
};

}  // namespace plexora
