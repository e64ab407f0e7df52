// Modal presentation and dismissal: who presents, the container the
// presented view lives in, the presenter's view leaving or staying, the
// animator (the delegate's or the stand-in's own 0.3 s slide) and the
// appearance callbacks on both sides.
#include "UIKit/UIViewController.h"

#include "Base/WeakCallback.h"
#include "Foundation/RunLoop.h"
#include "UIKit/UIAdaptivePresentationControllerDelegate.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewControllerTransitioning.h"
#include "UIKit/UIWindow.h"

#include <cstdio>

namespace UIKit {

namespace {

// The view the platform puts presented views in. Its layout pass tells the
// presentation controller, which places what it added to the container.
class UITransitionView : public UIView {
public:
    using UIView::UIView;
    ~UITransitionView() override;
    std::string className() const override { return "UITransitionView"; }
    // The controller is locked once and held for the whole pass, so the same object hears both
    // calls even if its other owners let go during layout. The first call comes before the base
    // class lays out subviews, the second after. With no controller this is a plain layout pass.
    void layoutSubviews() override {
        auto controller = presentationController.lock();
        if (controller) controller->containerViewWillLayoutSubviews();
        UIView::layoutSubviews();
        if (controller) controller->containerViewDidLayoutSubviews();
    }
    void renderContent(CGContext& context) const override {
        if (auto controller = presentationController.lock()) controller->drawContainerChrome(context);
    }
    // Weak because the presentation controller owns this view through m_containerView; a strong
    // pointer back would keep both alive for good. It is empty until present() sets it, just after
    // makeContainer returns.
    std::weak_ptr<UIPresentationController> presentationController;
};
UITransitionView::~UITransitionView() = default;

// In seconds; used for animated transitions in both directions when no animator is supplied.
constexpr double kDefaultTransitionDuration = 0.3;

// Builds text such as "<UIViewController: 0x7f80>" for the debug messages; null gives "<nil>".
std::string describe(const UIViewController* c) {
    if (!c) return "<nil>";
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(c));
    return "<" + c->className() + ": " + address + ">";
}

// findPresenter and makeContainer both ask this, so the choice of presenter and the place of the
// container follow the same rule.
bool isContextStyle(UIModalPresentationStyle style) {
    return style == UIModalPresentationStyle::currentContext || style == UIModalPresentationStyle::overCurrentContext;
}

// An empty completion is ignored. An animated transition calls it directly, because its caller
// returned long before; otherwise present() or dismiss() would run it before returning.
void runCompletion(UIViewController::Completion completion, bool animated) {
    if (!completion) return;
    if (animated) {
        completion();
    } else {
        // Non-animated transitions end at once; the completion follows on
        // the next run-loop turn.
        Foundation::RunLoop::main().perform([completion = std::move(completion)] { completion(); });
    }
}

// Whether a screen that supports `mask` can stand in a window of `size`.
bool standsIn(UIInterfaceOrientationMask mask, CGSize size) {
    const auto upright =
        UIInterfaceOrientationMask::portrait | UIInterfaceOrientationMask::portraitUpsideDown;
    // A square counts as upright. A window of 390 by 844 wants one of the portrait bits, one of
    // 844 by 390 wants landscape.
    const auto wanted = size.height >= size.width ? upright : UIInterfaceOrientationMask::landscape;
    // One shared bit is enough: a landscape-only mask fails at 390 by 844, while a mask of
    // portrait plus landscape passes at either shape.
    return (unsigned(mask) & unsigned(wanted)) != 0;
}

}  // namespace

// Gives null both for a view that is not a transition container and for a container whose
// controller has already gone.
std::shared_ptr<UIPresentationController> presentationOwningContainer(const UIView& view) {
    const auto* container = dynamic_cast<const UITransitionView*>(&view);
    return container ? container->presentationController.lock() : nullptr;
}

// The steps of a modal transition, as static functions; the state lives in the controllers. A
// presenter holds what it presents strongly in m_presented, and m_presenting points back weakly.
// m_transitionInFlight on the presenter, with m_beingPresented or m_beingDismissed on the other
// side, is set before the first transition callback and cleared first thing in finishPresentation
// or finishDismissal, so overlapping requests are refused in between.
struct PresentationEngine {
    using Completion = UIViewController::Completion;

    // For context styles the search starts at the source itself and takes the nearest controller
    // that defines a context. If none does, or for other styles, the topmost ancestor presents.
    static UIViewController* findPresenter(UIViewController& source, UIModalPresentationStyle style) {
        if (isContextStyle(style)) {
            for (UIViewController* c = &source; c; c = c->parent().get()) {
                if (c->definesPresentationContext()) return c;
            }
        }
        return source.topAncestor();
    }

    static std::shared_ptr<UIView> makeContainer(UIViewController& presenter, UIModalPresentationStyle style) {
        UIView* presenterView = presenter.viewIfLoaded().get();
        if (isContextStyle(style) && presenterView) {
            auto container = UIView::make<UITransitionView>(presenterView->frame());
            // Placed directly above the presenter's view, so siblings that were in front of that
            // view stay in front of the container too. Without a superview the container stays
            // detached.
            if (UIView* super = presenterView->superview()) super->insertSubviewAbove(container, presenterView);
            return container;
        }
        UIWindow* window = presenterView ? presenterView->window() : nullptr;
        if (window) {
            auto container = UIView::make<UITransitionView>(window->bounds());
            // Lets the container follow the window when its size changes while the screen is up.
            container->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
            window->addSubview(container);
            return container;
        }
        // A presenter outside any window still presents, into a detached
        // screen-sized container, so screens can be driven headless.
        return UIView::make<UITransitionView>(UIScreen::main().bounds());
    }

    // The presentation controller's own answer comes first; its delegate is asked only in compact
    // width. From the delegate, none means "keep the declared style", automatic leaves the
    // controller's answer standing, and anything else wins. With pageSheet declared and fullScreen
    // answered by the controller, a delegate saying none gives pageSheet, and one saying automatic
    // gives fullScreen.
    static void resolveStyle(UIPresentationController& pc, UIViewController& presenter) {
        const UITraitCollection traits = presenter.traitCollection();
        UIModalPresentationStyle style = pc.adaptivePresentationStyle(traits);
        if (traits.horizontalSizeClass == UIUserInterfaceSizeClass::compact) {
            if (auto delegate = pc.delegate()) {
                const UIModalPresentationStyle answer = delegate->adaptivePresentationStyle(pc, traits);
                if (answer == UIModalPresentationStyle::none) {
                    style = pc.m_declaredStyle;
                } else if (answer != UIModalPresentationStyle::automatic) {
                    style = answer;
                }
            }
        }
        pc.m_style = style;
    }

    // A screen over the whole window that cannot stand in the window's
    // orientation turns the window, as the interface turns on a phone held
    // upright, until it goes. Everything already shown hears of the new size.
    static void turnWindowIfNeeded(UIViewController& presenter, UIViewController& vc,
                                   UIPresentationController& pc) {
        // This is the resolved style, so resolveStyle has to run first: a sheet that adapts to
        // fullScreen can turn the window, though it was declared as a sheet.
        const UIModalPresentationStyle style = pc.presentationStyle();
        if (style != UIModalPresentationStyle::fullScreen &&
            style != UIModalPresentationStyle::overFullScreen)
            return;
        auto presenterView = presenter.viewIfLoaded();
        UIWindow* window = presenterView ? presenterView->window() : nullptr;
        auto root = window ? window->rootViewController() : nullptr;
        if (!root) return;
        const CGSize size = window->bounds().size;
        // Swapping the sides of a square changes nothing, so a square window is left alone
        // whatever the screen supports.
        if (size.width == size.height || standsIn(vc.supportedInterfaceOrientations(), size)) return;
        pc.m_turnedWindow = std::static_pointer_cast<UIWindow>(window->sharedView());
        // The window and its old size are recorded before the turn, since turnWindowBack needs
        // both. A landscape-only screen in a 390 by 844 window stores that size and then asks for
        // 844 by 390.
        pc.m_sizeBeforeTurn = size;
        root->transitionToSize({size.height, size.width});
    }

    // Once the screen that turned the window has gone, the window turns back
    // (unless something else has sized it since).
    static void turnWindowBack(UIPresentationController& pc) {
        auto window = pc.m_turnedWindow.lock();
        // Cleared before anything else, so a second call finds no window and returns. The same
        // early return serves presentations that never turned it.
        pc.m_turnedWindow.reset();
        if (!window) return;
        const CGSize before = pc.m_sizeBeforeTurn;
        auto root = window->rootViewController();
        // The turn is undone only if the window still has the swapped size: with 390 by 844
        // stored, the bounds must now be 844 by 390.
        if (root && window->bounds().size == CGSize{before.height, before.width})
            root->transitionToSize(before);
    }

    // All the checks come before any state changes, so a refused request leaves both controllers
    // as they were. A refusal does not run the completion, and all but the null case log a
    // message.
    static void present(UIViewController& source, std::shared_ptr<UIViewController> vc, bool animated,
                        Completion completion) {
        if (!vc) return;
        if (auto by = vc->m_presenting.lock()) {
            UIViewController::debugMessage("Application tried to present modally a view controller " +
                                           describe(vc.get()) + " that is already being presented by " +
                                           describe(by.get()) + ".");
            return;
        }
        if (auto parent = vc->parent()) {
            UIViewController::debugMessage("Application tried to present modally a view controller " +
                                           describe(vc.get()) + " that is a child view controller of " +
                                           describe(parent.get()) + ".");
            return;
        }
        // Checks the source as well as its ancestors, since presenting one of them would make a
        // controller sit above itself.
        for (UIViewController* c = &source; c; c = c->parent().get()) {
            if (c == vc.get()) {
                UIViewController::debugMessage("Application tried to present modally an active controller " +
                                               describe(vc.get()) + ".");
                return;
            }
        }
        UIModalPresentationStyle declared = vc->m_modalPresentationStyle;
        // Settled before the presenter is looked up, so findPresenter and the presentation
        // controller get a concrete style.
        if (declared == UIModalPresentationStyle::automatic || declared == UIModalPresentationStyle::none) {
            declared = UIModalPresentationStyle::pageSheet;
        }
        UIViewController* presenterRaw = findPresenter(source, declared);
        auto presenter = presenterRaw->sharedController();
        const std::string head = "Attempt to present " + describe(vc.get()) + " on " + describe(presenter.get()) +
                                 " (from " + describe(&source) + ")";
        // The first flag covers a transition this presenter is running for the screen above it;
        // the other two cover the presenter itself still arriving or leaving.
        if (presenter->m_transitionInFlight || presenter->m_beingPresented || presenter->m_beingDismissed) {
            UIViewController::debugMessage(head + " while a presentation is in progress.");
            return;
        }
        // A controller presents one screen at a time; a further one has to be presented from the
        // top of the chain.
        if (presenter->m_presented) {
            UIViewController::debugMessage(head + " which is already presenting " +
                                           describe(presenter->m_presented.get()) + ".");
            return;
        }

        // The presentation controller: the delegate's for custom styles,
        // else the one made for the style (perhaps already configured).
        std::shared_ptr<UIPresentationController> pc;
        auto transitioning = vc->transitioningDelegate();
        if (declared == UIModalPresentationStyle::custom && transitioning) {
            pc = transitioning->presentationController(vc, presenter, &source);
        }
        // Reached for non-custom styles, and also when the delegate supplies no controller. One
        // that already exists on the presented controller is reused, which keeps whatever was
        // configured on it earlier.
        if (!pc) {
            if (!vc->m_presentationController) {
                vc->m_presentationController = vc->makePresentationController(declared, presenter.get());
            }
            pc = vc->m_presentationController;
        }
        // When the transitioning delegate supplies a different controller, an adaptivity delegate
        // set on the earlier one is carried over, unless the new one has its own. This must
        // precede the assignment below, which drops the old controller.
        if (pc != vc->m_presentationController && vc->m_presentationController && !pc->delegate()) {
            pc->setDelegate(vc->m_presentationController->delegate());
        }
        vc->m_presentationController = pc;
        pc->m_presented = vc;
        pc->m_presenting = presenter;
        pc->m_declaredStyle = declared;
        pc->m_style = declared;
        // Reads m_declaredStyle, so it follows the assignments above. The turn comes next because
        // it depends on the resolved style, and both come before makeContainer, which uses that
        // style and the window's bounds.
        resolveStyle(*pc, *presenter);
        turnWindowIfNeeded(*presenter, *vc, *pc);

        // Links and flags are set before the callbacks below, so a present or dismiss made from
        // inside one of them meets the in-progress checks.
        presenter->m_presented = vc;
        vc->m_presenting = presenter;
        vc->m_beingPresented = true;
        presenter->m_transitionInFlight = true;

        auto container = makeContainer(*presenter, pc->presentationStyle());
        // The cast holds because each branch of makeContainer creates a UITransitionView.
        static_cast<UITransitionView&>(*container).presentationController = pc;
        pc->m_containerView = container;
        pc->installPersonGestures(*container);
        pc->presentationTransitionWillBegin();

        std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
        if (transitioning) animator = transitioning->animationControllerForPresented(*vc, *presenter, source);
        const CGRect finalFrame = pc->frameOfPresentedViewInContainerView();
        // Without an animator the view is put in its final place here. With one, adding it to the
        // container is left to the animator, and the view is only loaded so that it exists before
        // the appearance callbacks.
        if (!animator) {
            auto view = vc->view();
            view->setFrame(finalFrame);
            container->addSubview(view);
        } else {
            vc->loadViewIfNeeded();
        }
        // Asked once and captured, so the presenter's begin and end appearance calls stay paired
        // even if the answer changes during the transition.
        const bool presenterLeaves = pc->shouldRemovePresentersView();
        if (presenterLeaves) presenter->beginAppearanceTransition(false, animated);
        vc->beginAppearanceTransition(true, animated);

        std::weak_ptr<UIViewController> weakVC = vc;
        std::weak_ptr<UIViewController> weakPresenter = presenter;
        // Both view controllers are held weakly, so a pending animation does not keep them alive;
        // if either has gone, nothing further runs. The state is settled first, then the animator
        // is told, and the completion comes last, when the flags are clear and it may start
        // another transition. A cancelled presentation does not run it.
        auto finish = [weakVC, weakPresenter, pc, animator, presenterLeaves, animated,
                       completion = std::move(completion)](bool completed) mutable {
            auto vcNow = weakVC.lock();
            auto presenterNow = weakPresenter.lock();
            if (!vcNow || !presenterNow) return;
            finishPresentation(*presenterNow, vcNow, *pc, presenterLeaves, completed);
            if (animator) animator->animationEnded(completed);
            if (completed) runCompletion(std::move(completion), animated);
        };
        if (animator) {
            UIViewControllerContextTransitioning::Setup setup;
            setup.containerView = container;
            setup.from = presenter;
            setup.to = vc;
            if (auto pv = presenter->viewIfLoaded()) setup.fromInitialFrame = setup.fromFinalFrame = pv->frame();
            setup.toFinalFrame = finalFrame;
            setup.animated = animated;
            setup.presentationStyle = pc->presentationStyle();
            setup.onComplete = std::move(finish);
            runAnimator(*presenter, animator, transitioning->interactionControllerForPresentation(*animator),
                        std::move(setup));
        } else if (animated) {
            UIView::animate(kDefaultTransitionDuration, nullptr,
                            [finish = std::move(finish)](bool) mutable { finish(true); });
        } else {
            finish(true);
        }
    }

    // Shared by both directions. The context is kept on the presenter while the transition runs,
    // and the caller's onComplete is wrapped so that the context is released when it ends.
    static void runAnimator(UIViewController& presenter, const std::shared_ptr<UIViewControllerAnimatedTransitioning>& animator,
                            const std::shared_ptr<UIViewControllerInteractiveTransitioning>& interaction,
                            UIViewControllerContextTransitioning::Setup setup) {
        setup.interactive = interaction != nullptr;
        std::weak_ptr<UIViewController> weakPresenter = presenter.weakController();
        auto onComplete = std::move(setup.onComplete);
        setup.onComplete = [weakPresenter, onComplete = std::move(onComplete)](bool completed) mutable {
            std::shared_ptr<UIViewControllerContextTransitioning> keep;
            // Takes the context off the presenter but keeps it alive until this callback returns.
            // The callback is itself stored in the context, so releasing it at once could destroy
            // the closure while it runs.
            if (auto p = weakPresenter.lock()) keep = std::move(p->m_transitionContext);
            onComplete(completed);
        };
        auto context = std::make_shared<UIViewControllerContextTransitioning>(std::move(setup));
        // Stored before the transition starts, because an animator may complete within the call
        // and the wrapper above must then find it.
        presenter.m_transitionContext = context;
        if (auto percent = std::dynamic_pointer_cast<UIPercentDrivenInteractiveTransition>(interaction)) {
            percent->setAnimator(animator);
        }
        // An interaction controller takes over the start; animateTransition is called from here
        // only when there is none.
        if (interaction) {
            interaction->startInteractiveTransition(*context);
        } else {
            animator->animateTransition(*context);
        }
    }

    // Records view, superview and index so that restorePresenterView can undo the removal. A view
    // with no superview records nothing, and a later dismissal then does not treat the presenter
    // as returning.
    static void removePresenterView(UIPresentationController& pc, UIViewController& presenter) {
        auto view = presenter.viewIfLoaded();
        if (!view || !view->superview()) return;
        UIView* super = view->superview();
        const auto& siblings = super->subviews();
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i] == view) pc.m_removedViewIndex = i;
        }
        pc.m_removedViewSuperview = super->sharedView();
        pc.m_removedView = view;
        view->removeFromSuperview();
    }

    static void restorePresenterView(UIPresentationController& pc) {
        auto view = pc.m_removedView.lock();
        auto super = pc.m_removedViewSuperview.lock();
        // The records are cleared whether or not the view can go back, so each removal is undone
        // at most once. A view that has gained another superview meanwhile is left there.
        pc.m_removedView.reset();
        pc.m_removedViewSuperview.reset();
        if (!view || !super || view->superview()) return;
        // The index is capped because siblings may have gone since: a stored 3 with two subviews
        // left becomes 2, which appends.
        super->insertSubview(view, std::min(pc.m_removedViewIndex, super->subviews().size()));
    }

    static void finishPresentation(UIViewController& presenter, const std::shared_ptr<UIViewController>& vc,
                                   UIPresentationController& pc, bool presenterLeaves, bool completed) {
        presenter.m_transitionInFlight = false;
        vc->m_beingPresented = false;
        if (completed) {
            // The presenter's view leaves only now, so it stays visible behind the incoming one
            // during the animation.
            if (presenterLeaves) removePresenterView(pc, presenter);
            pc.presentationTransitionDidEnd(true);
            if (presenterLeaves) presenter.endAppearanceTransition();
            vc->endAppearanceTransition();
            vc->setNeedsStatusBarAppearanceUpdate();
            return;
        }
        // Cancelled: everything goes back as it was.
        if (auto view = vc->viewIfLoaded()) view->removeFromSuperview();
        if (pc.m_containerView) pc.m_containerView->removeFromSuperview();
        pc.presentationTransitionDidEnd(false);
        pc.m_containerView.reset();
        // The presented controller was told it was appearing, so the opposite transition is begun
        // and ended to leave it as disappeared. The presenter gets the mirror of this if it had
        // been told to leave.
        vc->beginAppearanceTransition(false, false);
        vc->endAppearanceTransition();
        if (presenterLeaves) {
            presenter.beginAppearanceTransition(true, false);
            presenter.endAppearanceTransition();
        }
        auto keep = presenter.m_presented;
        presenter.m_presented.reset();
        vc->m_presenting.reset();
        turnWindowBack(pc);
    }

    // Takes a presented controller down at once, without telling its
    // presenter it reappears (an intermediate of a dismissed chain).
    static void tearDown(UIViewController& presenter) {
        auto vc = presenter.m_presented;
        if (!vc) return;
        // The deepest screen goes first. If B presents C and C presents D, tearDown on B removes D
        // from C and then C from B.
        if (vc->m_presented) tearDown(*vc);
        auto pc = vc->m_presentationController;
        if (pc) pc->dismissalTransitionWillBegin();
        vc->beginAppearanceTransition(false, false);
        if (auto view = vc->viewIfLoaded()) view->removeFromSuperview();
        if (pc) {
            restorePresenterView(*pc);
            if (pc->m_containerView) pc->m_containerView->removeFromSuperview();
            // The container is released only after this call, so the controller can still reach it
            // while handling the end.
            pc->dismissalTransitionDidEnd(true);
            pc->m_containerView.reset();
        }
        vc->endAppearanceTransition();
        presenter.m_presented.reset();
        vc->m_presenting.reset();
        if (pc) turnWindowBack(*pc);
    }

    // A screen presented by the caller or an ancestor is dismissed first; failing that, the one
    // the caller belongs to. If A presents B and B presents C, dismiss on A removes both, while on
    // B or on C it removes only C.
    static void dismiss(UIViewController& caller, bool animated, Completion completion) {
        std::shared_ptr<UIViewController> presenter;
        for (UIViewController* c = &caller; c && !presenter; c = c->parent().get()) {
            if (c->m_presented) presenter = c->sharedController();
        }
        for (UIViewController* c = &caller; c && !presenter; c = c->parent().get()) {
            presenter = c->m_presenting.lock();
        }
        if (!presenter || !presenter->m_presented) {
            // With nothing to dismiss the completion still runs, on a later run-loop turn because
            // false is passed.
            runCompletion(std::move(completion), false);
            return;
        }
        auto vc = presenter->m_presented;
        if (presenter->m_transitionInFlight || vc->m_beingPresented || vc->m_beingDismissed) {
            UIViewController::debugMessage("Attempt to dismiss from view controller " + describe(&caller) +
                                           " while a presentation or dismiss is in progress!");
            return;
        }
        // Whatever the dismissed controller presents goes first, at once.
        tearDown(*vc);

        auto pc = vc->m_presentationController;
        vc->m_beingDismissed = true;
        presenter->m_transitionInFlight = true;
        if (pc) pc->dismissalTransitionWillBegin();
        // Has to be read before restorePresenterView, which clears the record it depends on.
        const bool presenterReturns = pc && pc->m_removedView.lock() != nullptr;
        // Puts the presenter's view back before the animation, so that it is there behind the
        // departing screen and its frame can be read for the animator below.
        if (pc) restorePresenterView(*pc);
        vc->beginAppearanceTransition(false, animated);
        if (presenterReturns) presenter->beginAppearanceTransition(true, animated);

        auto transitioning = vc->transitioningDelegate();
        std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
        if (transitioning) animator = transitioning->animationControllerForDismissed(*vc);

        std::weak_ptr<UIViewController> weakPresenter = presenter;
        // Holds the dismissed controller strongly, since finishDismissal clears the presenter's
        // link to it while the animator and callbacks still have to finish. The presenter is held
        // weakly.
        auto finish = Base::weakCallback(
            weakPresenter, [vc, pc, animator, presenterReturns, animated, completion = std::move(completion)](
                               UIViewController& presenterNow, bool completed) mutable {
                finishDismissal(presenterNow, vc, pc, presenterReturns, completed);
                if (animator) animator->animationEnded(completed);
                // Drop the last strong hold here, so a dismissed screen is freed.
                vc.reset();
                if (completed) runCompletion(std::move(completion), animated);
            });
        if (animator) {
            UIViewControllerContextTransitioning::Setup setup;
            // An animator gets a container in each case; with none left, it is a fresh detached
            // view.
            setup.containerView = pc && pc->m_containerView ? pc->m_containerView : UIView::make();
            setup.from = vc;
            setup.to = presenter;
            if (auto view = vc->viewIfLoaded()) setup.fromInitialFrame = setup.fromFinalFrame = view->frame();
            if (auto pv = presenter->viewIfLoaded()) setup.toInitialFrame = setup.toFinalFrame = pv->frame();
            setup.animated = animated;
            setup.presentationStyle = pc ? pc->presentationStyle() : vc->m_modalPresentationStyle;
            setup.onComplete = std::move(finish);
            runAnimator(*presenter, animator, transitioning->interactionControllerForDismissal(*animator),
                        std::move(setup));
        } else if (animated) {
            UIView::animate(kDefaultTransitionDuration, nullptr,
                            [finish = std::move(finish)](bool) mutable { finish(true); });
        } else {
            finish(true);
        }
    }

    static void finishDismissal(UIViewController& presenter, const std::shared_ptr<UIViewController>& vc,
                                const std::shared_ptr<UIPresentationController>& pc, bool presenterReturns,
                                bool completed) {
        presenter.m_transitionInFlight = false;
        vc->m_beingDismissed = false;
        // A cancelled dismissal keeps the links and the container, so the screen remains presented
        // and can be dismissed again. Removing the presenter's view once more also renews the
        // records that the next attempt needs.
        if (!completed) {
            if (pc) {
                pc->dismissalTransitionDidEnd(false);
                if (presenterReturns) removePresenterView(*pc, presenter);
            }
            vc->beginAppearanceTransition(true, false);
            vc->endAppearanceTransition();
            if (presenterReturns) {
                presenter.beginAppearanceTransition(false, false);
                presenter.endAppearanceTransition();
            }
            return;
        }
        if (auto view = vc->viewIfLoaded()) view->removeFromSuperview();
        if (pc) {
            if (pc->m_containerView) pc->m_containerView->removeFromSuperview();
            pc->dismissalTransitionDidEnd(true);
            pc->m_containerView.reset();
        }
        // Closes the appearance transitions begun in dismiss(), once the view is out of the
        // hierarchy. The links are cleared afterwards, so the callbacks can still see who
        // presented whom.
        vc->endAppearanceTransition();
        if (presenterReturns) presenter.endAppearanceTransition();
        presenter.m_presented.reset();
        vc->m_presenting.reset();
        if (pc) turnWindowBack(*pc);
        presenter.setNeedsStatusBarAppearanceUpdate();
    }
};

void UIViewController::present(std::shared_ptr<UIViewController> controller, bool animated, Completion completion) {
    // Keeps this controller alive for the whole call, as delegate and appearance callbacks may
    // drop the last outside reference to it.
    auto keep = sharedController();
    PresentationEngine::present(*this, std::move(controller), animated, std::move(completion));
}

void UIViewController::dismiss(bool animated, Completion completion) {
    // Needed even more here: a non-animated dismissal can release the very controller it was
    // called on before returning.
    auto keep = sharedController();
    PresentationEngine::dismiss(*this, animated, std::move(completion));
}

}  // namespace UIKit
