#pragma once
// View controllers: a lazily loaded root view, the appearance callbacks in
// the platform's order, child containment, modal presentation and the
// questions a container asks of the screen on top (status bar, rotation).
//
// Controllers are reference types held by std::shared_ptr
// (UIViewController::make<T>(…)). A parent owns its children and a presenter
// owns what it presents; the way back (parent, presenter) is weak, so a
// dismissed or removed screen is freed.

#include "Foundation/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIResponder.h"
#include "UIKit/UITraitCollection.h"
#include "UIKit/UIWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UIBarButtonItem;
class UINavigationController;
class UINavigationItem;
class UIPopoverPresentationController;
class UIPresentationController;
class UISplitViewController;
class UITabBarController;
class UITabBarItem;
class UIView;
class UIViewControllerContextTransitioning;
class UIViewControllerTransitioningDelegate;
class UIViewControllerTransitionCoordinator;
enum class UIStatusBarStyle;

enum class UIModalPresentationStyle {
    fullScreen = 0,
    pageSheet = 1,
    formSheet = 2,
    currentContext = 3,
    custom = 4,
    overFullScreen = 5,
    overCurrentContext = 6,
    popover = 7,
    none = -1,
    automatic = -2,
};

enum class UIModalTransitionStyle { coverVertical = 0, flipHorizontal = 1, crossDissolve = 2, partialCurl = 3 };

enum class UIInterfaceOrientationMask : unsigned {
    portrait = 1u << 1,
    landscapeLeft = 1u << 4,
    landscapeRight = 1u << 3,
    portraitUpsideDown = 1u << 2,
    landscape = (1u << 4) | (1u << 3),
    all = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4),
    allButUpsideDown = (1u << 1) | (1u << 3) | (1u << 4),
};
constexpr UIInterfaceOrientationMask operator|(UIInterfaceOrientationMask a, UIInterfaceOrientationMask b) {
    return UIInterfaceOrientationMask(unsigned(a) | unsigned(b));
}

// Where a controller stands in its appearance cycle.
enum class UIViewControllerAppearance { disappeared, appearing, appeared, disappearing };

class UIViewController : public UIResponder, public UIWindowRootHost {
public:
    template <typename T = UIViewController, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto controller = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<UIViewController&>(*controller).didMake();
        return controller;
    }

    UIViewController();
    ~UIViewController() override;

    std::shared_ptr<UIViewController> sharedController();
    std::weak_ptr<UIViewController> weakController();

    // --- View -------------------------------------------------------------
    // Loads on first read: loadView(), then viewDidLoad() once.
    const std::shared_ptr<UIView>& view();
    const std::shared_ptr<UIView>& viewIfLoaded() const { return m_view; }
    bool isViewLoaded() const { return m_view != nullptr; }
    void loadViewIfNeeded();
    // Replacing the view does not run viewDidLoad again.
    void setView(std::shared_ptr<UIView> view);
    // Makes a plain full-screen view; subclasses set their own with setView.
    virtual void loadView();
    virtual void viewDidLoad();

    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    virtual void viewWillLayoutSubviews();
    virtual void viewDidLayoutSubviews();
    virtual void viewSafeAreaInsetsDidChange();
    virtual void viewWillTransition(CGSize size, UIViewControllerTransitionCoordinator& coordinator);
    virtual void traitCollectionDidChange(const UITraitCollection* previous);

    UIViewControllerAppearance appearance() const { return m_appearance; }
    // Drives this controller (and the children whose views it shows)
    // through will/did appear or disappear; containers call these.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    // A layout pass as the platform runs it: viewWillLayoutSubviews, the
    // view's layout, viewDidLayoutSubviews.
    void layoutViewIfNeeded();

    // --- Traits -----------------------------------------------------------
    // The view's traits when it is in a window, else the parent's or the
    // presenter's, else the screen's; a parent's override applies on top.
    UITraitCollection traitCollection() const;
    // Replaces the traits a child sees (nullopt removes the override).
    void setOverrideTraitCollection(std::optional<UITraitCollection> traits, const UIViewController* child);
    std::optional<UITraitCollection> overrideTraitCollection(const UIViewController* child) const;
    // Re-reads traits for this controller, its children and what it
    // presents, calling traitCollectionDidChange where they differ.
    void updateTraitsIfNeeded();
    // Tells the tree a new size is coming (a rotation); frames follow.
    void transitionToSize(CGSize size);

    // --- Identity ---------------------------------------------------------
    const std::string& title() const { return m_title; }
    virtual void setTitle(std::string title);
    const std::string& restorationIdentifier() const { return m_restorationIdentifier; }
    void setRestorationIdentifier(std::string id) { m_restorationIdentifier = std::move(id); }
    const std::shared_ptr<Foundation::NSUserActivity>& userActivity() const { return m_userActivity; }
    void setUserActivity(std::shared_ptr<Foundation::NSUserActivity> activity);

    // --- Containment ------------------------------------------------------
    const std::vector<std::shared_ptr<UIViewController>>& children() const { return m_children; }
    // Calls willMove(this) on the child; the caller adds its view and then
    // calls child->didMove(this).
    virtual void addChild(std::shared_ptr<UIViewController> child);
    // Detaches from the parent; the caller has called willMove(nullptr).
    // Calls didMove(nullptr).
    virtual void removeFromParent();
    virtual void willMove(UIViewController* parent);
    virtual void didMove(UIViewController* parent);
    std::shared_ptr<UIViewController> parent() const { return m_parent.lock(); }
    // The parent chain's top (this controller when it has no parent).
    UIViewController* topAncestor();

    std::shared_ptr<UINavigationController> navigationController() const;
    std::shared_ptr<UISplitViewController> splitViewController() const;
    std::shared_ptr<UITabBarController> tabBarController() const;

    UINavigationItem& navigationItem();
    const std::shared_ptr<UINavigationItem>& navigationItemPtr();
    UITabBarItem& tabBarItem();
    const std::shared_ptr<UITabBarItem>& tabBarItemPtr();
    void setTabBarItem(std::shared_ptr<UITabBarItem> item);
    const std::vector<std::shared_ptr<UIBarButtonItem>>& toolbarItems() const { return m_toolbarItems; }
    void setToolbarItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool on) { m_hidesBottomBarWhenPushed = on; }

    // Shows a controller in the nearest container that knows how (a
    // navigation stack pushes), else presents it.
    virtual void show(std::shared_ptr<UIViewController> controller, UIResponder* sender);
    virtual void showDetailViewController(std::shared_ptr<UIViewController> controller, UIResponder* sender);

    // --- Presentation -----------------------------------------------------
    using Completion = std::function<void()>;
    // The presentation completes when its transition ends: after the
    // animation on the clock, or at once when not animated. The completion
    // always runs after that, on a later run-loop turn when not animated.
    // A presentation while another is in flight, of a controller already
    // shown, or over a screen that already presents, is refused with a
    // debug message and no completion.
    void present(std::shared_ptr<UIViewController> controller, bool animated, Completion completion = nullptr);
    // On a presenter: dismisses what it presents (the whole chain above
    // it). On a presented controller (or a child of one): asks its
    // presenter to dismiss it.
    virtual void dismiss(bool animated, Completion completion = nullptr);

    std::shared_ptr<UIViewController> presentingViewController() const;
    std::shared_ptr<UIViewController> presentedViewController() const;
    bool definesPresentationContext() const { return m_definesPresentationContext; }
    void setDefinesPresentationContext(bool on) { m_definesPresentationContext = on; }
    bool providesPresentationContextTransitionStyle() const { return m_providesContextTransitionStyle; }
    void setProvidesPresentationContextTransitionStyle(bool on) { m_providesContextTransitionStyle = on; }
    UIModalPresentationStyle modalPresentationStyle() const { return m_modalPresentationStyle; }
    void setModalPresentationStyle(UIModalPresentationStyle style);
    UIModalTransitionStyle modalTransitionStyle() const { return m_modalTransitionStyle; }
    void setModalTransitionStyle(UIModalTransitionStyle style) { m_modalTransitionStyle = style; }
    std::shared_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate() const {
        return m_transitioningDelegate.lock();
    }
    // Held weakly, as the platform does: the caller keeps it alive.
    void setTransitioningDelegate(std::weak_ptr<UIViewControllerTransitioningDelegate> delegate);
    // The presentation controller of the current (or next) presentation;
    // made on first use for the modal style.
    std::shared_ptr<UIPresentationController> presentationController();
    // Only for the popover style; null otherwise.
    std::shared_ptr<UIPopoverPresentationController> popoverPresentationController();
    bool isModalInPresentation() const { return m_modalInPresentation; }
    void setModalInPresentation(bool on) { m_modalInPresentation = on; }
    bool isBeingPresented() const { return m_beingPresented; }
    bool isBeingDismissed() const { return m_beingDismissed; }
    bool isMovingToParent() const { return m_movingToParent; }
    bool isMovingFromParent() const { return m_movingFromParent; }
    // Set by the container that moves the controller.
    void setMovingToParent(bool on) { m_movingToParent = on; }
    void setMovingFromParent(bool on) { m_movingFromParent = on; }

    // --- Questions the containers ask ------------------------------------
    CGSize preferredContentSize() const { return m_preferredContentSize; }
    void setPreferredContentSize(CGSize size);
    virtual UIStatusBarStyle preferredStatusBarStyle() const;
    virtual bool prefersStatusBarHidden() const;
    virtual UIInterfaceOrientationMask supportedInterfaceOrientations() const;
    virtual bool shouldAutorotate() const;
    // The controller whose status-bar answers count (the presented one, or
    // a child a container names).
    virtual UIViewController* childForStatusBarStyle() const;
    void setNeedsStatusBarAppearanceUpdate();
    int statusBarAppearanceUpdateCount() const { return m_statusBarUpdates; }
    UIRectEdge edgesForExtendedLayout() const { return m_edgesForExtendedLayout; }
    void setEdgesForExtendedLayout(UIRectEdge edges) { m_edgesForExtendedLayout = edges; }
    bool extendedLayoutIncludesOpaqueBars() const { return m_extendedLayoutIncludesOpaqueBars; }
    void setExtendedLayoutIncludesOpaqueBars(bool on) { m_extendedLayoutIncludesOpaqueBars = on; }
    UIEdgeInsets additionalSafeAreaInsets() const { return m_additionalSafeAreaInsets; }
    void setAdditionalSafeAreaInsets(UIEdgeInsets insets);
    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing, bool animated);

    bool canBecomeFirstResponder() const override;
    UIResponder* next() const override;
    UIWindow* responderWindow() const override;
    std::string className() const override;

    // --- Debug output ------------------------------------------------------
    // What the platform would print for refused transitions; library code
    // never writes to standard output, tests read it here.
    static const std::vector<std::string>& debugMessages();
    static void clearDebugMessages();
    static void debugMessage(std::string message);

    // --- Window root --------------------------------------------------------
    std::shared_ptr<UIView> rootViewForWindow() override;
    void windowDidInstallRoot(UIWindow& window) override;
    void windowWillRemoveRoot(UIWindow& window) override;

protected:
    // Runs once the controller is owned by its shared_ptr (make<T>): the
    // place for set-up that needs shared_from_this, such as adding children.
    virtual void didMake();
    // A plain view that calls `layout` from its layout pass: containers use
    // it as their root view to place their bars and children.
    static std::shared_ptr<UIView> makeContainerView(std::function<void(UIView&)> layout);
    // A container shows this child: its view should be in the container's
    // subtree. Children not shown are skipped by appearance forwarding.
    virtual bool showsChildView(const UIViewController& child) const;
    // The presentation controller for the style when no delegate gives one.
    virtual std::shared_ptr<UIPresentationController> makePresentationController(UIModalPresentationStyle style,
                                                                                 UIViewController* presenting);
    // Puts the children in this order; every controller must be a child.
    void reorderChildren(const std::vector<std::shared_ptr<UIViewController>>& order);

private:
    friend class UIPresentationController;
    friend class PresentationTransition;
    friend struct PresentationEngine;

    void forwardAppearance(bool begin, bool isAppearing, bool animated);
    void layoutTree();

    std::shared_ptr<UIView> m_view;
    bool m_loadingView = false;
    bool m_viewDidLoad = false;
    UIViewControllerAppearance m_appearance = UIViewControllerAppearance::disappeared;
    bool m_appearanceAnimated = false;
    std::optional<UITraitCollection> m_lastTraits;
    std::vector<std::pair<std::weak_ptr<UIViewController>, UITraitCollection>> m_childTraitOverrides;

    std::string m_title;
    std::string m_restorationIdentifier;
    std::shared_ptr<Foundation::NSUserActivity> m_userActivity;

    std::vector<std::shared_ptr<UIViewController>> m_children;
    std::weak_ptr<UIViewController> m_parent;
    std::shared_ptr<UINavigationItem> m_navigationItem;
    std::shared_ptr<UITabBarItem> m_tabBarItem;
    std::vector<std::shared_ptr<UIBarButtonItem>> m_toolbarItems;
    bool m_hidesBottomBarWhenPushed = false;

    std::shared_ptr<UIViewController> m_presented;
    std::weak_ptr<UIViewController> m_presenting;
    std::shared_ptr<UIPresentationController> m_presentationController;
    std::weak_ptr<UIViewControllerTransitioningDelegate> m_transitioningDelegate;
    UIModalPresentationStyle m_modalPresentationStyle = UIModalPresentationStyle::automatic;
    UIModalTransitionStyle m_modalTransitionStyle = UIModalTransitionStyle::coverVertical;
    bool m_definesPresentationContext = false;
    bool m_providesContextTransitionStyle = false;
    bool m_modalInPresentation = false;
    bool m_beingPresented = false;
    bool m_beingDismissed = false;
    bool m_movingToParent = false;
    bool m_movingFromParent = false;
    // A presentation or dismissal of what this controller presents is in flight.
    bool m_transitionInFlight = false;
    std::shared_ptr<UIViewControllerContextTransitioning> m_transitionContext;

    CGSize m_preferredContentSize;
    int m_statusBarUpdates = 0;
    UIRectEdge m_edgesForExtendedLayout = UIRectEdge::all;
    bool m_extendedLayoutIncludesOpaqueBars = false;
    UIEdgeInsets m_additionalSafeAreaInsets;
    bool m_editing = false;
};

}  // namespace UIKit
