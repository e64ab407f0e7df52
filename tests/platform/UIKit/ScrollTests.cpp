/*
 * Drives scroll views through simulated drags, offset changes and inset changes, then checks where
 * the content rests and what the delegate heard. Most tests share one scroll view, 100 by 200 over
 * content 1000 high, whose delegate turns callbacks into strings so that order and values can be
 * compared as a list. Tests about safe areas first put that view in a window, since the insets
 * come from there. Work that ends later, such as an animated offset, is finished by advancing the
 * fixture's clock. The last test builds its own views, because it depends on what touches a fresh
 * one first.
 */
#include "ViewTestFixture.h"

#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace UIKit;

namespace {

class Recorder : public UIScrollViewDelegate {
public:
    std::vector<std::string> calls;
    // When set, replaces the resting place proposed at the end of a drag; when empty, the proposal
    // stands.
    std::optional<CGPoint> redirect;
    void scrollViewDidScroll(UIScrollView& s) override { calls.push_back("didScroll " + toString(s.contentOffset())); }
    void scrollViewWillBeginDragging(UIScrollView&) override { calls.emplace_back("willBeginDragging"); }
    void scrollViewWillEndDragging(UIScrollView&, CGPoint velocity, CGPoint& target) override {
        // Logged before the redirect is applied, so the entry shows the target the scroll view
        // proposed and not the one the delegate chose.
        calls.push_back("willEndDragging v=" + toString(velocity) + " target=" + toString(target));
        if (redirect) target = *redirect;
    }
    void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override {
        calls.push_back(std::string("didEndDragging ") + (decelerate ? "decelerating" : "still"));
    }
    void scrollViewWillBeginDecelerating(UIScrollView&) override { calls.emplace_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(UIScrollView&) override { calls.emplace_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { calls.emplace_back("didEndScrollingAnimation"); }
};

class ScrollTest : public ViewTestFixture {
protected:
    void SetUp() override {
        ViewTestFixture::SetUp();
        scroll = std::make_shared<UIScrollView>(CGRect(0, 0, 100, 200));
        // With 200 points visible of 1000, the offset can rest between 0 and 800 while there are
        // no insets.
        scroll->setContentSize({100, 1000});
        recorder = std::make_shared<Recorder>();
        // Attached after the content size is set, so setup itself leaves nothing in the log.
        scroll->setDelegate(recorder);
    }
    std::shared_ptr<UIScrollView> scroll;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(ScrollTest, ContentOffsetIsTheBoundsOriginSoConversionsSeeIt) {
    auto container = UIView::make(CGRect(0, 0, 100, 200));
    container->addSubview(scroll);
    auto child = UIView::make(CGRect(0, 300, 100, 50));
    scroll->addSubview(child);
    scroll->setContentOffset({0, 250});
    EXPECT_EQ(scroll->bounds().origin, (CGPoint{0, 250}));
    // Scrolling moves the bounds origin, not the child's frame: inside the scroll view the child
    // stays at 300, while the container sees it at 300 - 250 = 50.
    EXPECT_EQ(child->convert(CGPoint{0, 0}, scroll.get()), (CGPoint{0, 300}));
    EXPECT_EQ(scroll->convert(child->frame(), container.get()).minY(), 50);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"didScroll " + toString(CGPoint{0, 250})}));
}

TEST_F(ScrollTest, ADragCallsTheDelegateInThePlatformsOrder) {
    // Zero velocity means the drag ends still, so no decelerating calls follow.
    scroll->simulateScroll({0, 300}, {0, 0});
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"willBeginDragging", "didScroll " + toString(CGPoint{0, 300}),
                                                         "willEndDragging v=" + toString(CGPoint{0, 0}) +
                                                             " target=" + toString(CGPoint{0, 300}),
                                                         "didEndDragging still"}));
    EXPECT_FALSE(scroll->isDragging());

    // A flick past the end coasts, and comes to rest inside the content.
    recorder->calls.clear();
    // The finger lets go at 700 still moving at 2000, and the coast is held to the furthest
    // offset, 1000 - 200 = 800.
    scroll->simulateScroll({0, 700}, {0, 2000});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 800}));
    EXPECT_EQ(recorder->calls.back(), "didEndDecelerating");
    // Third from the end: exactly one call lies between the start and the end of the deceleration.
    EXPECT_EQ(recorder->calls[recorder->calls.size() - 3], "willBeginDecelerating");
    EXPECT_EQ(scroll->panGestureRecognizer()->velocity(scroll.get()), (CGPoint{0, 2000}));

    // The delegate may move the resting place.
    recorder->redirect = CGPoint{0, 120};
    // The drag itself ends at 100, but the delegate's 120 wins.
    scroll->simulateScroll({0, 100}, {0, 0});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 120}));

    // Paging rests on page boundaries; a disabled scroll view does not move.
    recorder->redirect.reset();
    scroll->setPagingEnabled(true);
    // Pages are 200 high, the height of the view, so 330 is 1.65 pages and settles on page 2, at
    // 400.
    scroll->simulateScroll({0, 330}, {0, 0});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 400}));
    scroll->setScrollEnabled(false);
    scroll->simulateScroll({0, 0}, {0, 0});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 400}));
}

TEST_F(ScrollTest, InsetsAndAdjustment) {
    auto window = makeWindow({100, 200});
    window->setSafeAreaInsets({40, 0, 30, 0});
    window->addSubview(scroll);
    scroll->setContentInset({10, 0, 5, 0});
    struct Case {
        UIScrollViewContentInsetAdjustmentBehavior behavior;
        UIEdgeInsets expected;
    };
    // Adjusting adds the safe area to the content inset edge by edge: 40 + 10 = 50 on top and 30 +
    // 5 = 35 below. With never, the content inset stands alone.
    const Case cases[] = {
        {UIScrollViewContentInsetAdjustmentBehavior::automatic, {50, 0, 35, 0}},
        {UIScrollViewContentInsetAdjustmentBehavior::never, {10, 0, 5, 0}},
        {UIScrollViewContentInsetAdjustmentBehavior::always, {50, 0, 35, 0}},
    };
    for (const auto& c : cases) {
        scroll->setContentInsetAdjustmentBehavior(c.behavior);
        EXPECT_EQ(scroll->adjustedContentInset(), c.expected) << int(c.behavior);
    }
    // The loop ends on always, so the behaviour is set again before the limits are read.
    scroll->setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior::automatic);
    // The insets widen the range at both ends: the top one allows -50, and the bottom one raises
    // the maximum from 800 to 835.
    EXPECT_EQ(scroll->minimumContentOffset(), (CGPoint{0, -50}));
    EXPECT_EQ(scroll->maximumContentOffset(), (CGPoint{0, 1000 + 35 - 200}));

    // The least scroll that shows a rectangle below the visible part.
    scroll->setContentOffset({0, -50});
    scroll->scrollRectToVisible(CGRect(0, 400, 10, 20), false);
    // The rectangle ends at 420 and the bottom 35 points of the view are covered, leaving 165
    // usable, so the offset is 420 - 165 = 255. Without the inset it would stop at 220, with the
    // rectangle under the covered strip.
    EXPECT_EQ(scroll->contentOffset().y, 420 - (200 - 35));
}

// Content scrolled under the window's top edge: the scroll view's adjusted
// inset already keeps it clear of the safe area, so the content (and a
// table inside it that does not scroll) sees no safe area on that axis and
// keeps its own inset and offset; a scroll view that takes nothing in hands
// the safe area on.
TEST_F(ScrollTest, ContentUnderTheEdgeSeesOnlyTheSafeAreaTheInsetDidNotTakeIn) {
    auto window = makeWindow({100, 200});
    // The left edge is 10 here, unlike in the test before, which is what tells automatic from
    // always.
    window->setSafeAreaInsets({40, 10, 30, 0});
    window->addSubview(scroll);
    auto block = std::make_shared<UIScrollView>(CGRect(0, 0, 100, 300));
    block->setContentSize({100, 300});
    block->setAlwaysBounceVertical(true);
    block->setScrollEnabled(false);
    scroll->addSubview(block);
    struct Case {
        UIScrollViewContentInsetAdjustmentBehavior behavior;
        UIEdgeInsets seenByContent;
    };
    // The content is no wider than the view, so automatic takes in only the vertical edges and the
    // left 10 passes through. Always takes in all the edges and passes on nothing; never passes on
    // the lot.
    const Case cases[] = {
        {UIScrollViewContentInsetAdjustmentBehavior::automatic, {0, 10, 0, 0}},
        {UIScrollViewContentInsetAdjustmentBehavior::always, {0, 0, 0, 0}},
        {UIScrollViewContentInsetAdjustmentBehavior::never, {40, 10, 30, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.behavior));
        scroll->setContentInsetAdjustmentBehavior(c.behavior);
        // Moves the block's top above the window's edge, so its safe area is worked out while it
        // lies partly under that edge.
        scroll->setContentOffset({0, 20});
        window->layoutIfNeeded();
        EXPECT_EQ(block->safeAreaInsets(), c.seenByContent);
        EXPECT_EQ(block->adjustedContentInset().top, c.seenByContent.top);
        // Resting at the top means an offset of minus the top inset: 0 for the first two cases,
        // -40 for never.
        EXPECT_EQ(block->contentOffset().y, -c.seenByContent.top) << "the block's rows stay where they are";
        // Puts the block back to a known offset, so one case's result does not carry into the
        // next.
        block->setContentOffset({0, 0});
    }
}

// A bar that slides in above content resting at its top takes the content
// down with it; content the person has scrolled stays where it is.
TEST_F(ScrollTest, ContentRestingAtTheTopFollowsAGrowingInset) {
    auto window = makeWindow({100, 200});
    window->addSubview(scroll);
    ASSERT_EQ(scroll->contentOffset(), (CGPoint{0, 0}));
    window->setSafeAreaInsets({44, 0, 0, 0});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, -44}));
    // The content inset adds to the safe area already there, and the resting content follows: -44
    // - 25 = -69. Dropping the safe area later leaves -25.
    scroll->setContentInset({25, 0, 0, 0});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, -69}));
    window->setSafeAreaInsets({0, 0, 0, 0});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, -25})) << "and back up when the bar goes";

    // At 300 the content is no longer at its top, so the same safe area change must leave the
    // offset alone.
    scroll->setContentOffset({0, 300});
    window->setSafeAreaInsets({44, 0, 0, 0});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 300}));
}

TEST_F(ScrollTest, AnimatedOffsetEndsWhenItsTimeIsUp) {
    scroll->setContentOffset({0, 100}, true);
    // The offset reads as its final value at once, even when animated; only the call that reports
    // the end waits for the clock.
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 100}));
    EXPECT_EQ(recorder->calls.size(), 1u);
    advance(0.3);
    EXPECT_EQ(recorder->calls.back(), "didEndScrollingAnimation");
}

TEST_F(ScrollTest, PullingPastTheTopRefreshes) {
    auto refresh = std::make_shared<UIRefreshControl>();
    int pulls = 0;
    refresh->addHandler([&](UIControl&) { ++pulls; }, UIControlEvents::valueChanged);
    scroll->setRefreshControl(refresh);
    EXPECT_EQ(refresh->superview(), scroll.get());

    // Pulled 30 points past the top, which is short of what starts a refresh.
    scroll->simulateScroll({0, -30});
    EXPECT_EQ(pulls, 0) << "a short pull is not enough";
    refresh->simulatePull();
    EXPECT_EQ(pulls, 1);
    EXPECT_TRUE(refresh->isRefreshing());
    // The control is still refreshing from the first pull, so this one must not reach the handler.
    refresh->simulatePull();
    EXPECT_EQ(pulls, 1) << "no second start while refreshing";
    refresh->endRefreshing();
    EXPECT_FALSE(refresh->isRefreshing());
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 0})) << "the content bounces back";
    // Starting from code enters the refreshing state without valueChanged, so a handler that loads
    // data runs only for a pull.
    refresh->beginRefreshing();
    EXPECT_EQ(pulls, 1) << "code starting it sends nothing";
}

}  // namespace

// A scroll view's pan is made only once its recognisers are reached, yet
// it stands first among them and belongs to the view whichever way they
// are first reached: read, added to, taken from, or through a drag.
TEST_F(ScrollTest, ThePanLeadsTheRecognisersHoweverTheyAreFirstReached) {
    // One way of touching a view's recognisers for the first time. The tapAdded flag says whether
    // that way leaves the tap in the list, which decides the counts checked below.
    struct FirstReach {
        const char* what;
        std::function<void(UIScrollView&, const std::shared_ptr<UITapGestureRecognizer>&)> reach;
        bool tapAdded;
    };
    const std::vector<FirstReach> reaches = {
        {"listed", [](UIScrollView& s, const auto&) { (void)s.gestureRecognizers(); }, false},
        {"the pan asked for", [](UIScrollView& s, const auto&) { (void)s.panGestureRecognizer(); }, false},
        {"a tap added", [](UIScrollView& s, const auto& tap) { s.addGestureRecognizer(tap); }, true},
        {"a stranger removed", [](UIScrollView& s, const auto& tap) { s.removeGestureRecognizer(tap.get()); },
         false},
        {"dragged",
         [](UIScrollView& s, const auto&) {
             s.simulateScroll({0, 50}, {0, 0});
         },
         false},
    };
    // Factories rather than ready-made views, since a first reach can happen only once per view;
    // each pairing of kind and reach gets a fresh one. The text and table views are driven through
    // the base type, so they must keep the same promise.
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<UIScrollView>()>>> kinds = {
        {"scroll view", [] { return std::make_shared<UIScrollView>(CGRect(0, 0, 100, 200)); }},
        {"text view", [] { return std::make_shared<UITextView>(CGRect(0, 0, 100, 200)); }},
        {"table view", [] { return std::make_shared<UITableView>(CGRect(0, 0, 100, 200)); }},
    };
    for (const auto& [kind, make] : kinds) {
        for (const auto& first : reaches) {
            SCOPED_TRACE(std::string(kind) + ", first " + first.what);
            auto view = make();
            view->setContentSize({100, 1000});
            auto tap = std::make_shared<UITapGestureRecognizer>();
            // Has to come before any other use of the recognisers, because the checks below reach
            // them too and would make the pan themselves.
            first.reach(*view, tap);
            const auto& pan = view->panGestureRecognizer();
            ASSERT_NE(pan, nullptr);
            EXPECT_EQ(pan->name(), "scrollView.pan");
            EXPECT_EQ(pan->view(), view.get());
            ASSERT_FALSE(view->gestureRecognizers().empty());
            EXPECT_EQ(view->gestureRecognizers().front(), pan);
            const auto& all = view->gestureRecognizers();
            // Exactly one, so being made late must not enter the pan a second time.
            EXPECT_EQ(std::count(all.begin(), all.end(), pan), 1);
            EXPECT_EQ(std::count(all.begin(), all.end(), tap), first.tapAdded ? 1 : 0);
            if (first.tapAdded) {
                // The pan was made ahead of the tap even though adding the tap was the first
                // reach, so the tap comes last.
                EXPECT_EQ(all.back(), tap);
            }
        }
    }
    // Taken away before anything read it, the pan stays away.
    auto view = std::make_shared<UIScrollView>(CGRect(0, 0, 100, 200));
    // Asking for the pan in the argument is what makes it; it is then removed, and listing the
    // recognisers afterwards must not make another.
    view->removeGestureRecognizer(view->panGestureRecognizer().get());
    EXPECT_TRUE(view->gestureRecognizers().empty());
}
