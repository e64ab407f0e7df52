#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionAdapterSteps.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationProtocol.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"

#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <cmath>

namespace plexora {

void ChoiceSelectionAdapterSteps::titleChanged(UIKit::UIViewController& screen,
                                               const ChoiceSelectionNavigationProtocol& root) {
    // The bar's title has no observer: its label is set with it.
    if (auto frame = root.choiceSelectionNavigationController()) {
        auto& bar = frame->navigationBar();
        bar.setTitle(screen.title());
        bar.titleLabel().setText(screen.title());
    }
}

void ChoiceSelectionAdapterSteps::titleFollowsTransition(
    UIKit::UIViewController& screen, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    std::weak_ptr<UIKit::UIViewController> weak = screen.weakController();
    coordinator.animate(
        [weak](UIKit::UIViewControllerTransitionCoordinator&) {
            auto self = weak.lock();
            auto* root = dynamic_cast<ChoiceSelectionNavigationProtocol*>(self.get());
            if (!root) return;
            auto frame = root->choiceSelectionNavigationController();
            reconfigureTitle(*root, frame ? frame->draggableCallbackdelegate() : nullptr,
                             root->prefersPopOverTitle());
        },
        nullptr);
}

void ChoiceSelectionAdapterSteps::reconfigureTitle(const ChoiceSelectionNavigationProtocol& root,
                                                   const std::shared_ptr<DraggableViewController>& sheet,
                                                   bool prefersPopOverTitle) {
    auto frame = root.choiceSelectionNavigationController();
    if (!frame) return;
    const bool regular = sheet && sheet->viewMode() == FormViewMode::regular;
    frame->navigationBar().setShowsTitle(regular ? prefersPopOverTitle : true);
}

void ChoiceSelectionAdapterSteps::reloadBackgroundColor(
    UIKit::UIViewController& screen, const std::shared_ptr<DraggableViewController>& sheet) {
    if (!screen.isViewLoaded()) return;
    screen.view()->setBackgroundColor(sheet ? sheet->backgroundColor() : std::nullopt);
}

// Below full height the same pan drags the sheet: the list must not coast on.
void ChoiceSelectionAdapterSteps::holdFling(const std::shared_ptr<DraggableViewController>& sheet,
                                            UIKit::UIScrollView& scrollView,
                                            UIKit::CGPoint& targetContentOffset) {
    if (!sheet || sheet->viewMode() != FormViewMode::compact || sheet->state() == DragState::top) return;
    targetContentOffset = scrollView.contentOffset();
}

void ChoiceSelectionAdapterSteps::configureList(UIKit::UIScrollView& scrollView) {
    scrollView.setBounces(false);
    scrollView.setKeyboardDismissMode(UIKit::UIScrollViewKeyboardDismissMode::onDrag);
}

UIKit::CGFloat ChoiceSelectionAdapterSteps::restingHeight(const UIKit::UIScrollView& list,
                                                          UIKit::UIEdgeInsets insets, UIKit::CGFloat empty) {
    const UIKit::CGFloat height = list.contentSize().height + std::abs(insets.top) + std::abs(insets.bottom);
    return height > 0 ? height : empty;
}

}  // namespace plexora
