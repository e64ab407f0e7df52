/*
 * Drives the process-wide PopView through its static calls and reads back its placement, look,
 * text and lifetime. The fixture puts two buttons in a green-tinted host, and a test driver moves
 * the clock by hand, so fades and delays end exactly when a test says so. A show over a visible
 * tip takes two fades of 0.3 seconds, one out and one in, which is why the tests advance by 0.3 or
 * 0.6 before they look. Frames are compared in the host's coordinates, and the arrow is also
 * checked in the pixels of a snapshot. Since the tip outlives each test, it has to be hidden at
 * teardown.
 */
#include "AssetsFixture.h"

#include "ToolTip/PopView.h"

#include "UIKit/BoundsObservation.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>

using namespace plexora;
using UIKit::CGRect;

namespace {

// A screen whose view hosts the tool tip, with two buttons to point at.
class ToolTipTest : public AssetsFixture {
protected:
    // The pump at the end lets the buttons settle before a tip is placed against them. The green
    // tint matters twice: a custom tip shown without a colour of its own takes it, and greenAt()
    // looks for it in the pixels. Info spans x 300 to 324, so its centre is at x 312; Help spans y
    // 300 to 324, so its bottom is at 324.
    void SetUp() override {
        AssetsFixture::SetUp();
        screen = std::make_shared<UIKit::UIViewController>();
        driver = std::make_unique<UIKit::TestDriver>(screen);
        host = screen->view();
        host->setTintColor(UIKit::UIColor::systemGreen());
        info = addButton("Info", CGRect(300, 100, 24, 24));
        help = addButton("Help", CGRect(40, 300, 24, 24));
        driver->pump();
    }
    void TearDown() override {
        // The tool tip is shared by the whole process: leave it detached.
        driver->advance(1);
        // A hide asked for during a fade-out is dropped, so the second before this call lets a
        // running fade end first. The second after it runs what is still queued while the driver
        // exists.
        PopView::hide(false);
        driver->advance(1);
        driver.reset();
        AssetsFixture::TearDown();
    }

    std::shared_ptr<UIKit::UIButton> addButton(const std::string& title, CGRect frame) {
        auto button = UIKit::UIView::make<UIKit::UIButton>(frame);
        button->setTitle(title, UIKit::UIControlState::normal);
        host->addSubview(button);
        return button;
    }

    // Shows and lets the fades run out.
    void showOn(const std::shared_ptr<UIKit::UIView>& sender, std::optional<double> hideDelay = std::nullopt,
                bool hideOnTap = false) {
        PopView::showPop("Tip", sender, host, PopUpType::center, PopUpAdjustType::auto_,
                         PopUpAppearanceType::custom, hideDelay, hideOnTap);
        // Covers the 0.3 seconds an earlier tip needs to fade out and the 0.3 seconds of the new
        // fade-in. A hide delay runs during this time too.
        driver->advance(0.6);
    }

    PopView& tip() { return *PopView::shared(); }
    // Alpha reads its target value as soon as a fade starts, so a tip that is fading out already
    // has alpha 0 here although it is still attached. That is why being attached is not enough to
    // count as showing.
    bool showing() { return tip().superview() == host.get() && !tip().isHidden() && tip().alpha() == 1; }
    // The tip's frame is in its superview's coordinates; a detached tip has none and yields an
    // empty rectangle.
    CGRect tipFrame() { return tip().superview() ? tip().superview()->convert(tip().frame(), host.get()) : CGRect(); }
    // The arrow and the bubble are placed inside the tip, so their frames are converted from the
    // tip's coordinates before they are compared with the reference's.
    CGRect arrowFrame() { return tip().convert(tip().arrowImageView().frame(), host.get()); }
    CGRect bubbleFrame() { return tip().convert(tip().backGround().frame(), host.get()); }
    // Whether the window shows the host's green at a point of the host.
    bool greenAt(UIKit::CGPoint point) {
        // Without a snapshot the answer is false, which would also satisfy a check that expects no
        // green; expectArrowPointing() therefore expects green at two points as well.
        auto shot = driver->snapshot();
        if (!shot) return false;
        // A null target converts to window coordinates, and the scale then turns points into
        // pixels: x 312 in the window is column 624 at scale 2.
        const auto at = host->convert(point, nullptr);
        double r = 0, g = 0, b = 0, a = 0;
        shot->bitmap().pixel(int(at.x * shot->scale()), int(at.y * shot->scale())).getRed(&r, &g, &b, &a);
        double gr = 0, gg = 0, gb = 0, ga = 0;
        UIKit::UIColor::systemGreen().getRed(&gr, &gg, &gb, &ga);
        // Each channel may differ by less than 0.1, which leaves room for rounding when the colour
        // is drawn and read back.
        return std::abs(r - gr) < 0.1 && std::abs(g - gg) < 0.1 && std::abs(b - gb) < 0.1;
    }
    // The arrow is drawn: a triangle whose tip points at the reference.
    void expectArrowPointing(bool down) {
        const CGRect arrow = arrowFrame();
        // The samples lie just inside the image, 2 points from the base edge and 1 from the tip
        // edge, because the edge rows themselves may be blended. For an arrow pointing up, the
        // base is at the bottom and the tip at the top.
        const double base = down ? arrow.minY() + 2 : arrow.maxY() - 2;
        const double tip = down ? arrow.maxY() - 1 : arrow.minY() + 1;
        EXPECT_TRUE(greenAt({arrow.midX(), base})) << "the arrow's base, by the bubble";
        EXPECT_TRUE(greenAt({arrow.midX(), tip})) << "the arrow's tip";
        // At the height of the tip the side must be empty. A plain filled rectangle would pass the
        // two checks above and fail this one.
        EXPECT_FALSE(greenAt({arrow.minX() + 1, tip})) << "beside the tip";
    }

    std::shared_ptr<UIKit::UIViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
    // The view of the screen; tips are added to it, and the helpers above measure in its
    // coordinates.
    std::shared_ptr<UIKit::UIView> host;
    std::shared_ptr<UIKit::UIButton> info, help;
};

TEST_F(ToolTipTest, ShowsBelowItsReferenceWithTheTextAndFadesIn) {
    PopView::showPop("Enter the amount in dollars", info, host);
    driver->advance(0.3);  // a tip that showed before fades out first
    EXPECT_EQ(tip().superview(), host.get());
    EXPECT_EQ(host->subviews().back().get(), &tip()) << "the tip is the host's last subview";
    EXPECT_EQ(tip().textLabel().text(), "Enter the amount in dollars");
    // By now the fade-in has been started, so the latest animation is that of the new tip.
    EXPECT_EQ(UIKit::UIView::lastAnimation()->duration, 0.3);
    driver->advance(0.3);
    EXPECT_TRUE(showing());

    // Hangs from the reference's bottom; the arrow's tip 15 points lower,
    // centred on the reference; the bubble extends to the left of it.
    EXPECT_TRUE(tip().isHanging());
    // The reference ends at 100 + 24 = 124, where the tip begins. The arrow starts 15 lower, at
    // 139, and its middle is 300 + 12 = 312. The bubble reaches 30 points past that, to 342.
    EXPECT_DOUBLE_EQ(tipFrame().minY(), 124);
    EXPECT_DOUBLE_EQ(arrowFrame().minY(), 139);
    EXPECT_DOUBLE_EQ(arrowFrame().midX(), 312);
    EXPECT_DOUBLE_EQ(bubbleFrame().maxX() - 30, 312);
    EXPECT_DOUBLE_EQ(bubbleFrame().minY(), arrowFrame().maxY());
    EXPECT_EQ(tip().arrowImageView().image()->name(), "ic_pointer_popup");
    expectArrowPointing(false);
    EXPECT_EQ(tip().backGround().backgroundColor()->hexString(true), UIKit::UIColor::systemGreen().hexString(true))
        << "the host's tint";
    EXPECT_EQ(tip().textLabel().textColor(), UIKit::UIColor::white());
    // Held inside the host's edges.
    EXPECT_GE(tipFrame().minX(), 15);
    EXPECT_LE(tipFrame().maxX(), host->bounds().width() - 15);
}

TEST_F(ToolTipTest, ReferenceNearTheBottomGetsTheTipAboveIt) {
    // The button starts 40 points above the host's bottom and is 24 high, so 16 points are left
    // under it, too few for a tip.
    auto low = addButton("Low", CGRect(150, host->bounds().height() - 40, 24, 24));
    driver->pump();
    PopView::showPop("Below is no room", low, host, PopUpType::center, PopUpAdjustType::auto_,
                     PopUpAppearanceType::custom, std::nullopt, false, 5.0);
    driver->advance(0.6);
    ASSERT_TRUE(showing());
    EXPECT_FALSE(tip().isHanging());
    // Everything is mirrored: the tip's bottom edge touches the reference's top, the arrow ends 5
    // points higher, the offset passed above, and the bubble sits on the arrow's upper edge.
    EXPECT_DOUBLE_EQ(tipFrame().maxY(), low->frame().minY());
    EXPECT_DOUBLE_EQ(arrowFrame().maxY(), low->frame().minY() - 5) << "vertical offset replaces the gap";
    EXPECT_DOUBLE_EQ(bubbleFrame().maxY(), arrowFrame().minY());
    EXPECT_EQ(tip().arrowImageView().image()->name(), "ic_pointer_popup_inverted");
    expectArrowPointing(true);
}

TEST_F(ToolTipTest, NativeLookIgnoresTheColourAndIsWhiteWithBlackText) {
    // Red is passed on purpose: the native look has to disregard it, while the custom show further
    // down has to use it.
    PopView::showPop("Native", help, host, PopUpType::center, PopUpAdjustType::auto_, PopUpAppearanceType::native,
                     std::nullopt, false, std::nullopt, PopView::defaultReferenceEdgeInsets, UIKit::UIColor::red());
    driver->advance(0.6);
    ASSERT_TRUE(showing());
    EXPECT_EQ(tip().backGround().backgroundColor(), UIKit::UIColor::white());
    EXPECT_EQ(tip().textLabel().textColor(), UIKit::UIColor::black());
    EXPECT_EQ(tip().backGround().layer().cornerRadius(), 13);
    EXPECT_EQ(tip().arrowImageView().image()->name(), "ic_pointer_native_popup");
    // The native look keeps a gap of 7 where the custom one has 15, so the arrow starts at 324 + 7
    // = 331.
    EXPECT_DOUBLE_EQ(arrowFrame().minY(), help->frame().maxY() + 7);

    // Shown over the native tip with the same reference, so whatever the native look set on the
    // shared view has to be set again.
    PopView::showPop("Custom", help, host, PopUpType::center, PopUpAdjustType::auto_, PopUpAppearanceType::custom,
                     std::nullopt, false, std::nullopt, PopView::defaultReferenceEdgeInsets, UIKit::UIColor::red());
    driver->advance(0.6);
    EXPECT_EQ(tip().backGround().backgroundColor(), UIKit::UIColor::red());
    EXPECT_EQ(tip().arrowImageView().tintColor(), UIKit::UIColor::red());
    // The look follows each show, not only the first one.
    EXPECT_EQ(tip().textLabel().textColor(), UIKit::UIColor::white());
    EXPECT_EQ(tip().backGround().layer().cornerRadius(), 5);
}

TEST_F(ToolTipTest, BubbleIsCappedByTheCurrentHostsSmallerSideOnly) {
    // Collects each upper limit on the bubble's width, not just the first, so a cap left over from
    // an earlier show appears as an additional element.
    auto widthCaps = [&] {
        std::vector<double> caps;
        for (const auto& c : tip().backGround().constraints()) {
            if (c->firstAttribute() == UIKit::NSLayoutAttribute::width &&
                c->relation() == UIKit::NSLayoutRelation::lessThanOrEqual)
                caps.push_back(c->constant());
        }
        return caps;
    };
    // The height is now the smaller side, so the cap is min(390, 200) = 200. Help, at y 300, lies
    // outside these bounds, which does not matter for a check of the width.
    host->setFrame(CGRect(0, 0, 390, 200));
    driver->pump();
    const std::string longText(400, 'w');
    PopView::showPop(longText, help, host, PopUpType::center, PopUpAdjustType::auto_, PopUpAppearanceType::custom,
                     std::nullopt, false, std::nullopt, {0, 0, 0, 0});
    driver->advance(0.6);
    ASSERT_TRUE(tip().superview());
    // The braces make a vector with the single element 200, so the comparison also fails when a
    // second cap exists.
    EXPECT_EQ(widthCaps(), std::vector<double>{200});
    EXPECT_LE(bubbleFrame().width(), 200);

    // A later, larger host is not held to the earlier cap.
    host->setFrame(CGRect(0, 0, 390, 844));
    driver->pump();
    PopView::showPop(longText, help, host);
    driver->advance(0.6);
    // The smaller side is now min(390, 844) = 390, and the cap of 200 must be gone rather than
    // merely joined by a wider one.
    EXPECT_EQ(widthCaps(), std::vector<double>{390});
}

TEST_F(ToolTipTest, SecondShowFadesTheFirstOutThenShowsTheNew) {
    showOn(info);
    ASSERT_TRUE(showing());
    PopView::showPop("Second", help, host);
    // One turn of the queue starts the fade-out without letting time pass, so the first tip is
    // still attached at alpha 0.
    driver->pump();
    EXPECT_FALSE(tip().didRemoveFromSuperView());
    EXPECT_EQ(tip().alpha(), 0) << "fading out";

    // Requests during the fade-out are dropped.
    PopView::showPop("Dropped", info, host);
    // Stays false to the end of the test: a dropped hide does not run its completion, neither at
    // once nor after the new tip has appeared.
    bool hideCompleted = false;
    PopView::hide(true, [&] { hideCompleted = true; });

    // The fade-out is over and the waiting request has been carried out: the tip is attached
    // again, now for Help, with its fade-in still to come.
    driver->advance(0.3);
    EXPECT_EQ(tip().superview(), host.get());
    EXPECT_EQ(tip().referenceView(), help);
    EXPECT_EQ(tip().textLabel().text(), "Second");
    driver->advance(0.3);
    EXPECT_TRUE(showing());
    EXPECT_FALSE(hideCompleted);
}

TEST_F(ToolTipTest, ShowIfHiddenTogglesForItsSenderAndReplacesForAnother) {
    showOn(info);
    // The visible tip belongs to Info, so asking for Help replaces it. The same call made again
    // for Help finds its own tip and hides it.
    PopView::showPopIfHidden("Other", help, host);
    driver->advance(0.6);
    EXPECT_TRUE(showing());
    EXPECT_EQ(tip().referenceView(), help);

    PopView::showPopIfHidden("Other", help, host);
    driver->advance(0.6);
    EXPECT_FALSE(tip().superview());
    EXPECT_TRUE(tip().isHidden());
    EXPECT_FALSE(PopView::isPopShowing());
}

TEST_F(ToolTipTest, HideDelayNoneZeroAndSeconds) {
    showOn(info);
    driver->advance(30);
    EXPECT_TRUE(showing()) << "no delay: stays";

    // With a delay of zero the fade-out starts together with the fade-in. The first 0.3 seconds go
    // to the tip already on show, the next 0.3 to this one, which is then gone.
    PopView::showPop("Gone at once", info, host, PopUpType::center, PopUpAdjustType::auto_,
                     PopUpAppearanceType::custom, 0.0);
    driver->advance(0.3);  // the first fades out, the second is added
    EXPECT_FALSE(tip().didRemoveFromSuperView()) << "its fade-out started with its fade-in";
    driver->advance(0.3);
    EXPECT_FALSE(tip().superview());

    PopView::showPop("Three seconds", info, host, PopUpType::center, PopUpAdjustType::auto_,
                     PopUpAppearanceType::custom, 3.0);
    driver->advance(0.6);
    ASSERT_TRUE(tip().timer());
    EXPECT_TRUE(showing());
    // No tip was showing, so the three seconds count from the show itself: 0.6 + 2.3 = 2.9 is
    // still before the end, the next 0.1 starts the fade-out, and 0.3 more removes the tip.
    driver->advance(2.3);
    EXPECT_TRUE(showing());
    driver->advance(0.1);
    EXPECT_FALSE(tip().didRemoveFromSuperView());
    driver->advance(0.3);
    EXPECT_FALSE(tip().superview());
}

TEST_F(ToolTipTest, TapInTheHostHidesAndThenDetachesTheRecogniser) {
    showOn(info, std::nullopt, true);
    // Looks for the tip's own recogniser among those of the host, so others the host may carry do
    // not disturb the answer.
    auto hasRecogniser = [&] {
        const auto& recognisers = host->gestureRecognizers();
        return std::any_of(recognisers.begin(), recognisers.end(),
                           [&](const auto& r) { return r == tip().tapGesture(); });
    };
    ASSERT_TRUE(hasRecogniser());
    auto tapped = driver->tap(*host);
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_FALSE(tip().didRemoveFromSuperView());
    EXPECT_TRUE(hasRecogniser()) << "until the fade-out ends";
    driver->advance(0.3);
    EXPECT_FALSE(tip().superview());
    EXPECT_FALSE(hasRecogniser());

    // Without hide-on-tap a tap leaves the tip alone.
    showOn(info);
    ASSERT_TRUE(driver->tap(*host));
    // Far longer than a fade, so a hide started by the tap would have finished by now.
    driver->advance(1);
    EXPECT_TRUE(showing());
}

TEST_F(ToolTipTest, FollowsItsReferenceWhenItsBoundsChangeAndStopsWatchingWhenRemoved) {
    showOn(help);
    ASSERT_TRUE(tip().hasObserver());
    EXPECT_EQ(UIKit::boundsObserverCount(*help), 1u);
    const double before = arrowFrame().minY();
    // The centre stays at y 312, so the button now spans 280 to 344. Its bottom moves from 324 to
    // 344, and the arrow has to follow by 20.
    help->setBounds(CGRect(0, 0, 24, 64));  // grows 20 points each way about its centre
    EXPECT_DOUBLE_EQ(arrowFrame().minY(), before) << "re-placed on the next main-queue turn, not at once";
    driver->pump();
    EXPECT_DOUBLE_EQ(arrowFrame().minY(), before + 20);

    // The same reference again keeps one observation.
    tip().setReferenceView(help);
    tip().setReferenceView(help);
    EXPECT_EQ(UIKit::boundsObserverCount(*help), 1u);

    // Removal drops the reference along with its observation, once the fade-out is over.
    PopView::hide(true);
    driver->advance(0.3);
    EXPECT_FALSE(tip().referenceView());
    EXPECT_EQ(UIKit::boundsObserverCount(*help), 0u);
}

TEST_F(ToolTipTest, RefreshFollowsAReferenceThatMovedInTheHost) {
    showOn(help);
    // Moving the centre changes the frame but not the bounds, which are what the tip watches, so
    // refresh() has to be called. The new place is checked without a pump: refresh() works at
    // once. Help's bottom is now 500 + 12 = 512.
    help->setCenter({200, 500});
    PopView::refresh();
    EXPECT_DOUBLE_EQ(arrowFrame().midX(), 200);
    EXPECT_DOUBLE_EQ(tipFrame().minY(), help->frame().maxY());
}

}  // namespace
