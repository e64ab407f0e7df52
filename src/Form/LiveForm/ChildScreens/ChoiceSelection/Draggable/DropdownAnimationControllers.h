#pragma once
// The sheet's two animation controllers. In compact mode they run the
// sheet's own slide-in (0.3 s) and slide-out (timed by the last drag's
// speed); in a pop-over they finish at once and leave the motion to it.
// The platform begins and ends both sides' appearance transitions.

#include "UIKit/Forward.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <memory>

namespace plexora {

class DraggableViewController;

class DropdownPresentingAnimationController final : public UIKit::UIViewControllerAnimatedTransitioning {
public:
    static constexpr double duration = 0.3;

    DropdownPresentingAnimationController();
    ~DropdownPresentingAnimationController() override;

    // The last transition's controllers.
    std::shared_ptr<UIKit::UIViewController> toViewController() const { return m_toViewController.lock(); }
    std::shared_ptr<UIKit::UIViewController> fromViewController() const {
        return m_fromViewController.lock();
    }

    double transitionDuration(const UIKit::UIViewControllerContextTransitioning* context) const override;
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;

private:
    std::weak_ptr<UIKit::UIViewController> m_toViewController;
    std::weak_ptr<UIKit::UIViewController> m_fromViewController;
};

class DropdownDismissingAnimationController final : public UIKit::UIViewControllerAnimatedTransitioning {
public:
    static constexpr double longestDuration = 0.3;

    DropdownDismissingAnimationController();
    ~DropdownDismissingAnimationController() override;

    std::shared_ptr<UIKit::UIViewController> toViewController() const { return m_toViewController.lock(); }
    std::shared_ptr<DraggableViewController> fromViewController() const {
        return m_fromViewController.lock();
    }

    // Body height over the last drag's speed, at most 0.3 s; 0.3 s when
    // that is not a positive finite time (never dragged, or last moving up).
    static double duration(const DraggableViewController* sheet);
    double transitionDuration(const UIKit::UIViewControllerContextTransitioning* context) const override;
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;

private:
    std::weak_ptr<UIKit::UIViewController> m_toViewController;
    std::weak_ptr<DraggableViewController> m_fromViewController;
};

}  // namespace plexora
