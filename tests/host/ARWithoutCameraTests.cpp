// The AR viewer on the sample host's device, which has no camera that
// tracks: the AR side of the viewer's 3D / AR switch says so over a black
// camera picture, and the 3D side brings the model back; alone (a form's AR
// field) and embedded in a page beside a viewer that only tracks markers,
// which says so from the start.

#include "BuildPaths.h"
#include "HostScript.h"
#include "SampleHost.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>

namespace {

using ::testing::Contains;

const std::string kNoCamera = "The session failed: This device has no camera to track with.";

struct Viewer {
    const char* name;
    const char* script;  // up to the viewer showing the model in 3D
    int camerasAtFirst;  // the marker-only viewers beside it
};

void PrintTo(const Viewer& viewer, std::ostream* out) {
    *out << viewer.name;
}

bool shown(const UIKit::UIView& view) {
    for (const UIKit::UIView* v = &view; v; v = v->superview())
        if (v->isHidden()) return false;
    return true;
}

// The camera pictures shown and the notices that no camera tracks, those
// scrolled below the screen's edge too.
std::pair<int, int> cameras(UIKit::TestDriver& driver) {
    int pictures = 0, notices = 0;
    driver.findView([&](const UIKit::UIView& view) {
        if (view.className() == "ARSCNView" && shown(view)) ++pictures;
        const auto* label = dynamic_cast<const UIKit::UILabel*>(&view);
        if (label && label->text() == kNoCamera && shown(view)) ++notices;
        return false;
    });
    return {pictures, notices};
}

class ARWithoutCameraTest : public ::testing::TestWithParam<Viewer> {};

TEST_P(ARWithoutCameraTest, TheARSideSaysTheCameraIsMissingAndThe3DSideShowsTheModelAgain) {
    samplehost::HostOptions options;
    options.resources = plx::build::resourcesDir();
    samplehost::SampleHost host(options);
    std::ostringstream out;
    auto steps = samplehost::parseScript(GetParam().script);
    ASSERT_TRUE(steps.hasValue()) << steps.error().text();
    ASSERT_TRUE(host.run(*steps, out).hasValue()) << out.str();
    auto& driver = *host.driver();
    ASSERT_THAT(driver.visibleTexts(), Contains("3D"));
    const int first = GetParam().camerasAtFirst;
    EXPECT_EQ(cameras(driver), std::make_pair(first, first));

    ASSERT_TRUE(driver.tapText("AR"));
    driver.advance(1);
    EXPECT_EQ(cameras(driver), std::make_pair(first + 1, first + 1));

    ASSERT_TRUE(driver.tapText("3D"));
    driver.advance(1);
    EXPECT_EQ(cameras(driver), std::make_pair(first, first));
}

INSTANTIATE_TEST_SUITE_P(Viewers, ARWithoutCameraTest,
                         ::testing::Values(Viewer{"AFormsARField",
                                                  "open plexora_demo/field_catalog every_field\n"
                                                  "scroll 1900\n"
                                                  "tap \"Value: Equipment\"\n"
                                                  "wait 1\n"
                                                  "tap \"Pump A\"\n"
                                                  "wait 1\n",
                                                  0},
                                           Viewer{"APagesEmbeddedViewer",
                                                  "open field_service\n"
                                                  "tap Insights\n"
                                                  "tap Dashboard\n"
                                                  "tap \"Equipment in 3-D ›\"\n"
                                                  "wait 1\n",
                                                  1}),
                         [](const auto& viewer) { return std::string(viewer.param.name); });

}  // namespace
