// Keyboard toggle: observation follows appearance, the presented screen
// decides who adjusts, and the animation reads the keyboard's user info.

#include "Parent/ParentNavigationController.h"
#include "Parent/ParentViewController.h"
#include "PluginController/KeyboardToggleProtocol.h"

#include "support/RuntimeFixture.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/Keyboard.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UISearchBar.h"

#include <optional>
#include <vector>

namespace plexora::testing {
namespace {

using UIKit::CGRect;
using UIKit::UIViewAnimationOptions;
using UIKit::UIViewController;

// One recorded call to adjustLayoutByKeyboardState. Only the presence of the user info is kept,
// not its pointer, so no test reads the info after the callback has returned.
struct Adjustment {
    bool isShowing;
    CGRect frame;
    double duration;
    bool hasInfo;
};

// A screen that records each adjustment instead of moving views. The list is never cleared, so the
// tests compare running totals and a count that stays equal means no call arrived.
class KeyboardScreen : public ParentViewController, public KeyboardToggle<KeyboardScreen> {
public:
    bool shouldRespondForKeyboardNotification() const override { return responds; }
    void adjustLayoutByKeyboardState(bool isShowing, CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override {
        adjustments.push_back({isShowing, keyboardFrame, duration, info != nullptr});
    }
    // Must be false before the screen appears to keep it from observing, which is why the quiet
    // screen clears it ahead of its push.
    bool responds = true;
    std::vector<Adjustment> adjustments;
};

// A search controller with the mixin, for the one presentation in which both the presenter and the
// presented controller adjust. It keeps just the direction of each call, true for showing.
class KeyboardSearch : public UIKit::UISearchController, public KeyboardToggle<KeyboardSearch> {
public:
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, CGRect, double, const Foundation::UserInfo*) override {
        moves.push_back(isShowing);
    }
    std::vector<bool> moves;
};

// Sets a key only when its argument has a value, so a missing entry differs from a zero one: curve
// 0 is stored as 0, while nullopt leaves the key out altogether.
Foundation::UserInfo keyboardInfo(std::optional<CGRect> end, std::optional<double> duration,
                                  std::optional<long> curve) {
    Foundation::UserInfo info;
    if (end) info.set(UIKit::keyboardFrameEndUserInfoKey(), Foundation::AnyObject::of(*end));
    if (duration) info.set(UIKit::keyboardAnimationDurationUserInfoKey(), Foundation::PropertyListValue(*duration));
    if (curve) {
        info.set(UIKit::keyboardAnimationCurveUserInfoKey(), Foundation::PropertyListValue(std::int64_t(*curve)));
    }
    return info;
}

// The tests read the results straight after this call without pumping, so they count on the
// observers running before post returns. With the default argument the info is empty.
void postKeyboard(bool show, Foundation::UserInfo info = {}) {
    Foundation::NotificationCenter::defaultCenter().post(
        show ? UIKit::keyboardWillShowNotification() : UIKit::keyboardWillHideNotification(), nullptr,
        std::move(info));
}

class KeyboardToggleTest : public RuntimeFixture {
protected:
    // The platform settings are in place before the first controller is made, and the driver comes
    // last because it takes the finished navigation stack.
    void SetUp() override {
        RuntimeFixture::SetUp();
        settings.emplace();
        screen = UIViewController::make<KeyboardScreen>();
        navigation = UIViewController::make<ParentNavigationController>(screen);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        // Lets the screen appear, and with that start observing the keyboard. Without it the first
        // posted notification would reach nobody.
        driver->pump();
        // Forgets animations logged while the stack came up, so that lastAnimation() can only
        // report one made during the test itself.
        UIKit::UIView::clearAnimationLog();
    }
    // Takes things down in the reverse order of SetUp, so the settings scope still holds while the
    // controllers are released, and the base fixture goes last.
    void TearDown() override {
        driver.reset();
        navigation.reset();
        screen.reset();
        settings.reset();
        RuntimeFixture::TearDown();
    }

    // An optional, so that the scope opens in SetUp and closes in TearDown rather than with the
    // fixture object.
    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<KeyboardScreen> screen;
    std::shared_ptr<ParentNavigationController> navigation;
    std::unique_ptr<UIKit::TestDriver> driver;
};

// One row of the table below: three inputs that may be absent from the user info, then the frame,
// duration and curve that must come out of them.
struct InfoCase {
    std::optional<CGRect> end;
    std::optional<double> duration;
    std::optional<long> curve;
    CGRect expectedFrame;
    double expectedDuration;
    UIViewAnimationOptions expectedCurve;
};

class KeyboardInfoTest : public KeyboardToggleTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(KeyboardInfoTest, TheAdjustmentRunsInsideTheKeyboardsAnimation) {
    const auto& param = GetParam();
    postKeyboard(true, keyboardInfo(param.end, param.duration, param.curve));
    // Stops the test here if the count is wrong, because the next line reads element 0.
    ASSERT_EQ(screen->adjustments.size(), 1u);
    const auto& adjustment = screen->adjustments[0];
    EXPECT_TRUE(adjustment.isShowing);
    EXPECT_EQ(adjustment.frame, param.expectedFrame);
    EXPECT_EQ(adjustment.duration, param.expectedDuration);
    EXPECT_TRUE(adjustment.hasInfo);
    // KeyboardScreen starts no animation of its own, so the logged one is the animation that the
    // mixin wraps around the adjustment.
    auto animation = UIKit::UIView::lastAnimation();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->duration, param.expectedDuration);
    // The option to begin from the current state is expected with every curve. For curve 2 the
    // whole value is beginFromCurrentState | curveEaseOut.
    EXPECT_EQ(animation->options, UIViewAnimationOptions::beginFromCurrentState | param.expectedCurve);
}

// Runs the test once per row. Curve 2 gives ease out and 0 gives ease in and out, while 7 and a
// missing curve both fall back to linear. The row with 0 shows that a stored zero is not treated
// as missing.
INSTANTIATE_TEST_SUITE_P(
    UserInfo, KeyboardInfoTest,
    ::testing::Values(
        // The keyboard's own curve (7) is not one of the four: linear.
        InfoCase{CGRect{0, 500, 390, 291}, 0.25, 7, CGRect{0, 500, 390, 291}, 0.25,
                 UIViewAnimationOptions::curveLinear},
        InfoCase{CGRect{0, 400, 390, 300}, 0.4, 2, CGRect{0, 400, 390, 300}, 0.4, UIViewAnimationOptions::curveEaseOut},
        InfoCase{CGRect{0, 400, 390, 300}, 0.3, 0, CGRect{0, 400, 390, 300}, 0.3,
                 UIViewAnimationOptions::curveEaseInOut},
        // Nothing in the info: a zero frame is still handed over, no duration.
        InfoCase{std::nullopt, std::nullopt, std::nullopt, CGRect{}, 0, UIViewAnimationOptions::curveLinear}));

TEST_F(KeyboardToggleTest, ObservationFollowsAppearanceAndLeavesOtherObservationsAlone) {
    int custom = 0;
    Foundation::Notification::Name other("plexora.test.other");
    // Registers the same screen under an unrelated name. If disappearing removed everything the
    // screen observes, and not just the two keyboard names, the count of 1 further down would
    // fail.
    Foundation::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<KeyboardScreen>(screen), other, nullptr,
        [&custom](KeyboardScreen&, const Foundation::Notification&) { ++custom; });

    postKeyboard(false);
    ASSERT_EQ(screen->adjustments.size(), 1u);
    EXPECT_FALSE(screen->adjustments[0].isShowing);

    // Appearing again does not observe twice.
    screen->configureDefaults();
    // The total goes from 1 to 2. Had the second configureDefaults added another pair of
    // observers, this one post would have raised it to 3.
    postKeyboard(true);
    EXPECT_EQ(screen->adjustments.size(), 2u);

    // Covered by a pushed screen: no longer reacts.
    navigation->pushViewController(UIViewController::make<ParentViewController>(), false);
    driver->pump();
    postKeyboard(true);
    EXPECT_EQ(screen->adjustments.size(), 2u);
    Foundation::NotificationCenter::defaultCenter().post(other);
    EXPECT_EQ(custom, 1) << "only the two keyboard observations ended";

    // Coming back into view starts the observation anew, so the next post takes the total from 2
    // to 3.
    navigation->popViewController(false);
    driver->pump();
    postKeyboard(true);
    EXPECT_EQ(screen->adjustments.size(), 3u);
}

TEST_F(KeyboardToggleTest, AScreenThatDoesNotRespondNeverObserves) {
    auto quiet = UIViewController::make<KeyboardScreen>();
    quiet->responds = false;
    navigation->pushViewController(quiet, false);
    driver->pump();
    postKeyboard(true);
    EXPECT_TRUE(quiet->adjustments.empty());
}

// The presenter's total runs through all four parts: 1 after the alert, 2 after the search
// controller, and still 2 after the sheet and the plain screen. Each part dismisses its controller
// and pumps, so the next one is presented on a free screen.
TEST_F(KeyboardToggleTest, ThePresentedScreenDecidesWhoAdjusts) {
    // An alert on top: the screen itself moves.
    auto alert = UIViewController::make<UIKit::UIAlertController>("Title", "Message",
                                                                   UIKit::UIAlertControllerStyle::alert);
    screen->present(alert, false);
    driver->pump();
    postKeyboard(true);
    EXPECT_EQ(screen->adjustments.size(), 1u);
    alert->dismiss(false);
    driver->pump();

    // A search controller that adopts the mixin: both move.
    auto search = UIViewController::make<KeyboardSearch>();
    screen->present(search, false);
    driver->pump();
    postKeyboard(true);
    // Exactly one call, with true for showing; a second registration would make the vector longer.
    EXPECT_EQ(search->moves, std::vector<bool>{true});
    EXPECT_EQ(screen->adjustments.size(), 2u);
    search->dismiss(false);
    driver->pump();

    // Any other screen: it alone moves, when it adopts the mixin.
    auto sheet = UIViewController::make<KeyboardScreen>();
    screen->present(sheet, false);
    driver->pump();
    postKeyboard(true);
    EXPECT_EQ(screen->adjustments.size(), 2u);
    // Asks only that the sheet was told, not how often. The unchanged total above is what proves
    // that the presenter stayed out of it.
    EXPECT_FALSE(sheet->adjustments.empty());
    sheet->dismiss(false);
    driver->pump();

    // This one lacks the mixin, so nobody adjusts: a presented screen takes the keyboard away from
    // its presenter even when it does nothing with it.
    auto plain = UIViewController::make<ParentViewController>();
    screen->present(plain, false);
    driver->pump();
    postKeyboard(true);
    EXPECT_EQ(screen->adjustments.size(), 2u);
}

}  // namespace
}  // namespace plexora::testing
