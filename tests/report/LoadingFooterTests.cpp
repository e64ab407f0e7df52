// The footer under a paged list: a spinner while the next page comes, and a
// slow-network message faded in under it once eight seconds have passed;
// both end with a page that brings no rows.

#include "Report/ViewElements/LoadingFooterView.h"

#include "support/RuntimeFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace loadingfooter {

using namespace plexora;

// Drives a footer 390 points wide through the test driver's clock, since its message depends only
// on how long a page has been awaited. The first test follows a single wait and measures where
// spinner and message sit. The second ends the wait, lets idle time pass and starts again, so each
// step relies on the state the one before it left behind.
class LoadingFooterTest : public RuntimeFixture {};

TEST_F(LoadingFooterTest, TheSlowNetworkMessageFadesInUnderTheSpinnerAfterEightSeconds) {
    auto root = UIKit::UIViewController::make();
    UIKit::TestDriver driver(root);
    auto footer = LoadingFooterView::make(390);
    ASSERT_TRUE(footer);
    // The footer chooses its own height when made; the frame set below keeps that height and only
    // gives it a place.
    const double height = footer->frame().height();
    EXPECT_GT(height, 55) << "the message's height plus 55 on a phone";
    footer->setFrame({0, 100, 390, height});
    root->view()->addSubview(footer);
    driver.pump();
    // Measured anew on each call, because the spinner moves once the message comes, while the
    // footer's own frame is taken once.
    auto spinner = [&] { return driver.visibleRect(*footer->activityIndicator()); };
    const auto footerFrame = driver.visibleRect(*footer);
    EXPECT_NEAR(spinner().midY(), footerFrame.midY(), 1) << "centred while waiting";
    EXPECT_EQ(footer->contentMessageLabel().alpha(), 0);

    // This test never calls startLoading: the wait runs without it. 7.9 s is just short of the
    // eight, and 0.5 s more makes 8.4 s, which leaves 0.4 s for the fade to reach full alpha.
    driver.advance(7.9);
    EXPECT_FALSE(footer->contentMessage());
    driver.advance(0.5);
    ASSERT_TRUE(footer->contentMessage());
    EXPECT_FALSE(footer->contentMessage()->empty());
    EXPECT_EQ(footer->contentMessageLabel().text(), *footer->contentMessage());
    EXPECT_EQ(footer->contentMessageLabel().alpha(), 1);
    EXPECT_NEAR(spinner().minY() - footerFrame.minY(), 10, 0.5) << "the spinner moves to the top";
    const auto message = driver.visibleRect(footer->contentMessageLabel());
    EXPECT_NEAR(message.minY(), spinner().maxY(), 0.5) << "the message right under it";
    const auto texts = driver.visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), *footer->contentMessage()), texts.end());
}

TEST_F(LoadingFooterTest, APageThatEndsWithoutRowsEndsTheMessageAndTheNextTryBringsItBack) {
    auto root = UIKit::UIViewController::make();
    UIKit::TestDriver driver(root);
    auto footer = LoadingFooterView::make(390);
    footer->setFrame({0, 100, 390, footer->frame().height()});
    root->view()->addSubview(footer);
    footer->startLoading();
    driver.advance(9);
    ASSERT_TRUE(footer->contentMessage());
    // Copied while it exists: after endLoading the footer has no message left to compare with, yet
    // the screen is still searched for this text.
    const std::string hint = *footer->contentMessage();
    const auto shows = [&](const std::string& text) {
        const auto texts = driver.visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    ASSERT_TRUE(shows(hint));

    footer->endLoading();
    driver.advance(1);
    EXPECT_FALSE(shows(hint)) << "the hint outlives its page";
    EXPECT_FALSE(driver.isVisible(*footer->activityIndicator())) << "the spinner outlives its page";
    EXPECT_FALSE(footer->isMessageAtTop());
    // Far longer than the eight seconds, so a wait that endLoading failed to cancel would show its
    // message here.
    driver.advance(30);
    EXPECT_FALSE(footer->contentMessage()) << "a hint with no page on its way";

    // The person scrolls to the end again: a new page, a new wait.
    footer->startLoading();
    driver.advance(1);
    EXPECT_TRUE(driver.isVisible(*footer->activityIndicator()));
    EXPECT_FALSE(footer->contentMessage()) << "the hint comes only after the wait";
    // 1 s and 8 s make 9 s since the restart, past the limit again.
    driver.advance(8);
    ASSERT_TRUE(footer->contentMessage());
    EXPECT_TRUE(shows(*footer->contentMessage()));

    // Ending twice, or starting while a hint is due, changes nothing more.
    footer->endLoading();
    footer->endLoading();
    footer->startLoading();
    footer->startLoading();
    // The count begins anew at the restart: nothing at 7.9 s, the message by 8.4 s.
    driver.advance(7.9);
    EXPECT_FALSE(footer->contentMessage());
    driver.advance(0.5);
    EXPECT_TRUE(footer->contentMessage());
}

}  // namespace loadingfooter
