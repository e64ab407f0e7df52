/*
 * Drives the loader and message overlays of a test screen and checks which child controllers stay
 * attached, what they say, where they sit and whether touches pass through them. Each test acts
 * through the fixture's screen or attaches an overlay directly, then finds the result by type with
 * childrenOf. Layout and taps are read after driver->pump(), while driver->advance() moves the
 * clock that the slow network timer runs on. That timer is settled when a loader is shown, so
 * slowNetworkAllowed has to be set before the show call.
 */
#include "LoadingScreenFixture.h"

#include "PluginController/SlowNetworkHandler.h"
#include "PluginController/Views/ContentLabelViewController.h"
#include "PluginController/Views/ContentLoadingController.h"

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"

#include <algorithm>

namespace plexora::testing {
namespace {

using LoadingTest = LoadingScreenFixture;

// Tests for membership instead of one fixed string, so a check holds whichever entry of the list
// the loader picks.
bool isSlowNetworkText(const std::string& text) {
    const auto& texts = SlowNetworkHandler::slowNetworkStrings();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(LoadingTest, ShowingTwiceLeavesOneLoaderAndHidingRemovesOnlyTheFirst) {
    screen->showContentLoader();
    screen->showContentLoader("Loading");
    // Asserted, not just expected, because the next line indexes element 0.
    ASSERT_EQ(childrenOf<ContentLoadingController>().size(), 1u);
    EXPECT_EQ(childrenOf<ContentLoadingController>()[0]->contentMessageLabel().text(), "Loading");

    // A second loader added by another route: hide takes the first only.
    auto other = UIKit::UIViewController::make<ContentLoadingController>(false);
    attachOverlayChild(*screen, other);
    // Taken before the hide and afterwards compared only as an address, since the controller
    // behind it may already be gone.
    auto* first = childrenOf<ContentLoadingController>()[0];
    screen->hideContentLoader();
    auto left = childrenOf<ContentLoadingController>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0], first);
    screen->hideContentLoader();
    screen->hideContentLoader();  // nothing left: no change
    EXPECT_TRUE(screen->children().empty());
}

TEST_F(LoadingTest, MessageSwitchesToSlowNetworkTextEightSecondsAfterShowing) {
    screen->showContentLoader("Fetching records");
    auto* loader = childrenOf<ContentLoadingController>()[0];
    driver->pump();
    EXPECT_TRUE(loader->activityIndicator().isAnimating());
    // 7.9 seconds stops just short of the switch and the further 0.1 reaches 8.0, so the pair pins
    // the delay from both sides.
    driver->advance(7.9);
    EXPECT_EQ(loader->contentMessageLabel().text(), "Fetching records");
    driver->advance(0.1);
    EXPECT_TRUE(isSlowNetworkText(loader->contentMessageLabel().text())) << loader->contentMessageLabel().text();
    // The new text has to be fully opaque at the moment it appears.
    EXPECT_EQ(loader->contentMessageLabel().alpha(), 1.0);
}

TEST_F(LoadingTest, NoSlowNetworkTextWhenTheScreenOrTheLoaderRefuses) {
    screen->slowNetworkAllowed = false;
    screen->showContentLoader("Still here");
    auto* loader = childrenOf<ContentLoadingController>()[0];
    // Read right after showing: a refusal means no timer is created at all, not one that fires and
    // does nothing. The 20 seconds below go well past the usual eight.
    EXPECT_FALSE(loader->timer());
    driver->advance(20);
    EXPECT_EQ(loader->contentMessageLabel().text(), "Still here");
}

TEST_F(LoadingTest, HiddenLoaderStaysAliveUntilItsTimerFiresThenIsFreed) {
    screen->showContentLoader("Loading");
    // Held weakly so that the test can watch the lifetime without extending it; a shared_ptr here
    // would keep expired() false for good.
    std::weak_ptr<UIKit::UIViewController> loader = screen->children()[0];
    driver->advance(3);
    screen->hideContentLoader();
    EXPECT_TRUE(screen->children().empty());
    ASSERT_FALSE(loader.expired()) << "the pending timer keeps the detached loader alive";
    // 3 + 5 reaches the eight seconds counted from showing, not from hiding; firing drops the last
    // owner.
    driver->advance(5);
    EXPECT_TRUE(loader.expired());
    EXPECT_TRUE(screen->view()->subviews().empty());

    // Without a timer nothing holds it once hidden.
    screen->slowNetworkAllowed = false;
    screen->showContentLoader();
    std::weak_ptr<UIKit::UIViewController> untimed = screen->children()[0];
    screen->hideContentLoader();
    // No time passes between hiding and this check, so the release happens in the hide call
    // itself.
    EXPECT_TRUE(untimed.expired());
}

TEST_F(LoadingTest, IndicatorSitsInTheMiddleOfTheSafeAreaWithTheMessageUnderIt) {
    // Top and bottom differ on purpose: the safe area's centre lies (47 - 34) / 2 = 6.5 points
    // below that of the full area, so centring on the wrong one fails.
    UIKit::PlatformSettings::setWindowSafeAreaInsets({47, 0, 34, 0});
    screen->showContentLoader("A message long enough to need more than two lines of text on a phone screen, "
                              "and then some more words to be sure it would wrap a third time");
    driver->pump();
    auto* loader = childrenOf<ContentLoadingController>()[0];
    auto safe = screen->view()->safeAreaFrame();
    // Bounds are converted into the screen view's coordinates because a frame is relative to its
    // own superview and could not be compared with the safe area.
    auto indicator = loader->activityIndicator().convert(loader->activityIndicator().bounds(), screen->view().get());
    EXPECT_DOUBLE_EQ(indicator.origin.x + indicator.size.width / 2, safe.origin.x + safe.size.width / 2);
    EXPECT_DOUBLE_EQ(indicator.origin.y + indicator.size.height / 2, safe.origin.y + safe.size.height / 2);
    auto label = loader->contentMessageLabel().convert(loader->contentMessageLabel().bounds(), screen->view().get());
    EXPECT_DOUBLE_EQ(label.origin.y, indicator.origin.y + indicator.size.height + 10);
    EXPECT_DOUBLE_EQ(label.size.width, safe.size.width);
    EXPECT_EQ(loader->contentMessageLabel().numberOfLines(), 2);
}

// The content under a loader does not react; under a message it does.
TEST_F(LoadingTest, LoaderTakesTouchesButAMessageLetsThemThrough) {
    auto button = UIKit::UIView::make<UIKit::UIButton>(UIKit::UIButtonType::system);
    button->setTitle("Open");
    button->setFrame({100, 300, 120, 44});
    int taps = 0;
    button->addHandler([&](UIKit::UIControl&) { ++taps; }, UIKit::UIControlEvents::touchUpInside);
    screen->view()->addSubview(button);

    screen->showContentLoader();
    driver->pump();
    // The loader is still up, so the tap must fail to reach the button.
    EXPECT_FALSE(driver->tap(*button));
    screen->hideContentLoader();

    screen->showContentMessage("Nothing here yet");
    driver->pump();
    auto tapped = driver->tap(*button);
    EXPECT_TRUE(tapped) << tapped.message();
    // Exactly one also proves that the earlier tap under the loader never ran the handler.
    EXPECT_EQ(taps, 1);
}

TEST_F(LoadingTest, MessagesReplaceEachOtherAndEachMixinRemovesOnlyItsOwnKind) {
    screen->showContentMessage("First");
    screen->showContentMessage("Second");
    auto labels = childrenOf<ContentLabelViewController>();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->messageLabel().text(), "Second");

    // The message "Second" is still attached here, so both kinds of overlay are present when the
    // message is hidden.
    screen->showContentLoader();
    screen->hideContentMessage();
    EXPECT_TRUE(childrenOf<ContentLabelViewController>().empty());
    EXPECT_EQ(childrenOf<ContentLoadingController>().size(), 1u);
    screen->showContentMessage("Back");
    screen->hideContentLoader();
    EXPECT_EQ(childrenOf<ContentLabelViewController>().size(), 1u);
}

TEST_F(LoadingTest, HidingAMessageTakesTheAssistantStyledOneWhenItComesFirst) {
    // Attached first so that it precedes the plain label among the children; one hide call removes
    // a single match, which leaves the plain one.
    auto assistant = UIKit::UIViewController::make<LUMOContentLabelViewController>("open invoices");
    attachOverlayChild(*screen, assistant);
    // Attached directly: showContentMessage would first remove the assistant one.
    attachOverlayChild(*screen, UIKit::UIViewController::make<ContentLabelViewController>());
    screen->hideContentMessage();
    EXPECT_TRUE(childrenOf<LUMOContentLabelViewController>().empty());
    EXPECT_EQ(childrenOf<ContentLabelViewController>().size(), 1u);
}

}  // namespace
}  // namespace plexora::testing
