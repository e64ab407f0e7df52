// The application started without a network: its entry is titled with the
// application's name, says there is no network, and loads its shell once
// the network is back and Reload is tapped.

#include "KeptDeviceSettings.h"
#include "ScriptedHost.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace offlinestart {
namespace {

using ::testing::Contains;

// The title of the bar a person sees on top.
std::string shownTitle(UIKit::TestDriver& driver) {
    auto root = driver.window()->rootViewController();
    auto* navigation = dynamic_cast<UIKit::UINavigationController*>(root.get());
    if (!navigation || navigation->viewControllers().empty()) return "";
    return navigation->viewControllers().front()->title();
}

TEST(OfflineStartHostTest, TheEntryIsTitledWithTheApplicationsNameAndReloadsOnceOnline) {
    const hosttests::KeptDeviceSettings kept;
    struct Case {
        const char* device;
        const char* application;
        const char* name;
    };
    const Case cases[] = {{"phone", "field_service", "Field Service"},
                          {"tablet", "field_service", "Field Service"},
                          {"phone", "help_desk", "Help Desk"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + ", " + c.application);
        hosttests::ScriptedHost host;
        ASSERT_TRUE(host.run(std::string("device ") + c.device + "\nnetwork off\nlaunch " + c.application +
                             "\nwait 2\n"));
        EXPECT_EQ(shownTitle(host.driver()), c.name) << host.driver().dump();
        EXPECT_THAT(host.driver().visibleTexts(), Contains(std::string("No network connection.")));
        ASSERT_TRUE(host.run("network on\ntap Reload\nwait 2\n"));
        EXPECT_THAT(host.driver().visibleTexts(),
                    ::testing::Not(Contains(std::string("No network connection."))))
            << host.driver().dump();
    }
}

}  // namespace
}  // namespace offlinestart
