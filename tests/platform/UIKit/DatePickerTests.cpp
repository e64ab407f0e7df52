#include "TextTestFixture.h"

#include "UIKit/UIDatePicker.h"

#include <gtest/gtest.h>

using namespace UIKit;
using Foundation::Date;

namespace {

class DatePickerTest : public TextTestFixture {};

constexpr double day = 86400;
const Date base{1700000000};  // 2023-11-14 22:13:20 UTC

}  // namespace

TEST_F(DatePickerTest, DatesStayWithinTheBounds) {
    auto picker = UIView::make<UIDatePicker>();
    picker->setTimeZone(Foundation::TimeZone::utc());
    int changes = 0;
    picker->addHandler([&](UIControl&) { ++changes; }, UIControlEvents::valueChanged);
    picker->setDate(base);
    picker->setMinimumDate(base.addingTimeInterval(day));
    EXPECT_EQ(picker->date(), base.addingTimeInterval(day));  // the new minimum pulls it up
    picker->setMaximumDate(base.addingTimeInterval(3 * day));

    struct Case {
        double offset;
        double expected;
    };
    const Case cases[] = {{-10 * day, day}, {2 * day, 2 * day}, {10 * day, 3 * day}};
    for (const Case& c : cases) {
        picker->setDate(base.addingTimeInterval(c.offset));
        EXPECT_EQ(picker->date(), base.addingTimeInterval(c.expected)) << c.offset;
    }
    EXPECT_EQ(changes, 0);  // dates set in code send nothing

    picker->setDatePickerMode(UIDatePickerMode::date);
    picker->setDate(base.addingTimeInterval(2 * day));
    EXPECT_TRUE(picker->pick(base.addingTimeInterval(100 * day)));
    EXPECT_EQ(picker->date(), base.addingTimeInterval(3 * day));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(picker->pick(base.addingTimeInterval(100 * day)));  // no move, no event
    EXPECT_EQ(changes, 1);
    picker->setEnabled(false);
    EXPECT_FALSE(picker->pick(base.addingTimeInterval(2 * day)));
}

TEST_F(DatePickerTest, PicksSnapToTheMinuteInterval) {
    auto picker = UIView::make<UIDatePicker>();
    picker->setTimeZone(Foundation::TimeZone::utc());
    picker->setDatePickerMode(UIDatePickerMode::time);
    picker->setMinuteInterval(15);
    picker->setMinuteInterval(7);  // does not divide an hour: ignored
    EXPECT_EQ(picker->minuteInterval(), 15);
    picker->pick(base);  // 22:13:20
    EXPECT_EQ(picker->date(), Date{1700000000 - 13 * 60 - 20});

    picker->setDatePickerMode(UIDatePickerMode::countDownTimer);
    picker->setCountDownDuration(100000);
    EXPECT_EQ(picker->countDownDuration(), 85500);  // 23:45, the last step within a day
    EXPECT_TRUE(picker->pickCountDown(10));
    EXPECT_EQ(picker->countDownDuration(), 900);
}

TEST_F(DatePickerTest, StylesDependOnTheSystemVersion) {
    using S = UIDatePickerStyle;
    struct Case {
        const char* version;
        UIDatePickerMode mode;
        S preferred;
        S shown;
    };
    const Case cases[] = {
        {"13.0", UIDatePickerMode::date, S::inline_, S::wheels},
        {"13.4", UIDatePickerMode::date, S::compact, S::compact},
        {"13.4", UIDatePickerMode::date, S::inline_, S::wheels},
        {"13.4", UIDatePickerMode::date, S::automatic, S::wheels},
        {"14.0", UIDatePickerMode::date, S::inline_, S::inline_},
        {"14.0", UIDatePickerMode::time, S::inline_, S::compact},
        {"16.0", UIDatePickerMode::dateAndTime, S::automatic, S::compact},
        {"16.0", UIDatePickerMode::countDownTimer, S::inline_, S::wheels},
        {"16.0", UIDatePickerMode::date, S::wheels, S::wheels},
    };
    auto picker = UIView::make<UIDatePicker>();
    for (const Case& c : cases) {
        PlatformSettings::setSystemVersion(c.version);
        picker->setDatePickerMode(c.mode);
        picker->setPreferredDatePickerStyle(c.preferred);
        EXPECT_EQ(picker->datePickerStyle(), c.shown) << c.version << " mode " << int(c.mode);
    }
}
