// A date field tapped while the cursor stands in a text field of a form just
// opened opens its picker at the first tap, on a phone and on a tablet.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/Pickers/DatePicker.h"
#include "Form/Pickers/DateTimePicker.h"

#include "Foundation/TimeZone.h"

#include "UIKit/Keyboard.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UITextView.h"

#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dateaftertyping {

using namespace formscreen;

std::string datesForm() {
    return R"({"linkName": "photo_capture", "displayName": "Visit Log", "appLinkName": "field_catalog",
        "appOwnerName": "plexora_demo", "draftsEnabled": true,
        "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"}],
        "fields": [{"type": "singleLine", "linkName": "note", "displayName": "Note"},
                   {"type": "date", "linkName": "day", "displayName": "Day"},
                   {"type": "dateTime", "linkName": "at", "displayName": "At", "timeFormat": "hh:mm a"},
                   {"type": "time", "linkName": "tm", "displayName": "Tm", "timeFormat": "hh:mm a"}]})";
}

// The form as it stands right after it opened: its table still fading in.
class DateAfterTypingTest : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (GetParam()) useTablet();
        screen = openPatchedForm("field_catalog", "photo_capture", "Visit Log",
                                 [](std::string& text) { text = datesForm(); });
        ASSERT_TRUE(screen);
        settle();
    }
    // The picker a person sees: on a phone in the keyboard's place, on a
    // tablet in a pop-over over the form.
    bool pickerShown() {
        if (auto* keys = driver->keyboardWindow()) return holdsDatePicker(*keys);
        return driver->presentedController() && driver->findView([&](const UIKit::UIView& view) {
            return dynamic_cast<const UIKit::UIDatePicker*>(&view) && driver->isVisible(view);
        });
    }
    static bool holdsDatePicker(const UIKit::UIView& view) {
        if (dynamic_cast<const plexora::DatePicker*>(&view)) return !view.isHidden();
        for (const auto& sub : view.subviews())
            if (holdsDatePicker(*sub)) return true;
        return false;
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_P(DateAfterTypingTest, TheFirstTapOnADateFieldAfterTypingOpensItsPickerAndItStaysOpen) {
    auto typed = driver->typeInto("Value: Note", "leap");
    ASSERT_TRUE(typed) << typed.message();
    auto* day = driver->findViewByAccessibilityId("Value: Day");
    ASSERT_TRUE(day);
    auto tapped = driver->tap(*day);
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_TRUE(pickerShown()) << driver->dump();
    // The form's fade-in ends meanwhile; the field the person chose keeps the focus.
    advance(1);
    settle();
    EXPECT_TRUE(pickerShown()) << driver->dump();
    auto* note = dynamic_cast<UIKit::UITextView*>(driver->findViewByAccessibilityId("Value: Note"));
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->isFirstResponder());
    EXPECT_EQ(note->text(), "leap");
    // The date chosen on it is the field's.
    auto picked = driver->pick("2024-02-29");
    ASSERT_TRUE(picked) << picked.message() << "\n" << driver->dump();
    auto done = driver->keyboardWindow() ? driver->tapKeyboardItem("Done") : driver->tapText("Done");
    ASSERT_TRUE(done) << done.message() << "\n" << driver->dump();
    advance(1);
    settle();
    auto* shown = dynamic_cast<UIKit::UITextView*>(driver->findViewByAccessibilityId("Value: Day"));
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->text().find("2024"), std::string::npos) << shown->text();
}

// The wheels turned to a wall clock the device's zone skips: the field takes
// what the clock reads then and says so under itself; the repeated hour is
// taken as turned. Reopened and closed with Done, neither moves.
TEST_P(DateAfterTypingTest, AnHourTheClockSkipsIsMovedOnWithAWordAndNeverMovedByAReopen) {
    testsupport::ScopedTimeZone zone;
    const struct {
        const char* zone;
        const char* day;
        const char* wheels;
        const char* held;
        bool said;
    } cases[] = {
        {"America/New_York", "2026-03-08", "02 30 AM", "08-Mar-2026 03:30 AM", true},
        {"America/New_York", "2026-11-01", "01 30 AM", "01-Nov-2026 01:30 AM", false},
        {"Pacific/Auckland", "2026-09-27", "02 30 AM", "27-Sep-2026 03:30 AM", true},
        {"Pacific/Chatham", "2026-09-27", "03 00 AM", "27-Sep-2026 04:00 AM", true},
    };
    const auto done = [&] {
        auto tapped = driver->keyboardWindow() ? driver->tapKeyboardItem("Done") : driver->tapButton("Done");
        advance(1);
        settle();
        return bool(tapped);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.day + " " + c.wheels);
        zone.set(c.zone);
        auto* at = dynamic_cast<UIKit::UITextView*>(driver->findViewByAccessibilityId("Value: At"));
        ASSERT_TRUE(at);
        ASSERT_TRUE(driver->tap(*at));
        advance(1);
        settle();
        ASSERT_TRUE(driver->pick(c.day)) << driver->dump();
        // The time switch: on a phone the keyboard is the picker, on a tablet the pop-over holds it.
        auto* wheels = dynamic_cast<plexora::DateTimePicker*>(at->inputView().get());
        if (!at->isFirstResponder())
            wheels = static_cast<plexora::DateTimePicker*>(driver->findView([&](const UIKit::UIView& view) {
                return dynamic_cast<const plexora::DateTimePicker*>(&view) && driver->isVisible(view);
            }));
        ASSERT_TRUE(wheels);
        wheels->timeClicked();
        advance(1);
        ASSERT_TRUE(driver->pick(c.wheels)) << driver->dump();
        ASSERT_TRUE(done());
        at = dynamic_cast<UIKit::UITextView*>(driver->findViewByAccessibilityId("Value: At"));
        ASSERT_TRUE(at);
        EXPECT_EQ(at->text(), c.held);
        const auto said = texts();
        const bool saysIt = std::any_of(said.begin(), said.end(), [](const std::string& text) {
            return text.find("The clock skips") != std::string::npos;
        });
        EXPECT_EQ(saysIt, c.said);
        // Opened again and closed unturned: the value stays as it is.
        ASSERT_TRUE(driver->tap(*at));
        advance(1);
        settle();
        ASSERT_TRUE(done());
        at = dynamic_cast<UIKit::UITextView*>(driver->findViewByAccessibilityId("Value: At"));
        ASSERT_TRUE(at);
        EXPECT_EQ(at->text(), c.held);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DateAfterTypingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace dateaftertyping
