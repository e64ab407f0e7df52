/*
 * Keeps a tree of view controllers in step with their views and with each other. Views load on
 * first use; appearance, layout and trait changes walk down from a controller to its children,
 * while lookups such as the enclosing navigation stack walk up the weak parent links. The walks
 * for appearance, layout and traits hold the controller and copy its child list first, because the
 * overridable callbacks they run may change the tree. Appearance moves through four states by a
 * begin call and an end call, and a child joins its parent's state in didMove only if its view is
 * already inside the parent's.
 */
#include "UIKit/UIViewController.h"

#include "Base/Fatal.h"
#include "Base/WeakCallback.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISplitViewController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewControllerTransitioning.h"
#include "UIKit/UIWindow.h"

#include <algorithm>

namespace UIKit {

void installControllerTraitObserver();  // UIWindow+Controllers.cpp

namespace {

std::vector<std::string>& debugLog() {
    static std::vector<std::string> log;
    return log;
}

// Override fields that are set replace the inherited ones.
UITraitCollection applyOverride(UITraitCollection base, const UITraitCollection& o) {
    if (o.userInterfaceStyle != UIUserInterfaceStyle::unspecified) base.userInterfaceStyle = o.userInterfaceStyle;
    if (o.layoutDirection != UITraitEnvironmentLayoutDirection::unspecified) base.layoutDirection = o.layoutDirection;
    if (o.preferredContentSizeCategory != UIContentSizeCategory::unspecified) {
        base.preferredContentSizeCategory = o.preferredContentSizeCategory;
    }
    if (o.horizontalSizeClass != UIUserInterfaceSizeClass::unspecified) base.horizontalSizeClass = o.horizontalSizeClass;
    if (o.verticalSizeClass != UIUserInterfaceSizeClass::unspecified) base.verticalSizeClass = o.verticalSizeClass;
    if (o.userInterfaceIdiom != UIUserInterfaceIdiom::unspecified) base.userInterfaceIdiom = o.userInterfaceIdiom;
    // The scale is a plain number with no unspecified member, so zero or less means it is not set.
    if (o.displayScale > 0) base.displayScale = o.displayScale;
    return base;
}

// The callback runs after the base class's layout, so the frames it sets are the ones that stand.
// The view owns the callback and a controller owns its view, so a callback that captured that
// controller strongly would keep both alive for good.
class ContainerView : public UIView {
public:
    explicit ContainerView(std::function<void(UIView&)> layout)
        : UIView(UIScreen::main().bounds()), m_layout(std::move(layout)) {}
    ~ContainerView() override;
    void layoutSubviews() override {
        UIView::layoutSubviews();
        if (m_layout) m_layout(*this);
    }

private:
    std::function<void(UIView&)> m_layout;
};
ContainerView::~ContainerView() = default;

}  // namespace

std::shared_ptr<UIView> UIViewController::makeContainerView(std::function<void(UIView&)> layout) {
    return UIView::make<ContainerView>(std::move(layout));
}

void UIViewController::didMake() {}

UIViewController::UIViewController() { installControllerTraitObserver(); }

UIViewController::~UIViewController() {
    // The view may outlive the controller, and its delegate would then point at a destroyed
    // object. The comparison leaves the delegate alone if another controller has taken the view
    // over since.
    if (m_view && m_view->viewDelegate() == this) m_view->setViewDelegate(nullptr);
    for (auto& child : m_children) child->m_parent.reset();
}

// The precondition fails inside a constructor, where no shared_ptr owns the object yet; set-up
// that needs this belongs in didMake. weakController gives an empty pointer in the same situation.
std::shared_ptr<UIViewController> UIViewController::sharedController() {
    auto self = weak_from_this().lock();
    Base::precondition(self != nullptr, "UIViewController must be owned by a std::shared_ptr (UIViewController::make)");
    return std::static_pointer_cast<UIViewController>(self);
}

std::weak_ptr<UIViewController> UIViewController::weakController() {
    return std::static_pointer_cast<UIViewController>(weak_from_this().lock());
}

// --- View ------------------------------------------------------------------

const std::shared_ptr<UIView>& UIViewController::view() {
    loadViewIfNeeded();
    return m_view;
}

void UIViewController::loadViewIfNeeded() {
    // An override of loadView that reads view() comes back here. The loading flag ends that second
    // call, which then sees a null view, instead of recursing without end.
    if (m_view || m_loadingView) return;
    m_loadingView = true;
    loadView();
    // Covers an override of loadView that returns without setting a view, so the lines below can
    // rely on one.
    if (!m_view) setView(UIView::make(UIScreen::main().bounds()));
    m_loadingView = false;
    // Insets given before the view existed were only stored; they reach the view here, ahead of
    // viewDidLoad.
    if (m_additionalSafeAreaInsets != UIEdgeInsets{}) m_view->setAdditionalSafeAreaInsets(m_additionalSafeAreaInsets);
    // The flag belongs to the controller, not to the view: after setView(nullptr) the next read
    // loads a new view, but viewDidLoad does not run a second time.
    if (!m_viewDidLoad) {
        m_viewDidLoad = true;
        viewDidLoad();
    }
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
    if (view == m_view) return;
    if (m_view && m_view->viewDelegate() == this) m_view->setViewDelegate(nullptr);
    m_view = std::move(view);
    if (m_view) m_view->setViewDelegate(this);
}

void UIViewController::loadView() { setView(UIView::make(UIScreen::main().bounds())); }
void UIViewController::viewDidLoad() {}
void UIViewController::viewWillAppear(bool) {}
void UIViewController::viewDidAppear(bool) {}
void UIViewController::viewWillDisappear(bool) {}
void UIViewController::viewDidDisappear(bool) {}
void UIViewController::viewWillLayoutSubviews() {}
void UIViewController::viewDidLayoutSubviews() {}
void UIViewController::viewSafeAreaInsetsDidChange() {}
void UIViewController::traitCollectionDidChange(const UITraitCollection*) {}

// The news travels through this base method, so an override that does not call it cuts off its
// children and what it presents.
void UIViewController::viewWillTransition(CGSize size, UIViewControllerTransitionCoordinator& coordinator) {
    auto children = m_children;
    for (auto& child : children) child->viewWillTransition(size, coordinator);
    if (m_presented) m_presented->viewWillTransition(size, coordinator);
}

// --- Appearance ---------------------------------------------------------------

bool UIViewController::showsChildView(const UIViewController& child) const {
    // Reads the stored views and not view(), so asking the question never loads one.
    return m_view && child.m_view && child.m_view->isDescendant(m_view.get());
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    forwardAppearance(true, isAppearing, animated);
    // Layout waits until the whole tree has had its viewWillAppear calls, so a single pass from
    // the top picks up what those callbacks changed.
    if (isAppearing && m_appearance == UIViewControllerAppearance::appearing) layoutTree();
}

// The end has no animated argument of its own and repeats the one stored by the matching begin.
void UIViewController::endAppearanceTransition() { forwardAppearance(false, false, m_appearanceAnimated); }

// A begin in the direction already taken does nothing, which makes repeated calls harmless. A
// begin the other way is accepted midway: appearing goes to disappearing without viewDidAppear,
// and the next end calls viewDidDisappear. An end with no transition open returns without touching
// the children.
void UIViewController::forwardAppearance(bool begin, bool isAppearing, bool animated) {
    // The callbacks may drop the last outside reference to this controller, and the members are
    // still used after them.
    auto keep = weak_from_this().lock();
    if (begin) {
        if (isAppearing) {
            if (m_appearance == UIViewControllerAppearance::appearing ||
                m_appearance == UIViewControllerAppearance::appeared) {
                return;
            }
            // Loading comes before the state change, so viewDidLoad still sees the controller as
            // disappeared.
            loadViewIfNeeded();
            m_appearance = UIViewControllerAppearance::appearing;
            m_appearanceAnimated = animated;
            // Traits are refreshed here so that viewWillAppear already works with the current
            // ones, and any traitCollectionDidChange call comes before it.
            updateTraitsIfNeeded();
            viewWillAppear(animated);
        } else {
            if (m_appearance == UIViewControllerAppearance::disappearing ||
                m_appearance == UIViewControllerAppearance::disappeared) {
                return;
            }
            m_appearance = UIViewControllerAppearance::disappearing;
            m_appearanceAnimated = animated;
            viewWillDisappear(animated);
        }
        auto children = m_children;
        for (auto& child : children) {
            if (showsChildView(*child)) child->forwardAppearance(true, isAppearing, animated);
        }
        return;
    }
    if (m_appearance == UIViewControllerAppearance::appearing) {
        m_appearance = UIViewControllerAppearance::appeared;
        viewDidAppear(animated);
    } else if (m_appearance == UIViewControllerAppearance::disappearing) {
        m_appearance = UIViewControllerAppearance::disappeared;
        viewDidDisappear(animated);
    } else {
        return;
    }
    auto children = m_children;
    for (auto& child : children) {
        // The end picks children by their state and not by whether they are shown: a child whose
        // view left the container during the transition would otherwise stay in disappearing.
        if (child->m_appearance == UIViewControllerAppearance::appearing ||
            child->m_appearance == UIViewControllerAppearance::disappearing) {
            child->forwardAppearance(false, false, animated);
        }
    }
}

// A parent is laid out before its children, because its own pass may set their frames. A
// controller with no loaded view is skipped along with its subtree, and layout does not load one.
void UIViewController::layoutTree() {
    if (!m_view) return;
    auto keep = weak_from_this().lock();
    viewWillLayoutSubviews();
    m_view->layoutIfNeeded();
    viewDidLayoutSubviews();
    auto children = m_children;
    for (auto& child : children) {
        if (showsChildView(*child)) child->layoutTree();
    }
}

void UIViewController::layoutViewIfNeeded() { layoutTree(); }

// --- Traits ----------------------------------------------------------------

UITraitCollection UIViewController::traitCollection() const {
    UITraitCollection traits;
    // The parent is asked before the view's window, since only this path applies overrides. Each
    // level adds the override its own parent holds for it, so one set high up also reaches
    // grandchildren: a dark style from the grandparent and a compact width from the parent arrive
    // together.
    if (auto parent = m_parent.lock()) {
        traits = parent->traitCollection();
        if (auto o = parent->overrideTraitCollection(this)) traits = applyOverride(traits, *o);
        return traits;
    }
    if (m_view && m_view->window()) return m_view->traitCollection();
    if (auto presenting = m_presenting.lock()) return presenting->traitCollection();
    return UITraitCollection::current();
}

void UIViewController::setOverrideTraitCollection(std::optional<UITraitCollection> traits,
                                                  const UIViewController* child) {
    auto& list = m_childTraitOverrides;
    // Dropping the old entry before adding the new one keeps at most one override for a child.
    // Entries for destroyed children go in the same sweep, so a null child just tidies the list.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [child](const auto& e) {
                                  auto c = e.first.lock();
                                  return !c || c.get() == child;
                              }),
               list.end());
    if (!child) return;
    if (traits) {
        // The override is kept only for a current child, so addChild has to come first; traits for
        // any other controller are ignored.
        for (auto& c : m_children) {
            if (c.get() == child) list.emplace_back(c, *traits);
        }
    }
    for (auto& c : m_children) {
        if (c.get() == child) c->updateTraitsIfNeeded();
    }
}

std::optional<UITraitCollection> UIViewController::overrideTraitCollection(const UIViewController* child) const {
    for (const auto& [weak, traits] : m_childTraitOverrides) {
        auto c = weak.lock();
        if (c && c.get() == child) return traits;
    }
    return std::nullopt;
}

void UIViewController::updateTraitsIfNeeded() {
    auto keep = weak_from_this().lock();
    const UITraitCollection now = traitCollection();
    // The first reading only sets the baseline and calls nothing, as there is no earlier value to
    // report.
    if (!m_lastTraits) {
        m_lastTraits = now;
    } else if (!(*m_lastTraits == now)) {
        const UITraitCollection previous = *m_lastTraits;
        // Stored before the callback, so a callback that asks for another update finds no
        // difference and is not called again for the same change.
        m_lastTraits = now;
        traitCollectionDidChange(&previous);
    }
    auto children = m_children;
    // Children are visited even when nothing changed here, because each compares with its own last
    // reading.
    for (auto& child : children) child->updateTraitsIfNeeded();
    if (auto presented = m_presented) presented->updateTraitsIfNeeded();
}

void UIViewController::transitionToSize(CGSize size) {
    auto keep = weak_from_this().lock();
    UIViewControllerTransitionCoordinator coordinator(true, 0.3);
    // The order matters: the callbacks hear of the new size while the old frames still stand, then
    // the frame changes, then traits and layout follow, and only then do the alongside blocks run.
    viewWillTransition(size, coordinator);
    // The window (the root view where there is none) takes the new size
    // first: what runs alongside the change sees it.
    if (m_view) {
        UIWindow* window = m_view->window();
        // Only the window's root may resize the window. Any other controller sets its view's frame
        // only when the view has no superview, since otherwise the frame is the container's to
        // decide.
        if (window && window->rootViewController().get() == this) {
            window->setFrame(CGRect(window->frame().origin, size));
        } else if (!m_view->superview()) {
            m_view->setFrame(CGRect({m_view->frame().origin}, size));
        }
    }
    updateTraitsIfNeeded();
    layoutTree();
    coordinator.runAlongside();
    // A second pass places whatever the alongside blocks changed, before the coordinator finishes.
    layoutTree();
    coordinator.finish();
}

// --- Identity ----------------------------------------------------------------

void UIViewController::setTitle(std::string title) {
    // Only items that already exist are updated below. An item made later copies the stored title
    // when it is created.
    m_title = std::move(title);
    // As on the platform, the title reaches the navigation and tab items.
    if (m_navigationItem) m_navigationItem->setTitle(m_title);
    if (m_tabBarItem) {
        m_tabBarItem->setTitle(m_title);
        if (auto tabs = tabBarController()) tabs->refreshTabBar();
    }
}

void UIViewController::setUserActivity(std::shared_ptr<Foundation::NSUserActivity> activity) {
    m_userActivity = std::move(activity);
}

// --- Containment ---------------------------------------------------------------

void UIViewController::addChild(std::shared_ptr<UIViewController> child) {
    // A null child, the controller itself and a child already here are ignored without any
    // callback.
    if (!child || child.get() == this) return;
    if (child->m_parent.lock().get() == this) return;
    // A controller has one parent at a time, so it leaves the old one completely, with
    // willMove(nullptr) and didMove(nullptr), before the new parent is announced.
    if (auto old = child->m_parent.lock()) {
        child->willMove(nullptr);
        child->removeFromParent();
    }
    child->willMove(this);
    m_children.push_back(child);
    // The link is set after willMove, so parent() is still null inside that callback. It would be
    // empty if this ran in the parent's constructor, which is why containers add children from
    // didMake at the earliest.
    child->m_parent = weakController();
}

void UIViewController::removeFromParent() {
    auto parent = m_parent.lock();
    if (!parent) return;
    // The parent's list may hold the last reference, and erasing it would destroy this controller
    // halfway through the method.
    auto keep = sharedController();
    // A child on screen goes through both disappearance callbacks, not animated, while it is still
    // linked to its parent, so those callbacks can still find the containers above it.
    if (m_appearance == UIViewControllerAppearance::appeared || m_appearance == UIViewControllerAppearance::appearing) {
        forwardAppearance(true, false, false);
        forwardAppearance(false, false, false);
    }
    auto& list = parent->m_children;
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    // By now the child is out of the list, so this drops the stored override without sending the
    // departing child a trait change.
    parent->setOverrideTraitCollection(std::nullopt, this);
    m_parent.reset();
    didMove(nullptr);
}

// Unknown controllers and repeats in the order are skipped, and children it leaves out keep their
// relative order at the end. With children 1, 2, 3 the order 3, 9, 3 gives 3, 1, 2, so no child is
// lost.
void UIViewController::reorderChildren(const std::vector<std::shared_ptr<UIViewController>>& order) {
    std::vector<std::shared_ptr<UIViewController>> next;
    for (auto& c : order) {
        if (std::find(m_children.begin(), m_children.end(), c) != m_children.end() &&
            std::find(next.begin(), next.end(), c) == next.end()) {
            next.push_back(c);
        }
    }
    for (auto& c : m_children) {
        if (std::find(next.begin(), next.end(), c) == next.end()) next.push_back(c);
    }
    m_children = std::move(next);
}

void UIViewController::willMove(UIViewController*) {}

void UIViewController::didMove(UIViewController* parent) {
    // A child whose view went into a parent on screen comes on screen too;
    // into a parent coming on screen, it comes with it: the parent's end of
    // the transition ends the child's.
    if (!parent || m_appearance != UIViewControllerAppearance::disappeared) return;
    if (parent->m_appearance != UIViewControllerAppearance::appeared &&
        parent->m_appearance != UIViewControllerAppearance::appearing)
        return;
    // The container must add the child's view before it calls didMove. If it does not, the child
    // stays disappeared until the parent's next appearance transition finds the view in place.
    if (!parent->showsChildView(*this)) return;
    beginAppearanceTransition(true, false);
    if (parent->m_appearance == UIViewControllerAppearance::appeared) endAppearanceTransition();
}

// The result is a raw pointer that keeps nothing alive, so it is good only as long as the tree is
// held elsewhere.
UIViewController* UIViewController::topAncestor() {
    UIViewController* top = this;
    while (auto p = top->m_parent.lock()) top = p.get();
    return top;
}

namespace {
// The search starts at the parent passed in, so a navigation controller asking for its navigation
// controller never finds itself. The nearest match wins, and subclasses of the type count.
template <typename T>
std::shared_ptr<T> ancestorOfType(const std::weak_ptr<UIViewController>& start) {
    for (auto p = start.lock(); p; p = p->parent()) {
        if (auto found = std::dynamic_pointer_cast<T>(p)) return found;
    }
    return nullptr;
}
}  // namespace

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
    return ancestorOfType<UINavigationController>(m_parent);
}

std::shared_ptr<UISplitViewController> UIViewController::splitViewController() const {
    return ancestorOfType<UISplitViewController>(m_parent);
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const {
    return ancestorOfType<UITabBarController>(m_parent);
}

UINavigationItem& UIViewController::navigationItem() { return *navigationItemPtr(); }

const std::shared_ptr<UINavigationItem>& UIViewController::navigationItemPtr() {
    if (!m_navigationItem) {
        m_navigationItem = std::make_shared<UINavigationItem>();
        if (!m_title.empty()) m_navigationItem->setTitle(m_title);
        // The controller owns the item and the item owns this handler, so a strong capture here
        // would be a cycle. The title is set first, so creating the item does not refresh any bar.
        m_navigationItem->setChangeHandler(Base::weakCallback(weakController(), [](UIViewController& self) {
            // Only a navigation stack draws its children's items.
            if (auto nav = std::dynamic_pointer_cast<UINavigationController>(self.parent()))
                nav->refreshBars();
        }));
    }
    return m_navigationItem;
}

UITabBarItem& UIViewController::tabBarItem() { return *tabBarItemPtr(); }

const std::shared_ptr<UITabBarItem>& UIViewController::tabBarItemPtr() {
    if (!m_tabBarItem) {
        m_tabBarItem = std::make_shared<UITabBarItem>();
        m_tabBarItem->setTitle(m_title);
    }
    return m_tabBarItem;
}

void UIViewController::setTabBarItem(std::shared_ptr<UITabBarItem> item) {
    m_tabBarItem = std::move(item);
    if (auto tabs = tabBarController()) tabs->refreshTabBar();
}

void UIViewController::setToolbarItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool) {
    m_toolbarItems = std::move(items);
    // Only a navigation controller that is the direct parent is refreshed; a deeper descendant's
    // toolbar items cause no redraw.
    if (auto nav = std::dynamic_pointer_cast<UINavigationController>(m_parent.lock())) nav->refreshBars();
}

void UIViewController::show(std::shared_ptr<UIViewController> controller, UIResponder*) {
    if (auto nav = navigationController()) {
        nav->pushViewController(std::move(controller), true);
        return;
    }
    present(std::move(controller), true);
}

// Falls back in steps: the nearest split controller, then show, which tries a navigation stack and
// finally presents.
void UIViewController::showDetailViewController(std::shared_ptr<UIViewController> controller, UIResponder* sender) {
    if (auto split = splitViewController()) {
        split->showDetailViewController(std::move(controller), sender);
        return;
    }
    show(std::move(controller), sender);
}

// --- Presentation accessors --------------------------------------------------------

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
    // The nearest link up the parent chain answers, so a child inside a presented container
    // reports the container's presenter.
    if (auto p = m_presenting.lock()) return p;
    if (auto parent = m_parent.lock()) return parent->presentingViewController();
    return nullptr;
}

std::shared_ptr<UIViewController> UIViewController::presentedViewController() const {
    if (m_presented) return m_presented;
    if (auto parent = m_parent.lock()) return parent->presentedViewController();
    return nullptr;
}

void UIViewController::setModalPresentationStyle(UIModalPresentationStyle style) {
    m_modalPresentationStyle = style;
    // Before it is shown, the presentation controller follows the style.
    if (m_presentationController && !m_presenting.lock()) {
        auto delegate = m_presentationController->delegate();
        m_presentationController.reset();
        if (delegate) {
            if (auto pc = presentationController()) pc->setDelegate(delegate);
        }
    }
}

void UIViewController::setTransitioningDelegate(std::weak_ptr<UIViewControllerTransitioningDelegate> delegate) {
    m_transitioningDelegate = std::move(delegate);
}

std::shared_ptr<UIPresentationController> UIViewController::presentationController() {
    if (!m_presentationController) {
        // A custom presentation's controller comes from the transitioning
        // delegate when it starts.
        if (m_modalPresentationStyle == UIModalPresentationStyle::custom) return nullptr;
        // The presenter is not known yet; making the controller early lets callers set its
        // delegate before presenting.
        m_presentationController = makePresentationController(m_modalPresentationStyle, nullptr);
    }
    return m_presentationController;
}

std::shared_ptr<UIPopoverPresentationController> UIViewController::popoverPresentationController() {
    if (m_modalPresentationStyle != UIModalPresentationStyle::popover) return nullptr;
    return std::dynamic_pointer_cast<UIPopoverPresentationController>(presentationController());
}

std::shared_ptr<UIPresentationController> UIViewController::makePresentationController(
    UIModalPresentationStyle style, UIViewController* presenting) {
    std::shared_ptr<UIViewController> presentingShared =
        presenting ? presenting->sharedController() : std::shared_ptr<UIViewController>();
    if (style == UIModalPresentationStyle::popover) {
        return std::make_shared<UIPopoverPresentationController>(sharedController(), presentingShared);
    }
    return std::make_shared<UIPresentationController>(sharedController(), presentingShared);
}

// --- Questions ---------------------------------------------------------------

void UIViewController::setPreferredContentSize(CGSize size) {
    // Stopping on an equal size keeps a layout that reports the same size again from starting
    // another layout.
    if (size == m_preferredContentSize) return;
    m_preferredContentSize = size;
    // A shown popover follows its content's new size.
    if (auto pc = m_presentationController;
        pc && pc->containerView() && pc->presentedViewController().get() == this && !m_beingDismissed)
        pc->layoutContainer();
}

UIStatusBarStyle UIViewController::preferredStatusBarStyle() const { return UIStatusBarStyle::default_; }
bool UIViewController::prefersStatusBarHidden() const { return false; }

UIInterfaceOrientationMask UIViewController::supportedInterfaceOrientations() const {
    // The idiom comes from the traits, so a parent's override of it also changes which rotations
    // are allowed.
    return traitCollection().userInterfaceIdiom == UIUserInterfaceIdiom::pad ? UIInterfaceOrientationMask::all
                                                                            : UIInterfaceOrientationMask::allButUpsideDown;
}

bool UIViewController::shouldAutorotate() const { return true; }
UIViewController* UIViewController::childForStatusBarStyle() const { return nullptr; }

void UIViewController::setNeedsStatusBarAppearanceUpdate() {
    // Counts every request, including those that return below because the window is missing or is
    // not the key window.
    ++m_statusBarUpdates;
    UIWindow* window = m_view ? m_view->window() : nullptr;
    if (!window || !window->isKeyWindow() || !window->rootViewController()) return;
    // The bar follows the controller on top of the key window.
    UIViewController* top = window->rootViewController().get();
    // The limit ends the walk when a controller names itself or an ancestor as its status bar
    // child, which would otherwise loop for ever.
    for (int guard = 0; guard < 64; ++guard) {
        // A full-screen presentation takes precedence over a named child. One that does not cover
        // the screen leaves the bar with the controller beneath it.
        if (top->m_presented && top->m_presented->m_presentationController &&
            top->m_presented->m_presentationController->shouldPresentInFullscreen()) {
            top = top->m_presented.get();
        } else if (UIViewController* child = top->childForStatusBarStyle()) {
            top = child;
        } else {
            break;
        }
    }
    UIApplication::shared().setStatusBarStyle(top->preferredStatusBarStyle());
    UIApplication::shared().setStatusBarHidden(top->prefersStatusBarHidden());
}

void UIViewController::setAdditionalSafeAreaInsets(UIEdgeInsets insets) {
    m_additionalSafeAreaInsets = insets;
    if (m_view) m_view->setAdditionalSafeAreaInsets(insets);
}

void UIViewController::setEditing(bool editing, bool) { m_editing = editing; }

bool UIViewController::canBecomeFirstResponder() const { return false; }

// A view placed in a hierarchy passes events to its superview. The presenter, and then the parent,
// serve a controller whose view is not loaded or not placed.
UIResponder* UIViewController::next() const {
    if (m_view && m_view->superview()) return m_view->superview();
    if (auto presenting = m_presenting.lock()) return presenting.get();
    if (auto parent = m_parent.lock()) return parent.get();
    return nullptr;
}

UIWindow* UIViewController::responderWindow() const { return m_view ? m_view->window() : nullptr; }

std::string UIViewController::className() const { return UIResponder::className(); }

// --- Debug output -------------------------------------------------------------

const std::vector<std::string>& UIViewController::debugMessages() { return debugLog(); }
void UIViewController::clearDebugMessages() { debugLog().clear(); }
void UIViewController::debugMessage(std::string message) { debugLog().push_back(std::move(message)); }

}  // namespace UIKit
