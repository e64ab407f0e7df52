#include "FormUiFixture.h"

#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/Pickers/DatePicker.h"
#include "Form/Pickers/DateTimePicker.h"
#include "Form/Pickers/DateTimePickerViewController.h"
#include "Form/Pickers/PickerAccessoryButton.h"
#include "Form/Pickers/PickerAccessoryView.h"
#include "Form/Pickers/TimePicker.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIWindow.h"

using namespace plexora;

namespace {

class DateTimePickerTest : public FormUiFixture {
protected:
    void SetUp() override {
        FormUiFixture::SetUp();
        setNow(2026, 3, 4, 9, 17, 30);
        picker = DateTimePicker::make(UIKit::CGRect{{0, 0}, {390, 216}});
        delegate = std::make_shared<RecordingPickerDelegate>();
    }
    void open(const std::optional<std::string>& text, const FormatDetails& format, int step = 1) {
        picker->reload(text, format, delegate, std::nullopt, std::nullopt, step, std::nullopt);
        showViews({picker->accessoryView(), picker});
    }
    PickerAccessoryButton& switchButton(std::size_t index) {
        return dynamic_cast<PickerAccessoryButton&>(
            *picker->accessoryView()->leadingItemStackView()->arrangedSubviews().at(index));
    }
    double switchAlpha(std::size_t index) {
        return switchButton(index).titleColor(UIKit::UIControlState::normal)->alphaComponent();
    }

    std::shared_ptr<DateTimePicker> picker;
    std::shared_ptr<RecordingPickerDelegate> delegate;
};

TEST_F(DateTimePickerTest, EmptyFieldOpensOnTheDatePageAtNow) {
    open(std::nullopt, fieldFormat(false, false), 15);
    EXPECT_EQ(picker->mode(), DateTimePicker::Mode::date);
    EXPECT_EQ(driver->visibleTexts(), (std::vector<std::string>{"04-Mar-2026", "09:15 AM", "Done"}));
    EXPECT_DOUBLE_EQ(switchAlpha(0), 1.0);
    EXPECT_DOUBLE_EQ(switchAlpha(1), 0.6);
    EXPECT_TRUE(driver->isVisible(*picker->datePicker()));
    EXPECT_FALSE(driver->isVisible(*picker->timePicker()));
}

TEST_F(DateTimePickerTest, TimeSwitchSlidesTheTimeWheelInAndWheelsRetitleTheirSwitch) {
    open("05-Jun-2026 10:30 AM", fieldFormat(false, false));
    UIKit::UIView::clearAnimationLog();
    ASSERT_TRUE(driver->tapButton("10:30 AM"));
    EXPECT_EQ(picker->mode(), DateTimePicker::Mode::time);
    ASSERT_TRUE(UIKit::UIView::lastAnimation());
    EXPECT_DOUBLE_EQ(UIKit::UIView::lastAnimation()->duration, 0.3);
    advance(0.3);
    EXPECT_TRUE(driver->isVisible(*picker->timePicker()));
    EXPECT_FALSE(driver->isVisible(*picker->datePicker()));
    EXPECT_DOUBLE_EQ(switchAlpha(0), 0.6);
    EXPECT_DOUBLE_EQ(switchAlpha(1), 1.0);

    ASSERT_TRUE(picker->timePicker()->spinToTitle("11", 0));
    EXPECT_EQ(switchButton(1).title(UIKit::UIControlState::normal), "11:30 AM");
    EXPECT_TRUE(delegate->changes.empty());  // the inner wheels report to the picker only
}

TEST_F(DateTimePickerTest, DoneJoinsDateAndTimeAndTheJoinedTextReadsBack) {
    const auto format = fieldFormat(false, true);
    open("05-Jun-2026 10:30:15 PM", format);
    ASSERT_TRUE(driver->tapButton("Done"));
    ASSERT_TRUE(driver->tapButton("10:30:15 PM"));
    advance(0.3);
    ASSERT_TRUE(driver->tapButton("Done"));
    EXPECT_EQ(delegate->done, (std::vector<std::string>(2, "05-Jun-2026 10:30:15 PM")));

    // Opening the field again with what done wrote starts at that value.
    picker->reload(delegate->done.back(), format, delegate, std::nullopt, std::nullopt, 1, std::nullopt);
    EXPECT_EQ(picker->dateTimeString(), "05-Jun-2026 10:30:15 PM");
}

// Every clock the form may use: what done writes is the date, one blank and
// the time, and it opens the field again at the same moment.
TEST_F(DateTimePickerTest, DoneWritesDateBlankTimeThatReadsBackOnEveryClock) {
    struct Case {
        bool is24Hour, seconds;
        const char* text;
        const char* timeShown;
    } cases[] = {
        {false, true, "05-Jun-2026 09:05:07 AM", "09:05:07 AM"},
        {false, false, "05-Jun-2026 09:05 PM", "09:05 PM"},
        {true, false, "05-Jun-2026 21:05", "21:05"},
        {true, true, "05-Jun-2026 00:05:07", "00:05:07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        delegate->done.clear();
        picker = DateTimePicker::make(UIKit::CGRect{{0, 0}, {390, 216}});
        const auto format = fieldFormat(c.is24Hour, c.seconds);
        open(c.text, format);
        EXPECT_EQ(driver->visibleTexts(), (std::vector<std::string>{"05-Jun-2026", c.timeShown, "Done"}));
        ASSERT_TRUE(driver->tapButton("Done"));
        ASSERT_EQ(delegate->done, (std::vector<std::string>{c.text}));
        picker->reload(delegate->done.back(), format, delegate, std::nullopt, std::nullopt, 1, std::nullopt);
        EXPECT_EQ(picker->dateTimeString(), c.text);
    }
}

TEST_F(DateTimePickerTest, ReloadAfterTheTimePageComesBackToTheDatePageWithoutAnimation) {
    delegate->allowsClear = true;
    open("05-Jun-2026 10:30 AM", fieldFormat(false, false));
    EXPECT_EQ(driver->visibleTexts().front(), "05-Jun-2026");
    ASSERT_TRUE(driver->tapButton("10:30 AM"));
    advance(0.3);
    UIKit::UIView::clearAnimationLog();
    picker->reload("unreadable", fieldFormat(false, false), delegate, std::nullopt, std::nullopt, 1,
                   std::nullopt);
    driver->pump();
    EXPECT_FALSE(UIKit::UIView::lastAnimation());
    EXPECT_EQ(picker->mode(), DateTimePicker::Mode::date);
    EXPECT_TRUE(driver->isVisible(*picker->datePicker()));
    EXPECT_FALSE(driver->isVisible(*picker->timePicker()));
    // Unreadable: both wheels at now, the clear button still offered.
    EXPECT_EQ(driver->visibleTexts(), (std::vector<std::string>{"04-Mar-2026", "09:17 AM", "Clear", "Done"}));
}

TEST_F(DateTimePickerTest, PopoverOffersClearForAValueAndPassesItOn) {
    show(UIKit::UIViewController::make());
    auto popover = UIKit::UIViewController::make<DateTimePickerViewController>();
    popover->setDelegate(delegate);
    popover->picker()->reload("05-Jun-2026 10:30 AM", fieldFormat(false, false), popover, std::nullopt,
                              std::nullopt, 1, std::nullopt);
    window->rootViewController()->present(popover, false);
    settle();
    ASSERT_TRUE(driver->tapButton("Clear"));
    advance(1);
    EXPECT_EQ(delegate->clears, 1);
    EXPECT_EQ(driver->presentedController(), nullptr);

    std::weak_ptr<DateTimePickerViewController> weak = popover;
    popover.reset();
    settle();
    EXPECT_TRUE(weak.expired());
}

// One picker shown again (a field opened twice, a seconds field after one
// without): its bar moves into the new screen and keeps both ends.
TEST_F(DateTimePickerTest, ThePickerShownAgainKeepsItsDoneButton) {
    for (bool seconds : {false, true, true}) {
        SCOPED_TRACE(seconds ? "with seconds" : "without");
        const std::string text = seconds ? "05-Jun-2026 10:30:15 AM" : "05-Jun-2026 10:30 AM";
        open(text, fieldFormat(false, seconds));
        delegate->done.clear();
        ASSERT_TRUE(driver->tapButton("Done")) << driver->dump();
        EXPECT_EQ(delegate->done, (std::vector<std::string>{text}));
    }
}

}  // namespace
