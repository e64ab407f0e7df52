// Typing into the work order form as a person does: the text cells take
// keystrokes through their field's rules, the form holds each value, and a
// finished number shows in its field's format.

#include "FormScreenFixture.h"

#include "Form/Cells/TextCells/TextInputCell.h"
#include "Form/LiveForm/FormPresenter.h"
#include "Form/LiveForm/FormViewController.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace typing {

using namespace formscreen;
using ::testing::Contains;

class TypingTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        screen = openForm("field_service", "Add_Work_Order", "Add Work Order");
        ASSERT_TRUE(screen);
        // The first row rests under the navigation bar until the table is pulled down.
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    UIKit::UITextView& editor(const std::string& label) {
        auto* view = dynamic_cast<UIKit::UITextView*>(driver->findTextInput(label));
        EXPECT_TRUE(view) << "no text view " << label;
        return *view;
    }
    // The value the form engine holds for a field.
    std::string stored(const std::string& linkName) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto form = presenter->interactor()->form();
        const auto field = form ? form->getField(linkName) : nullptr;
        const auto value = field ? field->getValue() : RIRavaRodidirov::InputValues::none();
        const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
        return text ? text->value : "?";
    }

    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(TypingTest, TypedTextIsHeldByTheFormAsItIsTyped) {
    auto typed = driver->typeInto("Technician", "Pump 4");
    ASSERT_TRUE(typed) << typed.message();
    EXPECT_EQ(stored("Technician"), "Pump 4");
    ASSERT_TRUE(driver->typeInto("Technician", " leaks"));
    ASSERT_TRUE(driver->pressReturn());  // ends a one-line edit: no newline
    EXPECT_FALSE(editor("Technician").isFirstResponder());
    EXPECT_EQ(stored("Technician"), "Pump 4 leaks");
    EXPECT_THAT(texts(), Contains("Pump 4 leaks"));
}

TEST_F(TypingTest, ANumberIsTypedPlainAndShownInItsFormat) {
    // Hours: decimal comma and point grouping, two decimals.
    ASSERT_TRUE(driver->typeInto("Hours", "1234,567"));  // the third decimal is refused
    EXPECT_EQ(editor("Hours").text(), "1234,56");
    EXPECT_EQ(stored("Hours"), "1234.56");
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_EQ(editor("Hours").text(), "1.234,56");
    EXPECT_EQ(stored("Hours"), "1234.56");
    // Editing again shows it without grouping, with the field's separator.
    ASSERT_TRUE(driver->tap(editor("Hours")));
    EXPECT_EQ(editor("Hours").text(), "1234,56");
}

TEST_F(TypingTest, KeystrokesThatWouldBreakTheNumberAreRefused) {
    // Quote: currency, comma grouping, decimal point, two decimals.
    ASSERT_TRUE(driver->typeInto("Quote", "12-3a.4.567"));
    EXPECT_EQ(editor("Quote").text(), "123.45");
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_EQ(stored("Quote"), "123.45");
    ASSERT_TRUE(driver->typeInto("Quote", "9"));  // 123.459: a third decimal
    EXPECT_EQ(editor("Quote").text(), "123.45");
}

TEST_F(TypingTest, APasteIntoAOneLineFieldStaysOnOneLine) {
    auto& technician = editor("Technician");
    ASSERT_TRUE(driver->tap(technician));
    technician.paste("Pump\nleaks");  // the cell puts in the flattened text itself
    EXPECT_EQ(technician.text(), "Pump leaks");
    EXPECT_EQ(stored("Technician"), "Pump leaks");
    auto& problem = editor("Problem");
    ASSERT_TRUE(driver->tap(problem));
    ASSERT_TRUE(problem.paste("one\ntwo"));
    EXPECT_EQ(problem.text(), "one\ntwo");
}

}  // namespace typing

namespace typing {

TEST_F(TypingTest, MovingToAnotherFieldEndsTheEditAndRegroupsTheNumber) {
    ASSERT_TRUE(driver->typeInto("Hours", "1234,5"));
    ASSERT_TRUE(driver->typeInto("Technician", "Pump"));
    auto* hours = dynamic_cast<UIKit::UITextView*>(driver->findTextInput("Hours"));
    ASSERT_TRUE(hours) << driver->dump();
    EXPECT_EQ(hours->text(), "1.234,5");
    EXPECT_EQ(stored("Hours"), "1234.5");
}

}  // namespace typing
