#pragma once
// Lets one controller live in two places: embedded as a child filling a host
// view of another screen, or presented over everything. Expanding grows its
// view out of the host view's rectangle to the full presentation frame;
// collapsing shrinks it back and embeds it again.

#include "UIKit/Forward.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <memory>

namespace plexora {

// Both ways of the move: the host view whose rectangle the view grows out of
// or shrinks back into, and how long it takes.
class HostViewAnimationController : public UIKit::UIViewControllerAnimatedTransitioning {
public:
    static constexpr double duration = 0.3;

    ~HostViewAnimationController() override;

    void setReferenceView(std::weak_ptr<UIKit::UIView> view) { m_referenceView = std::move(view); }
    double transitionDuration(const UIKit::UIViewControllerContextTransitioning* context) const override;

protected:
    std::weak_ptr<UIKit::UIView> m_referenceView;
};

// Grows the presented view from the host view's rectangle and corners.
class ExpandAnimationController final : public HostViewAnimationController {
public:
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;
};

// Shrinks the dismissed view back into the host view's rectangle.
class CollapseAnimationController final : public HostViewAnimationController {
public:
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;
};

class ExpandCollapseAnimatorDelegate {
public:
    virtual ~ExpandCollapseAnimatorDelegate();
    // After each completed expand or collapse.
    virtual void animatorDidChangeState() = 0;
};

// Held by the host screen (the platform holds a transitioning delegate
// weakly); made with std::make_shared so it can install itself.
class ExpandCollapseAnimator : public UIKit::UIViewControllerTransitioningDelegate,
                               public std::enable_shared_from_this<ExpandCollapseAnimator> {
public:
    explicit ExpandCollapseAnimator(std::weak_ptr<UIKit::UIViewController> viewController);
    ~ExpandCollapseAnimator() override;

    ExpandAnimationController& presentingAnimationController();
    CollapseAnimationController& dismissingAnimationController();

    std::shared_ptr<ExpandCollapseAnimatorDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ExpandCollapseAnimatorDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<UIKit::UIView> embeddedView() const { return m_embeddedView.lock(); }
    // With a view the controller presents through this animator; without
    // one it goes back to an ordinary full-screen presentation.
    void setEmbeddedView(std::weak_ptr<UIKit::UIView> view);
    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }
    std::shared_ptr<UIKit::UIViewController> embeddedViewController() const { return m_embeddedViewController.lock(); }
    void setEmbeddedViewController(std::weak_ptr<UIKit::UIViewController> controller) {
        m_embeddedViewController = std::move(controller);
    }
    bool expanded() const { return m_expanded; }

    virtual void expand();
    virtual void collapse();
    virtual void embed();

    std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> animationControllerForPresented(
        UIKit::UIViewController& presented, UIKit::UIViewController& presenting,
        UIKit::UIViewController& source) override;
    std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
        UIKit::UIViewController& dismissed) override;
    std::shared_ptr<UIKit::UIPresentationController> presentationController(
        const std::shared_ptr<UIKit::UIViewController>& presented,
        const std::shared_ptr<UIKit::UIViewController>& presenting, UIKit::UIViewController* source) override;

private:
    bool isAnimatedBySelf(const UIKit::UIViewController& controller) const;
    void changed(bool expanded);

    std::shared_ptr<ExpandAnimationController> m_presentingAnimationController;
    std::shared_ptr<CollapseAnimationController> m_dismissingAnimationController;
    std::weak_ptr<ExpandCollapseAnimatorDelegate> m_delegate;
    std::weak_ptr<UIKit::UIView> m_embeddedView;
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::weak_ptr<UIKit::UIViewController> m_embeddedViewController;
    bool m_expanded = true;
};

}  // namespace plexora
