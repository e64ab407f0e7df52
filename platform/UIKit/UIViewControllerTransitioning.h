#pragma once
// Custom transitions: the context a transition runs in, the animator and
// interaction protocols, the transitioning delegate a screen installs to
// supply them (and a presentation controller), and the coordinator that
// size changes hand to controllers.

#include "UIKit/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace UIKit {

class UIPresentationController;
class UIView;
class UIViewController;
enum class UIModalPresentationStyle;

enum class UITransitionContextKey { from, to };

// Handed to an animator: the container, the two controllers and their
// frames. The animator adds the incoming view to the container, animates,
// and calls completeTransition when done.
class UIViewControllerContextTransitioning {
public:
    struct Setup {
        std::shared_ptr<UIView> containerView;
        std::shared_ptr<UIViewController> from;
        std::shared_ptr<UIViewController> to;
        CGRect fromInitialFrame, fromFinalFrame, toInitialFrame, toFinalFrame;
        bool animated = true;
        bool interactive = false;
        UIModalPresentationStyle presentationStyle;
        std::function<void(bool completed)> onComplete;
    };
    explicit UIViewControllerContextTransitioning(Setup setup);
    virtual ~UIViewControllerContextTransitioning();
    UIViewControllerContextTransitioning(const UIViewControllerContextTransitioning&) = delete;
    UIViewControllerContextTransitioning& operator=(const UIViewControllerContextTransitioning&) = delete;

    UIView& containerView() const { return *m_setup.containerView; }
    const std::shared_ptr<UIView>& containerViewPtr() const { return m_setup.containerView; }
    std::shared_ptr<UIViewController> viewController(UITransitionContextKey key) const;
    // The controller's view, or null when the transition leaves it alone.
    std::shared_ptr<UIView> view(UITransitionContextKey key) const;
    CGRect initialFrame(const UIViewController& controller) const;
    CGRect finalFrame(const UIViewController& controller) const;
    bool isAnimated() const { return m_setup.animated; }
    bool isInteractive() const { return m_setup.interactive; }
    UIModalPresentationStyle presentationStyle() const { return m_setup.presentationStyle; }
    bool transitionWasCancelled() const { return m_cancelled; }
    bool isCompleted() const { return m_completed; }

    // Interactive transitions report progress, then finish or cancel.
    void updateInteractiveTransition(double percentComplete);
    void finishInteractiveTransition();
    void cancelInteractiveTransition();
    double percentComplete() const { return m_percent; }

    // Ends the transition; a second call is ignored.
    void completeTransition(bool didComplete);

private:
    Setup m_setup;
    bool m_cancelled = false;
    bool m_completed = false;
    double m_percent = 0;
};

class UIViewControllerAnimatedTransitioning {
public:
    virtual ~UIViewControllerAnimatedTransitioning();
    virtual double transitionDuration(const UIViewControllerContextTransitioning* context) const = 0;
    virtual void animateTransition(UIViewControllerContextTransitioning& context) = 0;
    virtual void animationEnded(bool transitionCompleted);
};

class UIViewControllerInteractiveTransitioning {
public:
    virtual ~UIViewControllerInteractiveTransitioning();
    virtual void startInteractiveTransition(UIViewControllerContextTransitioning& context) = 0;
};

// Drives an animator by a percentage: a gesture updates it and then
// finishes or cancels.
class UIPercentDrivenInteractiveTransition : public UIViewControllerInteractiveTransitioning {
public:
    UIPercentDrivenInteractiveTransition();
    ~UIPercentDrivenInteractiveTransition() override;
    void startInteractiveTransition(UIViewControllerContextTransitioning& context) override;
    void update(double percentComplete);
    void finish();
    void cancel();
    double percentComplete() const { return m_percent; }
    double completionSpeed() const { return m_completionSpeed; }
    void setCompletionSpeed(double speed) { m_completionSpeed = speed; }
    // Set by the transition that uses it; the animator runs on start.
    void setAnimator(std::shared_ptr<UIViewControllerAnimatedTransitioning> animator) { m_animator = std::move(animator); }

private:
    std::shared_ptr<UIViewControllerAnimatedTransitioning> m_animator;
    UIViewControllerContextTransitioning* m_context = nullptr;
    double m_percent = 0;
    double m_completionSpeed = 1;
};

class UIViewControllerTransitioningDelegate {
public:
    virtual ~UIViewControllerTransitioningDelegate();
    // Null answers leave the platform's default for that piece.
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresented(
        UIViewController& presented, UIViewController& presenting, UIViewController& source);
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
        UIViewController& dismissed);
    virtual std::shared_ptr<UIViewControllerInteractiveTransitioning> interactionControllerForPresentation(
        UIViewControllerAnimatedTransitioning& animator);
    virtual std::shared_ptr<UIViewControllerInteractiveTransitioning> interactionControllerForDismissal(
        UIViewControllerAnimatedTransitioning& animator);
    // Asked for custom presentations only.
    virtual std::shared_ptr<UIPresentationController> presentationController(
        const std::shared_ptr<UIViewController>& presented, const std::shared_ptr<UIViewController>& presenting,
        UIViewController* source);
};

// What a size change (a rotation) hands to viewWillTransition: blocks to
// run alongside and after it. Alongside blocks run once the window has its
// new size and has laid out; completions when the change is over.
class UIViewControllerTransitionCoordinator {
public:
    using Block = std::function<void(UIViewControllerTransitionCoordinator&)>;
    UIViewControllerTransitionCoordinator(bool animated, double duration);
    ~UIViewControllerTransitionCoordinator();
    bool animate(Block alongside, Block completion);
    bool isAnimated() const { return m_animated; }
    double transitionDuration() const { return m_duration; }
    bool isCancelled() const { return false; }
    // Runs the alongside blocks gathered so far (the new size is in place).
    void runAlongside();
    // Runs the completions gathered so far.
    void finish();

private:
    bool m_animated;
    double m_duration;
    std::vector<Block> m_alongside;
    std::vector<Block> m_completions;
};

}  // namespace UIKit
