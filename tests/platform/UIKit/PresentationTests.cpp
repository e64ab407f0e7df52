// Modal presentation: which views stay, appearance on both sides,
// completions on the clock, refused transitions, chains, custom
// transitions, popover adaptation and chrome, and the person's swipe to
// dismiss.
#include "ControllerTestSupport.h"

#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAdaptivePresentationControllerDelegate.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewControllerTransitioning.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>

using namespace UIKit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class PresentationTests : public ControllerFixture {
protected:
    std::shared_ptr<JournalingController> root;
    // The journal is emptied after the root is shown, so what a test reads first comes from its
    // own transitions and not from A's first appearance.
    void SetUp() override {
        ControllerFixture::SetUp();
        root = make("A");
        show(root);
        take();
    }
    // Asks the view for its window instead of the controller for its state, so it tells whether
    // the view is really in the hierarchy. Calling view() here may load it, so use it after the
    // step whose journal matters.
    bool inWindow(const std::shared_ptr<UIViewController>& vc) { return vc->view()->window() == window.get(); }
};

// presenterStays decides both the hierarchy check and which of the two journals is expected.
struct StyleCase {
    UIModalPresentationStyle style;
    bool presenterStays;
};

class PresentationStyleTests : public PresentationTests, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(PresentationStyleTests, PresenterViewStaysOnlyWhereTheStyleKeepsIt) {
    const auto [style, stays] = GetParam();
    auto b = make("B");
    b->setModalPresentationStyle(style);
    root->present(b, false);
    EXPECT_TRUE(inWindow(b));
    EXPECT_EQ(inWindow(root), stays);
    if (stays) {
        // A presenter whose view stays gets no appearance calls: nothing about its visibility
        // changed.
        EXPECT_THAT(take(), ElementsAre("B.viewDidLoad", "B.viewWillAppear", "B.viewDidAppear"));
    } else {
        // The two sides interleave: the leaving screen is told first in each phase, and both
        // "will" calls come before either "did" call.
        EXPECT_THAT(take(), ElementsAre("B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                                        "A.viewDidDisappear", "B.viewDidAppear"));
    }
    // The presented controller is asked to dismiss itself, which has the same effect as asking its
    // presenter.
    b->dismiss(false);
    EXPECT_TRUE(inWindow(root));
    EXPECT_FALSE(b->view()->window());
    if (stays) {
        // The journal mirrors the way in: a presenter that never left is not told that it appears.
        EXPECT_THAT(take(), ElementsAre("B.viewWillDisappear", "B.viewDidDisappear"));
    } else {
        EXPECT_THAT(take(), ElementsAre("B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear",
                                        "A.viewDidAppear"));
    }
    EXPECT_EQ(root->view()->superview(), window.get()) << "the presenter's view comes back where it was";
}

// Only fullScreen takes the presenter's view out. The automatic style behaves like the sheet here,
// with the presenter staying.
INSTANTIATE_TEST_SUITE_P(Styles, PresentationStyleTests,
                         ::testing::Values(StyleCase{UIModalPresentationStyle::fullScreen, false},
                                           StyleCase{UIModalPresentationStyle::overFullScreen, true},
                                           StyleCase{UIModalPresentationStyle::pageSheet, true},
                                           StyleCase{UIModalPresentationStyle::automatic, true},
                                           StyleCase{UIModalPresentationStyle::overCurrentContext, true}));

// A screen that stands only in the orientations it names.
class OrientationMaskedScreen : public UIViewController {
public:
    // The mask is fixed at construction, so the answer is the same whenever the window asks for it
    // during a transition.
    explicit OrientationMaskedScreen(UIInterfaceOrientationMask mask) : m_mask(mask) {}
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override { return m_mask; }

private:
    UIInterfaceOrientationMask m_mask;
};

// Two conditions must hold for the window to turn: the style covers the whole window, and the mask
// leaves out upright. The third case fails the first condition and the fourth fails the second.
TEST_F(PresentationTests, AScreenOverTheWholeWindowThatCannotStandUprightTurnsItUntilItGoes) {
    struct Case {
        UIModalPresentationStyle style;
        UIInterfaceOrientationMask mask;
        bool turns;
    } cases[] = {
        {UIModalPresentationStyle::fullScreen, UIInterfaceOrientationMask::landscape, true},
        {UIModalPresentationStyle::overFullScreen, UIInterfaceOrientationMask::landscapeRight, true},
        // A sheet leaves the window as the screen under it wants it.
        {UIModalPresentationStyle::pageSheet, UIInterfaceOrientationMask::landscape, false},
        {UIModalPresentationStyle::fullScreen, UIInterfaceOrientationMask::allButUpsideDown, false},
    };
    // The window starts at 390 by 844; turning swaps the two sides.
    const CGSize upright{390, 844}, turned{844, 390};
    for (const auto& c : cases) {
        // Packs style and mask into one number, so a failure in the loop names its case.
        SCOPED_TRACE(int(c.style) * 100 + int(c.mask));
        auto screen = UIViewController::make<OrientationMaskedScreen>(c.mask);
        screen->setModalPresentationStyle(c.style);
        root->present(screen, false);
        EXPECT_EQ(window->bounds().size, c.turns ? turned : upright);
        // The presented view must have been laid out again for the turned window, not just the
        // window resized. A sheet has a size of its own, so only the turning cases compare it.
        if (c.turns) {
            EXPECT_EQ(screen->view()->bounds().size, turned);
        }
        screen->dismiss(false);
        // The return is checked after a turn of the run loop, whereas the turn on presenting is
        // expected as soon as present returns.
        pump();
        EXPECT_EQ(window->bounds().size, upright);
        EXPECT_EQ(root->view()->bounds().size, upright) << "the screen under it stands upright again";
    }
}

TEST_F(PresentationTests, AnimatedTransitionsEndOnTheClockWithCompletionsThen) {
    auto b = make("B");
    b->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    bool presented = false;
    root->present(b, true, [&] { presented = true; });
    EXPECT_TRUE(b->isBeingPresented());
    // With animation the journal stops after the "will" calls; the "did" calls wait for the end of
    // the animation.
    EXPECT_THAT(take(), ElementsAre("B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"));
    // The two steps bracket the duration of 0.3 seconds: at 0.29 the completion must not have run,
    // at 0.30 it must have.
    advance(0.29);
    EXPECT_FALSE(presented);
    advance(0.01);
    EXPECT_TRUE(presented);
    EXPECT_FALSE(b->isBeingPresented());
    EXPECT_THAT(take(), ElementsAre("A.viewDidDisappear", "B.viewDidAppear"));

    bool dismissed = false;
    // Called on the presenter, this takes down the controller it presents, not the presenter
    // itself.
    root->dismiss(true, [&] { dismissed = true; });
    EXPECT_TRUE(b->isBeingDismissed());
    EXPECT_EQ(root->presentedViewController(), b) << "still presented while the animation runs";
    advance(0.3);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PresentationTests, NonAnimatedTransitionsEndAtOnceAndCompleteOnTheNextTurn) {
    auto b = make("B");
    bool done = false;
    root->present(b, false, [&] { done = true; });
    EXPECT_EQ(root->presentedViewController(), b);
    // The hierarchy and the appearance state are final when present returns. Only the completion
    // is put off, so a caller can't count on it having run on the next line.
    EXPECT_EQ(b->appearance(), UIViewControllerAppearance::appeared);
    EXPECT_FALSE(done);
    pump();
    EXPECT_TRUE(done);
}

// Only weak references leave the inner scope, so from then on the presentation alone keeps the
// navigation controller and its content alive.
TEST_F(PresentationTests, DismissedModuleIsFreed) {
    std::weak_ptr<UIViewController> weakNav, weakContent;
    std::weak_ptr<UIPresentationController> weakPC;
    {
        auto content = make("B");
        auto nav = UIViewController::make<UINavigationController>(content);
        weakNav = nav;
        weakContent = content;
        root->present(nav, true);
        weakPC = nav->presentationController();
    }
    advance(0.3);
    // Proves that presenting holds the module; otherwise the expiry checks at the end would pass
    // for the wrong reason.
    ASSERT_FALSE(weakNav.expired());
    // Dismissed from inside the presented stack, as a close button does.
    weakContent.lock()->dismiss(true);
    advance(0.3);
    pump();
    EXPECT_TRUE(weakNav.expired());
    EXPECT_TRUE(weakContent.expired());
    EXPECT_TRUE(weakPC.expired());
}

// One flag is shared by every refused call, so a single completion run by mistake at any point
// fails the check near the end.
TEST_F(PresentationTests, RefusedPresentationsLeaveAMessageAndNoCompletion) {
    auto b = make("B");
    auto c = make("C");
    root->present(b, true);
    bool called = false;
    // While B is still animating in, neither its presenter nor B itself may start another
    // presentation.
    root->present(c, true, [&] { called = true; });
    EXPECT_THAT(UIViewController::debugMessages().back(), HasSubstr("while a presentation is in progress"));
    b->present(c, true, [&] { called = true; });
    EXPECT_THAT(UIViewController::debugMessages().back(), HasSubstr("while a presentation is in progress"));
    advance(0.3);

    // B has settled by now, so the refusal has another cause, and another message: the presenter
    // already has a presented controller.
    root->present(c, false, [&] { called = true; });
    EXPECT_THAT(UIViewController::debugMessages().back(), HasSubstr("which is already presenting"));
    root->dismiss(true);
    // The first dismissal is running and has no completion; the second is the refused one, and its
    // completion must never run.
    root->dismiss(true, [&] { called = true; });
    EXPECT_THAT(UIViewController::debugMessages().back(), HasSubstr("while a presentation or dismiss is in progress"));
    advance(0.3);
    pump();
    EXPECT_FALSE(called);
    // A refused controller must carry no trace of the attempt, or it could not be presented
    // afterwards as it is below.
    EXPECT_EQ(c->presentingViewController(), nullptr);

    root->present(c, false);
    EXPECT_EQ(root->presentedViewController(), c) << "once settled, presenting works again";
}

TEST_F(PresentationTests, DismissingAPresenterTakesDownItsWholeChain) {
    auto b = make("B");
    auto c = make("C");
    b->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    c->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    root->present(b, false);
    b->present(c, false);
    EXPECT_EQ(c->presentingViewController(), b);
    take();

    // The local references are dropped before the dismissal, so the chain alone owns B and C, and
    // their expiry shows that the whole chain let go.
    std::weak_ptr<UIViewController> weakB = b, weakC = c;
    b.reset();
    c.reset();
    // Asking the bottom presenter removes B and C in one transition, without dismissing C first.
    root->dismiss(false);
    // B was already covered by C: it does not come back on screen on the way out.
    EXPECT_THAT(take(), ElementsAre("C.viewWillDisappear", "C.viewDidDisappear", "A.viewWillAppear",
                                    "A.viewDidAppear"));
    EXPECT_TRUE(weakB.expired());
    EXPECT_TRUE(weakC.expired());
    EXPECT_TRUE(inWindow(root));
}

TEST_F(PresentationTests, ContextPresentationUsesTheDefiningAncestor) {
    auto child = make("Child");
    // With this flag set, a currentContext presentation started by a descendant is taken over by
    // the root.
    root->setDefinesPresentationContext(true);
    root->addChild(child);
    root->view()->addSubview(child->view());
    child->didMove(root.get());
    auto b = make("B");
    b->setModalPresentationStyle(UIModalPresentationStyle::currentContext);
    child->present(b, false);
    // The two directions differ: B names the root, which defines the context, as its presenter,
    // while the child that made the call still reports B as presented. B's view fills the root's
    // frame, not the child's.
    EXPECT_EQ(b->presentingViewController(), root);
    EXPECT_EQ(child->presentedViewController(), b);
    EXPECT_EQ(b->view()->frame(), root->view()->frame());
}

// A side panel: the presenter stays, the animator slides the view in.
class PanelPresentationController : public UIPresentationController {
public:
    using UIPresentationController::UIPresentationController;
    // Hugs the right edge at a fixed width of 200: a container 390 wide and 844 high gives x = 190
    // and the frame (190, 0, 200, 844).
    CGRect frameOfPresentedViewInContainerView() const override {
        const CGRect b = containerView()->bounds();
        return {b.width() - 200, 0, 200, b.height()};
    }
    bool shouldRemovePresentersView() const override { return false; }
    // Stores the outcome and not just the fact of the call, so a cancelled transition would leave
    // ended false.
    void presentationTransitionDidEnd(bool completed) override { ended = completed; }
    bool ended = false;
};

class SlideAnimator : public UIViewControllerAnimatedTransitioning {
public:
    explicit SlideAnimator(bool presenting) : m_presenting(presenting) {}
    double transitionDuration(const UIViewControllerContextTransitioning*) const override { return 0.4; }
    // Only the presenting run puts the view into the container and gives it its final frame. The
    // dismissing run just lets the time pass and then reports completion.
    void animateTransition(UIViewControllerContextTransitioning& context) override {
        ++runs;
        if (m_presenting) {
            auto to = context.viewController(UITransitionContextKey::to);
            auto view = context.view(UITransitionContextKey::to);
            context.containerView().addSubview(view);
            view->setFrame(context.finalFrame(*to));
        }
        // The animation changes nothing and serves as a timer. The closure keeps the context by
        // reference, so the context has to live until the 0.4 seconds are over. The transition
        // stays open until completeTransition is called.
        UIView::animate(0.4, nullptr, [&context](bool finished) { context.completeTransition(finished); });
    }
    int runs = 0;

private:
    bool m_presenting;
};

// Keeps a strong reference to each object it hands out, so a test can see which ones were asked
// for and inspect them afterwards. A null animator means its method was never called.
class PanelDelegate : public UIViewControllerTransitioningDelegate {
public:
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresented(
        UIViewController&, UIViewController&, UIViewController&) override {
        return presentAnimator = std::make_shared<SlideAnimator>(true);
    }
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissed(UIViewController&) override {
        return dismissAnimator = std::make_shared<SlideAnimator>(false);
    }
    // Returns the same object it stores, which lets the test compare it with the controller the
    // panel reports.
    std::shared_ptr<UIPresentationController> presentationController(const std::shared_ptr<UIViewController>& presented,
                                                                     const std::shared_ptr<UIViewController>& presenting,
                                                                     UIViewController*) override {
        auto pc = std::make_shared<PanelPresentationController>(presented, presenting);
        controller = pc;
        return pc;
    }
    std::shared_ptr<SlideAnimator> presentAnimator, dismissAnimator;
    std::shared_ptr<PanelPresentationController> controller;
};

TEST_F(PresentationTests, CustomPresentationRunsTheDelegatesAnimatorAndKeepsThePresenterUsable) {
    auto delegate = std::make_shared<PanelDelegate>();
    std::weak_ptr<UIViewController> weakPanel;
    {
        // The strong reference ends with this scope; after it the panel lives through the
        // presentation alone.
        auto panel = make("Panel");
        weakPanel = panel;
        panel->setModalPresentationStyle(UIModalPresentationStyle::custom);
        panel->setTransitioningDelegate(delegate);
        root->present(panel, true);
    }
    auto panel = weakPanel.lock();
    ASSERT_TRUE(delegate->presentAnimator);
    // The animator starts within the call to present, but the presentation has not ended until its
    // 0.4 seconds have passed.
    EXPECT_EQ(delegate->presentAnimator->runs, 1);
    EXPECT_EQ(panel->presentationController(), delegate->controller);
    EXPECT_FALSE(delegate->controller->ended);
    advance(0.4);
    EXPECT_TRUE(delegate->controller->ended);
    // The container is as large as the 390 by 844 window, so the panel starts at 390 - 200 = 190.
    EXPECT_EQ(panel->view()->frame(), CGRect(190, 0, 200, 844));
    EXPECT_TRUE(inWindow(root)) << "the presenting screen stays in the window";
    // The container stands between the window and the panel: the panel's view is its child, and it
    // is a child of the window.
    EXPECT_EQ(panel->view()->superview(), delegate->controller->containerView().get());
    EXPECT_EQ(delegate->controller->containerView()->superview(), window.get());

    panel->dismiss(true);
    ASSERT_TRUE(delegate->dismissAnimator);
    advance(0.4);
    panel.reset();
    // The stored presentation controller was made from the panel, so the test lets go of it before
    // asking whether the panel is freed. The delegate and its animators stay alive.
    delegate->controller.reset();
    EXPECT_TRUE(weakPanel.expired()) << "the delegate outlives the panel without keeping it";
}

// A delegate with settable answers that counts what it is told. By default it leaves adaptation to
// the platform and allows dismissal; attempts counts refusals and didDismiss counts dismissals
// that went through.
class AdaptiveDelegate : public UIPopoverPresentationControllerDelegate {
public:
    UIModalPresentationStyle answer = UIModalPresentationStyle::automatic;
    UIModalPresentationStyle adaptivePresentationStyle(UIPresentationController&, const UITraitCollection&) override {
        return answer;
    }
    bool allowDismiss = true;
    int attempts = 0, didDismiss = 0;
    bool presentationControllerShouldDismiss(UIPresentationController&) override { return allowDismiss; }
    void presentationControllerDidAttemptToDismiss(UIPresentationController&) override { ++attempts; }
    void presentationControllerDidDismiss(UIPresentationController&) override { ++didDismiss; }
};

struct PopoverCase {
    UIUserInterfaceIdiom idiom;
    UIModalPresentationStyle delegateAnswer;
    UIModalPresentationStyle expected;
};

// Builds on the plain fixture and not on PresentationTests, because the idiom has to be set before
// the first controller is shown.
class PopoverTests : public ControllerFixture, public ::testing::WithParamInterface<PopoverCase> {};

// The window measures 1024 by 768 in every case, so the idiom and the delegate's answer make the
// difference, not the window's size.
TEST_P(PopoverTests, PopoverAdaptsOnCompactWidthUnlessTheDelegateSaysNone) {
    const auto param = GetParam();
    PlatformSettings::setIdiom(param.idiom);
    auto root = make("A");
    show(root, {1024, 768});
    auto source = UIView::make(CGRect{900, 20, 44, 44});
    root->view()->addSubview(source);
    auto popover = make("P");
    popover->setModalPresentationStyle(UIModalPresentationStyle::popover);
    popover->setPreferredContentSize({300, 200});
    auto delegate = std::make_shared<AdaptiveDelegate>();
    delegate->answer = param.delegateAnswer;
    auto pc = popover->popoverPresentationController();
    ASSERT_TRUE(pc);
    pc->setSourceView(source);
    // The source rectangle is in the source view's own coordinates, hence its bounds and not its
    // frame.
    pc->setSourceRect(source->bounds());
    pc->setDelegate(delegate);
    root->present(popover, false);
    // The style is read from the presentation controller, which gives the adapted result; the
    // controller itself was asked for a popover each time.
    EXPECT_EQ(pc->presentationStyle(), param.expected);
    if (param.expected == UIModalPresentationStyle::popover) {
        const CGRect frame = popover->view()->frame();
        EXPECT_EQ(frame.size, CGSize(300, 200));
        // The source spans y from 20 to 64, so a popover below it must start after 64.
        EXPECT_GT(frame.minY(), 64) << "below its source, arrow up";
        EXPECT_EQ(pc->arrowDirection(), UIPopoverArrowDirection::up);
        EXPECT_TRUE(root->view()->window());
    } else {
        EXPECT_EQ(popover->view()->frame(), window->bounds());
        EXPECT_FALSE(root->view()->window()) << "adapted to full screen, it covers the presenter";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Adaptation, PopoverTests,
    ::testing::Values(
        PopoverCase{UIUserInterfaceIdiom::phone, UIModalPresentationStyle::automatic, UIModalPresentationStyle::fullScreen},
        PopoverCase{UIUserInterfaceIdiom::phone, UIModalPresentationStyle::none, UIModalPresentationStyle::popover},
        PopoverCase{UIUserInterfaceIdiom::pad, UIModalPresentationStyle::automatic, UIModalPresentationStyle::popover}));

// A popover stands out from the screen behind it: a shadow and an edge
// round it, rounded corners, and an arrow of its own colour toward its source.
TEST_F(PresentationTests, APopoverDrawsItsChromeAroundItself) {
    PlatformSettings::setIdiom(UIUserInterfaceIdiom::pad);
    // One pixel per point lets the frame's coordinates address the bitmap.
    PlatformSettings::setDisplayScale(1);
    auto base = make("A");
    show(base, {1024, 768});
    TestDriver driver(window);
    // A middle grey leaves room both ways: a shadow shows as darker than 0.5, the white content
    // and arrow as lighter.
    const UIColor grey(0.5, 0.5, 0.5);
    base->view()->setBackgroundColor(grey);
    auto source = UIView::make(CGRect{500, 20, 44, 44});
    base->view()->addSubview(source);
    auto popover = make("P");
    popover->setModalPresentationStyle(UIModalPresentationStyle::popover);
    popover->setPreferredContentSize({300, 200});
    popover->view()->setBackgroundColor(UIColor::white());
    auto pc = popover->popoverPresentationController();
    ASSERT_TRUE(pc);
    pc->setSourceView(source);
    pc->setSourceRect(source->bounds());
    base->present(popover, false);
    ASSERT_EQ(pc->arrowDirection(), UIPopoverArrowDirection::up);
    auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    // A reference into the snapshot, so shot must outlive every pixel read below.
    const Bitmap& b = shot->bitmap();
    const CGRect frame = popover->view()->frame();
    const auto lightness = [&](CGFloat x, CGFloat y) {
        double r = 0, g = 0, bl = 0, a = 0;
        b.pixel(int(x), int(y)).getRed(&r, &g, &bl, &a);
        return (r + g + bl) / 3;
    };
    // Sampled 80 points below the popover, out of the shadow's reach, as the base value for the
    // shadow checks.
    const double screen = lightness(frame.midX(), frame.maxY() + 80);
    EXPECT_NEAR(screen, 0.5, 0.01) << "far off, the screen as it is";
    EXPECT_LT(lightness(frame.midX(), frame.maxY() + 3), screen - 0.02) << "a shadow under it";
    EXPECT_LT(lightness(frame.maxX() + 2, frame.midY()), screen - 0.02) << "a shadow beside it";
    // One point inside the corner of a white view would read 1 if the corner were square. Less
    // than 0.9 means that the screen shows through there.
    EXPECT_LT(lightness(frame.minX() + 1, frame.minY() + 1), 0.9) << "its corners are rounded off";
    EXPECT_GT(lightness(frame.midX(), frame.midY()), 0.99) << "its content shows";
    // The source is centred at x = 522. Three points above the popover it is light there, where
    // the arrow stands, and darker 60 points to the right, at 582.
    EXPECT_GT(lightness(source->frame().midX(), frame.minY() - 3), 0.95) << "the arrow, toward the source";
    EXPECT_LT(lightness(source->frame().midX() + 60, frame.minY() - 3), 0.9) << "only at the source";
}

// A popover from a bar item the bar draws itself ("…") points at that item,
// on either side of the bar, not at the top centre of the screen.
TEST_F(PresentationTests, APopoverFromADrawnBarItemPointsAtTheItem) {
    PlatformSettings::setIdiom(UIUserInterfaceIdiom::pad);
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        auto screen = make("A");
        // The item has only a title and no view of its own, so the popover has to get its anchor
        // from the bar's layout.
        auto more = UIBarButtonItem::withTitle("\u2026");
        // The first item of the array sits outermost, so "Edit" takes the edge and the item under
        // test comes next to it.
        screen->navigationItem().setRightBarButtonItems({UIBarButtonItem::withTitle("Edit"), more});
        auto navigation = std::make_shared<UINavigationController>();
        navigation->setViewControllers({screen}, false);
        navigation->navigationBar().setSemanticContentAttribute(
            rtl ? UISemanticContentAttribute::forceRightToLeft
                : UISemanticContentAttribute::forceLeftToRight);
        // The reading direction is set before the bar is shown, so the items are laid out on their
        // final side.
        show(navigation, {1024, 768});
        auto popover = make("P");
        popover->setModalPresentationStyle(UIModalPresentationStyle::popover);
        popover->setPreferredContentSize({300, 200});
        auto pc = popover->popoverPresentationController();
        ASSERT_TRUE(pc);
        pc->setBarButtonItem(more);
        screen->present(popover, false);
        // Converting to a null view gives window coordinates, so that the bar can be compared with
        // the popover.
        const CGRect bar = navigation->navigationBar().convert(navigation->navigationBar().bounds(), nullptr);
        const CGRect frame = popover->view()->frame();
        EXPECT_EQ(pc->arrowDirection(), UIPopoverArrowDirection::up);
        EXPECT_GE(frame.minY(), bar.maxY()) << "below the bar";
        // The item is the second from the trailing edge, inside the outermost "Edit".
        if (rtl) {
            // A popover 300 wide centred in the window would run from 362 to 662 and fail both
            // checks, so each one tells the item's side from the fallback in the middle.
            EXPECT_LT(frame.minX(), 200) << frame.minX();
        } else {
            EXPECT_GT(frame.maxX(), 1024 - 200) << frame.maxX();
        }
        screen->dismiss(false);
    }
}

// A popover takes the size its content asks for, on the side of its source
// with the room, and shrinks to that side's room rather than cover its
// source or the navigation bar and toolbar of the screen it points from.
TEST_F(PresentationTests, APopoverStandsOnTheSideWithRoomBetweenTheBarsAroundItsSource) {
    PlatformSettings::setIdiom(UIUserInterfaceIdiom::pad);
    struct Case {
        const char* name;
        CGFloat sourceY;
        CGFloat height;
        UIPopoverArrowDirection arrow;
        bool fullHeight;
    };
    // The source is 44 high and the window 768, so 200 points fit on the roomier side, while 700
    // fit on neither and must shrink. The arrow points from the popover to its source: down means
    // the popover stands above.
    const Case cases[] = {
        {"short, low source: above it", 600, 200, UIPopoverArrowDirection::down, true},
        {"short, high source: below it", 120, 200, UIPopoverArrowDirection::up, true},
        {"tall, low source: above it, below the bar", 600, 700, UIPopoverArrowDirection::down, false},
        {"tall, high source: below it, above the toolbar", 120, 700, UIPopoverArrowDirection::up, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = make("A");
        auto navigation = std::make_shared<UINavigationController>();
        navigation->setViewControllers({screen}, false);
        // The toolbar has to be showing for its top edge to act as the lower limit.
        navigation->setToolbarHidden(false);
        show(navigation, {1024, 768});
        // The bars need their frames before the popover is placed, since it is placed between
        // them.
        window->layoutIfNeeded();
        auto source = UIView::make(CGRect{400, c.sourceY, 200, 44});
        screen->view()->addSubview(source);
        auto popover = make("P");
        popover->setModalPresentationStyle(UIModalPresentationStyle::popover);
        // A width of 0 means none is asked for and gives the platform's 320; the height is still
        // taken from the content.
        popover->setPreferredContentSize({0, c.height});
        auto pc = popover->popoverPresentationController();
        // Leaves out the sides, where a tall popover could otherwise go to keep its height.
        pc->setPermittedArrowDirections(UIPopoverArrowDirection::up | UIPopoverArrowDirection::down);
        pc->setSourceView(source);
        pc->setSourceRect(source->bounds());
        screen->present(popover, false);
        window->layoutIfNeeded();
        // The popover, its source and the bars live in different parent views, so all four
        // rectangles are brought into window coordinates before they are compared.
        const CGRect frame = popover->view()->convert(popover->view()->bounds(), nullptr);
        const CGRect anchor = source->convert(source->bounds(), nullptr);
        const CGRect bar = navigation->navigationBar().convert(navigation->navigationBar().bounds(), nullptr);
        const CGRect toolbar = navigation->toolbar().convert(navigation->toolbar().bounds(), nullptr);
        EXPECT_EQ(pc->arrowDirection(), c.arrow);
        EXPECT_EQ(frame.width(), 320) << "the platform's width when none is asked for";
        // Compares two truths, so a tall popover that kept its full 700 fails just as a short one
        // that shrank does.
        EXPECT_EQ(frame.height() == c.height, c.fullHeight) << frame.height();
        EXPECT_GE(frame.minY(), bar.maxY()) << "clear of the navigation bar";
        EXPECT_LE(frame.maxY(), toolbar.minY()) << "clear of the toolbar";
        EXPECT_FALSE(frame.intersects(anchor)) << "its source stays in sight";
        EXPECT_NEAR(frame.midX(), anchor.midX(), 0.5);
        screen->dismiss(false);
        // Each round ends with nothing presented and nothing running, since the next one shows a
        // new root in its place.
        advance(0.5);
    }
}

// A shown popover follows its content when the content asks for another size.
TEST_F(PresentationTests, AShownPopoverTakesItsContentsNewSize) {
    PlatformSettings::setIdiom(UIUserInterfaceIdiom::pad);
    auto base = make("A");
    show(base, {1024, 768});
    auto source = UIView::make(CGRect{500, 100, 44, 44});
    base->view()->addSubview(source);
    auto popover = make("P");
    popover->setModalPresentationStyle(UIModalPresentationStyle::popover);
    // Configured before presenting, because placement needs the source by then.
    popover->popoverPresentationController()->setSourceView(source);
    popover->popoverPresentationController()->setSourceRect(source->bounds());
    base->present(popover, false);
    EXPECT_EQ(popover->view()->frame().size, (CGSize{320, 480}))
        << "the platform's size when none is asked for";
    // Only the height is asked for, so the width stays at 320 while the height goes from 480 to
    // 153. No layout call or clock step is needed in between.
    popover->setPreferredContentSize({0, 153});
    EXPECT_EQ(popover->view()->frame().size, (CGSize{320, 153}));
    // After the resize the popover must still lie below its source, whose bottom edge is at 144.
    EXPECT_GT(popover->view()->frame().minY(), source->frame().maxY());
}

// A tap beside a popover dismisses it and tells the delegate, as the
// person's swipe on a sheet does; one the delegate holds or that is modal
// in presentation stays.
TEST_F(PresentationTests, ATapOutsideAPopoverDismissesItUnlessItIsHeld) {
    PlatformSettings::setIdiom(UIUserInterfaceIdiom::pad);
    auto base = make("A");
    show(base, {1024, 768});
    TestDriver driver(window);
    auto source = UIView::make(CGRect{500, 100, 44, 44});
    base->view()->addSubview(source);
    struct Case {
        const char* name;
        bool modal;
        bool allowed;
        bool dismissed;
    };
    // Each held case has a single cause: the modal one has a delegate that would allow dismissal,
    // and the one held by its delegate is not modal.
    for (const Case& c : {Case{"free", false, true, true}, Case{"modal in presentation", true, true, false},
                          Case{"held by its delegate", false, false, false}}) {
        SCOPED_TRACE(c.name);
        auto popover = make("P");
        popover->setModalPresentationStyle(UIModalPresentationStyle::popover);
        popover->setPreferredContentSize({300, 200});
        popover->setModalInPresentation(c.modal);
        auto delegate = std::make_shared<AdaptiveDelegate>();
        delegate->allowDismiss = c.allowed;
        auto pc = popover->popoverPresentationController();
        pc->setDelegate(delegate);
        pc->setSourceView(source);
        base->present(popover, false);
        advance(0.5);
        // True means that there was a popover to tap beside, not that it went away; the held cases
        // return true as well.
        ASSERT_TRUE(driver.tapOutsidePopover());
        advance(0.5);
        EXPECT_EQ(base->presentedViewController() == nullptr, c.dismissed);
        // The delegate is told only about a dismissal that happened, and exactly once.
        EXPECT_EQ(delegate->didDismiss, c.dismissed ? 1 : 0);
        if (!c.dismissed) {
            // Dismissal in code is not subject to the modal flag or the delegate, so it clears the
            // held popovers before the next round.
            base->dismiss(false);
            advance(0.5);
        }
    }
    EXPECT_FALSE(driver.tapOutsidePopover()) << "with no popover there is nothing to tap beside";
}

TEST_F(PresentationTests, SwipeToDismissHonoursModalInPresentationAndTheDelegate) {
    auto sheet = make("S");
    sheet->setModalPresentationStyle(UIModalPresentationStyle::pageSheet);
    auto delegate = std::make_shared<AdaptiveDelegate>();
    // The presentation controller exists before presenting, and the same one serves the
    // presentation, so a delegate set here is in place from the start.
    sheet->presentationController()->setDelegate(delegate);
    root->present(sheet, false);
    auto pc = sheet->presentationController();

    // The delegate still allows dismissal at this point, so the refusal comes from the modal flag
    // alone.
    sheet->setModalInPresentation(true);
    EXPECT_FALSE(pc->simulateInteractiveDismiss());
    sheet->setModalInPresentation(false);
    delegate->allowDismiss = false;
    EXPECT_FALSE(pc->simulateInteractiveDismiss());
    // Both refusals count as attempts: one from the modal flag and one from the delegate's own
    // answer.
    EXPECT_EQ(delegate->attempts, 2);
    EXPECT_EQ(root->presentedViewController(), sheet);

    delegate->allowDismiss = true;
    EXPECT_TRUE(pc->simulateInteractiveDismiss());
    // The swipe starts an animated dismissal. The presenter lets go of the sheet, and the delegate
    // hears of it, by the end of the 0.3 seconds.
    advance(0.3);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(delegate->didDismiss, 1);
}

}  // namespace

namespace {

// A person's finger on a sheet and beside a popover, through the container's
// own recognisers: a short drag or a screen that must be finished keeps the
// sheet, a drag past its threshold lets it go; a tap beside the popover ends
// it, a tap on it does not.
TEST_F(PresentationTests, AFingerLetsASheetGoByADragDownAndAPopoverByATapBesideIt) {
    TestDriver driver(window);
    auto sheet = make("S");
    sheet->setModalPresentationStyle(UIModalPresentationStyle::pageSheet);
    auto delegate = std::make_shared<AdaptiveDelegate>();
    sheet->presentationController()->setDelegate(delegate);
    root->present(sheet, false);
    // Lets pending layout run first, since the drag's starting point is worked out from the
    // sheet's frame.
    driver.pump();
    const CGRect frame = sheet->view()->convert(sheet->view()->bounds(), nullptr);
    // In window coordinates, eight points below the sheet's top edge, so the finger comes down on
    // the sheet and not beside it.
    const CGPoint grabber{frame.midX(), frame.minY() + 8};

    struct Drag {
        const char* name;
        CGFloat down;
        bool mustFinish;
        bool goes;
    };
    // One sheet goes through all three drags, so the drag that dismisses it has to come last. The
    // second and third are equally long and differ only in the modal flag.
    for (const Drag drag :
         {Drag{"a short drag", 60, false, false}, Drag{"a screen to finish", 300, true, false},
          Drag{"a long drag", 300, false, true}}) {
        SCOPED_TRACE(drag.name);
        sheet->setModalInPresentation(drag.mustFinish);
        ASSERT_TRUE(driver.swipe(grabber, {0, drag.down}));
        advance(0.3);
        EXPECT_EQ(root->presentedViewController() == nullptr, drag.goes);
    }
    // The 60-point drag never reached the threshold, so nothing was refused and it does not count
    // as an attempt. Only the 300-point drag on the modal sheet does.
    EXPECT_EQ(delegate->attempts, 1) << "only the screen to finish refused";
    EXPECT_EQ(delegate->didDismiss, 1);
    EXPECT_FALSE(driver.tapOutsidePresented()) << "nothing is left to tap beside";

    PlatformSettings::setIdiom(UIUserInterfaceIdiom::pad);
    auto beside = make("B");
    show(beside, {1024, 768});
    // Made after show, so that it drives the window that holds the new root.
    TestDriver pad(window);
    auto source = UIView::make(CGRect{900, 20, 44, 44});
    beside->view()->addSubview(source);
    auto popover = make("P");
    popover->setModalPresentationStyle(UIModalPresentationStyle::popover);
    popover->setPreferredContentSize({300, 200});
    // A child covering the whole content makes the tap in the middle land on a descendant of the
    // popover's view, which must still count as a tap on the popover.
    popover->view()->addSubview(UIView::make<UIView>(CGRect{0, 0, 300, 200}));
    auto pc = popover->popoverPresentationController();
    pc->setSourceView(source);
    pc->setSourceRect(source->bounds());
    auto popoverDelegate = std::make_shared<AdaptiveDelegate>();
    pc->setDelegate(popoverDelegate);
    beside->present(popover, false);
    pad.pump();
    ASSERT_EQ(pc->presentationStyle(), UIModalPresentationStyle::popover);

    const CGRect shown = popover->view()->convert(popover->view()->bounds(), nullptr);
    // Goes straight to the window at the popover's centre. The popover is not modal yet, so only
    // the tap's position keeps it open.
    window->tap({shown.midX(), shown.midY()});
    pad.pump();
    popover->setModalInPresentation(true);
    ASSERT_TRUE(pad.tapOutsidePresented());
    advance(0.3);
    EXPECT_EQ(beside->presentedViewController(), popover) << "a tap on it, or beside one to finish, keeps it";
    // Of the two taps so far only the one beside the popover was an attempt to dismiss; the one on
    // it went uncounted.
    EXPECT_EQ(popoverDelegate->attempts, 1);
    popover->setModalInPresentation(false);
    // The same tap as before, now with the flag cleared, so the flag alone accounts for the
    // different outcome.
    ASSERT_TRUE(pad.tapOutsidePresented());
    advance(0.3);
    EXPECT_EQ(beside->presentedViewController(), nullptr);
    EXPECT_EQ(popoverDelegate->didDismiss, 1);
}

}  // namespace
