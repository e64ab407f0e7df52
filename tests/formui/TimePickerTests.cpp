/*
 * Turns the wheels of the time picker and taps its buttons, then compares what the wheels show
 * with what the delegate is told. Most tests load a time as text through open(), which also puts
 * the accessory bar with its buttons on screen; others reload the picker with a date or use the
 * popover controller. The wheels and the reported value are checked separately because they may
 * differ: until a wheel is turned, Done hands back the text it was given. Limits from an allowed
 * window and a minute step act on top of that.
 */
#include "FormUiFixture.h"

#include "Form/LiveForm/ViewModel/AllowedTime.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/Pickers/DateFormat+TwoDigitYear.h"
#include "Form/Pickers/PickerAccessoryView.h"
#include "Form/Pickers/TimePicker.h"
#include "Form/Pickers/TimePickerViewController.h"

#include "Foundation/DateFormatter.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIWindow.h"

#include <algorithm>

using namespace plexora;

namespace {

class TimePickerTest : public FormUiFixture {
protected:
    // The picker is made but not loaded, so it has no columns until a test reloads it.
    void SetUp() override {
        FormUiFixture::SetUp();
        picker = TimePicker::make(UIKit::CGRect{{0, 0}, {390, 216}}, true);
        delegate = std::make_shared<RecordingPickerDelegate>();
    }
    // The title of the selected row of each wheel, left to right.
    std::vector<std::string> wheels() const { return wheelsOf(*picker); }
    // Static and given its picker, so the popover's own picker can be read in the same way as the
    // fixture's. A row without a title becomes "?", which shows up as a plain mismatch in the
    // comparison.
    static std::vector<std::string> wheelsOf(TimePicker& shown) {
        std::vector<std::string> titles;
        for (int c = 0; c < shown.numberOfComponents(); ++c)
            titles.push_back(shown.titleForRow(shown.selectedRow(c), c).value_or("?"));
        return titles;
    }
    // The bounds are texts in the same format as the field, so a 24-hour format goes with "09:00"
    // and "17:00".
    std::optional<AllowedTime> allowedWindow(const std::string& from, const std::string& to,
                                             const FormatDetails& format) {
        RIRavaRodidirov::AllowedHours hours;
        hours.start = from;
        hours.end = to;
        return AllowedTime::make(hours, format);
    }
    void open(const std::string& text, const FormatDetails& format, int step = 1,
              const std::optional<AllowedTime>& allowed = std::nullopt) {
        picker->reload(text, format, allowed, step, delegate, std::nullopt);
        // The accessory view holds the Done button, so it has to be on screen too for tapButton to
        // find it.
        showViews({picker->accessoryView(), picker});
    }

    std::shared_ptr<TimePicker> picker;
    std::shared_ptr<RecordingPickerDelegate> delegate;
};

// Midnight and noon are the cases that a plain remainder gets wrong: 0:30 and 12:30 both give 0
// modulo 12 but have to show 12, with AM and PM telling them apart. 23:05 is the ordinary case, 23
// - 12 = 11.
TEST_F(TimePickerTest, TwelveHourClockShowsHoursOneToTwelveWithTheDayPeriod) {
    const auto format = fieldFormat(false, false);
    struct Case {
        Foundation::Date at;
        std::vector<std::string> wheels;
        std::string text;
    } cases[] = {
        {utc(2026, 1, 1, 0, 30), {"12", "30", "AM"}, "12:30 AM"},
        {utc(2026, 1, 1, 12, 30), {"12", "30", "PM"}, "12:30 PM"},
        {utc(2026, 1, 1, 23, 5), {"11", "05", "PM"}, "11:05 PM"},
    };
    showViews({picker});
    for (const auto& c : cases) {
        picker->reload(c.at, format, delegate);
        EXPECT_EQ(wheels(), c.wheels);
        EXPECT_EQ(picker->timeString(), c.text);
    }
}

// Hours and minutes are there in every case; the seconds flag adds a column of 60 and the 12-hour
// clock a last column of 2. With both there are four columns: 12, 60, 60, 2.
TEST_F(TimePickerTest, ColumnsFollowTheClockAndTheSecondsFlag) {
    struct Case {
        bool is24Hour;
        bool seconds;
        int columns;
        std::vector<int> rows;
    } cases[] = {
        {true, false, 2, {24, 60}},
        {true, true, 3, {24, 60, 60}},
        {false, false, 3, {12, 60, 2}},
        {false, true, 4, {12, 60, 60, 2}},
    };
    showViews({picker});
    EXPECT_EQ(picker->numberOfComponents(), 0);  // nothing set up yet
    for (const auto& c : cases) {
        picker->reload(utc(2026, 1, 1, 8), fieldFormat(c.is24Hour, c.seconds), delegate);
        // Asserted and not just expected, so the loop below never asks for a column that is
        // missing.
        ASSERT_EQ(picker->numberOfComponents(), c.columns);
        for (int i = 0; i < c.columns; ++i) EXPECT_EQ(picker->numberOfRows(i), c.rows[std::size_t(i)]);
    }
}

// Done without a turn hands back the time given, off the step or not; a
// turn reports a step.
TEST_F(TimePickerTest, MinuteStepOffersOnlyStepsAndDoneWithoutATurnKeepsTheTimeGiven) {
    // A step of 15 has no row for 7, so the wheel rests on the step below, 00. The picker still
    // remembers 10:07, and that is what Done returns.
    open("10:07 AM", fieldFormat(false, false), 15);
    std::vector<std::string> minutes;
    for (int r = 0; r < picker->numberOfRows(1); ++r) minutes.push_back(*picker->titleForRow(r, 1));
    EXPECT_EQ(minutes, (std::vector<std::string>{"00", "15", "30", "45"}));
    EXPECT_EQ(wheels(), (std::vector<std::string>{"10", "00", "AM"}));
    EXPECT_TRUE(delegate->changes.empty());  // setting up reports nothing
    ASSERT_TRUE(driver->tapButton("Done"));
    EXPECT_EQ(delegate->done, (std::vector<std::string>{"10:07 AM"}));
}

TEST_F(TimePickerTest, TurningAWheelOutsideTheWindowSnapsBackAndReportsTheSnappedTime) {
    const auto format = fieldFormat(true, false);
    open("12:00", format, 1, allowedWindow("09:00", "17:00", format));
    // 08:00 lies before the window, so the hour wheel moves on to 09. The delegate hears of it
    // once, with the time after the correction and not the 08:00 that was turned to.
    ASSERT_TRUE(picker->spinToTitle("08", 0));
    EXPECT_EQ(wheels(), (std::vector<std::string>{"09", "00"}));
    ASSERT_EQ(delegate->changes.size(), 1u);
    EXPECT_EQ(delegate->changes[0].value, "09:00");
    // The change carries a date as well as a text, and both have to name the same time.
    EXPECT_EQ(pickerTimeFormatter(format).string(delegate->changes[0].date), "09:00");

    ASSERT_TRUE(picker->spinToTitle("17", 0));
    EXPECT_EQ(delegate->changes.back().value, "17:00");  // the bound itself is allowed
    // This makes 17:01, one minute past the end, so the minute wheel goes back to 00.
    ASSERT_TRUE(picker->spinToTitle("01", 1));
    EXPECT_EQ(delegate->changes.back().value, "17:00");
    EXPECT_EQ(wheels(), (std::vector<std::string>{"17", "00"}));
}

// A form kept in another zone than the device's still allows the hours it
// names, as the wheels show them.
TEST_F(TimePickerTest, AFormInAnotherZoneAllowsTheHoursItNames) {
    auto format = fieldFormat(true, false);
    // The zone is set before the window is built, because the window is made from this format. If
    // the bounds and the wheels used different zones, the hours allowed would shift by the offset
    // between them.
    format.timeZoneString = "Asia/Kolkata";
    open("12:00", format, 1, allowedWindow("09:00", "17:00", format));
    // One hour before the window, one inside and one after it: 08 is raised to 09:00, 10 stays and
    // 18 is lowered to 17:00.
    struct Case {
        std::string hour;
        std::string reported;
    } cases[] = {{"08", "09:00"}, {"10", "10:00"}, {"18", "17:00"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(picker->spinToTitle(c.hour, 0)) << c.hour;
        ASSERT_FALSE(delegate->changes.empty()) << c.hour;
        EXPECT_EQ(delegate->changes.back().value, c.reported) << c.hour;
        EXPECT_EQ(wheels()[0], c.reported.substr(0, 2)) << c.hour;
    }
}

// 06:00 is before the window, so the selection moves to its start, 09:07. With a step of 5, minute
// 7 has no row of its own and the wheel shows row 7 / 5 = 1, which is 05, while the model keeps
// the 7.
TEST_F(TimePickerTest, WindowBoundOffTheStepIsKeptAndShownOnTheRowBelow) {
    const auto format = fieldFormat(true, false);
    open("06:00", format, 5, allowedWindow("09:07", "17:00", format));
    EXPECT_EQ(picker->timeSourceModel()->selectedTime().minute, 7);
    EXPECT_EQ(picker->selectedRow(1), 1);
    // Not turned, the stored time stays as it was, though the window has moved past it.
    ASSERT_TRUE(driver->tapButton("Done"));
    EXPECT_EQ(delegate->done, (std::vector<std::string>{"06:00"}));
}

TEST_F(TimePickerTest, UnreadableTextStartsNowButStillOffersClearInThePopover) {
    // A fixed clock makes the fallback predictable: 14:20 has to show as 02, 20, PM.
    setNow(2026, 1, 1, 14, 20);
    show(UIKit::UIViewController::make());
    auto popover = UIKit::UIViewController::make<TimePickerViewController>();
    popover->reload("quarter past", fieldFormat(false, false), std::nullopt, 1, delegate, std::nullopt);
    window->rootViewController()->present(popover, false);
    settle();
    EXPECT_EQ(driver->visibleTexts(), (std::vector<std::string>{"Clear", "Done"}));
    // The wheels start at now; not turned, the picker hands back what it was given.
    EXPECT_EQ(wheelsOf(*popover->picker()), (std::vector<std::string>{"02", "20", "PM"}));
    EXPECT_EQ(popover->picker()->timeString(), "quarter past");

    // Clear has to do two things, tell the delegate once and close the popover.
    ASSERT_TRUE(driver->tapButton("Clear"));
    advance(1);
    EXPECT_EQ(delegate->clears, 1);
    EXPECT_EQ(driver->presentedController(), nullptr);

    // After the popover has closed, the test's own pointer should be the last one, so dropping it
    // has to free the controller.
    std::weak_ptr<TimePickerViewController> weak = popover;
    popover.reset();
    settle();
    EXPECT_TRUE(weak.expired());
}

// The text here is a readable time, so there would be something to clear; the button is still left
// out when the picker is used outside the popover. Counting the texts also shows that Done appears
// exactly once.
TEST_F(TimePickerTest, PhonePickerNeverOffersClear) {
    open("10:00 AM", fieldFormat(false, false));
    EXPECT_FALSE(picker->showsClearButton());
    const auto texts = driver->visibleTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Clear"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Done"), 1);
}

}  // namespace
