// How the draggable sheet comes and goes: on a phone it slides in over
// 0.3 s while the dimming fades in and slides out in a time set by the last
// drag; on a tablet it is a pop-over at the tapped view, or fills the
// screen when nothing anchors it.

#include "FormScreenFixture.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableAnimator.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DropdownAnimationControllers.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DropdownPresentationController.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

namespace formscreen {
namespace sheettransitions {

using plexora::DraggableViewController;
using plexora::DropdownDismissingAnimationController;
using plexora::DropdownPresentationController;
using UIKit::UIViewAnimationOptions;

// A content of a fixed resting height that writes down the sheet's calls.
class SheetContent : public UIKit::UIViewController, public plexora::DraggableDelegate {
public:
    UIKit::CGFloat nominalHeight() const override { return 300; }
    UIKit::CGFloat minimumHeight() const override { return 100; }
    void dragWillPresent() override { calls.push_back("willPresent"); }
    void dragIsPresenting() override { calls.push_back("isPresenting"); }
    void dragDidPresent() override { calls.push_back("didPresent"); }
    void dragWillDismiss() override { calls.push_back("willDismiss"); }
    void dragIsDismissing() override { calls.push_back("isDismissing"); }
    void dragDidDismiss() override { calls.push_back("didDismiss"); }
    std::vector<std::string> calls;
};

class SheetTransitionTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        content = UIKit::UIViewController::make<SheetContent>();
    }
    // A plain screen with a button-sized anchor at (100, 200).
    void showScreen() {
        show(UIKit::UIViewController::make());
        anchor = UIKit::UIView::make(UIKit::CGRect{{100, 200}, {120, 44}});
        window->rootViewController()->view()->addSubview(anchor);
        driver->pump();
    }
    std::shared_ptr<DraggableViewController> present(std::shared_ptr<UIKit::UIView> reference,
                                                     std::optional<UIKit::CGRect> rect = std::nullopt) {
        auto sheet = UIKit::UIViewController::make<DraggableViewController>(
            content, reference, rect, UIKit::UIPopoverArrowDirection::left);
        UIKit::UIView::clearAnimationLog();
        window->rootViewController()->present(sheet, true);
        advance(1);
        return sheet;
    }
    // The duration and curve of the logged animation that took `duration` (or the only long one).
    std::optional<UIKit::AnimationRecord> slide() const {
        std::optional<UIKit::AnimationRecord> found;
        for (const auto& record : UIKit::UIView::animationLog())
            if (record.duration > 0.2 || record.options != UIViewAnimationOptions::none) found = record;
        return found;
    }

    std::shared_ptr<SheetContent> content;
    std::shared_ptr<UIKit::UIView> anchor;
};

TEST_F(SheetTransitionTest, OnAPhoneTheSheetSlidesInToItsRestingHeightAndTheDimmingFadesIn) {
    showScreen();
    auto sheet = present(anchor);
    ASSERT_EQ(driver->presentedController(), sheet);
    EXPECT_EQ(std::dynamic_pointer_cast<DropdownPresentationController>(sheet->presentationController()),
              nullptr);
    const auto record = slide();
    ASSERT_TRUE(record);
    EXPECT_DOUBLE_EQ(record->duration, 0.3);
    EXPECT_TRUE(UIKit::has(record->options, UIViewAnimationOptions::curveEaseOut));
    EXPECT_EQ(content->calls, (std::vector<std::string>{"willPresent", "isPresenting", "didPresent"}));
    EXPECT_DOUBLE_EQ(sheet->height(), 300 + sheet->view()->safeAreaInsets().bottom);
    EXPECT_DOUBLE_EQ(sheet->view()->backgroundColor()->alphaComponent(), 0.4);
    // The body stands on the bottom edge, the handle strip above it.
    const auto body = driver->visibleRect(*sheet->holderView());
    EXPECT_DOUBLE_EQ(body.maxY(), window->bounds().maxY());
    EXPECT_DOUBLE_EQ(driver->visibleRect(*sheet->panView()).maxY(), body.minY());
}

// The slide-out takes body height ÷ the last drag's speed, at most 0.3 s.
// A last drag upwards makes that quotient negative: it takes 0.3 s too.
TEST_F(SheetTransitionTest, TheSlideOutIsTimedByTheLastDrag) {
    struct Case {
        const char* name;
        double velocity;  // of a last drag that does not close the sheet; 0: none
        double expected;  // for a body of 400 points
    } cases[] = {
        {"never dragged", 0, 0.3},
        {"flung down at 4,000 points per second", 4000, 0.1},
        {"slow release", 500, 0.3},
        {"last drag upwards", -4000, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showScreen();
        content = UIKit::UIViewController::make<SheetContent>();
        auto sheet = present(nullptr);
        if (c.velocity != 0) {
            // A short drag from full height that keeps the sheet up.
            sheet->setHeight(sheet->heights().full);
            ASSERT_TRUE(driver->drag(*sheet->view(), {0, c.velocity > 0 ? 2.0 : -2.0}, {0, c.velocity}));
            advance(1);
            ASSERT_NE(driver->presentedController(), nullptr);
        }
        sheet->setHeight(400);
        EXPECT_DOUBLE_EQ(DropdownDismissingAnimationController::duration(sheet.get()), c.expected);
        UIKit::UIView::clearAnimationLog();
        content->calls.clear();
        sheet->dismiss(true);
        const auto record = slide();
        ASSERT_TRUE(record);
        EXPECT_NEAR(record->duration, c.expected, 1e-9);
        EXPECT_TRUE(UIKit::has(record->options, UIViewAnimationOptions::curveEaseIn));
        advance(1);
        EXPECT_EQ(driver->presentedController(), nullptr);
        EXPECT_EQ(content->calls, (std::vector<std::string>{"willDismiss", "isDismissing", "didDismiss"}));
    }
}

TEST_F(SheetTransitionTest, OnATabletTheSheetIsAPopOverAtTheReferenceOrFillsTheScreenWithoutOne) {
    useTablet();
    showScreen();
    {
        auto sheet = present(anchor, UIKit::CGRect{{10, 5}, {20, 10}});
        auto popover =
            std::dynamic_pointer_cast<DropdownPresentationController>(sheet->presentationController());
        ASSERT_TRUE(popover);
        EXPECT_EQ(popover->presentationStyle(), UIKit::UIModalPresentationStyle::popover);
        EXPECT_EQ(popover->sourceView(), anchor);
        EXPECT_EQ(popover->sourceRect(), (UIKit::CGRect{{10, 5}, {20, 10}}));
        EXPECT_EQ(popover->permittedArrowDirections(), UIKit::UIPopoverArrowDirection::left);
        EXPECT_EQ(sheet->viewMode(), plexora::FormViewMode::regular);
        EXPECT_TRUE(sheet->holderView()->isHidden());
        EXPECT_EQ(content->view()->superview(), sheet->view().get());
        EXPECT_TRUE(content->calls.empty());  // the pop-over moves itself
        sheet->dismiss(true);
        advance(1);
        EXPECT_EQ(driver->presentedController(), nullptr);
    }
    {
        auto sheet = present(anchor);
        auto popover =
            std::dynamic_pointer_cast<DropdownPresentationController>(sheet->presentationController());
        ASSERT_TRUE(popover);
        EXPECT_EQ(popover->sourceRect(), anchor->bounds());
        sheet->dismiss(true);
        advance(1);
    }
    {
        auto sheet = present(nullptr);
        EXPECT_EQ(std::dynamic_pointer_cast<DropdownPresentationController>(sheet->presentationController()),
                  nullptr);
        EXPECT_EQ(driver->visibleRect(*content->view()).size.width, window->bounds().width());
        sheet->dismiss(true);
        advance(1);
        EXPECT_EQ(driver->presentedController(), nullptr);
    }
}

TEST_F(SheetTransitionTest, ADismissedSheetFreesItselfItsAnimatorAndItsPopOver) {
    useTablet();
    showScreen();
    std::weak_ptr<DraggableViewController> weakSheet;
    std::weak_ptr<plexora::DraggableAnimator> weakAnimator;
    std::weak_ptr<UIKit::UIPresentationController> weakPopover;
    {
        auto sheet = present(anchor);
        weakSheet = sheet;
        weakAnimator = sheet->animator();
        weakPopover = sheet->presentationController();
        sheet->dismiss(true);
    }
    advance(1);
    content.reset();
    EXPECT_TRUE(weakSheet.expired());
    EXPECT_TRUE(weakAnimator.expired());
    EXPECT_TRUE(weakPopover.expired());
}

}  // namespace sheettransitions
}  // namespace formscreen
