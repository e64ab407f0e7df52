// A choice sheet over the form the shell embeds: a tap beside it closes it
// and a picked choice fills the field, whether the person opens it at once,
// while the form still fades in, or once the form has settled.

#include "BuildPaths.h"
#include "HostScript.h"
#include "SampleHost.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

using ::testing::Contains;

struct Opening {
    const char* name;
    double settleFirst;  // seconds between the form's arrival and the tap
};

void PrintTo(const Opening& opening, std::ostream* out) {
    *out << opening.name;
}

// The shell of the field service application, its Add Work Order form embedded.
void launch(samplehost::SampleHost& host, double settleFirst) {
    std::ostringstream out;
    auto steps = samplehost::parseScript("launch field_service\n");
    ASSERT_TRUE(steps.hasValue()) << steps.error().text();
    ASSERT_TRUE(host.run(*steps, out).hasValue()) << out.str();
    if (settleFirst > 0) host.driver()->advance(settleFirst);
}

std::string priorityShown(UIKit::TestDriver& driver) {
    std::string shown;
    driver.findView([&](const UIKit::UIView& view) {
        const auto* label = dynamic_cast<const UIKit::UILabel*>(&view);
        if (label && view.accessibilityIdentifier() == "Value: Priority" && !label->text().empty() &&
            driver.isVisible(view) && label->text() != "Select")
            shown = label->text();
        return false;
    });
    return shown;
}

class EmbeddedChoiceSheetTest : public ::testing::TestWithParam<Opening> {};

TEST_P(EmbeddedChoiceSheetTest, ATapBesideClosesTheSheetAndAPickedChoiceFillsTheField) {
    samplehost::HostOptions options;
    options.resources = plx::build::resourcesDir();
    samplehost::SampleHost host(options);
    launch(host, GetParam().settleFirst);
    auto& driver = *host.driver();
    const auto form = driver.topViewController();
    ASSERT_TRUE(form);

    ASSERT_TRUE(driver.tapText("Select"));
    driver.advance(1);
    ASSERT_TRUE(driver.presentedController());
    EXPECT_THAT(driver.visibleTexts(), Contains("Medium"));
    // The dimmed screen shows above the sheet, where a person taps to close it.
    const auto window = driver.window()->bounds();
    const UIKit::CGPoint beside{window.midX(), window.height() / 4};
    UIKit::UIView* dimming = driver.window()->hitTest(beside, nullptr);
    ASSERT_TRUE(dimming);
    EXPECT_EQ(dimming->accessibilityIdentifier(), "choice_pan_view");
    ASSERT_TRUE(driver.tapAt(*dimming, dimming->convertFrom(beside, driver.window().get())));
    driver.advance(1);
    EXPECT_FALSE(driver.presentedController());
    EXPECT_EQ(driver.topViewController(), form);
    EXPECT_THAT(driver.visibleTexts(), Contains("Priority"));
    EXPECT_THAT(driver.visibleTexts(), Contains("Technician"));

    ASSERT_TRUE(driver.tapText("Select"));
    driver.advance(1);
    ASSERT_TRUE(driver.tapText("Medium"));
    driver.advance(1);
    EXPECT_FALSE(driver.presentedController());
    EXPECT_EQ(priorityShown(driver), "Medium");
}

INSTANTIATE_TEST_SUITE_P(Openings, EmbeddedChoiceSheetTest,
                         ::testing::Values(Opening{"AtOnceWhileTheFormFadesIn", 0},
                                           Opening{"OnceTheFormHasSettled", 1}),
                         [](const auto& opening) { return std::string(opening.param.name); });

}  // namespace
