/*
 * Switches the network off and on and checks that the screen is told and that a brief offline
 * notice appears, as a toast or in the status bar depending on the bottom inset. Other tests call
 * the two alerts directly to see how a second message affects the first one and its time. Both
 * alerts and the network state are shared between tests, so each test has to end with the alerts
 * hidden and the network available. Tests let time pass with driver->advance(), in seconds.
 */
#include "LoadingScreenFixture.h"

#include "Reachability/NetworkMonitor.h"
#include "Toast/Toast.h"
#include "Toast/ToastAlert.h"
#include "Utilities/Translator.h"

#include "UIKit/UILabel.h"

namespace plexora::testing {
namespace {

class ReachabilityTest : public LoadingScreenFixture {
protected:
    void SetUp() override {
        LoadingScreenFixture::SetUp();
        NetworkMonitor::setNetworkAvailable(true);
        // Asking for the shared handler makes sure it exists before a test changes the network.
        // The network is set to available first, so the handler starts from the online state.
        ReachabilityHandler::shared();
    }
    void TearDown() override {
        ToastAlert::main().hide();
        StatusBarAlert::main().hide();
        // Gives both alerts time to finish hiding. This has to come before the base TearDown,
        // while the driver can still be used.
        driver->advance(1);
        NetworkMonitor::setNetworkAvailable(true);
        LoadingScreenFixture::TearDown();
    }
    // The label counts as shown while it has a superview, so hiding must take it out of the view
    // tree and not just make it invisible.
    bool statusBarShows() { return StatusBarAlert::main().alertLabel().superview() != nullptr; }
};

TEST_F(ReachabilityTest, LosingTheNetworkTellsTheScreenAndShowsTheOfflineNoticeForThreeSeconds) {
    // Looked up the same way as a translated text, so the test does not depend on the wording.
    const std::string offline = KQLocalizedString("offline.label.youAreOffline");
    struct Device {
        const char* name;
        UIKit::CGFloat bottomInset;
        bool toast;
    };
    // With a bottom inset of 34 the notice is a toast, with 0 it is the status bar message. In
    // both cases the other alert must stay away.
    for (Device device : {Device{"home indicator", 34, true}, Device{"home button", 0, false}}) {
        SCOPED_TRACE(device.name);
        UIKit::PlatformSettings::setWindowSafeAreaInsets({20, 0, device.bottomInset, 0});
        driver->pump();
        // Forgets the changes of the previous device, so the exact lists below hold for this pass
        // alone.
        screen->networkChanges.clear();
        NetworkMonitor::setNetworkAvailable(false);
        driver->pump();
        // Comparing the whole list also catches a change that is delivered twice.
        ASSERT_EQ(screen->networkChanges, std::vector<bool>{false});
        if (device.toast) {
            auto* toast = ToastAlert::main().currentToast();
            ASSERT_TRUE(dynamic_cast<NoNetworkToast*>(toast));
            EXPECT_EQ(static_cast<NoNetworkToast*>(toast)->noNetworkLabel().text(), offline);
            EXPECT_FALSE(statusBarShows());
        } else {
            EXPECT_TRUE(statusBarShows());
            EXPECT_EQ(StatusBarAlert::main().alertLabel().text(), offline);
            EXPECT_FALSE(ToastAlert::main().currentToast());
        }
        // The notice lasts 3 seconds, and the extra half second leaves room for it to disappear.
        driver->advance(3.5);
        EXPECT_FALSE(ToastAlert::main().currentToast());
        EXPECT_FALSE(statusBarShows());

        NetworkMonitor::setNetworkAvailable(true);
        driver->pump();
        EXPECT_EQ(screen->networkChanges, (std::vector<bool>{false, true}));
        EXPECT_FALSE(ToastAlert::main().currentToast());
        EXPECT_FALSE(statusBarShows());
    }
}

TEST_F(ReachabilityTest, ANotificationFromSomethingElseIsNotRepeated) {
    // The notification has the right name but carries a string, so the handler has to check the
    // object before it tells the screen.
    Foundation::NotificationCenter::defaultCenter().post(NetworkMonitor::reachabilityChanged(),
                                                         Foundation::AnyObject::of(std::string("not a monitor")));
    driver->pump();
    EXPECT_TRUE(screen->networkChanges.empty());
}

TEST_F(ReachabilityTest, ASecondToastIsDroppedOrReplacesByRequestAndRestartsTheTime) {
    auto first = UIKit::UIView::make<LabelToast>("first");
    ToastAlert::main().showToast(first, 3, std::nullopt);
    driver->advance(2);
    // The first toast would end at second 3. This call at second 2 drops the new toast but starts
    // the 3 seconds again, so the first is still there at second 4 and gone by 5.5.
    ToastAlert::main().showToast(UIKit::UIView::make<LabelToast>("dropped"), 3, false);
    driver->advance(2);
    EXPECT_EQ(ToastAlert::main().currentToast(), first.get()) << "the time restarted at the second call";
    driver->advance(1.5);
    EXPECT_FALSE(ToastAlert::main().currentToast());

    auto old = UIKit::UIView::make<LabelToast>("old");
    auto replacement = UIKit::UIView::make<LabelToast>("new");
    // Without a duration the old toast does not end by itself, so only the replacement can remove
    // it.
    ToastAlert::main().showToast(old, std::nullopt, std::nullopt);
    driver->pump();
    ToastAlert::main().showToast(replacement, 3, true);
    driver->advance(0.35);
    EXPECT_EQ(ToastAlert::main().currentToast(), replacement.get());
    EXPECT_FALSE(old->superview());
}

TEST_F(ReachabilityTest, StatusBarMessageSlidesInOnceAndHidesAfterTheLastInterval) {
    StatusBarAlert::main().showMessage("one", 3);
    driver->advance(1);
    StatusBarAlert::main().showMessage("two", 3);
    // "one" would have hidden the bar at second 3 and "two" moves that to second 4. The bar is
    // therefore still up at 3.5 and gone at 4.5.
    driver->advance(2.5);
    EXPECT_TRUE(statusBarShows());
    EXPECT_EQ(StatusBarAlert::main().alertLabel().text(), "two");
    driver->advance(1);
    EXPECT_FALSE(statusBarShows());

    StatusBarAlert::main().showMessage("stays", std::nullopt);
    driver->advance(60);
    EXPECT_TRUE(statusBarShows());
    // A message without an interval stays, until a later one with an interval brings a time to
    // hide.
    StatusBarAlert::main().showMessage("timed", 2);
    driver->advance(2.5);
    EXPECT_FALSE(statusBarShows());
}

}  // namespace
}  // namespace plexora::testing
