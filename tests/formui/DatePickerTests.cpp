#include "FormUiFixture.h"

#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/Pickers/DateFormat+TwoDigitYear.h"
#include "Form/Pickers/DatePicker.h"
#include "Form/Pickers/DatePickerViewController.h"
#include "Form/Pickers/PickerAccessoryButton.h"
#include "Form/Pickers/PickerAccessoryItem.h"
#include "Form/Pickers/PickerAccessoryView.h"
#include "Form/Pickers/PickerUtil.h"

#include "Foundation/DateFormatter.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIWindow.h"

using namespace plexora;

namespace {

std::vector<std::string> visibleTitles(const UIKit::UIStackView& stack) {
    std::vector<std::string> titles;
    for (const auto& view : stack.arrangedSubviews()) {
        auto* button = dynamic_cast<UIKit::UIButton*>(view.get());
        if (button && !button->isHidden())
            titles.push_back(button->title(UIKit::UIControlState::normal).value_or(""));
    }
    return titles;
}

PickerAccessoryButton& buttonAt(const UIKit::UIStackView& stack, std::size_t index) {
    return dynamic_cast<PickerAccessoryButton&>(*stack.arrangedSubviews().at(index));
}

class Target {
public:
    void fire() { ++fired; }
    int fired = 0;
};

class PickerBarTest : public FormUiFixture {};

TEST_F(PickerBarTest, ReassignedItemsRebindButtonsByPositionAndNeverAddAny) {
    auto target = std::make_shared<Target>();
    auto item = [&](std::string title, bool hidden = false) {
        return PickerAccessoryItem::make(PickerAccessoryItem::Type::custom(std::move(title)), true, target,
                                         &Target::fire, hidden);
    };
    auto bar = UIKit::UIView::make<PickerAccessoryView>(UIKit::CGRect{{0, 0}, {390, 50}},
                                                        PickerAccessoryView::Items{item("A"), item("B")},
                                                        PickerAccessoryView::Items{});
    bar->setLeftItems({item("C")});
    EXPECT_EQ(visibleTitles(*bar->leadingItemStackView()), (std::vector<std::string>{"C", "B"}));

    bar->setLeftItems({item("D"), item("E"), item("F")});
    EXPECT_EQ(visibleTitles(*bar->leadingItemStackView()), (std::vector<std::string>{"D", "E"}));
    EXPECT_EQ(bar->leadingItemStackView()->arrangedSubviews().size(), 2u);

    // Re-binding to the same target and action still fires once per tap.
    ASSERT_TRUE(buttonAt(*bar->leadingItemStackView(), 0).tap());
    EXPECT_EQ(target->fired, 1);
}

TEST_F(PickerBarTest, HiddenClearLeavesDoneAloneTenPointsInsideTheTrailingEdge) {
    auto picker = DatePicker::make(UIKit::CGRect{{0, 0}, {390, 216}}, true);
    auto bar = picker->accessoryView();
    bar->setFrame({{0, 0}, {390, 50}});
    showViews({bar, picker});
    EXPECT_EQ(driver->visibleTexts(), (std::vector<std::string>{"Done"}));

    const auto doneFrame = driver->visibleRect(buttonAt(*bar->trailingItemStackView(), 1));
    EXPECT_DOUBLE_EQ(doneFrame.origin.x + doneFrame.size.width, 380);
}

TEST_F(PickerBarTest, PlainButtonIsDrawnFadedAndFollowsTintChanges) {
    auto target = std::make_shared<Target>();
    auto plain = PickerAccessoryItem::make(PickerAccessoryItem::Type::custom("Time"), false, target,
                                           &Target::fire, false);
    auto strong = PickerAccessoryItem::make(PickerAccessoryItem::Type::custom("Date"), true, target,
                                            &Target::fire, false);
    auto bar = UIKit::UIView::make<PickerAccessoryView>(UIKit::CGRect{{0, 0}, {390, 50}},
                                                        PickerAccessoryView::Items{strong, plain},
                                                        PickerAccessoryView::Items{});
    auto& faded = buttonAt(*bar->leadingItemStackView(), 1);
    EXPECT_DOUBLE_EQ(faded.titleColor(UIKit::UIControlState::normal)->alphaComponent(), 0.6);

    bar->setTintColor(UIKit::UIColor::red());
    EXPECT_EQ(*faded.titleColor(UIKit::UIControlState::normal),
              UIKit::UIColor::red().withAlphaComponent(0.6));
    EXPECT_EQ(*buttonAt(*bar->leadingItemStackView(), 0).titleColor(UIKit::UIControlState::normal),
              UIKit::UIColor::red());
}

TEST_F(PickerBarTest, WeekdayRuleAllowsOnlyListedDays) {
    // 2026-06-08 is a Monday.
    const auto june = utc(2026, 6, 20);
    struct Case {
        int day;
        std::vector<Day> allowed;
        bool expected;
    } cases[] = {
        {8, {Day::monday}, true},
        {8, {Day::sunday, Day::tuesday, Day::wednesday, Day::thursday, Day::friday, Day::saturday}, false},
        {8, {}, false},
        {13, {Day::saturday}, true},
        {31, {Day::monday, Day::tuesday, Day::wednesday}, true},  // 1 July, a Wednesday
    };
    for (const auto& c : cases) EXPECT_EQ(PickerUtil::allow(c.day, c.allowed, june), c.expected) << c.day;
}

class DatePickerTest : public FormUiFixture {
protected:
    void SetUp() override {
        FormUiFixture::SetUp();
        picker = DatePicker::make(UIKit::CGRect{{0, 0}, {390, 216}}, true);
        delegate = std::make_shared<RecordingPickerDelegate>();
    }
    std::string text(Foundation::Date date) const { return pickerDateFormatter(format).string(date); }

    FormatDetails format = fieldFormat(false, false, "dd-MMM-yyyy");
    std::shared_ptr<DatePicker> picker;
    std::shared_ptr<RecordingPickerDelegate> delegate;
};

TEST_F(DatePickerTest, PickOnADisallowedWeekdayMovesToTheNearestAllowedDayOfTheSameMonth) {
    const std::vector<Day> weekdays{Day::monday, Day::tuesday, Day::wednesday, Day::thursday, Day::friday};
    struct Case {
        std::vector<Day> allowed;
        Foundation::Date picked;
        Foundation::Date expected;
    } cases[] = {
        {weekdays, utc(2026, 6, 13, 10, 30), utc(2026, 6, 12)},          // Saturday: back to Friday
        {weekdays, utc(2026, 2, 1, 10, 30), utc(2026, 2, 2)},            // Sunday the 1st: on to Monday
        {{Day::sunday}, utc(2026, 7, 31, 8), utc(2026, 7, 26)},          // never into August
        {weekdays, utc(2026, 6, 10, 10, 30), utc(2026, 6, 10, 10, 30)},  // allowed: untouched
        {{}, utc(2026, 6, 13, 10, 30), utc(2026, 6, 13, 10, 30)},        // nothing allowed: untouched
    };
    for (const auto& c : cases) {
        picker->reload(text(utc(2026, 6, 10)), format, delegate, c.allowed, std::nullopt);
        delegate->changes.clear();
        ASSERT_TRUE(picker->pick(c.picked));
        EXPECT_EQ(picker->date(), c.expected);
        ASSERT_EQ(delegate->changes.size(), 1u);
        EXPECT_EQ(delegate->changes[0].date, c.expected);
        EXPECT_EQ(delegate->changes[0].value, text(c.expected));
    }
}

TEST_F(DatePickerTest, EmptyFieldOpensNowReportsOnceAndOffersNoClear) {
    setNow(2026, 3, 4, 9, 15);
    delegate->allowsClear = true;
    picker->reload(std::nullopt, format, delegate, std::nullopt, std::nullopt);
    EXPECT_EQ(picker->date(), utc(2026, 3, 4, 9, 15));
    ASSERT_EQ(delegate->changes.size(), 1u);
    EXPECT_EQ(delegate->changes[0].value, "04-Mar-2026");
    EXPECT_FALSE(picker->showsClearButton());
}

TEST_F(DatePickerTest, ClearIsOfferedForAValueOnlyWhenTheDelegateAllowsIt) {
    struct Case {
        std::optional<std::string> text;
        bool allows;
        bool expected;
    } cases[] = {
        {"05-Jun-2026", true, true},
        {"05-Jun-2026", false, false},
        {"not a date", true, true},  // unreadable: starts at now, clear still offered
        {"", true, false},
    };
    for (const auto& c : cases) {
        delegate->allowsClear = c.allows;
        picker->reload(c.text, format, delegate, std::nullopt, std::nullopt);
        EXPECT_EQ(picker->showsClearButton(), c.expected) << c.text.value_or("none");
        EXPECT_EQ(
            visibleTitles(*picker->accessoryView()->trailingItemStackView()),
            c.expected ? std::vector<std::string>({"Clear", "Done"}) : std::vector<std::string>({"Done"}));
    }
}

TEST_F(DatePickerTest, TwoDigitYearFormatsBoundTheWheelAndReadYearsIntoTheirCentury) {
    setNow(2026, 5, 1);
    picker->reload("01/01/50", fieldFormat(false, false, "dd/MM/yy"), delegate, std::nullopt, std::nullopt);
    EXPECT_EQ(picker->date(), utc(1950, 1, 1));
    EXPECT_EQ(picker->minimumDate(), utc(1947, 1, 1));
    // The window's last year is the wheel's whole, to its last second.
    EXPECT_EQ(picker->maximumDate(), utc(2046, 12, 31, 23, 59, 59));
    picker->reload("01/01/05", fieldFormat(false, false, "dd/MM/yy"), delegate, std::nullopt, std::nullopt);
    EXPECT_EQ(picker->date(), utc(2005, 1, 1));

    picker->reload("01-Jan-1900", format, delegate, std::nullopt, std::nullopt);
    EXPECT_EQ(picker->minimumDate(), std::nullopt);
    EXPECT_EQ(picker->maximumDate(), std::nullopt);
    EXPECT_EQ(picker->date(), utc(1900, 1, 1));
}

TEST_F(DatePickerTest, OnlyFormatsWithExactlyTwoLettersYAreTwoDigitYear) {
    struct Case {
        const char* format;
        bool expected;
    } cases[] = {{"dd/MM/yy", true},
                 {"YY-MM-dd", true},
                 {"dd-MMM-yyyy", false},
                 {"'Day' dd/MM/yy", false},
                 {"dd/MM", false}};
    for (const auto& c : cases) EXPECT_EQ(isYYFormat(c.format), c.expected) << c.format;
}

TEST_F(DatePickerTest, DoneAndClearReportWithTheCallersUserInfoAndChangeNothing) {
    delegate->allowsClear = true;
    PickerUserInfo info = std::unordered_map<std::string, std::any>{{"field", std::string("Date_1")}};
    picker->reload("05-Jun-2026", format, delegate, std::nullopt, info);
    showViews({picker->accessoryView(), picker});
    ASSERT_TRUE(driver->tapButton("Done"));
    ASSERT_TRUE(driver->tapButton("Clear"));
    EXPECT_EQ(delegate->done, (std::vector<std::string>{"05-Jun-2026"}));
    EXPECT_EQ(delegate->clears, 1);
    ASSERT_EQ(delegate->userInfos.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(delegate->userInfos[1]->at("field")), "Date_1");
    EXPECT_EQ(picker->date(), utc(2026, 6, 5));

    delegate.reset();
    EXPECT_TRUE(driver->tapButton("Done"));  // nobody to tell: nothing happens
}

TEST_F(DatePickerTest, PopoverPassesDoneOnAndGoesAway) {
    show(UIKit::UIViewController::make());
    auto popover = UIKit::UIViewController::make<DatePickerViewController>();
    popover->setDelegate(delegate);
    popover->picker()->reload("05-Jun-2026", format, popover, std::nullopt, std::nullopt);
    window->rootViewController()->present(popover, false);
    settle();
    EXPECT_EQ(driver->visibleTexts(), (std::vector<std::string>{"Clear", "Done"}));

    ASSERT_TRUE(driver->tapButton("Done"));
    advance(1);
    EXPECT_EQ(delegate->done, (std::vector<std::string>{"05-Jun-2026"}));
    EXPECT_EQ(driver->presentedController(), nullptr);

    std::weak_ptr<DatePickerViewController> weak = popover;
    popover.reset();
    settle();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
