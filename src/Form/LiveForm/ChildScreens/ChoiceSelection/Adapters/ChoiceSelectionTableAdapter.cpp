#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionAdapterSteps.h"

#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIViewControllerTransitioning.h"

namespace plexora {

ChoiceSelectionTableAdapter::ChoiceSelectionTableAdapter(UIKit::UITableViewStyle style)
    : UIKit::UITableViewController(style) {}

ChoiceSelectionTableAdapter::~ChoiceSelectionTableAdapter() = default;

void ChoiceSelectionTableAdapter::viewDidLoad() {
    UIKit::UITableViewController::viewDidLoad();
    ChoiceSelectionAdapterSteps::configureList(tableView());
    reloadBackgroundColor();
}

void ChoiceSelectionTableAdapter::setTitle(std::string title) {
    UIKit::UITableViewController::setTitle(std::move(title));
    ChoiceSelectionAdapterSteps::titleChanged(*this, *this);
}

void ChoiceSelectionTableAdapter::viewWillTransition(
    UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    UIKit::UITableViewController::viewWillTransition(size, coordinator);
    ChoiceSelectionAdapterSteps::titleFollowsTransition(*this, coordinator);
}

void ChoiceSelectionTableAdapter::reconfigureTitle(bool prefersPopOverTitle) {
    ChoiceSelectionAdapterSteps::reconfigureTitle(*this, draggableCallbackdelegate(), prefersPopOverTitle);
}

void ChoiceSelectionTableAdapter::reloadBackgroundColor() {
    ChoiceSelectionAdapterSteps::reloadBackgroundColor(*this, draggableCallbackdelegate());
}

UIKit::CGFloat ChoiceSelectionTableAdapter::nominalHeight() const {
    if (!isViewLoaded()) return emptyNominalHeight;
    auto& table = const_cast<ChoiceSelectionTableAdapter*>(this)->tableView();
    return ChoiceSelectionAdapterSteps::restingHeight(table, table.contentInset(), emptyNominalHeight);
}

UIKit::UIScrollView* ChoiceSelectionTableAdapter::scrollView() const {
    return isViewLoaded() ? &const_cast<ChoiceSelectionTableAdapter*>(this)->tableView() : nullptr;
}

void ChoiceSelectionTableAdapter::scrollViewWillEndDragging(UIKit::UIScrollView& scrollView, UIKit::CGPoint,
                                                            UIKit::CGPoint& targetContentOffset) {
    ChoiceSelectionAdapterSteps::holdFling(draggableCallbackdelegate(), scrollView, targetContentOffset);
}

}  // namespace plexora
