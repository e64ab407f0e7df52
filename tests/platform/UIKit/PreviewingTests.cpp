// Peek and pop: a firm press reaches the delegate registered for the view
// under the finger, only on a device with pressure-sensitive touch, and a
// registration ends with its screen.

#include "ViewTestFixture.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TestDriverPreviewing.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIViewControllerPreviewing.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

class PreviewingTest : public ViewTestFixture {};

// Stands in for an app's delegate. Both callbacks leave their arguments in fields, so a test can
// tell a press that never reached the delegate (asked is empty) from a peek (asked is set,
// committed is null) and a full pop (both are set).
struct Previewer final : UIViewControllerPreviewingDelegate {
    std::shared_ptr<UIViewController> previewingContext(UIViewControllerPreviewing& context,
                                                        CGPoint location) override {
        asked = location;
        context.setSourceRect({0, 0, 10, 10});
        // Returning a null controller is how the delegate declines, so a test refuses previews by
        // resetting this field.
        return offered;
    }
    void previewingContextCommit(UIViewControllerPreviewing&,
                                 const std::shared_ptr<UIViewController>& controller) override {
        committed = controller;
    }
    std::shared_ptr<UIViewController> offered = UIViewController::make();
    std::optional<CGPoint> asked;
    std::shared_ptr<UIViewController> committed;
};

}  // namespace

TEST_F(PreviewingTest, AFirmPressAsksTheRegisteredDelegateAndCommitsOnlyWhenPressedOn) {
    auto screen = UIViewController::make();
    TestDriver driver(screen);
    auto inner = UIView::make(CGRect{20, 30, 100, 50});
    screen->view()->addSubview(inner);
    auto previewer = std::make_shared<Previewer>();
    // The registration is on the screen's root view while the presses land on its subview, so the
    // context has to be found through an ancestor of the touched view.
    auto context = UIViewControllerPreviewing::registerForPreviewing(*screen, previewer, screen->view());

    // Asks for the full press with commit, so a false result here comes from the platform setting
    // and not from pressing too lightly.
    EXPECT_FALSE(pressFirmly(driver, *inner, {5, 5}, true)) << "no pressure-sensitive touch: no preview";
    EXPECT_FALSE(previewer->asked);

    PlatformSettings::setForceTouchAvailable(true);
    std::shared_ptr<UIViewController> shown;
    ASSERT_TRUE(pressFirmly(driver, *inner, {5, 5}, false, &shown));
    ASSERT_TRUE(previewer->asked);
    // The press is at 5, 5 inside a view whose origin is 20, 30, so the root view sees 25, 35.
    EXPECT_EQ(previewer->asked->x, 25) << "the point in the source view's coordinates";
    EXPECT_EQ(previewer->asked->y, 35);
    EXPECT_EQ(shown, previewer->offered);
    EXPECT_FALSE(previewer->committed) << "a peek commits nothing";
    ASSERT_TRUE(pressFirmly(driver, *inner, {5, 5}, true));
    EXPECT_EQ(previewer->committed, previewer->offered);

    previewer->offered.reset();
    EXPECT_FALSE(pressFirmly(driver, *inner, {5, 5}, true)) << "nothing to preview there";

    UIViewControllerPreviewing::unregisterForPreviewing(context);
    EXPECT_TRUE(UIViewControllerPreviewing::contexts(*inner).empty());
}

TEST_F(PreviewingTest, ARegistrationEndsWithItsScreen) {
    auto view = UIView::make();
    std::weak_ptr<UIViewControllerPreviewing> weakContext;
    {
        auto screen = UIViewController::make();
        // Held weakly so that the test itself cannot keep the context alive; the view outlives the
        // screen, which leaves the screen's end as the event under test.
        weakContext =
            UIViewControllerPreviewing::registerForPreviewing(*screen, std::make_shared<Previewer>(), view);
        EXPECT_EQ(UIViewControllerPreviewing::contexts(*view).size(), 1u);
    }
    EXPECT_TRUE(UIViewControllerPreviewing::contexts(*view).empty());
    EXPECT_TRUE(weakContext.expired());
}
