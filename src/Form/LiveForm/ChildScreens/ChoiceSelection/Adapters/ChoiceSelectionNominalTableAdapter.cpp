#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNominalTableAdapter.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionAdapterSteps.h"

#include "UIKit/UIViewControllerTransitioning.h"

#include <cmath>

namespace plexora {

ChoiceSelectionNominalTableAdapter::ChoiceSelectionNominalTableAdapter(UIKit::UITableViewStyle style)
    : UIKit::UITableViewController(style) {}

ChoiceSelectionNominalTableAdapter::~ChoiceSelectionNominalTableAdapter() = default;

void ChoiceSelectionNominalTableAdapter::viewDidLoad() {
    UIKit::UITableViewController::viewDidLoad();
    ChoiceSelectionAdapterSteps::configureList(tableView());
    reloadBackgroundColor();
}

void ChoiceSelectionNominalTableAdapter::setTitle(std::string title) {
    UIKit::UITableViewController::setTitle(std::move(title));
    ChoiceSelectionAdapterSteps::titleChanged(*this, *this);
}

void ChoiceSelectionNominalTableAdapter::viewWillTransition(
    UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    UIKit::UITableViewController::viewWillTransition(size, coordinator);
    ChoiceSelectionAdapterSteps::titleFollowsTransition(*this, coordinator);
}

void ChoiceSelectionNominalTableAdapter::reloadBackgroundColor() {
    ChoiceSelectionAdapterSteps::reloadBackgroundColor(*this, draggableCallbackdelegate());
}

UIKit::CGFloat ChoiceSelectionNominalTableAdapter::nominalHeight() const {
    if (!isViewLoaded()) return emptyNominalHeight;
    auto& table = const_cast<ChoiceSelectionNominalTableAdapter*>(this)->tableView();
    const auto insets = table.adjustedContentInset();
    const UIKit::CGFloat height = table.contentSize().height + std::abs(insets.top) + std::abs(insets.bottom);
    return height > 0 ? height : emptyNominalHeight;
}

UIKit::UIScrollView* ChoiceSelectionNominalTableAdapter::scrollView() const {
    return isViewLoaded() ? &const_cast<ChoiceSelectionNominalTableAdapter*>(this)->tableView() : nullptr;
}

void ChoiceSelectionNominalTableAdapter::scrollViewWillEndDragging(UIKit::UIScrollView& scrollView,
                                                                   UIKit::CGPoint,
                                                                   UIKit::CGPoint& targetContentOffset) {
    ChoiceSelectionAdapterSteps::holdFling(draggableCallbackdelegate(), scrollView, targetContentOffset);
}

}  // namespace plexora
