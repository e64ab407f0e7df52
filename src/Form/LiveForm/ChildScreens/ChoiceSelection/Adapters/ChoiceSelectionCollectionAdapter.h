#pragma once
// The base of a picker screen that shows a collection in the sheet: it rests
// at the collection's content height (200 points when that is not positive
// or there is no collection yet), never more than half the usable height,
// and grows for the keyboard.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationProtocol.h"
#include "Parent/ParentCollectionViewController.h"

#include <memory>
#include <string>

namespace plexora {

class ChoiceSelectionCollectionAdapter : public ParentCollectionViewController,
                                         public ChoiceSelectionNavigationProtocol,
                                         public UIKit::UICollectionViewDelegate {
public:
    static constexpr UIKit::CGFloat emptyNominalHeight = 200;

    explicit ChoiceSelectionCollectionAdapter(std::shared_ptr<UIKit::UICollectionViewLayout> layout);
    ~ChoiceSelectionCollectionAdapter() override;

    void viewDidLoad() override;
    void setTitle(std::string title) override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    void reloadBackgroundColor() override;

    UIKit::CGFloat nominalHeight() const final;
    UIKit::CGFloat minimumHeight() const final { return 0; }
    bool shouldExpandOnKeyboardPresentation() const final { return true; }
    bool nominalHeightComparesToMaximumPossibleHeight() const final { return true; }
    // None until the collection is made.
    UIKit::UIScrollView* scrollView() const override;
    void scrollViewWillEndDragging(UIKit::UIScrollView& scrollView, UIKit::CGPoint velocity,
                                   UIKit::CGPoint& targetContentOffset) override;
};

}  // namespace plexora
