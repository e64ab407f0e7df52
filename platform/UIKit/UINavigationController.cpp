/*
 * Keeps a stack of child view controllers, shows the last one and makes the bars follow it.
 * Pushes, pops, whole-stack assignments and the swipe back meet in changeStack, which works out
 * what enters and leaves, records it in m_transition and starts the change. finishTransition later
 * commits that record or puts the old stack back, then refreshes the bars. m_screens already holds
 * the new stack while a change runs, so queries answer with the result before the animation ends.
 * A root given to the constructor waits in m_pendingRoot until didMake or the first call that
 * needs the stack.
 */
#include "UIKit/UINavigationController.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <algorithm>

namespace UIKit {

namespace {

// Compares by identity, so two different controllers of the same class count as different screens.
bool contains(const std::vector<std::shared_ptr<UIViewController>>& list, const UIViewController* c) {
    return std::any_of(list.begin(), list.end(), [c](const auto& e) { return e.get() == c; });
}

// The stack's own answer for its swipe-back gesture.
class DefaultPopGestureDelegate : public UIGestureRecognizerDelegate {
public:
    // Holds the controller weakly because the controller owns this delegate through
    // m_defaultPopDelegate; a strong pointer would keep both alive for good.
    explicit DefaultPopGestureDelegate(std::weak_ptr<UINavigationController> nav) : m_nav(std::move(nav)) {}
    ~DefaultPopGestureDelegate() override;
    // Refuses the swipe on the root, which has nothing beneath it to go back to, and while another
    // change is still running.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override {
        auto nav = m_nav.lock();
        return nav && nav->viewControllers().size() > 1 && !nav->isTransitioning();
    }

private:
    std::weak_ptr<UINavigationController> m_nav;
};
DefaultPopGestureDelegate::~DefaultPopGestureDelegate() = default;

}  // namespace

UINavigationControllerDelegate::~UINavigationControllerDelegate() = default;
void UINavigationControllerDelegate::willShow(UINavigationController&, UIViewController&, bool) {}
void UINavigationControllerDelegate::didShow(UINavigationController&, UIViewController&, bool) {}

// A null animator sends changeStack down its built-in path: the swipe, the timed change or the
// immediate one.
std::shared_ptr<UIViewControllerAnimatedTransitioning> UINavigationControllerDelegate::animationController(
    UINavigationController&, UINavigationControllerOperation, UIViewController&, UIViewController&) {
    return nullptr;
}

std::shared_ptr<UIViewControllerInteractiveTransitioning> UINavigationControllerDelegate::interactionController(
    UINavigationController&, UIViewControllerAnimatedTransitioning&) {
    return nullptr;
}

// The record of one stack change, from changeStack to finishTransition. It owns the controllers on
// both sides, so a removed screen lives at least until the change ends, and it has enough to undo
// everything on cancel. Completion callbacks compare its address with m_transition to tell whether
// they still concern the current change.
struct UINavigationController::Transition {
    std::shared_ptr<UIViewController> from;
    std::shared_ptr<UIViewController> to;
    // The stack before the change, bottom first; a cancelled change restores m_screens and the
    // child order from it.
    std::vector<std::shared_ptr<UIViewController>> oldStack;
    std::vector<std::shared_ptr<UIViewController>> removed;
    std::vector<std::shared_ptr<UIViewController>> added;
    UINavigationControllerOperation operation = UINavigationControllerOperation::none;
    bool animated = false;
    // True when the built-in swipe started the change. A delegate's interaction controller is
    // recorded in the context's setup instead.
    bool interactive = false;
    // How far the swipe has come, from 0 to 1 of the view's width; it stays 0 for other changes.
    double percent = 0;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    std::shared_ptr<UIViewControllerContextTransitioning> context;
};

UINavigationController::UINavigationController() = default;

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> rootViewController)
    : m_pendingRoot(std::move(rootViewController)) {}

UINavigationController::~UINavigationController() = default;

void UINavigationController::didMake() {
    UIViewController::didMake();
    installPendingRoot();
}

void UINavigationController::installPendingRoot() {
    if (!m_pendingRoot) return;
    // The pending root is taken out before changeStack runs, so a callback that asks for the stack
    // finds nothing pending and does not install it a second time.
    auto root = std::move(m_pendingRoot);
    m_pendingRoot.reset();
    changeStack({root}, false, false);
}

// --- The stack ----------------------------------------------------------------

std::vector<std::shared_ptr<UIViewController>> UINavigationController::viewControllers() {
    installPendingRoot();
    return stackScreens();
}

// The entries are weak, so a controller that has died drops out here. The parent check also leaves
// out a new screen in the short span of changeStack between the update of m_screens and its
// addChild.
std::vector<std::shared_ptr<UIViewController>> UINavigationController::stackScreens() const {
    // Only what the stack put on screen: children an owner added itself (an
    // overlay, a helper) are not screens, and screens on their way out left
    // the list when the change began.
    std::vector<std::shared_ptr<UIViewController>> stack;
    for (const auto& screen : m_screens)
        if (auto c = screen.lock(); c && c->parent().get() == this) stack.push_back(std::move(c));
    return stack;
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() {
    auto stack = viewControllers();
    return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() {
    if (auto presented = presentedViewController()) return presented;
    return topViewController();
}

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                                                bool animated) {
    installPendingRoot();
    changeStack(std::move(controllers), animated, false);
}

void UINavigationController::pushViewController(std::shared_ptr<UIViewController> controller, bool animated) {
    installPendingRoot();
    if (!controller) return;
    auto stack = viewControllers();
    // changeStack would drop the repeat silently, turning [A, B, A] into [A, B]; checking here
    // lets the mistake be reported.
    if (contains(stack, controller.get())) {
        debugMessage("Pushing the same view controller instance (" + controller->className() +
                     ") more than once is not supported");
        return;
    }
    stack.push_back(std::move(controller));
    changeStack(std::move(stack), animated, false);
}

std::shared_ptr<UIViewController> UINavigationController::popViewController(bool animated) {
    auto stack = viewControllers();
    // The root is never popped: with one screen or none the stack stays as it is and the result is
    // null.
    if (stack.size() < 2) return nullptr;
    auto popped = stack.back();
    stack.pop_back();
    changeStack(std::move(stack), animated, false);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewController(bool animated) {
    auto stack = viewControllers();
    if (stack.empty()) return {};
    return popToViewController(stack.front().get(), animated);
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    const UIViewController* controller, bool animated) {
    auto stack = viewControllers();
    // With [A, B, C, D] and B as the target, popped becomes [C, D], lowest first, and [A, B] goes
    // to changeStack. A controller outside the stack, or one already on top, gives an empty result
    // and changes nothing.
    auto it = std::find_if(stack.begin(), stack.end(), [controller](const auto& c) { return c.get() == controller; });
    if (it == stack.end()) return {};
    std::vector<std::shared_ptr<UIViewController>> popped(it + 1, stack.end());
    if (popped.empty()) return {};
    stack.erase(it + 1, stack.end());
    changeStack(std::move(stack), animated, false);
    return popped;
}

bool UINavigationController::showsChildView(const UIViewController& child) const {
    // While a change runs, both the leaving and the arriving screen count as shown, and the other
    // screens of the stack do not.
    if (m_transition) {
        if (m_transition->to.get() == &child || m_transition->from.get() == &child) return true;
        if (isScreen(child)) return false;
    }
    // A child its owner placed in our view is shown like any child; of the
    // stack, only the top screen is.
    if (!isScreen(child)) return UIViewController::showsChildView(child);
    auto stack = stackScreens();
    return !stack.empty() && stack.back().get() == &child && UIViewController::showsChildView(child);
}

// Replaces the whole stack with the given one, bottom first. Screens in both stacks keep their
// parent; the rest are sorted into removed and added. The change may end before this returns or
// later through a completion, so callers must not assume that removed screens have already lost
// their parent.
void UINavigationController::changeStack(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated,
                                         bool interactive) {
    // Callbacks to screens and the delegate may drop the last outside reference to this
    // controller; this one keeps it alive until the method returns.
    auto keep = sharedController();
    // A change still running is completed first, so the new one starts from a settled stack and
    // there is never more than one record.
    if (m_transition) finishTransition(true);

    std::vector<std::shared_ptr<UIViewController>> next;
    for (auto& c : controllers) {
        // Null entries are skipped, and a repeated controller keeps its first, lowest place.
        if (!c || contains(next, c.get())) continue;
        if (auto parent = c->parent(); parent && parent.get() != this) {
            debugMessage("Pushing a view controller " + c->className() + " that already has a parent " +
                         parent->className() + " is not supported");
            continue;
        }
        next.push_back(c);
    }
    const auto old = stackScreens();
    auto from = old.empty() ? nullptr : old.back();
    auto to = next.empty() ? nullptr : next.back();

    auto t = std::make_shared<Transition>();
    t->from = from;
    t->to = to;
    t->oldStack = old;
    t->animated = animated;
    t->interactive = interactive;
    for (auto& c : old) {
        if (!contains(next, c.get())) t->removed.push_back(c);
    }
    for (auto& c : next) {
        if (!contains(old, c.get())) t->added.push_back(c);
    }
    // The direction depends on whether the new top was already in the stack. From [A, B, C] to [A]
    // is a pop that removes B and C; to [A, B, C, D] is a push. Reordering to [C, A, B] is also a
    // pop, though nothing is removed. With the same top the operation stays none.
    if (from && to && from != to) {
        t->operation = contains(old, to.get()) ? UINavigationControllerOperation::pop : UINavigationControllerOperation::push;
    }

    // The list changes before any callback runs, so a screen that asks for the stack in willMove
    // no longer finds the leaving ones.
    m_screens.assign(next.begin(), next.end());
    for (auto& c : t->removed) c->willMove(nullptr);
    for (auto& c : t->added) addChild(c);
    // The children follow the stack from bottom to top, with the leaving ones last. refreshBars
    // relies on this order: it skips the leaving ones and takes the last child left as the top.
    auto order = next;
    order.insert(order.end(), t->removed.begin(), t->removed.end());
    reorderChildren(order);
    // Must be set before refreshBars, which reads the removed list from it; otherwise the bars
    // would still show the items of screens that are leaving.
    m_transition = t;
    refreshBars();

    const bool onScreen = isViewLoaded() && (appearance() == UIViewControllerAppearance::appeared);
    if (!onScreen || from == to || !to) {
        // Nothing comes or goes on screen: swap the views and finish.
        if (isViewLoaded() && to) {
            if (from && from != to) {
                if (auto fv = from->viewIfLoaded(); fv && fv->superview() == view().get()) fv->removeFromSuperview();
            }
            auto tv = to->view();
            if (tv->superview() != view().get()) {
                tv->setFrame(contentFrame());
                // Index 0 puts the screen beneath the navigation bar and the toolbar, which are
                // subviews of the same view.
                view()->insertSubview(tv, 0);
            }
        } else if (isViewLoaded() && from && !to) {
            if (auto fv = from->viewIfLoaded(); fv && fv->superview() == view().get()) fv->removeFromSuperview();
        }
        // A stack appearing right now brings its new top along.
        if (to && from != to && appearance() == UIViewControllerAppearance::appearing) {
            if (from) {
                from->beginAppearanceTransition(false, false);
                from->endAppearanceTransition();
            }
            // The matching end call comes from finishTransition just below.
            to->beginAppearanceTransition(true, false);
        }
        finishTransition(true);
        return;
    }

    auto delegate = m_delegate.lock();
    if (delegate) delegate->willShow(*this, *to, animated);
    // Both flags are set before the appearance calls, so a screen can tell while it appears or
    // disappears whether it is entering or leaving the stack. finishTransition clears them.
    to->setMovingToParent(contains(t->added, to.get()));
    from->setMovingFromParent(contains(t->removed, from.get()));
    auto tv = to->view();
    tv->setFrame(contentFrame());
    if (tv->superview() != view().get()) view()->insertSubview(tv, 0);
    from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);

    std::weak_ptr<UINavigationController> weakSelf = std::static_pointer_cast<UINavigationController>(keep);
    // Held weakly because the record owns the context, which gets this callback; a strong pointer
    // would make a cycle and the record would never be freed.
    std::weak_ptr<Transition> weakT = t;
    auto finish = [weakSelf, weakT](bool completed) {
        auto self = weakSelf.lock();
        auto tr = weakT.lock();
        // A completion may arrive after its change was already ended by a newer one. The
        // comparison makes it do nothing then, instead of ending the newer change early.
        if (self && tr && self->m_transition == tr) self->finishTransition(completed);
    };
    if (delegate) t->animator = delegate->animationController(*this, t->operation, *from, *to);
    if (t->animator) {
        UIViewControllerContextTransitioning::Setup setup;
        setup.containerView = view();
        setup.from = from;
        setup.to = to;
        // All four frames are the full content area; any movement is for the animator to decide.
        setup.fromInitialFrame = setup.toFinalFrame = contentFrame();
        setup.fromFinalFrame = setup.toInitialFrame = contentFrame();
        setup.animated = animated;
        setup.presentationStyle = UIModalPresentationStyle::none;
        // The delegate needs no null check here, since a non-null animator can only have come from
        // it.
        auto interaction = delegate->interactionController(*this, *t->animator);
        setup.interactive = interaction != nullptr;
        setup.onComplete = finish;
        t->context = std::make_shared<UIViewControllerContextTransitioning>(std::move(setup));
        // A percent-driven controller has no animation of its own, so it gets the animator before
        // the transition starts.
        if (auto percent = std::dynamic_pointer_cast<UIPercentDrivenInteractiveTransition>(interaction)) {
            percent->setAnimator(t->animator);
        }
        if (interaction) {
            interaction->startInteractiveTransition(*t->context);
        } else {
            t->animator->animateTransition(*t->context);
        }
    } else if (interactive) {
        // The swipe drives it; handlePopGesture ends it.
    } else if (animated) {
        // No animation block is passed; the call serves to finish the change after
        // transitionDuration.
        UIView::animate(transitionDuration, nullptr, [finish](bool) { finish(true); });
    } else {
        finishTransition(true);
    }
}

// Ends the current change. Completed, it takes the removed screens out of the view and the child
// list; cancelled, it takes out the added ones and brings back the old stack. Without a running
// change it does nothing.
void UINavigationController::finishTransition(bool completed) {
    // The record leaves m_transition before any callback runs, so a screen or delegate that
    // changes the stack from here starts a fresh change and does not finish this one twice.
    auto t = std::move(m_transition);
    m_transition.reset();
    if (!t) return;
    auto keep = sharedController();
    // False when the top stayed the same or one side is empty; then there is no pair of screens to
    // swap and the delegate hears no didShow.
    const bool tookPart = t->from && t->to && t->from != t->to;
    if (completed) {
        if (tookPart) {
            if (auto fv = t->from->viewIfLoaded(); fv && fv->superview() == viewIfLoaded().get()) fv->removeFromSuperview();
            t->from->endAppearanceTransition();
        }
        if (t->to) t->to->endAppearanceTransition();
        for (auto& c : t->removed) {
            if (auto v = c->viewIfLoaded(); v && v->superview() == viewIfLoaded().get()) v->removeFromSuperview();
            // The parent is dropped only now, not in changeStack, because the leaving screen has
            // to stay a child while it is still on screen.
            c->removeFromParent();
            c->setMovingFromParent(false);
        }
        for (auto& c : t->added) {
            c->didMove(this);
            c->setMovingToParent(false);
        }
        if (t->animator) t->animator->animationEnded(true);
        if (tookPart) {
            if (auto d = m_delegate.lock()) d->didShow(*this, *t->to, t->animated);
            t->to->setNeedsStatusBarAppearanceUpdate();
        }
    } else {
        // A cancelled swipe: the screen that was leaving stays.
        if (tookPart) {
            if (auto tv = t->to->viewIfLoaded(); tv && tv->superview() == viewIfLoaded().get()) tv->removeFromSuperview();
            // Both screens were told in changeStack that they were arriving or leaving, so each
            // now gets the opposite pair of calls to end in its former state.
            t->to->beginAppearanceTransition(false, t->animated);
            t->to->endAppearanceTransition();
            t->from->beginAppearanceTransition(true, t->animated);
            t->from->endAppearanceTransition();
        }
        // A swipe back adds nothing, so this matters for a cancelled push run by a delegate's
        // animator.
        for (auto& c : t->added) {
            c->willMove(nullptr);
            c->removeFromParent();
        }
        // These screens were told they were about to leave but were never removed, so didMove with
        // the old parent is enough to settle them.
        for (auto& c : t->removed) c->didMove(this);
        for (auto& c : t->oldStack) {
            c->setMovingFromParent(false);
            c->setMovingToParent(false);
        }
        reorderChildren(t->oldStack);
        m_screens.assign(t->oldStack.begin(), t->oldStack.end());
        if (t->animator) t->animator->animationEnded(false);
    }
    // With the record gone nothing is filtered out, so after a cancel the returning screen's item
    // is back in the bar.
    refreshBars();
}

// --- Bars --------------------------------------------------------------------

const std::shared_ptr<UINavigationBar>& UINavigationController::navigationBarPtr() {
    // Created on first use, so the bar can be configured before the view loads. Its back action
    // refers weakly to this controller, since the controller owns the bar.
    if (!m_navigationBar) {
        m_navigationBar = UIView::make<UINavigationBar>();
        m_navigationBar->setBackAction(
            Base::weakCallback(weakAs<UINavigationController>(),
                               [](UINavigationController& nav) { nav.popViewController(true); }));
    }
    return m_navigationBar;
}

UINavigationBar& UINavigationController::navigationBar() { return *navigationBarPtr(); }

UIToolbar& UINavigationController::toolbar() {
    if (!m_toolbar) {
        m_toolbar = UIView::make<UIToolbar>();
        // A toolbar created late still takes on the hidden state that was set earlier.
        m_toolbar->setHidden(m_toolbarHidden);
    }
    return *m_toolbar;
}

// Stores the state for layoutContainer, which reads the field and not the view, and creates the
// bar if there is none yet. The second argument is not used.
void UINavigationController::setNavigationBarHidden(bool hidden, bool) {
    m_navigationBarHidden = hidden;
    navigationBar().setHidden(hidden);
    if (isViewLoaded()) view()->setNeedsLayout();
}

void UINavigationController::setToolbarHidden(bool hidden, bool) {
    m_toolbarHidden = hidden;
    toolbar().setHidden(hidden);
    if (isViewLoaded()) view()->setNeedsLayout();
}

void UINavigationController::refreshBars() {
    std::vector<std::shared_ptr<UINavigationItem>> items;
    auto stack = children();
    // Leaving screens are still children until the change ends, so they are dropped here and the
    // bars show the new top from the start.
    if (m_transition) {
        stack.erase(std::remove_if(stack.begin(), stack.end(),
                                   [this](const auto& c) { return contains(m_transition->removed, c.get()); }),
                    stack.end());
    }
    for (auto& c : stack) items.push_back(c->navigationItemPtr());
    navigationBar().setItems(std::move(items));
    toolbar().setItems(stack.empty() ? std::vector<std::shared_ptr<UIBarButtonItem>>{} : stack.back()->toolbarItems());
    if (isViewLoaded()) view()->setNeedsLayout();
    // A tab bar around the stack hides for screens that ask for it.
    if (auto p = parent(); p && p->isViewLoaded()) p->view()->setNeedsLayout();
}

void UINavigationController::loadView() {
    setView(makeContainerView(
        Base::weakCallback(weakAs<UINavigationController>(), &UINavigationController::layoutContainer)));
    view()->addSubview(navigationBarPtr());
    // Called for its side effect: m_toolbar is null until this creates it, and the next line adds
    // it to the view.
    toolbar();
    view()->addSubview(m_toolbar);
    view()->addGestureRecognizer(interactivePopGestureRecognizer());
    // The way back comes from the leading edge: the right one when the interface reads right to left.
    interactivePopGestureRecognizer()->setEdges(leadingIsRight() ? UIRectEdge::right : UIRectEdge::left);
    installPendingRoot();
    if (auto top = topViewController()) {
        auto tv = top->view();
        tv->setFrame(contentFrame());
        view()->insertSubview(tv, 0);
    }
}

CGRect UINavigationController::contentFrame() const {
    return isViewLoaded() ? viewIfLoaded()->bounds() : CGRect{};
}

void UINavigationController::layoutContainer(UIView& v) {
    const CGRect bounds = v.bounds();
    const UIEdgeInsets safe = v.safeAreaInsets();
    // The top edge for content. With a safe area of 47 and a bar 44 high it becomes 91, and each
    // screen gets 44 extra at the top; with the bar hidden it stays 47 and the extra is 0.
    CGFloat barBottom = safe.top;
    if (m_navigationBar) {
        const CGSize size = m_navigationBar->sizeThatFits(bounds.size);
        m_navigationBar->setFrame({0, safe.top, bounds.width(), size.height});
        if (!m_navigationBarHidden) barBottom = safe.top + size.height;
    }
    CGFloat toolbarHeight = 0;
    if (m_toolbar) {
        const CGFloat h = UIToolbar::defaultHeight;
        // Placed above the bottom safe area: in a view 800 high with 34 safe at the bottom and a
        // toolbar of 44, it starts at 722. It gets its frame even when hidden, but then takes no
        // room from the screens.
        m_toolbar->setFrame({0, bounds.height() - safe.bottom - h, bounds.width(), h});
        if (!m_toolbarHidden) toolbarHeight = h;
    }
    // Screens run under the bars; their safe area stops at the bars. Other
    // children keep the frames their owners gave them.
    for (auto& child : children()) {
        auto cv = child->viewIfLoaded();
        if (!cv || cv->superview() != &v || !isScreen(*child)) continue;
        cv->setFrame(bounds);
        // Starts from the controller's own insets and writes the sum to the view, so repeated
        // layout passes do not add the bars' heights again and again.
        UIEdgeInsets extra = child->additionalSafeAreaInsets();
        extra.top += barBottom - safe.top;
        extra.bottom += toolbarHeight;
        cv->setAdditionalSafeAreaInsets(extra);
    }
}

// The two sides of a running change count even if m_screens no longer lists them, so a leaving
// screen is still laid out until it is gone. An expired entry locks to null and matches no
// controller.
bool UINavigationController::isScreen(const UIViewController& controller) const {
    if (m_transition && (m_transition->from.get() == &controller || m_transition->to.get() == &controller)) return true;
    return std::any_of(m_screens.begin(), m_screens.end(),
                       [&controller](const auto& screen) { return screen.lock().get() == &controller; });
}

// --- Swipe back ----------------------------------------------------------------

const std::shared_ptr<UIScreenEdgePanGestureRecognizer>& UINavigationController::interactivePopGestureRecognizer() {
    if (!m_popGesture) {
        m_popGesture = std::make_shared<UIScreenEdgePanGestureRecognizer>();
        // A starting value; loadView sets the edge again once the view can tell its layout
        // direction.
        m_popGesture->setEdges(UIRectEdge::left);
        m_popGesture->setName("interactivePopGestureRecognizer");
        m_popGesture->addAction(
            Base::weakCallback(weakAs<UINavigationController>(), &UINavigationController::handlePopGesture));
        m_defaultPopDelegate = std::make_shared<DefaultPopGestureDelegate>(
            std::static_pointer_cast<UINavigationController>(sharedController()));
        m_popGesture->setDelegate(m_defaultPopDelegate);
    }
    return m_popGesture;
}

bool UINavigationController::leadingIsRight() const {
    auto view = viewIfLoaded();
    // Without a loaded view the direction is unknown and left to right is assumed.
    return view &&
           view->effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
}

void UINavigationController::handlePopGesture(UIGestureRecognizer& recognizer) {
    auto* pan = dynamic_cast<UIPanGestureRecognizer*>(&recognizer);
    // Falls back to 1 so that the divisions below never divide by zero.
    const CGFloat width = isViewLoaded() && viewIfLoaded()->bounds().width() > 0 ? viewIfLoaded()->bounds().width() : 1;
    // The finger moves away from the leading edge: leftwards when that edge is the right one.
    const CGFloat inward = leadingIsRight() ? -1 : 1;
    switch (recognizer.state()) {
        case UIGestureRecognizerState::began: {
            auto stack = viewControllers();
            // Checked here as well as in the default delegate, because without a screen beneath or
            // with a change already running there is nothing this swipe may start.
            if (stack.size() < 2 || m_transition) return;
            stack.pop_back();
            changeStack(std::move(stack), true, true);
            break;
        }
        case UIGestureRecognizerState::changed:
            if (m_transition && m_transition->interactive && pan) {
                // Movement back past the start counts as 0. In a view 400 wide a drag of 120 gives
                // 0.3; right to left, a drag of -120 gives the same.
                m_transition->percent = std::clamp(inward * pan->translation(nullptr).x / width, 0.0, 1.0);
            }
            break;
        case UIGestureRecognizerState::ended:
        case UIGestureRecognizerState::cancelled:
        case UIGestureRecognizerState::failed: {
            // With a delegate's animator the change ends through its context, so lifting the
            // finger must not end it here.
            if (!m_transition || !m_transition->interactive || m_transition->animator) return;
            if (pan)
                m_transition->percent = std::clamp(inward * pan->translation(nullptr).x / width, 0.0, 1.0);
            const bool flick = pan && inward * pan->velocity(nullptr).x > 0;
            // A recognizer that was cancelled or failed never completes the pop. After a normal
            // end, more than half the width or any speed inward at release does.
            const bool finishIt = recognizer.state() == UIGestureRecognizerState::ended &&
                                  (m_transition->percent > 0.5 || flick);
            // The time left matches the distance left: released at 0.6 and finishing takes 0.4 of
            // the full duration; released at 0.3 and going back takes 0.3.
            const double remaining = transitionDuration * (finishIt ? 1 - m_transition->percent : m_transition->percent);
            std::weak_ptr<UINavigationController> weakSelf =
                std::static_pointer_cast<UINavigationController>(sharedController());
            std::weak_ptr<Transition> weakT = m_transition;
            UIView::animate(remaining, nullptr, [weakSelf, weakT, finishIt](bool) {
                auto self = weakSelf.lock();
                auto tr = weakT.lock();
                if (self && tr && self->m_transition == tr) self->finishTransition(finishIt);
            });
            break;
        }
        default: break;
    }
}

// Plays a whole swipe through the real recognizer, covering the given fraction of the width. The
// result says whether a pop began, not whether it was completed, so a short swipe that springs
// back can still return true.
bool UINavigationController::simulateSwipeBack(double fraction) {
    auto gesture = interactivePopGestureRecognizer();
    loadViewIfNeeded();
    const CGRect bounds = view()->bounds();
    const bool fromRight = leadingIsRight();
    const CGFloat dx = bounds.width() * fraction * (fromRight ? -1 : 1);
    // Starts one point inside the leading edge. At a width of 400 and a fraction of 0.6 the touch
    // goes from 1 to 241, or from 399 to 159 when right to left.
    const CGFloat x = fromRight ? bounds.width() - 1 : 1;
    const CGFloat y = bounds.height() / 2;
    const auto before = viewControllers().size();
    if (!gesture->simulate(UIGestureRecognizerState::began, {x, y})) return false;
    // The size is compared too, because a change that finished at once leaves no record behind but
    // does leave a shorter stack.
    const bool started = m_transition != nullptr || viewControllers().size() != before;
    gesture->simulate(UIGestureRecognizerState::changed, {x + dx, y}, {dx, 0});
    gesture->simulate(UIGestureRecognizerState::ended, {x + dx, y}, {dx, 0});
    return started;
}

void UINavigationController::show(std::shared_ptr<UIViewController> controller, UIResponder*) {
    pushViewController(std::move(controller), true);
}

}  // namespace UIKit
