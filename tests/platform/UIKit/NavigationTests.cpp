// Navigation stacks: appearance on push and pop, freed screens, the
// swipe-back gesture and its should-begin answer, the bar a person sees,
// the delegate's say, and the page controller's turns.
#include "ControllerTestSupport.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPageViewController.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <gmock/gmock.h>

using namespace UIKit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The moving flags hold only while a transition runs, so this controller samples them inside the
// callbacks and a test can read the copies after the push or pop call has returned.
class MovingController : public JournalingController {
public:
    using JournalingController::JournalingController;
    void viewWillAppear(bool animated) override {
        // The base call writes the journal entry that the ElementsAre lists below expect; an
        // override without it would make those lists come up short.
        JournalingController::viewWillAppear(animated);
        movingToParentSeen = isMovingToParent();
    }
    void viewWillDisappear(bool animated) override {
        JournalingController::viewWillDisappear(animated);
        movingFromParentSeen = isMovingFromParent();
    }
    bool movingToParentSeen = false;
    bool movingFromParentSeen = false;
};

class NavigationTests : public ControllerFixture {
protected:
    // Name and title are the same string, so journal entries, bar titles and the delegate's event
    // texts can all be matched against the one name given here.
    std::shared_ptr<MovingController> screen(const std::string& name) {
        auto vc = UIViewController::make<MovingController>(name, journal);
        vc->setTitle(name);
        return vc;
    }
    // Showing the stack already produces appearance entries for Root. The closing take() empties
    // the journal, so a test's first take() returns just what that test caused.
    void SetUp() override {
        ControllerFixture::SetUp();
        root = screen("Root");
        nav = UIViewController::make<UINavigationController>(root);
        show(nav);
        take();
    }
    std::shared_ptr<MovingController> root;
    std::shared_ptr<UINavigationController> nav;
};

TEST_F(NavigationTests, RootOfANewStackHasItsNavigationControllerAtOnce) {
    auto r = make("R");
    // The stack is neither shown nor given any clock time here: the link between root and stack
    // has to stand as soon as make returns.
    auto n = UIViewController::make<UINavigationController>(r);
    EXPECT_EQ(r->navigationController(), n);
    EXPECT_THAT(n->viewControllers(), ElementsAre(r));
}

TEST_F(NavigationTests, PushAndPopDriveAppearanceOnTheClock) {
    auto b = screen("B");
    nav->pushViewController(b, true);
    // The "will" half runs inside the push call, before the clock moves. B's view is loaded
    // between its willMove and Root's viewWillDisappear; the "did" half follows only after
    // advance(0.3).
    EXPECT_THAT(take(), ElementsAre("B.willMove(parent)", "B.viewDidLoad", "Root.viewWillDisappear", "B.viewWillAppear"));
    EXPECT_TRUE(b->movingToParentSeen);
    // Root did get viewWillDisappear, but it is covered and not removed, so its moving-from-parent
    // flag must have read false in that callback.
    EXPECT_FALSE(root->movingFromParentSeen);
    EXPECT_EQ(nav->topViewController(), b);
    advance(0.3);
    EXPECT_THAT(take(), ElementsAre("Root.viewDidDisappear", "B.viewDidAppear", "B.didMove(parent)"));
    EXPECT_FALSE(b->isMovingToParent());
    EXPECT_FALSE(root->view()->window()) << "the covered screen leaves the window";

    // The popped screen is returned at once, while its removal waits for the animation:
    // didMove(nil) is missing from the first list and closes the second, and only then is parent()
    // checked for null.
    auto popped = nav->popViewController(true);
    EXPECT_EQ(popped, b);
    EXPECT_THAT(take(), ElementsAre("B.willMove(nil)", "B.viewWillDisappear", "Root.viewWillAppear"));
    EXPECT_TRUE(b->movingFromParentSeen);
    advance(0.3);
    EXPECT_THAT(take(), ElementsAre("B.viewDidDisappear", "Root.viewDidAppear", "B.didMove(nil)"));
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_TRUE(root->view()->window());
}

TEST_F(NavigationTests, PoppedScreensAreFreed) {
    // Weak pointers watch the screens without owning them. The inner scope ends the test's own
    // strong references, so after it the screens live on through the stack alone, and later
    // through the returned vector.
    std::weak_ptr<UIViewController> weakB, weakC;
    {
        auto b = screen("B");
        auto c = screen("C");
        weakB = b;
        weakC = c;
        nav->pushViewController(b, false);
        nav->pushViewController(c, false);
    }
    auto popped = nav->popToRootViewController(false);
    // An assert rather than an expect, because the next lines index the vector. The order runs
    // from the lower screen to the upper one: B, then C.
    ASSERT_EQ(popped.size(), 2u);
    EXPECT_EQ(popped[0], weakB.lock());
    EXPECT_EQ(popped[1], weakC.lock());
    // The vector now holds the last references, so clearing it must free both screens. Any
    // reference left behind in the stack or its transition code would keep a weak pointer from
    // expiring. The lock() calls above made temporaries that are already gone.
    popped.clear();
    EXPECT_TRUE(weakB.expired());
    EXPECT_TRUE(weakC.expired());
}

// Refuses unless told otherwise, and counts the questions, so a test can tell a swipe that was
// refused from one that never asked.
class DenyingPopDelegate : public UIGestureRecognizerDelegate {
public:
    bool answer = false;
    int asked = 0;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override {
        ++asked;
        return answer;
    }
};

// One row of the swipe table. The depth counts the root too, so one push gives a depth of 2 before
// the swipe.
struct SwipeCase {
    const char* name;
    int pushes;
    std::optional<bool> delegateAnswer;  // nullopt: the stack's own delegate
    double fraction;
    size_t expectedDepth;
};

class SwipeBackTests : public NavigationTests, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeBackTests, SwipeBackPopsOnlyWhenAllowedAndFarEnough) {
    const auto& param = GetParam();
    // Pushing without animation leaves no transition running when the swipe starts.
    for (int i = 0; i < param.pushes; ++i) nav->pushViewController(screen("S" + std::to_string(i)), false);
    // This local reference keeps the delegate alive through the swipe and lets the test read its
    // counter afterwards, whatever kind of reference the recognizer holds.
    auto delegate = std::make_shared<DenyingPopDelegate>();
    if (param.delegateAnswer) {
        delegate->answer = *param.delegateAnswer;
        nav->interactivePopGestureRecognizer()->setDelegate(delegate);
    }
    // The return value is left unchecked because the table mixes swipes that start with swipes
    // that don't; the depth afterwards tells them apart.
    nav->simulateSwipeBack(param.fraction);
    advance(0.3);
    EXPECT_EQ(nav->viewControllers().size(), param.expectedDepth) << param.name;
    if (param.delegateAnswer) {
        EXPECT_EQ(delegate->asked, 1) << "should-begin is consulted";
    }
    // Holds for every row: whether the swipe popped, was refused or sprang back, the screen on top
    // must end fully appeared and in the window, not stuck halfway through a transition.
    EXPECT_EQ(nav->topViewController()->appearance(), UIViewControllerAppearance::appeared);
    EXPECT_TRUE(nav->topViewController()->view()->window());
}

// For example, "delegate allows" pushes 2 screens for a depth of 3, and a swipe of 0.8 pops one,
// leaving 2. "released early" starts at a depth of 2 and keeps it, since 0.2 is not far enough.
// "root only" has nothing to pop and stays at 1.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeBackTests,
                         ::testing::Values(SwipeCase{"root only", 0, std::nullopt, 0.8, 1},
                                           SwipeCase{"stack of two", 1, std::nullopt, 0.8, 1},
                                           SwipeCase{"delegate refuses", 1, false, 0.8, 2},
                                           SwipeCase{"delegate allows", 2, true, 0.8, 2},
                                           SwipeCase{"released early", 1, std::nullopt, 0.2, 2}));

// The way back starts at the leading edge: the right one when the interface
// reads right to left, where a finger from the left edge starts nothing.
TEST_F(NavigationTests, SwipeBackComesFromTheLeadingEdge) {
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        // The direction is set before the stack is built and shown, so the stack lives under that
        // direction from the start.
        PlatformSettings::setLayoutDirection(rightToLeft ? UIUserInterfaceLayoutDirection::rightToLeft
                                                         : UIUserInterfaceLayoutDirection::leftToRight);
        auto stack = UIViewController::make<UINavigationController>(screen("First"));
        show(stack);
        TestDriver driver(window);
        stack->pushViewController(screen("Second"), false);
        driver.pump();
        const UIRectEdge leading = rightToLeft ? UIRectEdge::right : UIRectEdge::left;
        const UIRectEdge trailing = rightToLeft ? UIRectEdge::left : UIRectEdge::right;
        // The trailing edge has to be tried first, while there are two screens. After the leading
        // swipe has popped one, a swipe that does nothing would prove nothing, as a lone root
        // cannot be popped anyway.
        EXPECT_FALSE(driver.swipeFromEdge(trailing, 300));
        EXPECT_EQ(stack->viewControllers().size(), 2u);
        ASSERT_TRUE(driver.swipeFromEdge(leading, 300));
        advance(0.3);
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        // The real swipe used up the second screen, so another is pushed to give the simulated
        // swipe something to pop.
        stack->pushViewController(screen("Again"), false);
        EXPECT_TRUE(stack->simulateSwipeBack());
        advance(0.3);
        EXPECT_EQ(stack->viewControllers().size(), 1u) << "the stand-in's own swipe starts there too";
    }
}

TEST_F(NavigationTests, CancelledSwipeKeepsTheScreenAndReplaysItsAppearance) {
    auto b = screen("B");
    nav->pushViewController(b, false);
    // Drops the entries of the push, so the list below begins with the swipe itself.
    take();
    nav->simulateSwipeBack(0.2);
    advance(0.3);
    // The first three entries are those of an ordinary pop. Letting go at 0.2 then turns
    // everything round: Root disappears again, B appears again, and didMove(parent) answers the
    // earlier willMove(nil). B never gets viewDidDisappear, because it never fully left.
    EXPECT_THAT(take(), ElementsAre("B.willMove(nil)", "B.viewWillDisappear", "Root.viewWillAppear",
                                    "Root.viewWillDisappear", "Root.viewDidDisappear", "B.viewWillAppear",
                                    "B.viewDidAppear", "B.didMove(parent)"));
    EXPECT_EQ(b->parent(), nav);
    EXPECT_FALSE(root->view()->window());
}

TEST_F(NavigationTests, BarShowsTheTopTitleAndABackButtonThatPops) {
    auto& bar = nav->navigationBar();
    EXPECT_EQ(bar.displayedTitle(), "Root");
    EXPECT_FALSE(bar.showsBackButton());

    auto b = screen("Details");
    nav->pushViewController(b, false);
    EXPECT_EQ(bar.displayedTitle(), "Details");
    EXPECT_EQ(bar.backButtonTitle(), "Root");
    // The back button's text belongs to the screen underneath, so it is Root's item that changes
    // it. The explicit back item wins over Root's title, and the bar must pick it up with no new
    // push.
    root->navigationItem().setBackBarButtonItem(UIBarButtonItem::withTitle("List"));
    EXPECT_EQ(bar.backButtonTitle(), "List");
    b->navigationItem().setTitle(std::string("Renamed"));
    EXPECT_EQ(bar.displayedTitle(), "Renamed");

    // A hidden back button must refuse the tap and pop nothing. Had the first tap popped Details,
    // the second would find only the root, which shows no back button.
    b->navigationItem().setHidesBackButton(true);
    EXPECT_FALSE(bar.tapBackButton());
    b->navigationItem().setHidesBackButton(false);
    EXPECT_TRUE(bar.tapBackButton());
    advance(0.3);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(NavigationTests, BarHostsTheTopItemsTitleViewCentredAndDropsItWhenReplaced) {
    auto& bar = nav->navigationBar();
    auto title = UIView::make<UIView>(CGRect{0, 0, 120, 30});
    root->navigationItem().setTitleView(title);
    bar.layoutIfNeeded();
    EXPECT_EQ(title->superview(), &bar);
    // A title view takes the place of the text, so the bar reports an empty title although Root
    // still has one.
    EXPECT_EQ(bar.displayedTitle(), "");
    EXPECT_DOUBLE_EQ(title->frame().midX(), bar.bounds().midX());
    // The view keeps the width it came with; the bar centres it and does not stretch it.
    EXPECT_DOUBLE_EQ(title->frame().width(), 120);

    auto details = screen("Details");
    nav->pushViewController(details, false);
    bar.layoutIfNeeded();
    EXPECT_EQ(title->superview(), nullptr) << "the pushed screen has no title view";
    EXPECT_EQ(bar.displayedTitle(), "Details");

    // The width of 2000 is there to overflow the row, so the bar has to narrow the view to fit
    // between the back button and the 8-point margin at the far edge.
    auto wide = UIView::make<UIView>(CGRect{0, 0, 2000, 30});
    details->navigationItem().setTitleView(wide);
    bar.layoutIfNeeded();
    // The back button keeps its chevron; the title view has the rest of the row.
    EXPECT_GT(wide->frame().minX(), bar.bounds().minX() + 8 + 4) << "the back button keeps its chevron";
    EXPECT_LE(wide->frame().maxX(), bar.bounds().maxX() - 8);
}

// A custom view item sits in the bar beside the other items of its side, so
// it is drawn and takes touches, and leaves with its screen.
TEST_F(NavigationTests, BarHostsCustomViewItemsInTheirSideAndDropsThemWithTheirScreen) {
    auto& bar = nav->navigationBar();
    auto custom = UIView::make<UIButton>();
    custom->setFrame({0, 0, 30, 30});
    // The order of the list runs inward from the outer edge: the add item sits outermost and the
    // custom view next to it.
    root->navigationItem().setRightBarButtonItems(
        {UIBarButtonItem::withSystemItem(UIBarButtonSystemItem::add),
         UIBarButtonItem::withCustomView(custom)});
    bar.layoutIfNeeded();
    ASSERT_EQ(custom->superview(), &bar);
    const CGRect frame = custom->frame();
    EXPECT_DOUBLE_EQ(frame.width(), 30);
    // The centre is measured up from the bottom edge, so the check also holds for a bar taller
    // than its default height, where the middle of the bounds would be a different point.
    EXPECT_DOUBLE_EQ(frame.midY(), bar.bounds().maxY() - UINavigationBar::defaultHeight / 2);
    // The add item keeps the outer edge: 8 points in, 24 wide, then 12 apart.
    EXPECT_DOUBLE_EQ(frame.maxX(), bar.bounds().maxX() - 8 - 24 - 12);
    // The bar is the view's superview, so the frame is already in the bar's coordinates and its
    // centre can be passed to hitTest unconverted.
    EXPECT_EQ(bar.hitTest(CGPoint{frame.midX(), frame.midY()}, nullptr), custom.get()) << "it takes touches";

    nav->pushViewController(screen("Details"), false);
    bar.layoutIfNeeded();
    EXPECT_EQ(custom->superview(), nullptr) << "the pushed screen has no such item";
    // The pop must bring back the very same view object, so Root's item has to keep it while
    // another screen is on top.
    nav->popViewController(false);
    bar.layoutIfNeeded();
    EXPECT_EQ(custom->superview(), &bar) << "back with its screen";
}

TEST_F(NavigationTests, ToolbarShowsTheTopScreensItems) {
    auto b = screen("B");
    b->setToolbarItems({UIBarButtonItem::withTitle("Share"), UIBarButtonItem::flexibleSpace()});
    // The toolbar stays unhidden for the whole test; only its contents change. After the pop Root
    // is on top, and as it has no items, the lookup for "Share" must find nothing.
    nav->setToolbarHidden(false);
    nav->pushViewController(b, false);
    ASSERT_TRUE(nav->toolbar().item("Share"));
    nav->popViewController(false);
    EXPECT_FALSE(nav->toolbar().item("Share"));
}

TEST_F(NavigationTests, PushingAScreenTwiceIsRefused) {
    auto b = screen("B");
    nav->pushViewController(b, false);
    nav->pushViewController(b, false);
    // Refusal means a debug message and an untouched stack: Root and a single B make 2. The check
    // reads the latest message, so it relies on the refusal being the last thing reported.
    EXPECT_THAT(UIViewController::debugMessages().back(), HasSubstr("more than once is not supported"));
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(NavigationTests, SetViewControllersGoesToANewTopAndFreesTheRest) {
    std::weak_ptr<UIViewController> weakOld;
    {
        // The scope leaves the stack as the owner of this screen. Root is replaced as well, but
        // the fixture still holds it, so only this one can show that replaced screens are freed.
        auto old = screen("Old");
        weakOld = old;
        nav->pushViewController(old, false);
    }
    take();
    auto a = screen("A");
    auto b = screen("B");
    nav->setViewControllers({a, b}, false);
    EXPECT_THAT(nav->viewControllers(), ElementsAre(a, b));
    // No clock time passes between the call and this check: without animation the old screen must
    // be let go before setViewControllers returns.
    EXPECT_TRUE(weakOld.expired());
    EXPECT_EQ(b->appearance(), UIViewControllerAppearance::appeared);
    // A went in underneath B and was never shown, so it rests in the disappeared state, yet it
    // already belongs to the stack.
    EXPECT_EQ(a->appearance(), UIViewControllerAppearance::disappeared);
    EXPECT_EQ(a->navigationController(), nav);
}

class RecordingNavDelegate : public UINavigationControllerDelegate {
public:
    void willShow(UINavigationController&, UIViewController& vc, bool) override {
        events.push_back("willShow " + vc.title());
    }
    void didShow(UINavigationController&, UIViewController& vc, bool) override {
        events.push_back("didShow " + vc.title());
    }
    // Only declared here, because the body creates a FadeAnimator, which is defined further down.
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationController(
        UINavigationController&, UINavigationControllerOperation operation, UIViewController&,
        UIViewController&) override;
    std::vector<std::string> events;
};

class FadeAnimator : public UIViewControllerAnimatedTransitioning {
public:
    // This figure and the length of the animation below have to agree: one is what the animator
    // reports, the other is when the transition really completes.
    double transitionDuration(const UIViewControllerContextTransitioning*) const override { return 0.5; }
    void animateTransition(UIViewControllerContextTransitioning& context) override {
        // The animation changes nothing and just lets 0.5 seconds pass; its completion then ends
        // the transition through completeTransition. The context is captured by reference, so it
        // must stay alive until that completion runs.
        UIView::animate(0.5, nullptr, [&context](bool) { context.completeTransition(true); });
    }
};

std::shared_ptr<UIViewControllerAnimatedTransitioning> RecordingNavDelegate::animationController(
    UINavigationController&, UINavigationControllerOperation operation, UIViewController&, UIViewController&) {
    // The question itself is logged, which shows where it falls between willShow and didShow.
    events.push_back(operation == UINavigationControllerOperation::push ? "animator push" : "animator pop");
    return std::make_shared<FadeAnimator>();
}

TEST_F(NavigationTests, DelegateHearsOfShowsAndItsAnimatorSetsTheDuration) {
    auto delegate = std::make_shared<RecordingNavDelegate>();
    nav->setDelegate(delegate);
    nav->pushViewController(screen("B"), true);
    // Other tests here finish a push in 0.3 seconds. Still being in transition at 0.3 and done at
    // 0.5 shows that the animator's time is used instead.
    advance(0.3);
    EXPECT_TRUE(nav->isTransitioning()) << "the delegate's animator takes 0.5 s";
    advance(0.2);
    EXPECT_FALSE(nav->isTransitioning());
    nav->popViewController(true);
    advance(0.5);
    EXPECT_THAT(delegate->events, ElementsAre("willShow B", "animator push", "didShow B", "willShow Root",
                                              "animator pop", "didShow Root"));
}

TEST_F(NavigationTests, VisibleControllerIsWhatTheStackPresents) {
    auto modal = make("M");
    // The top screen makes the call, but the stack takes the role of presenter, and the modal
    // counts as visible without joining the stack's screens.
    nav->topViewController()->present(modal, false);
    EXPECT_EQ(nav->visibleViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), nav) << "the stack presents for its screens";
}

class Pages : public UIPageViewControllerDataSource, public UIPageViewControllerDelegate {
public:
    std::vector<std::shared_ptr<UIViewController>> pages;
    // Finds the screen and returns its neighbour at the given step, or null past either end or for
    // an unknown screen. With two pages, step 1 from the first gives index 1; from the second it
    // gives 2, which is out of range.
    std::shared_ptr<UIViewController> at(UIViewController& vc, int step) {
        for (size_t i = 0; i < pages.size(); ++i) {
            // Signed arithmetic matters here: index 0 with step -1 gives -1, which the range check
            // catches, where an unsigned index would wrap round.
            const long j = long(i) + step;
            if (pages[i].get() == &vc) return j >= 0 && j < long(pages.size()) ? pages[size_t(j)] : nullptr;
        }
        return nullptr;
    }
    std::shared_ptr<UIViewController> viewControllerBefore(UIPageViewController&, UIViewController& vc) override {
        return at(vc, -1);
    }
    std::shared_ptr<UIViewController> viewControllerAfter(UIPageViewController&, UIViewController& vc) override {
        return at(vc, 1);
    }
    void didFinishAnimating(UIPageViewController&, bool finished, const std::vector<std::shared_ptr<UIViewController>>& previous,
                            bool completed) override {
        // A turn counts only when it both finished and completed, so one that sprang back would
        // leave the counter alone.
        finishedTurns += finished && completed ? 1 : 0;
        lastPrevious = previous;
    }
    int finishedTurns = 0;
    std::vector<std::shared_ptr<UIViewController>> lastPrevious;
};

TEST_F(NavigationTests, PageControllerTurnsThroughItsDataSource) {
    auto pager = UIViewController::make<UIPageViewController>();
    auto pages = std::make_shared<Pages>();
    pages->pages = {make("P0"), make("P1")};
    pager->setDataSource(pages);
    pager->setDelegate(pages);
    pager->setViewControllers({pages->pages[0]}, UIPageViewControllerNavigationDirection::forward, false);
    nav->pushViewController(pager, false);
    take();

    EXPECT_FALSE(pager->simulatePageBack()) << "nothing before the first page";
    EXPECT_TRUE(pager->simulatePageForward());
    // The first turn is still running, as the clock has not moved since it began.
    EXPECT_FALSE(pager->simulatePageForward()) << "one turn at a time";
    advance(0.3);
    // Unlike a screen covered in a navigation stack, the page turned away from is removed: P0 goes
    // through willMove(nil) and didMove(nil), and P1 settles in last.
    EXPECT_THAT(take(), ElementsAre("P1.willMove(parent)", "P1.viewDidLoad", "P0.viewWillDisappear", "P1.viewWillAppear", "P0.willMove(nil)",
                                    "P0.viewDidDisappear", "P0.didMove(nil)", "P1.viewDidAppear",
                                    "P1.didMove(parent)"));
    EXPECT_THAT(pager->viewControllers(), ElementsAre(pages->pages[1]));
    // Exactly one: putting the first page in place without animation must not be counted as a
    // turn.
    EXPECT_EQ(pages->finishedTurns, 1);
    EXPECT_THAT(pages->lastPrevious, ElementsAre(pages->pages[0]));
    EXPECT_FALSE(pager->simulatePageForward()) << "nothing after the last page";
}

// A finger dragging the page: toward the leading edge, past a third of the
// page, the next page comes (the left edge, or the right one when reading
// right to left); a shorter drag springs back; the other way goes back.
TEST_F(NavigationTests, PageControllerTurnsByADragTowardTheLeadingEdge) {
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        PlatformSettings::setLayoutDirection(rightToLeft ? UIUserInterfaceLayoutDirection::rightToLeft
                                                         : UIUserInterfaceLayoutDirection::leftToRight);
        auto pager = UIViewController::make<UIPageViewController>();
        auto pages = std::make_shared<Pages>();
        pages->pages = {make("P0"), make("P1")};
        pager->setDataSource(pages);
        pager->setViewControllers({pages->pages[0]}, UIPageViewControllerNavigationDirection::forward, false);
        show(pager);
        TestDriver driver(window);
        const CGPoint middle{window->bounds().midX(), window->bounds().midY()};
        // Turns a distance toward the leading edge into a change in x: 240 becomes -240 when
        // reading left to right and stays 240 when reading right to left.
        const CGFloat towardLeading = rightToLeft ? 1 : -1;
        struct Drag {
            CGFloat distance;  // toward the leading edge
            std::size_t shown;
        };
        // Each drag starts from the page the last one left, so the order matters: 60 is too short,
        // -240 finds nothing before the first page, 240 turns to the second, another 240 finds
        // nothing after it, and -240 returns to the first.
        for (const Drag drag : {Drag{60, 0}, Drag{-240, 0}, Drag{240, 1}, Drag{240, 1}, Drag{-240, 0}}) {
            SCOPED_TRACE(drag.distance);
            // The swipe has to be taken up even when it turns no page; what it achieved is read
            // from the shown page below.
            ASSERT_TRUE(driver.swipe(middle, {drag.distance * towardLeading, 0}));
            advance(0.3);
            EXPECT_THAT(pager->viewControllers(), ElementsAre(pages->pages[drag.shown]));
        }
    }
}

// A pager whose first page comes while it is still being pushed (content
// that arrived before the animation ended) shows that page with it: the page
// appears, and its layout pass runs, instead of staying an unsized stranger.
TEST_F(NavigationTests, APageSetWhileThePagerAppearsAppearsWithIt) {
    auto pager = UIViewController::make<UIPageViewController>();
    // Animated and not followed by advance, so the pager is still appearing when its first page
    // arrives.
    nav->pushViewController(pager, true);
    take();
    auto page = make("Page");
    page->logLayout = true;
    pager->setViewControllers({page}, UIPageViewControllerNavigationDirection::forward, false);
    // The page joins at the stage the pager has reached: its "will" calls and layout run at once,
    // while viewDidAppear waits for the push to end. The pager itself keeps no journal, so the
    // lists name only Root and Page.
    EXPECT_THAT(take(), ElementsAre("Page.willMove(parent)", "Page.viewDidLoad", "Page.viewWillAppear",
                                    "Page.viewWillLayoutSubviews", "Page.didMove(parent)"));
    advance(0.3);
    EXPECT_THAT(take(), ElementsAre("Root.viewDidDisappear", "Page.viewDidAppear"));
    EXPECT_EQ(page->appearance(), UIViewControllerAppearance::appeared);
}

}  // namespace

TEST_F(NavigationTests, LayoutSizesTheTopScreenAndLeavesOtherChildrenWhereTheirOwnersPutThem) {
    // An overlay its owner adds as a child and places over the stack.
    auto overlay = make("Overlay");
    // The usual order for adding a child: addChild, then the view, then didMove from the owner
    // once everything is in place.
    nav->addChild(overlay);
    nav->view()->addSubview(overlay->view());
    const CGRect placed(20, 100, 200, 40);
    overlay->view()->setFrame(placed);
    overlay->didMove(nav.get());

    // Upright, then on its side: with two different sizes, a layout that ran once and kept the old
    // size would fail the second round.
    for (CGSize size : {CGSize{390, 844}, CGSize{844, 390}}) {
        nav->view()->setFrame(CGRect({0, 0}, size));
        nav->view()->setNeedsLayout();
        nav->view()->layoutIfNeeded();
        // The top screen fills the stack's whole area from the origin, the part behind the bar
        // included.
        EXPECT_EQ(root->view()->frame(), CGRect({0, 0}, size));
        EXPECT_EQ(nav->navigationBar().frame().width(), size.width);
        EXPECT_EQ(overlay->view()->frame(), placed) << "at " << size.width << "x" << size.height;
    }
}

TEST_F(NavigationTests, AnOverlayChildIsNoScreenOfTheStackAndOutlivesItsChanges) {
    auto overlay = make("Overlay");
    nav->addChild(overlay);
    nav->view()->addSubview(overlay->view());
    overlay->didMove(nav.get());

    // The overlay is a child of the stack and its view lies in the stack's view, yet it must not
    // be listed as a screen. A list drawn from all children would show it here and make it the
    // top.
    EXPECT_THAT(nav->viewControllers(), ElementsAre(root));
    EXPECT_EQ(nav->topViewController(), root);

    auto next = screen("Next");
    nav->pushViewController(next, false);
    EXPECT_THAT(nav->viewControllers(), ElementsAre(root, next));
    EXPECT_EQ(nav->topViewController(), next);
    // The pop has to take Next and uncover Root, passing over the overlay, which is also a child.
    EXPECT_FALSE(nav->popViewController(false) == nullptr);
    EXPECT_EQ(nav->topViewController(), root);

    // Replacing the stack leaves the owner's child where it was.
    auto other = screen("Other");
    nav->setViewControllers({other}, false);
    EXPECT_THAT(nav->viewControllers(), ElementsAre(other));
    // Both ties are checked, since replacing the screens could cut either one: the overlay's place
    // among the children and its view's place in the stack's view.
    EXPECT_EQ(overlay->parent(), nav);
    EXPECT_EQ(overlay->view()->superview(), nav->view().get());
}
