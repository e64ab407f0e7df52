// A tablet grid's column title that stands partly past the window's edge
// (Stock Levels' "Reorder level"): tapped, it comes into view with its
// column, and its menu's arrow points at it inside the window.

#include "BuildPaths.h"
#include "HostScript.h"
#include "KeptDeviceSettings.h"
#include "SampleHost.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace gridtitlemenu {
namespace {

// Measures the title's words and one row's cell in window coordinates, taps the title, then
// measures both again: the two must shift by the same distance, and the menu's arrow must land on
// the words' new place.
TEST(GridTitleMenuHostTest, ATitlePastTheWindowsEdgeComesIntoViewUnderItsMenusArrow) {
    // Declared outside the loop, so it outlives each host built inside.
    const hosttests::KeptDeviceSettings kept;
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        samplehost::HostOptions options;
        options.resources = plx::build::resourcesDir();
        samplehost::SampleHost host(options);
        auto steps = samplehost::parseScript(std::string("device tablet\nlanguage ") + language +
                                             "\nlaunch inventory\nwait 2\ntap Stock Levels\nwait 3\n");
        ASSERT_TRUE(steps.hasValue()) << steps.error().text();
        std::ostringstream out;
        ASSERT_TRUE(host.run(*steps, out).hasValue()) << out.str();
        auto& driver = *host.driver();
        const auto window = driver.window();
        auto* title = driver.findView([](const UIKit::UIView& view) {
            return view.className() == "UIGridTitle" && view.accessibilityLabel() == "Reorder level";
        });
        ASSERT_TRUE(title) << driver.dump();
        // The words are measured by this label, not by the title view that takes the tap, whose
        // frame may be wider than its text.
        auto* label = driver.findView([&](const UIKit::UIView& view) {
            return view.className() == "UILabel" && view.isDescendant(title);
        });
        ASSERT_TRUE(label);
        const auto before = label->convert(label->bounds(), window.get());
        // Without this precondition the test could pass with nothing to bring into view. Either
        // edge counts, as the reading direction changes with the language.
        ASSERT_TRUE(before.maxX() > window->bounds().maxX() || before.minX() < window->bounds().minX())
            << "the title's words stand past the edge";

        // The first item's SKU, in a column the rows scroll with the titles.
        const auto skuAt = [&] {
            // Looked up afresh on each call; -1 stands for a cell not found, which the check
            // before the tap rejects.
            auto* sku = driver.findView("LP-600");
            return sku ? sku->convert(sku->bounds(), window.get()).minX() : -1.0;
        };
        const double skuBefore = skuAt();
        ASSERT_GE(skuBefore, 0);

        ASSERT_TRUE(driver.tap(*title));
        driver.advance(1);
        const auto shown = label->convert(label->bounds(), window.get());
        EXPECT_GE(shown.minX(), window->bounds().minX());
        EXPECT_LE(shown.maxX(), window->bounds().maxX()) << "the title in view";
        const auto sku = skuAt();
        // If the words move from x 980 to 900, a cell at 500 must now stand at 420: both
        // differences are -80.
        EXPECT_DOUBLE_EQ(sku - skuBefore, shown.minX() - before.minX()) << "the rows came with the titles";

        auto presented = driver.presentedController();
        ASSERT_TRUE(presented) << "the title's menu";
        auto* popover =
            dynamic_cast<UIKit::UIPopoverPresentationController*>(presented->presentationController().get());
        ASSERT_TRUE(popover && popover->containerView());
        const auto tip = popover->arrowTip();
        ASSERT_TRUE(tip);
        // The tip is given in the container's coordinates, while the title was measured in the
        // window's.
        const auto at = popover->containerView()->convert(*tip, window.get());
        EXPECT_GE(at.x, shown.minX() - 26);
        EXPECT_LE(at.x, shown.maxX() + 26) << "the arrow points at the title";
        // Needed besides the 26-point slack: words ending at 1010 would accept a tip at 1036, past
        // the edge of a window 1024 wide.
        EXPECT_LE(at.x, window->bounds().maxX());
    }
}

}  // namespace
}  // namespace gridtitlemenu
