// A photo sent with the photo-capture form, then opened in the record of its
// report (Photo Captures) in the sample host: the record lays out without
// breaking a required constraint (the host would end with status 1), and the
// photo row takes the picture's own shape, on phone and tablet.

#include "BuildPaths.h"
#include "HostScript.h"
#include "KeptDeviceSettings.h"
#include "SampleHost.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace photorecord {
namespace {

TEST(PhotoRecordHostTest, APhotoReportsRecordShowsThePhotoInItsOwnShape) {
    const hosttests::KeptDeviceSettings kept;
    struct Device {
        const char* name;
        const char* choosePhoto;  // the phone asks in a sheet; the tablet's field shows its inputs
    };
    for (const auto& device : {Device{"phone", "tap \"Value: Shelf photo\"\nwait 1\ntap \"Choose Photo\"\n"},
                               Device{"tablet", "tap \"Media input: gallery\"\n"}}) {
        SCOPED_TRACE(device.name);
        samplehost::HostOptions options;
        options.resources = plx::build::resourcesDir();
        samplehost::SampleHost host(options);
        auto steps =
            samplehost::parseScript(std::string("device ") + device.name +
                                    "\nopen plexora_demo/field_catalog photo_capture\n" + device.choosePhoto +
                                    "wait 1\ntap \"site-survey.jpg\"\nwait 1\ntap Done\nwait 1\n"
                                    "tap Submit\nwait 2\nopen field_catalog Photo_Captures\nwait 2\n"
                                    "tap row 1\nwait 3\n");
        ASSERT_TRUE(steps.hasValue()) << steps.error().text();
        std::ostringstream out;
        ASSERT_TRUE(host.run(*steps, out).hasValue()) << out.str();
        EXPECT_EQ(out.str().find("required constraint"), std::string::npos) << out.str();
        auto& driver = *host.driver();
        auto* photo = driver.findViewByAccessibilityId("Value: Shelf photo");
        ASSERT_TRUE(photo) << driver.dump();
        const auto frame = photo->bounds();
        ASSERT_GT(frame.width(), 0);
        // The shelf photo is cut to 9:16.
        EXPECT_NEAR(frame.height() / frame.width(), 16.0 / 9.0, 0.03) << driver.dump();
    }
}

}  // namespace
}  // namespace photorecord
