/*
 * Checks how a date picker limits, rounds and shows its value. The first three tests read results
 * back through getters, while the last puts the picker in a window, takes snapshots and judges
 * their pixels. Dates set in code and dates picked are both held to the bounds, but an event is
 * expected just for a pick that moves the date. System version and display scale are global
 * settings, so they are set before the picker is configured or drawn.
 */
#include "TextTestFixture.h"

#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

using namespace UIKit;
using Foundation::Date;

namespace {

class DatePickerTest : public TextTestFixture {};

constexpr double day = 86400;
// The 13 minutes 20 seconds past the hour lie off the quarter hours, so the snapping test has
// something to cut away.
const Date base{1700000000};  // 2023-11-14 22:13:20 UTC

// Averages the three channels: 0 is black, 1 is white. The starting values of 1 make a colour that
// is not read count as white rather than as ink.
double datePickerLightness(const UIColor& colour) {
    double r = 1, g = 1, b = 1, a = 1;
    colour.getRed(&r, &g, &b, &a);
    return (r + g + b) / 3;
}

}  // namespace

TEST_F(DatePickerTest, DatesStayWithinTheBounds) {
    auto picker = UIView::make<UIDatePicker>();
    picker->setTimeZone(Foundation::TimeZone::utc());
    int changes = 0;
    // Added before the first date is set, so an event sent by any setter below would be counted.
    picker->addHandler([&](UIControl&) { ++changes; }, UIControlEvents::valueChanged);
    picker->setDate(base);
    picker->setMinimumDate(base.addingTimeInterval(day));
    EXPECT_EQ(picker->date(), base.addingTimeInterval(day));  // the new minimum pulls it up
    picker->setMaximumDate(base.addingTimeInterval(3 * day));

    struct Case {
        double offset;
        double expected;
    };
    // One offset on each side of the range and one inside it: -10 days is raised to 1, 2 stays, 10
    // is lowered to 3.
    const Case cases[] = {{-10 * day, day}, {2 * day, 2 * day}, {10 * day, 3 * day}};
    for (const Case& c : cases) {
        picker->setDate(base.addingTimeInterval(c.offset));
        EXPECT_EQ(picker->date(), base.addingTimeInterval(c.expected)) << c.offset;
    }
    EXPECT_EQ(changes, 0);  // dates set in code send nothing

    picker->setDatePickerMode(UIDatePickerMode::date);
    // The loop left the date at the maximum of 3 days. Without this step back the first pick would
    // land on the date already held and send no event.
    picker->setDate(base.addingTimeInterval(2 * day));
    EXPECT_TRUE(picker->pick(base.addingTimeInterval(100 * day)));
    EXPECT_EQ(picker->date(), base.addingTimeInterval(3 * day));
    EXPECT_EQ(changes, 1);
    // True means the pick was accepted, not that the date moved; a disabled picker below answers
    // false.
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
    // Snapping goes down, not to the nearest step: 22:13:20 is closer to 22:15, yet 800 seconds
    // come off and 22:00:00 is left.
    EXPECT_EQ(picker->date(), Date{1700000000 - 13 * 60 - 20});

    picker->setDatePickerMode(UIDatePickerMode::countDownTimer);
    picker->setCountDownDuration(100000);
    EXPECT_EQ(picker->countDownDuration(), 85500);  // 23:45, the last step within a day
    // Rounding 10 seconds down would give zero; the countdown is held at one whole interval
    // instead, 15 * 60 = 900.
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
    // Inline needs 14.0 and a mode with a calendar, so the time mode falls back to compact; a
    // countdown stays on wheels even when inline is asked for.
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
        // One picker serves all rows, so the shown style has to follow the version now in force,
        // not the one at its creation.
        PlatformSettings::setSystemVersion(c.version);
        picker->setDatePickerMode(c.mode);
        picker->setPreferredDatePickerStyle(c.preferred);
        EXPECT_EQ(picker->datePickerStyle(), c.shown) << c.version << " mode " << int(c.mode);
    }
}

// The picker shows the chosen value: text as dark as a label's (on the wheels
// only in the band across the middle), and a different picture for another date.
TEST_F(DatePickerTest, EachStyleDrawsTheChosenValue) {
    // At scale 1 a point is a pixel, so the picker's frame can index the bitmap directly.
    PlatformSettings::setDisplayScale(1);
    PlatformSettings::setSystemVersion("17.0");
    struct Case {
        const char* what;
        UIDatePickerMode mode;
        UIDatePickerStyle style;
        double step;  // another value the picture must tell apart
    };
    const Case cases[] = {
        {"date wheels", UIDatePickerMode::date, UIDatePickerStyle::wheels, day},
        {"time wheels", UIDatePickerMode::time, UIDatePickerStyle::wheels, 7 * 60},
        {"date and time wheels", UIDatePickerMode::dateAndTime, UIDatePickerStyle::wheels, 3600},
        {"countdown wheels", UIDatePickerMode::countDownTimer, UIDatePickerStyle::wheels, 5 * 60},
        {"inline month", UIDatePickerMode::date, UIDatePickerStyle::inline_, day},
        {"inline with time", UIDatePickerMode::dateAndTime, UIDatePickerStyle::inline_, 60},
        {"compact date", UIDatePickerMode::date, UIDatePickerStyle::compact, day},
        {"compact time", UIDatePickerMode::time, UIDatePickerStyle::compact, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = std::make_shared<UIViewController>();
        TestDriver driver(controller);
        controller->view()->setBackgroundColor(UIColor::white());
        auto picker = UIView::make<UIDatePicker>();
        picker->setTimeZone(Foundation::TimeZone::utc());
        picker->setLocale(Foundation::Locale("en_US"));
        picker->setDatePickerMode(c.mode);
        picker->setPreferredDatePickerStyle(c.style);
        const CGSize size = picker->intrinsicContentSize();
        const CGRect frame(0, 60, 320, size.height);
        picker->setFrame(frame);
        controller->view()->addSubview(picker);
        // Sets both values so that one helper serves the countdown and the date modes. A failed
        // snapshot becomes an empty bitmap.
        const auto picture = [&](double offset) {
            picker->setDate(base.addingTimeInterval(offset));
            picker->setCountDownDuration(3600 + offset);
            auto shot = driver.snapshot();
            return shot ? shot->bitmap() : Bitmap();
        };
        const Bitmap first = picture(0), second = picture(c.step);
        // Set the variable to a folder to look at both pictures by eye; the checks do not depend
        // on it.
        if (const char* folder = std::getenv("PLX_DATEPICKER_SNAPSHOTS")) {
            first.writePNG(std::string(folder) + "/" + c.what + " a.png");
            second.writePNG(std::string(folder) + "/" + c.what + " b.png");
        }
        ASSERT_FALSE(first.empty());
        // These starting values cross over: if no dark pixel is found, -1 >= 100000 fails below.
        int darkTop = 100000, darkBottom = -1;
        bool differs = false;
        for (int y = int(frame.minY()); y < int(frame.maxY()); ++y) {
            for (int x = 0; x < int(frame.maxX()); ++x) {
                if (datePickerLightness(first.pixel(x, y)) < 0.3) {
                    darkTop = std::min(darkTop, y);
                    darkBottom = std::max(darkBottom, y);
                }
                differs = differs || first.pixel(x, y).hexString() != second.pixel(x, y).hexString();
            }
        }
        ASSERT_GE(darkBottom, darkTop) << "no text as dark as a label's";
        EXPECT_TRUE(differs) << "another value looks the same";
        // For a height of 200 the frame runs from 60 to 260, so dark rows must lie between 144 and
        // 176; fainter rows outside may show, but not below 0.3 lightness.
        if (c.style == UIDatePickerStyle::wheels) {
            EXPECT_GE(darkTop, frame.midY() - 16) << "only the chosen row reads at full strength";
            EXPECT_LE(darkBottom, frame.midY() + 16) << "only the chosen row reads at full strength";
        }
    }
}
