// The driver's keyboard: a window of its own at the screen's bottom holding
// the edited input's accessory bar and input view (or the keys), in dumps,
// pictures and taps; and a picker turned to a value as a person turns it.

#include "TextTestFixture.h"

#include "UIKit/CGContext.h"
#include "UIKit/Keyboard.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIWindow.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/TimeZone.h"

#include <gmock/gmock.h>

using namespace UIKit;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class DriverKeyboardTest : public TextTestFixture {
protected:
    void SetUp() override {
        TextTestFixture::SetUp();
        PlatformSettings::setMainScreenSize({390, 844});
        window = makeWindow({390, 844});
        window->setBackgroundColor(UIColor::white());
        field = UIView::make<UITextField>(CGRect(20, 100, 300, 40));
        field->setPlaceholder("Hours");
        window->addSubview(field);
        driver = std::make_unique<TestDriver>(window);
    }
    void TearDown() override {
        driver.reset();
        field.reset();
        window.reset();
        TextTestFixture::TearDown();
    }

    // A bar of titled buttons, 44 high and as wide as the keyboard makes it;
    // each types its title, as a number field's bar types its dot.
    std::shared_ptr<UIView> bar(const std::vector<std::string>& titles) {
        auto view = UIView::make<UIView>(CGRect(0, 0, 0, 44));
        CGFloat x = 10;
        for (const auto& title : titles) {
            auto button = UIView::make<UIButton>(UIButtonType::system);
            button->setFrame(CGRect(x, 0, 60, 44));
            button->setTitle(title);
            button->addHandler(
                [this, title](UIControl&) {
                    pressed.push_back(title);
                    if (title.size() == 1) field->insertText(title);
                },
                UIControlEvents::touchUpInside);
            view->addSubview(button);
            x += 70;
        }
        return view;
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITextField> field;
    std::unique_ptr<TestDriver> driver;
    std::vector<std::string> pressed;
};

// Minutes of the day in the zone, and the day of the month.
std::pair<int, int> dayAndMinute(Foundation::Date date, const Foundation::TimeZone& zone) {
    Foundation::Calendar calendar;
    calendar.setTimeZone(zone);
    using Foundation::CalendarComponent;
    const auto parts = calendar.dateComponents(
        {CalendarComponent::day, CalendarComponent::hour, CalendarComponent::minute}, date);
    return {parts.day.value_or(-1), parts.hour.value_or(-1) * 60 + parts.minute.value_or(-1)};
}

// An hour wheel and a half-day wheel kept within nine to five, as a form's
// allowed hours keep them: an hour turned before its half of the day is
// moved to the nearest allowed one.
struct OfficeHours : UIPickerViewDataSource, UIPickerViewDelegate {
    int numberOfComponents(UIPickerView&) override { return 2; }
    int numberOfRowsInComponent(UIPickerView&, int component) override { return component == 0 ? 12 : 2; }
    std::optional<std::string> titleForRow(UIPickerView&, int row, int component) override {
        if (component == 1) return row == 0 ? "AM" : "PM";
        return std::to_string(row + 1);
    }
    void didSelectRow(UIPickerView& picker, int, int) override {
        const int hour = picker.selectedRow(0) + 1;
        const bool pm = picker.selectedRow(1) == 1;
        const int clock = (hour % 12) + (pm ? 12 : 0);
        if (clock < 9) picker.selectRow(8, 0);
        if (clock > 17) picker.selectRow(4, 0);
    }
};

}  // namespace

TEST_F(DriverKeyboardTest, TheKeyboardShowsItsBarOverTheKeysAndGivesItBackWhenEditingEnds) {
    auto accessory = bar({".", "Done"});
    field->setInputAccessoryView(accessory);
    EXPECT_EQ(driver->keyboardWindow(), nullptr) << "no keyboard before a field is edited";

    ASSERT_TRUE(driver->typeInto(*field, "7"));
    UIWindow* keyboard = driver->keyboardWindow();
    ASSERT_NE(keyboard, nullptr);
    // The keys' 291 points and the bar's 44 take the screen's bottom.
    EXPECT_EQ(keyboard->frame(), CGRect(0, 844 - 335, 390, 335));
    EXPECT_EQ(accessory->window(), keyboard);
    EXPECT_EQ(accessory->frame(), CGRect(0, 0, 390, 44));
    const std::string dump = driver->dump();
    EXPECT_THAT(dump, HasSubstr("KeyboardWindow (0, 509, 390, 335)"));
    EXPECT_THAT(dump, HasSubstr("title=\"Done\""));
    EXPECT_THAT(dump, HasSubstr("KeyboardKeys (0, 44, 390, 291)"));

    // The picture shows the keys' grey where the app's white was.
    auto shot = driver->snapshot();
    ASSERT_TRUE(shot);
    const double scale = shot->scale();
    const UIColor under = shot->bitmap().pixel(int(2 * scale), int(840 * scale));
    const UIColor above = shot->bitmap().pixel(int(2 * scale), int(400 * scale));
    EXPECT_NE(under.hexString(false), above.hexString(false));

    // What lies under the keyboard is out of sight and out of reach; the field above it is not.
    int underTaps = 0;
    auto hidden = UIView::make<UIButton>(UIButtonType::system);
    hidden->setFrame(CGRect(20, 700, 200, 44));
    hidden->setTitle("Save");
    hidden->addHandler([&underTaps](UIControl&) { ++underTaps; }, UIControlEvents::touchUpInside);
    window->addSubview(hidden);
    EXPECT_FALSE(driver->isVisible(*hidden));
    EXPECT_FALSE(driver->tapButton("Save"));
    EXPECT_EQ(underTaps, 0);
    EXPECT_TRUE(driver->isVisible(*field));

    ASSERT_TRUE(driver->tapKeyboardItem("."));
    ASSERT_TRUE(driver->typeInto(*field, "5"));
    EXPECT_EQ(pressed, std::vector<std::string>{"."});
    EXPECT_EQ(field->text(), "7.5") << "the bar's press leaves the field editing";

    const auto missing = driver->tapKeyboardItem("Next");
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.message(), HasSubstr("\"Done\""));

    field->resignFirstResponder();
    driver->pump();
    EXPECT_EQ(driver->keyboardWindow(), nullptr);
    EXPECT_EQ(accessory->superview(), nullptr) << "the bar goes back to its input";
    EXPECT_THAT(driver->dump(), Not(HasSubstr("KeyboardWindow")));
    EXPECT_FALSE(driver->tapKeyboardItem("Done"));
    EXPECT_TRUE(driver->tapButton("Save")) << "the keyboard gone, what it hid is in reach again";
    EXPECT_EQ(underTaps, 1);
}

TEST_F(DriverKeyboardTest, AnInputViewSizedByItsConstraintsStandsAtTheirHeight) {
    // A zero frame, as a picker made with no size has: its constraints say how tall it is.
    auto input = UIView::make<UIView>(CGRect{});
    auto wheels = UIView::make<UIView>(CGRect{});
    wheels->setTranslatesAutoresizingMaskIntoConstraints(false);
    input->addSubview(wheels);
    NSLayoutConstraint::activate({wheels->topAnchor().constraintEqualTo(input->topAnchor()),
                                  wheels->bottomAnchor().constraintEqualTo(input->bottomAnchor()),
                                  wheels->leadingAnchor().constraintEqualTo(input->leadingAnchor()),
                                  wheels->trailingAnchor().constraintEqualTo(input->trailingAnchor()),
                                  wheels->heightAnchor().constraintEqualToConstant(216)});
    field->setInputView(input);
    field->setInputAccessoryView(bar({"Done"}));

    ASSERT_TRUE(driver->tap(*field));
    EXPECT_EQ(Keyboard::frame(), CGRect(0, 844 - 260, 390, 260));
    ASSERT_NE(driver->keyboardWindow(), nullptr);
    EXPECT_EQ(input->frame(), CGRect(0, 44, 390, 216));
    EXPECT_THAT(driver->dump(), Not(HasSubstr("KeyboardKeys")));
}

TEST_F(DriverKeyboardTest, PickTurnsADatePickerByItsModeInItsZone) {
    // A zone half an hour off UTC and a day ahead of it by the evening catches a pick read in the wrong zone.
    const auto zone = Foundation::TimeZone::make("Asia/Kolkata");
    ASSERT_TRUE(zone);
    auto picker = UIView::make<UIDatePicker>();
    picker->setTimeZone(*zone);
    int changes = 0;
    picker->addHandler([&changes](UIControl&) { ++changes; }, UIControlEvents::valueChanged);
    field->setInputView(picker);
    ASSERT_TRUE(driver->tap(*field));

    struct Case {
        UIDatePickerMode mode;
        std::string value;
        int day;
        int minute;
    };
    const Case cases[] = {
        {UIDatePickerMode::date, "2027-03-14", 14, -1},
        {UIDatePickerMode::dateAndTime, "2027-03-15 23:45", 15, 23 * 60 + 45},
        // A time alone keeps the day the wheels stand on.
        {UIDatePickerMode::time, "00:15", 15, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        picker->setDatePickerMode(c.mode);
        const int before = changes;
        const auto picked = driver->pick(c.value);
        ASSERT_TRUE(picked) << picked.message();
        EXPECT_EQ(changes, before + 1) << "a person's turn tells the control";
        const auto [day, minute] = dayAndMinute(picker->date(), *zone);
        EXPECT_EQ(day, c.day);
        if (c.minute >= 0) {
            EXPECT_EQ(minute, c.minute);
        }
    }

    const struct {
        UIDatePickerMode mode;
        const char* value;
        const char* says;
    } refused[] = {
        {UIDatePickerMode::date, "14/03/2027", "a date such as"},
        {UIDatePickerMode::date, "2027-13-01", "a date such as"},
        {UIDatePickerMode::date, "2027-02-30", "no date of the picker's calendar"},
        {UIDatePickerMode::time, "24:00", "a time such as"},
        {UIDatePickerMode::dateAndTime, "2027-03-14", "a date and time such as"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.value);
        picker->setDatePickerMode(r.mode);
        const auto date = picker->date();
        const auto picked = driver->pick(r.value);
        EXPECT_FALSE(picked);
        EXPECT_THAT(picked.message(), HasSubstr(r.says));
        EXPECT_EQ(picker->date(), date);
    }
}

TEST_F(DriverKeyboardTest, PickTurnsWheelsAgainUntilEachReadsItsWord) {
    auto picker = UIView::make<UIPickerView>();
    auto hours = std::make_shared<OfficeHours>();
    picker->setDataSource(hours);
    picker->setDelegate(hours);
    picker->selectRow(8, 0);  // 9 AM
    field->setInputView(picker);
    ASSERT_TRUE(driver->tap(*field));

    // "4" turned while the wheels read AM is moved to 9; once PM is turned, 4 stays.
    const auto picked = driver->pick("4 PM");
    ASSERT_TRUE(picked) << picked.message();
    EXPECT_EQ(picker->titleForRow(picker->selectedRow(0), 0), "4");
    EXPECT_EQ(picker->titleForRow(picker->selectedRow(1), 1), "PM");

    // Seven in the evening is never allowed: the picker keeps the hour it moves to.
    const auto kept = driver->pick("7 PM");
    EXPECT_FALSE(kept);
    EXPECT_THAT(kept.message(), HasSubstr("keeps wheel 1 at \"5\""));

    const auto unknown = driver->pick("13 PM");
    EXPECT_FALSE(unknown);
    EXPECT_THAT(unknown.message(), HasSubstr("wheel 1 has no row \"13\""));
    const auto short_ = driver->pick("4");
    EXPECT_FALSE(short_);
    EXPECT_THAT(short_.message(), HasSubstr("2 wheels"));
}
