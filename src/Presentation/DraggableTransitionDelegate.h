#pragma once
// The transitioning delegate a presenting screen keeps (the platform holds
// it weakly) to show a controller as a draggable side panel or bottom sheet:
//
//     m_draggableTransitionDelegate = std::make_shared<DraggableTransitionDelegate>();
//     m_draggableTransitionDelegate->setParent(weak self);              // optional
//     m_draggableTransitionDelegate->setAdjustableScrollView(tableView); // optional
//     controller->setTransitioningDelegate(m_draggableTransitionDelegate);
//     controller->setModalPresentationStyle(UIKit::UIModalPresentationStyle::custom);
//     present(controller, true);
//
// Each presentation and dismissal makes fresh pieces; one delegate serves
// any number of presentations one after the other.

#include "Presentation/AdjustableScrollView.h"

#include "UIKit/Forward.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <memory>

namespace plexora {

class DraggableDismissionAnimator;
class DraggablePresentationAnimator;
class DraggablePresentationController;

class DraggableTransitionDelegate : public UIKit::UIViewControllerTransitioningDelegate {
public:
    DraggableTransitionDelegate();
    ~DraggableTransitionDelegate() override;

    std::shared_ptr<DraggableTransitionParent> parent() const { return m_parent.lock(); }
    void setParent(std::weak_ptr<DraggableTransitionParent> parent) { m_parent = std::move(parent); }

    // Handed on at once to the pieces that exist; their insets change at the
    // next layout pass or transition.
    const AdjustableScrollViewReference& adjustableScrollView() const { return m_adjustableScrollView; }
    void setAdjustableScrollView(AdjustableScrollViewReference scrollView);
    void setAdjustableScrollView(std::weak_ptr<UIKit::UIScrollView> scrollView) {
        setAdjustableScrollView(AdjustableScrollViewReference(std::move(scrollView)));
    }
    void setAdjustableScrollView(std::weak_ptr<AdjustableScrollView> adopter) {
        setAdjustableScrollView(AdjustableScrollViewReference(std::move(adopter)));
    }

    const std::shared_ptr<DraggablePresentationController>& presentationController() const {
        return m_presentationController;
    }
    const std::shared_ptr<DraggablePresentationAnimator>& animationControllerForPresent() const {
        return m_animationControllerForPresent;
    }
    const std::shared_ptr<DraggableDismissionAnimator>& animationControllerForDismiss() const {
        return m_animationControllerForDismiss;
    }

    std::shared_ptr<UIKit::UIPresentationController> presentationController(
        const std::shared_ptr<UIKit::UIViewController>& presented,
        const std::shared_ptr<UIKit::UIViewController>& presenting, UIKit::UIViewController* source) override;
    std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> animationControllerForPresented(
        UIKit::UIViewController& presented, UIKit::UIViewController& presenting,
        UIKit::UIViewController& source) override;
    std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
        UIKit::UIViewController& dismissed) override;

private:
    std::weak_ptr<DraggableTransitionParent> m_parent;
    AdjustableScrollViewReference m_adjustableScrollView;
    std::shared_ptr<DraggablePresentationController> m_presentationController;
    std::shared_ptr<DraggablePresentationAnimator> m_animationControllerForPresent;
    std::shared_ptr<DraggableDismissionAnimator> m_animationControllerForDismiss;
};

// The controller a screen presents from: the screen itself, or, while it
// shows draggable sheets (beside which it still takes touches), the top one.
// A screen that presents one controller cannot present another.
UIKit::UIViewController& presentingOverSheets(UIKit::UIViewController& screen);

}  // namespace plexora
