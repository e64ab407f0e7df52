// A date field tapped while the cursor stands in a text field of a form just
// opened opens its picker at the first tap, on a phone and on a tablet.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/Pickers/DatePicker.h"

#include "UIKit/Keyboard.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DateAfterTypingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace dateaftertyping
