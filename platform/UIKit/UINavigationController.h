#pragma once
// A stack of screens with a navigation bar and an optional toolbar: push,
// pop (also by the swipe-back gesture), replace, the delegate's say in the
// animation, and the appearance callbacks of the screens that come and go.

#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <vector>

namespace UIKit {

class UINavigationBar;
class UINavigationController;
class UIToolbar;
class UIViewControllerAnimatedTransitioning;
class UIViewControllerInteractiveTransitioning;

enum class UINavigationControllerOperation { none = 0, push = 1, pop = 2 };

class UINavigationControllerDelegate {
public:
    virtual ~UINavigationControllerDelegate();
    virtual void willShow(UINavigationController& navigationController, UIViewController& viewController,
                          bool animated);
    virtual void didShow(UINavigationController& navigationController, UIViewController& viewController,
                         bool animated);
    // Null: the stand-in's own slide.
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationController(
        UINavigationController& navigationController, UINavigationControllerOperation operation,
        UIViewController& from, UIViewController& to);
    virtual std::shared_ptr<UIViewControllerInteractiveTransitioning> interactionController(
        UINavigationController& navigationController, UIViewControllerAnimatedTransitioning& animator);
};

class UINavigationController : public UIViewController {
public:
    static constexpr double transitionDuration = 0.3;

    UINavigationController();
    explicit UINavigationController(std::shared_ptr<UIViewController> rootViewController);
    ~UINavigationController() override;

    // --- The stack ------------------------------------------------------------
    std::vector<std::shared_ptr<UIViewController>> viewControllers();
    // Replaces the stack; screens that leave are detached, the new top
    // comes on screen (a push when it is new, a pop when it was below).
    virtual void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated);
    // A controller already in a stack is refused with a debug message.
    virtual void pushViewController(std::shared_ptr<UIViewController> controller, bool animated);
    // Null when only the root is left.
    virtual std::shared_ptr<UIViewController> popViewController(bool animated);
    virtual std::vector<std::shared_ptr<UIViewController>> popToRootViewController(bool animated);
    // Empty when the controller is not in the stack.
    virtual std::vector<std::shared_ptr<UIViewController>> popToViewController(const UIViewController* controller,
                                                                             bool animated);
    std::shared_ptr<UIViewController> topViewController();
    // What the person sees: the top one, or what the stack presents.
    std::shared_ptr<UIViewController> visibleViewController();
    bool isTransitioning() const { return m_transition != nullptr; }

    // --- Bars ---------------------------------------------------------------------
    UINavigationBar& navigationBar();
    const std::shared_ptr<UINavigationBar>& navigationBarPtr();
    UIToolbar& toolbar();
    bool isNavigationBarHidden() const { return m_navigationBarHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool isToolbarHidden() const { return m_toolbarHidden; }
    void setToolbarHidden(bool hidden, bool animated = false);
    bool hidesBarsOnSwipe() const { return m_hidesBarsOnSwipe; }
    void setHidesBarsOnSwipe(bool on) { m_hidesBarsOnSwipe = on; }
    bool hidesBarsOnTap() const { return m_hidesBarsOnTap; }
    void setHidesBarsOnTap(bool on) { m_hidesBarsOnTap = on; }
    // Brings the bars in line with the stack's items (titles, buttons, toolbar items).
    void refreshBars();

    // --- Swipe back -------------------------------------------------------------
    // A left-edge pan on the stack's view. Its delegate (by default the
    // stack's own: more than one screen and no transition running) decides
    // whether it may begin; a drag past half the width, or a flick, pops.
    const std::shared_ptr<UIScreenEdgePanGestureRecognizer>& interactivePopGestureRecognizer();
    // A person's swipe from the leading edge (the right one when the
    // interface reads right to left): began, changed, ended across
    // `fraction` of the width. True when a pop started.
    bool simulateSwipeBack(double fraction = 0.6);

    std::shared_ptr<UINavigationControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UINavigationControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    void loadView() override;
    void show(std::shared_ptr<UIViewController> controller, UIResponder* sender) override;

protected:
    void didMake() override;
    bool showsChildView(const UIViewController& child) const override;

private:
    struct Transition;
    void installPendingRoot();
    void changeStack(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated, bool interactive);
    void finishTransition(bool completed);
    void layoutContainer(UIView& view);
    // A controller the stack put on screen, as opposed to a child its owner
    // added and placed (an overlay, a helper).
    bool isScreen(const UIViewController& controller) const;
    std::vector<std::shared_ptr<UIViewController>> stackScreens() const;
    CGRect contentFrame() const;
    void handlePopGesture(UIGestureRecognizer& recognizer);
    // Whether the leading edge, where the way back starts, is the right one.
    bool leadingIsRight() const;

    std::shared_ptr<UIViewController> m_pendingRoot;
    std::shared_ptr<UINavigationBar> m_navigationBar;
    std::shared_ptr<UIToolbar> m_toolbar;
    bool m_navigationBarHidden = false;
    bool m_toolbarHidden = true;
    bool m_hidesBarsOnSwipe = false;
    bool m_hidesBarsOnTap = false;
    std::weak_ptr<UINavigationControllerDelegate> m_delegate;
    std::shared_ptr<UIScreenEdgePanGestureRecognizer> m_popGesture;
    std::shared_ptr<UIGestureRecognizerDelegate> m_defaultPopDelegate;
    std::shared_ptr<Transition> m_transition;
    std::vector<std::weak_ptr<UIViewController>> m_screens;
};

}  // namespace UIKit
