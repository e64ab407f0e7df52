// Numbers typed as people type them, on the work order form: a dot means a
// decimal point in any format, grouping marks must sit between groups,
// Arabic-Indic digits are digits, and what the field does not take is said
// on screen instead of turning into another number.

#include "FormScreenFixture.h"

#include "Form/Cells/TextCells/TextInputCell.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace numberreading {

using namespace formscreen;
using ::testing::Contains;
using ::testing::HasSubstr;

class NumberReadingTest : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (GetParam()) useTablet();
    }
    void TearDown() override {
        screen.reset();
        FormScreenFixture::TearDown();
    }
    void openWorkOrder() {
        screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    UIKit::UITextView& editor(const std::string& label) {
        auto* view = dynamic_cast<UIKit::UITextView*>(driver->findTextInput(label));
        if (!view) throw std::runtime_error("no text view " + label + "\n" + driver->dump());
        return *view;
    }
    std::string stored(const std::string& linkName) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        const auto field = form ? form->getField(linkName) : nullptr;
        const auto value = field ? field->getValue() : RIRavaRodidirov::InputValues::none();
        const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
        return text ? text->value : "?";
    }
    // Types into an emptied field and ends the edit as a person moving on.
    void typeAndLeave(const std::string& label, const std::string& typed) {
        auto& field = editor(label);
        ASSERT_TRUE(driver->tap(field));
        field.setText("");
        ASSERT_TRUE(driver->typeInto(field, typed));
        leftOutMessage = errorUnder(label);
        ASSERT_TRUE(driver->pressReturn());
        driver->pump();
    }
    // The error line shown under the field, empty when none.
    std::string errorUnder(const std::string& label) {
        for (auto* view = editor(label).superview(); view; view = view->superview())
            if (auto* cell = dynamic_cast<plexora::TextInputCell*>(view)) {
                const auto& line = cell->errorTextLabel();
                return line && !line->isHidden() && cell->error() ? line->text() : "";
            }
        return "no cell";
    }

    std::shared_ptr<plexora::FormViewController> screen;
    std::string leftOutMessage;
};

// Hours: decimal, "." groups and "," separates, two places. Quote:
// currency, "," groups and "." separates, two places.
TEST_P(NumberReadingTest, TypedNumbersAreStoredAsMeantOrRefusedWithAMessage) {
    openWorkOrder();
    const struct {
        const char* field;
        const char* link;
        const char* typed;
        const char* stored;  // when refused, what the field held before
        const char* shown;   // after the edit: a refused text as typed
        bool refused;
    } cases[] = {
        {"Hours", "Hours", "2.5", "2.5", "2,5", false},  // the dot is the decimal point
        {"Hours", "Hours", "2,5", "2.5", "2,5", false},
        {"Hours", "Hours", "1.234,5", "1234.5", "1.234,5", false},
        {"Hours", "Hours", "1.234.567", "1234567", "1.234.567", false},  // dots that group
        {"Hours", "Hours", "12.34.5", "1234567", "12.34.5", true},       // grouping off its places
        {"Quote", "Quote", "1,234.50", "1234.50", "1,234.50", false},
        {"Quote", "Quote", "12.5", "12.5", "12.5", false},
        {"Quote", "Quote", "1,5", "12.5", "1,5", true},  // a comma that groups nothing: not fifteen
        {"Quote", "Quote", "12,34", "12.5", "12,34", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " typed " + c.typed);
        typeAndLeave(c.field, c.typed);
        EXPECT_EQ(stored(c.link), c.stored);
        EXPECT_EQ(editor(c.field).text(), c.shown);
        if (c.refused) {
            EXPECT_THAT(errorUnder(c.field), HasSubstr(std::string("“") + c.typed + "”")) << driver->dump();
        } else {
            EXPECT_EQ(errorUnder(c.field), "");
        }
    }
    // Editing again clears the message; a good number then stands.
    typeAndLeave("Quote", "7");
    EXPECT_EQ(errorUnder("Quote"), "");
    EXPECT_EQ(stored("Quote"), "7");
}

// A text that is no number is kept whole while it is typed and refused when
// the edit ends, with the format's own way of writing a number: a keystroke
// left out would make another number of it ("1e5" is not 15). Only a digit
// past the field's places is left out, and named.
TEST_P(NumberReadingTest, ATextThatIsNoNumberIsRefusedWholeWithTheFormatsWay) {
    openWorkOrder();
    const struct {
        const char* field;
        const char* typed;
        const char* stored;  // a refused text leaves what the field held
        const char* said;    // under the field once the edit ends
    } cases[] = {
        {"Hours", "1/2", "", "1.234.567,89"},
        {"Hours", "1E2", "", "1.234.567,89"},
        {"Hours", "1e5", "", "1.234.567,89"},
        {"Hours", "0x10", "", "1.234.567,89"},
        {"Quote", "1.234,56", "", "do not stand between groups"},  // another convention's separators
        {"Quote", "1,234.5", "1234.5", ""},
        {"Quote", "\u22125", "-5", ""},  // U+2212 MINUS SIGN
        {"Quote", "+7", "7", ""},
        {"Quote", "-0", "0", ""},
        {"Quote", "\uFF11\uFF12.\uFF15", "12.5", ""},  // full-width digits
        {"Quote", "\u096F\u096E.\u096D", "98.7", ""},  // Devanagari
        {"Quote", "\u09E7\u09E8", "12", ""},           // Bengali
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " typed " + c.typed);
        typeAndLeave(c.field, c.typed);
        EXPECT_EQ(stored(c.field), c.stored);
        EXPECT_EQ(leftOutMessage, "") << "nothing left out while typing";
        if (*c.said) {
            EXPECT_THAT(errorUnder(c.field), HasSubstr(std::string("“") + c.typed + "”"));
            EXPECT_THAT(errorUnder(c.field), HasSubstr(c.said));
        } else {
            EXPECT_EQ(errorUnder(c.field), "");
        }
    }
    // More places than the field keeps are refused whole, never cut to
    // another number.
    for (const char* typed : {"3,145", "1,234.5"}) {
        typeAndLeave("Hours", typed);
        EXPECT_EQ(stored("Hours"), "");
        EXPECT_EQ(editor("Hours").text(), typed) << "the refused text stays as typed";
        EXPECT_EQ(leftOutMessage, "");
        EXPECT_THAT(errorUnder("Hours"), HasSubstr(std::string("“") + typed + "” was not taken"));
    }
    typeAndLeave("Quote", "1.234");
    EXPECT_EQ(stored("Quote"), "12");
    EXPECT_THAT(errorUnder("Quote"), HasSubstr("“1.234”"));
}

// An Arabic keyboard's digits and decimal separator are read as digits, in
// a whole number, a decimal and a currency.
TEST_P(NumberReadingTest, ArabicIndicDigitsAreDigits) {
    UIKit::PlatformSettings::setLocaleIdentifier("ar");
    openWorkOrder();
    typeAndLeave("Hours", "٤٫٥");
    EXPECT_EQ(stored("Hours"), "4.5");
    typeAndLeave("Quote", "١٢٣٫٤٥");
    EXPECT_EQ(stored("Quote"), "123.45");
    typeAndLeave("Quote", "۱۲");  // the extended forms of the digits
    EXPECT_EQ(stored("Quote"), "12");
    EXPECT_EQ(leftOutMessage, "") << "nothing was left out";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, NumberReadingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace numberreading
