// The field service's tint in dark: the texts it colours on the record
// summary (its links, the footer's actions) and on the timeline (its date
// and Today) stand out from their backgrounds as text must, read from the
// drawn window on phone and tablet.

#include "BuildPaths.h"
#include "HostScript.h"
#include "KeptDeviceSettings.h"
#include "SampleHost.h"

#include "support/TextContrast.h"

#include "UIKit/TestDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace darktint {
namespace {

// What a person reads at body size needs 4.5 : 1.
constexpr double kTextContrast = 4.5;

struct Screen {
    const char* road;                 // the steps that bring it up from the launch
    std::vector<std::string> tinted;  // texts drawn in the tint
};

TEST(DarkTintHostTest, TheTintedTextsOfTheSummaryAndTheTimelineReadInDark) {
    const hosttests::KeptDeviceSettings kept;
    const Screen screens[] = {
        {"tap Menu\nwait 1\ntap Work Order Summary\nwait 3\n", {"+1 206 555 0163", "Edit", "Duplicate"}},
        {"tap Menu\nwait 1\ntap Technician Timeline\nwait 3\n", {"Mon 05, January, 2026", "Today"}},
    };
    for (const char* device : {"phone", "tablet"}) {
        for (const auto& screen : screens) {
            SCOPED_TRACE(std::string(device) + ": " + screen.road);
            samplehost::HostOptions options;
            options.resources = plx::build::resourcesDir();
            samplehost::SampleHost host(options);
            auto steps =
                samplehost::parseScript(std::string("device ") + device +
                                        "\nappearance dark\nlaunch field_service\nwait 2\n" + screen.road);
            ASSERT_TRUE(steps.hasValue()) << steps.error().text();
            std::ostringstream out;
            ASSERT_TRUE(host.run(*steps, out).hasValue()) << out.str();
            auto& driver = *host.driver();
            const auto shot = driver.snapshot();
            ASSERT_TRUE(shot);
            for (const auto& text : screen.tinted) {
                SCOPED_TRACE(text);
                const UIKit::UIView* shown = driver.findView(text);
                ASSERT_TRUE(shown) << driver.dump();
                const auto frame = driver.visibleRect(*shown);
                EXPECT_GE(plexora::test::inkContrast(*shot, frame), kTextContrast);
            }
        }
    }
}

}  // namespace
}  // namespace darktint
