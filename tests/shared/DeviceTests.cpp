/*
 * Checks the device helpers: a readable model name for a hardware identifier, the search for the
 * topmost controller, copying to the pasteboard, and the address prefixes handed to the system.
 * Tests that need a key window get one through show, and teardown releases it. The pasteboard is
 * shared, so its test clears it before looking at what a copy leaves there.
 */
#include "AssetsFixture.h"

#include "Extensions/UIApplication+Utilities.h"
#include "Extensions/UIDevice+ModelName.h"
#include "Utilities/SystemUtilities.h"

#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPasteboard.h"
#include "UIKit/UIScene.h"
#include "UIKit/UISplitViewController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plexora;
using UIKit::UIViewController;

namespace {

class DeviceTest : public AssetsFixture {
protected:
    void TearDown() override {
        // The window goes before the base teardown. In tests that never called show the pointer is
        // empty and the reset does nothing.
        window.reset();
        AssetsFixture::TearDown();
    }
    void show(const std::shared_ptr<UIViewController>& root) {
        window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect({0, 0}, {390, 844}));
        window->makeKeyAndVisible();
        window->setRootViewController(root);
    }
    std::shared_ptr<UIKit::UIWindow> window;
};

TEST_F(DeviceTest, ModelNamesFromTheHardwareIdentifier) {
    struct Case {
        const char* identifier;
        // The model being simulated, if there is one. "x86_64" with "iPad8,1" is named after the
        // second, with "Simulator " in front; without it the name is just "Simulator iOS".
        std::optional<std::string> simulated;
        const char* expected;
    } cases[] = {
        {"iPhone10,3", std::nullopt, "iPhone X"},
        {"iPhone10,6", std::nullopt, "iPhone X"},
        {"iPhone7,1", std::nullopt, "iPhone 6 Plus"},
        {"iPhone7,2", std::nullopt, "iPhone 6"},
        {"iPad6,12", std::nullopt, "iPad 5"},
        {"AudioAccessory1,1", std::nullopt, "HomePod"},
        {"iPhone12,1", std::nullopt, "iPhone12,1"},
        {"iphone10,3", std::nullopt, "iphone10,3"},  // compared exactly
        {"x86_64", "iPad8,1", "Simulator iPad Pro (11-inch)"},
        {"i386", "iPhone10,3", "Simulator iPhone X"},
        {"x86_64", std::nullopt, "Simulator iOS"},
    };
    // An identifier that has no readable name comes back unchanged, as "iPhone12,1" does.
    for (const auto& c : cases) EXPECT_EQ(modelName(c.identifier, c.simulated), c.expected) << c.identifier;
}

TEST_F(DeviceTest, TopViewControllerWalksContainersAndPresentations) {
    auto inner = std::make_shared<UIViewController>();
    auto navigation = std::make_shared<UIKit::UINavigationController>(inner);
    auto tabs = std::make_shared<UIKit::UITabBarController>();
    tabs->setViewControllers({navigation, std::make_shared<UIViewController>()});
    tabs->setSelectedViewController(navigation);
    show(tabs);
    // The search starts at the window's root and goes through the selected tab into the navigation
    // stack: tabs, navigation, inner.
    EXPECT_EQ(topMostViewController(), inner);

    // A sheet presented over the tab bar: its own top controller.
    auto sheetTop = std::make_shared<UIViewController>();
    tabs->present(std::make_shared<UIKit::UINavigationController>(sheetTop), false);
    pump();
    // A presented controller wins over the selected tab, so the same tabs now lead to sheetTop and
    // no longer to inner.
    EXPECT_EQ(topViewController(tabs), sheetTop);

    auto master = std::make_shared<UIViewController>();
    auto detail = std::make_shared<UIViewController>();
    auto split = std::make_shared<UIKit::UISplitViewController>();
    split->setViewControllers({master, detail});
    // Of the two sides of a split view the search follows detail, not master.
    EXPECT_EQ(topViewController(split), detail);

    EXPECT_EQ(topViewController(nullptr), nullptr);
    // A container with nothing in it gives null, not the container itself.
    EXPECT_EQ(topViewController(std::make_shared<UIKit::UINavigationController>()), nullptr);
}

TEST_F(DeviceTest, TopMostFallsBackToTheFirstWindowScene) {
    EXPECT_EQ(topMostViewController(), nullptr);  // no window, no scene

    auto scene = UIKit::UIWindowScene::make();
    UIKit::UIApplication::shared().connectScene(scene);
    // This window is not made key, so its root can be found only by way of the connected scene.
    auto sceneWindow = std::make_shared<UIKit::UIWindow>(scene);
    auto root = std::make_shared<UIViewController>();
    sceneWindow->setRootViewController(root);
    EXPECT_EQ(topMostViewController(), root);
}

TEST_F(DeviceTest, ClipboardTakesTextsAndURLsOnly) {
    auto& board = UIKit::UIPasteboard::general();
    board.clear();
    const SystemUtilities utilities;

    utilities.copy(42);
    utilities.copy(std::any());
    EXPECT_FALSE(board.hasStrings());
    EXPECT_FALSE(board.hasURLs());

    utilities.copy(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(board.strings(), (std::vector<std::string>{"a", "b"}));
    utilities.copy(std::string("one"));
    EXPECT_EQ(board.string(), "one");
    const auto url = *Foundation::URL::make("https://example.com/a");
    utilities.copy(url);
    EXPECT_EQ(board.url(), url);

    // The change count also catches a copy that would write the same content again, which
    // comparing the content would miss.
    const long changes = board.changeCount();
    utilities.copy(3.5);
    EXPECT_EQ(board.changeCount(), changes);
}

TEST_F(DeviceTest, ValidUrlsKeepTelephoneAndMailForTheSystem) {
    const auto prefixes = validUrls();
    // Fixes the length of the list, so adding or removing a prefix means updating this number. The
    // settings address has to stay last.
    ASSERT_EQ(prefixes.size(), 17u);
    EXPECT_EQ(prefixes.back(), UIKit::UIApplication::openSettingsURLString());
    auto handedOver = [&](const std::string& address) {
        // The comparison is by prefix and case-sensitive; an ordinary web page must match none of
        // the entries.
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [&](const std::string& prefix) { return address.starts_with(prefix); });
    };
    EXPECT_TRUE(handedOver("tel:+15551234"));
    EXPECT_TRUE(handedOver("mailto:someone@example.com"));
    EXPECT_TRUE(handedOver("OxelKeyward:login"));
    EXPECT_FALSE(handedOver("https://example.com/page"));
}

}  // namespace
