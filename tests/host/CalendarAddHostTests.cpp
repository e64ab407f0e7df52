// The Visit Calendar's Add, as a person opens it in the sample host: the
// form the report names opens, with the visit's fields, on phone and tablet
// and in both reading directions, never a screen saying the form is missing.

#include "BuildPaths.h"
#include "HostScript.h"
#include "KeptDeviceSettings.h"
#include "SampleHost.h"

#include "Utilities/Translator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace calendaradd {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(CalendarAddHostTest, TheCalendarsAddOpensTheFormItsReportNames) {
    const hosttests::KeptDeviceSettings kept;
    struct Look {
        const char* device;
        const char* language;  // empty: the device's own
    };
    for (const auto& look :
         {Look{"phone", ""}, Look{"phone", "ar"}, Look{"tablet", ""}, Look{"tablet", "ar"}}) {
        SCOPED_TRACE(std::string(look.device) + (*look.language ? ", right to left" : ""));
        samplehost::HostOptions options;
        options.resources = plx::build::resourcesDir();
        samplehost::SampleHost host(options);
        std::string script = std::string("device ") + look.device + "\n";
        if (*look.language) script += std::string("language ") + look.language + "\n";
        script += "open field_service\ntap Schedule\ntap \"Visit Calendar\"\nwait 2\n";
        auto steps = samplehost::parseScript(script);
        ASSERT_TRUE(steps.hasValue()) << steps.error().text();
        std::ostringstream out;
        ASSERT_TRUE(host.run(*steps, out).hasValue()) << out.str();
        // The bar's "+" as the device's language names it.
        auto add = samplehost::parseScript("tap \"" + plexora::KQLocalizedString("report.label.add") +
                                           "\"\nwait 2\n");
        ASSERT_TRUE(add.hasValue()) << add.error().text();
        ASSERT_TRUE(host.run(*add, out).hasValue()) << out.str();
        auto& driver = *host.driver();
        const auto texts = driver.visibleTexts();
        for (const char* field : {"Visit", "Technician", "Site", "Starts", "Ends"})
            EXPECT_THAT(texts, Contains(std::string(field))) << driver.dump();
        EXPECT_THAT(texts, Contains(std::string("Submit")));
        EXPECT_THAT(texts, Contains(std::string("Add Visit"))) << "titled by the report's add title";
        EXPECT_THAT(texts, Not(Contains(std::string("Add_Visit"))));
        EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const std::string& text) {
            return text.find("No form named") != std::string::npos;
        })) << driver.dump();
        EXPECT_THAT(driver.dump(), Not(HasSubstr("UnavailableScreen")));
    }
}

}  // namespace
}  // namespace calendaradd
