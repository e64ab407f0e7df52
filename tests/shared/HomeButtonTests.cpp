// The home button closes the application's modal stack and records the
// application list as the place to restore, when tracking is on.

#include "BuildPaths.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Parent/ParentNavigationController.h"
#include "Parent/ParentViewController.h"
#include "PluginController/HomeBarButtonHandlingProtocol.h"

#include "support/RuntimeFixture.h"

#include "Foundation/Bundle.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"

#include <optional>

namespace plexora::testing {
namespace {

using UIKit::UIViewController;

// Sets up the layers that the home action takes down: a host at the bottom, the application's
// navigation controller presented on it, and the shell as that controller's root. A test may
// present a sheet on top of the shell.
class HomeButtonTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        settings.emplace();
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        host = UIViewController::make<ParentViewController>();
        driver = std::make_unique<UIKit::TestDriver>(host);
        shellRoot = UIViewController::make<ParentViewController>();
        application = UIViewController::make<ParentNavigationController>(shellRoot);
        host->present(application, false);
        driver->pump();
        // The hooks are shared by the process and hold this fixture, so TearDown clears them
        // first. The flag is read at each call, which lets a test turn tracking off after SetUp.
        homeStateRecording().allowToTrackLastState = [this] { return tracking; };
        homeStateRecording().recordAppList = [this](UIKit::UIWindow* window) {
            ++recorded;
            recordedWindow = window;
        };
    }
    void TearDown() override {
        homeStateRecording() = {};
        driver.reset();
        application.reset();
        shellRoot.reset();
        host.reset();
        settings.reset();
        RuntimeFixture::TearDown();
    }

    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<ParentViewController> host;
    std::shared_ptr<ParentViewController> shellRoot;
    std::shared_ptr<ParentNavigationController> application;
    std::unique_ptr<UIKit::TestDriver> driver;
    bool tracking = true;
    int recorded = 0;
    UIKit::UIWindow* recordedWindow = nullptr;
};

TEST_F(HomeButtonTest, TappingHomeClosesASheetAtOnceThenTheApplicationAnimated) {
    auto sheet = UIViewController::make<ParentViewController>();
    shellRoot->present(sheet, true);
    // Lets the sheet's animation finish, so that it is fully up before the home action starts.
    driver->advance(1);
    auto button = homeButton(*shellRoot);
    button->setFrame({10, 60, 44, 44});
    shellRoot->view()->addSubview(button);
    ASSERT_TRUE(button->image(UIKit::UIControlState::normal));
    // Template rendering makes the icon take the tint colour instead of its own colours.
    EXPECT_EQ(button->image(UIKit::UIControlState::normal)->renderingMode(), UIKit::UIImageRenderingMode::alwaysTemplate);
    EXPECT_FALSE(button->translatesAutoresizingMaskIntoConstraints());

    // The sheet covers the button; the action is what the shell's bar runs.
    homeBarButtonAction(*shellRoot);
    // The place is recorded during the action itself, before any frame is pumped, and with the
    // window the application is shown in.
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(recordedWindow, driver->window().get());
    driver->pump();
    EXPECT_FALSE(shellRoot->presentedViewController()) << "the sheet went without animation";
    EXPECT_TRUE(host->presentedViewController()) << "the application is still animating away";
    driver->advance(1);
    EXPECT_FALSE(host->presentedViewController());
    EXPECT_EQ(driver->topViewController(), host);
}

TEST_F(HomeButtonTest, TheButtonAndTheItemRunTheHomeActionAndTrackingOffRecordsNothing) {
    tracking = false;
    auto button = homeButton(*shellRoot);
    shellRoot->view()->addSubview(button);
    button->setFrame({10, 120, 44, 44});
    // No sheet is up here, so a real tap reaches the button and runs the action through it.
    auto tapped = driver->tap(*button);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    // Turning tracking off stops only the recording; the application still closes.
    EXPECT_EQ(recorded, 0);
    EXPECT_FALSE(host->presentedViewController());

    int itemRuns = 0;
    // A plain integer is enough as a target, because homeItem takes an untyped shared pointer.
    auto target = std::make_shared<int>(0);
    auto item = homeItem(target, [&itemRuns](const std::shared_ptr<void>&) { ++itemRuns; });
    ASSERT_TRUE(item->image());
    item->tap();
    EXPECT_EQ(itemRuns, 1);
    // This was the only owner, so the target is gone and the second tap finds nothing to call the
    // handler for.
    target.reset();
    item->tap();
    EXPECT_EQ(itemRuns, 1) << "the target is kept weakly";
}

class HomeShell : public ParentViewController {
public:
    void goHome() { ++homes; }
    int homes = 0;
};

// Has the same method as HomeShell but is not a view controller, which is the difference the next
// test depends on.
struct NotAScreen {
    void goHome() {}
};

TEST_F(HomeButtonTest, TheDescribedHomeItemKeepsOnlyAScreenAsItsTarget) {
    auto shell = UIViewController::make<HomeShell>();
    // The action is given as a member function of the target's type, and sendAction calls it on
    // the shell.
    auto item = customHomeItem(shell, &HomeShell::goHome);
    EXPECT_EQ(item->style(), UIKit::UIBarButtonItemStyle::plain);
    EXPECT_EQ(item->type().kind, CustomBarButtonType::Kind::image);
    EXPECT_TRUE(item->type().image);
    EXPECT_EQ(item->target(), shell);
    item->sendAction();
    EXPECT_EQ(shell->homes, 1);

    auto other = std::make_shared<NotAScreen>();
    auto untargeted = customHomeItem(other, &NotAScreen::goHome);
    // An object that is not a screen is dropped when the item is made, although the test still
    // holds it.
    EXPECT_FALSE(untargeted->target());
    untargeted->sendAction();  // nothing to send to
}

}  // namespace
}  // namespace plexora::testing
