#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionAdapter.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionAdapterSteps.h"

#include "UIKit/UIScrollView.h"

namespace plexora {

ChoiceSelectionAdapter::ChoiceSelectionAdapter() = default;

ChoiceSelectionAdapter::~ChoiceSelectionAdapter() = default;

void ChoiceSelectionAdapter::viewDidLoad() {
    ParentViewController::viewDidLoad();
    reloadBackgroundColor();
}

void ChoiceSelectionAdapter::setTitle(std::string title) {
    ParentViewController::setTitle(std::move(title));
    ChoiceSelectionAdapterSteps::titleChanged(*this, *this);
}

void ChoiceSelectionAdapter::viewWillTransition(UIKit::CGSize size,
                                                UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ParentViewController::viewWillTransition(size, coordinator);
    ChoiceSelectionAdapterSteps::titleFollowsTransition(*this, coordinator);
}

void ChoiceSelectionAdapter::reloadBackgroundColor() {
    ChoiceSelectionAdapterSteps::reloadBackgroundColor(*this, draggableCallbackdelegate());
}

}  // namespace plexora
