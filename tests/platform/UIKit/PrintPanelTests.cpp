// The print panel as a person meets it: Cancel on the leading edge and Print
// on the trailing one, mirrored for a reader of a right-to-left language.

#include "ControllerTestSupport.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPrintInteractionController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

class PrintPanelTests : public ControllerFixture {
protected:
    // The print controller and the layout direction are shared by the whole process, so a test
    // that stops early at an ASSERT would leave its panel, formatter or right-to-left setting to
    // the next one. They are put back before the base fixture tears down.
    void TearDown() override {
        UIPrintInteractionController::shared().dismiss(false);
        UIPrintInteractionController::shared().setPrintFormatter(nullptr);
        PlatformSettings::setLayoutDirection(UIUserInterfaceLayoutDirection::leftToRight);
        ControllerFixture::TearDown();
    }
    // Looks at direct subviews only, not deeper ones, and returns null when no button has the
    // title. The pointer is borrowed from the view and must not outlive it.
    static const UIButton* titled(const UIView& view, const std::string& title) {
        for (const auto& sub : view.subviews())
            if (const auto* button = dynamic_cast<const UIButton*>(sub.get());
                button && button->currentTitle() == title)
                return button;
        return nullptr;
    }
};

TEST_F(PrintPanelTests, CancelSitsOnTheLeadingEdgeAndPrintOnTheTrailingOneInEitherDirection) {
    auto root = make("Root");
    show(root);
    for (const auto direction :
         {UIUserInterfaceLayoutDirection::leftToRight, UIUserInterfaceLayoutDirection::rightToLeft}) {
        const bool rightToLeft = direction == UIUserInterfaceLayoutDirection::rightToLeft;
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        // Set before the panel is presented, so the panel is built and laid out under the
        // direction being tested.
        PlatformSettings::setLayoutDirection(direction);
        auto& printing = UIPrintInteractionController::shared();
        printing.setPrintFormatter(std::make_shared<UIViewPrintFormatter>(root->view()));
        ASSERT_TRUE(printing.present(false));
        advance(0.5);
        auto panel = printing.panel();
        ASSERT_TRUE(panel);
        auto& view = *panel->view();
        // Frames are read straight after this, so pending layout has to be done first.
        view.layoutIfNeeded();
        const auto* cancel = titled(view, "Cancel");
        const auto* print = titled(view, "Print");
        ASSERT_TRUE(cancel && print);
        const double width = view.bounds().width();
        // Picks the buttons by where they should stand on screen, which lets both directions share
        // the same 8-point margin checks: left to right Cancel starts at 8, right to left Print
        // does.
        const CGRect left = rightToLeft ? print->frame() : cancel->frame();
        const CGRect right = rightToLeft ? cancel->frame() : print->frame();
        EXPECT_EQ(left.minX(), 8);
        EXPECT_EQ(right.maxX(), width - 8);
        EXPECT_EQ(cancel->frame().minY(), print->frame().minY());
        printing.dismiss(false);
        advance(0.5);
    }
}

}  // namespace
