// A listing's counts as the device writes numbers: the phone footer's total
// and the tablet's floating "N of M" read in Arabic-Indic digits on an Arabic
// device, as its dates do, and in Latin digits in English.

#include "BuildPaths.h"
#include "HostScript.h"
#include "KeptDeviceSettings.h"
#include "SampleHost.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace devicedigits {
namespace {

using ::testing::Contains;

TEST(DeviceDigitsHostTest, AListingsCountsAreWrittenInTheDevicesDigits) {
    const hosttests::KeptDeviceSettings kept;
    struct Case {
        const char* device;
        const char* language;
        const char* count;  // the 40 stock items, as the screen writes them
    };
    const Case cases[] = {{"phone", "en", "Total: 40"},
                          {"phone", "ar", "\u0627\u0644\u0625\u062c\u0645\u0627\u0644\u064a: \u0664\u0660"},
                          {"tablet", "en", "40 of 40"},
                          {"tablet", "ar", "\u0664\u0660 \u0645\u0646 \u0664\u0660"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + ", " + c.language);
        samplehost::HostOptions options;
        options.resources = plx::build::resourcesDir();
        samplehost::SampleHost host(options);
        auto steps = samplehost::parseScript(std::string("device ") + c.device + "\nlanguage " + c.language +
                                             "\nopen inventory Stock_Levels\nwait 2\n");
        ASSERT_TRUE(steps.hasValue()) << steps.error().text();
        std::ostringstream out;
        ASSERT_TRUE(host.run(*steps, out).hasValue()) << out.str();
        EXPECT_THAT(host.driver()->visibleTexts(), Contains(std::string(c.count))) << host.driver()->dump();
    }
}

}  // namespace
}  // namespace devicedigits
