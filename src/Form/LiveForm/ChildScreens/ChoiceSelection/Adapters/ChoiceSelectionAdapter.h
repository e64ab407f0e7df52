#pragma once
// The base of a picker screen with plain content in the sheet: it rests at
// 200 points, never more than half the usable height, and grows for the
// keyboard; a subclass may name a scroll view whose drags move the sheet.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationProtocol.h"
#include "Parent/ParentViewController.h"

#include <memory>
#include <string>

namespace plexora {

class ChoiceSelectionAdapter : public ParentViewController, public ChoiceSelectionNavigationProtocol {
public:
    static constexpr UIKit::CGFloat restingHeight = 200;

    ChoiceSelectionAdapter();
    ~ChoiceSelectionAdapter() override;

    void setScrollView(std::shared_ptr<UIKit::UIScrollView> scrollView) {
        m_scrollView = std::move(scrollView);
    }

    void viewDidLoad() override;
    void setTitle(std::string title) override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    void reloadBackgroundColor() override;

    UIKit::CGFloat nominalHeight() const final { return restingHeight; }
    UIKit::CGFloat minimumHeight() const final { return 0; }
    bool shouldExpandOnKeyboardPresentation() const final { return true; }
    bool nominalHeightComparesToMaximumPossibleHeight() const final { return true; }
    UIKit::UIScrollView* scrollView() const override { return m_scrollView.get(); }

private:
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
};

}  // namespace plexora
