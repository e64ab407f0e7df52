// The site map on a device that has no position, on phone and tablet: with
// no fix the bar under the map says it is getting the location and takes no
// tap while it waits; with no fix by the end of the wait, or no permission,
// the map fetches around what it shows and says the position is unknown and
// how to go on, beside its "+" and filter; a moved map's "Show results"
// fetches there. No road ends on an error page.

#include "KeptDeviceSettings.h"
#include "ScriptedHost.h"

#include "Utilities/Translator.h"

#include "CoreLocation/CLLocationManager.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

#include <string>

namespace mapwithoutposition {
namespace {

using namespace UIKit;

// The simulated device given back as every other test expects it.
struct SimulatedDevice {
    ~SimulatedDevice() { CoreLocation::CLLocationManager::resetSimulation(); }
};

UIButton* footer(TestDriver& driver) {
    return dynamic_cast<UIButton*>(driver.findViewByClass("MapFooter"));
}

std::string title(UIButton* button) {
    return button ? button->currentTitle().value_or("") : std::string("(no footer)");
}

bool showsAnError(TestDriver& driver) {
    return driver.findView("An error occurred. Please try again.") || driver.findView("Report error");
}

// The bar's items a screen reader names so.
bool barSays(TestDriver& driver, const std::string& name) {
    auto navigation = driver.visibleNavigationController();
    if (!navigation || !navigation->topViewController()) return false;
    for (const auto& item : navigation->topViewController()->navigationItem().rightBarButtonItems())
        if (item && (item->accessibilityLabel() == name || item->title() == name ||
                     (item->customView() && item->customView()->accessibilityLabel() == name)))
            return true;
    return false;
}

TEST(MapWithoutPositionHostTest, TheMapSaysThePositionIsUnknownAndHowToGoOn) {
    const hosttests::KeptDeviceSettings kept;
    const SimulatedDevice simulated;
    struct Case {
        const char* name;
        bool refused;  // no permission: the device says so at once
        const char* note;
    };
    const Case cases[] = {{"no fix", false, "maps.message.locationunknown"},
                          {"no permission", true, "maps.message.locationoff"}};
    for (const char* device : {"phone", "tablet"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(device) + ", " + c.name);
            CoreLocation::CLLocationManager::resetSimulation();
            if (c.refused) {
                CoreLocation::CLLocationManager::setSimulatedAuthorization(
                    CoreLocation::CLAuthorizationStatus::denied);
                CoreLocation::CLLocationManager::setSimulatedFailure(true);
            }
            hosttests::ScriptedHost host;
            ASSERT_TRUE(
                host.run(std::string("device ") + device +
                         "\nposition none\nopen field_service\ntap Schedule\ntap Site Map\nwait 1\n"));
            auto& driver = host.driver();
            if (!c.refused) {
                // While it waits the bar names what is happening and takes no tap.
                EXPECT_EQ(title(footer(driver)), plexora::KQLocalizedString("form.maps.gettinglocation"));
                ASSERT_TRUE(footer(driver));
                EXPECT_FALSE(footer(driver)->isEnabled());
                ASSERT_TRUE(host.run("wait 10\n"));
            }
            ASSERT_TRUE(host.run("wait 1\n"));
            EXPECT_FALSE(showsAnError(driver));
            EXPECT_NE(title(footer(driver)).find(plexora::KQLocalizedString(c.note)), std::string::npos)
                << title(footer(driver));
            EXPECT_TRUE(barSays(driver, plexora::KQLocalizedString("report.label.add"))) << "the \"+\"";
            EXPECT_TRUE(barSays(driver, plexora::KQLocalizedString("recordlisting.label.filter")))
                << "the filter";

            // The way on: a moved map fetches where it shows, and the note has done its work.
            ASSERT_TRUE(host.run("drag maps.map 0 250\nwait 1\n"));
            EXPECT_EQ(title(footer(driver)), plexora::KQLocalizedString("maps.label.showresults"));
            ASSERT_TRUE(host.run("tap Show results\nwait 2\n"));
            EXPECT_FALSE(showsAnError(driver));
            EXPECT_EQ(title(footer(driver)).find(plexora::KQLocalizedString(c.note)), std::string::npos)
                << title(footer(driver));
            EXPECT_NE(title(footer(driver)), plexora::KQLocalizedString("maps.label.showresults"));
        }
    }
}

}  // namespace
}  // namespace mapwithoutposition
