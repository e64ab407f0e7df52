// Typing into the work order form as a person does: the text cells take
// keystrokes through their field's rules, the form holds each value, and a
// finished number shows in its field's format.

#include "FormScreenFixture.h"

#include "Form/Cells/TextCells/TextInputCell.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/Pickers/KeyboardAccessoryButton.h"
#include "Form/Pickers/KeyboardAccessoryInputView.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Foundation/StringUtils.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UITextInputAssistantItem.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace typing {

using namespace formscreen;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class TypingTest : public FormScreenFixture {
protected:
    virtual bool onTablet() const { return false; }
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (onTablet()) useTablet();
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
    ASSERT_TRUE(driver->typeInto("Hours", "1234,56"));
    EXPECT_EQ(stored("Hours"), "1234.56");
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_EQ(editor("Hours").text(), "1.234,56");
    EXPECT_EQ(stored("Hours"), "1234.56");
    // Editing again shows it without grouping, with the field's separator.
    ASSERT_TRUE(driver->tap(editor("Hours")));
    EXPECT_EQ(editor("Hours").text(), "1234,56");
    // A third decimal is kept as typed, and the number refused when the
    // edit ends: cut key by key it would be another number. The refused
    // text stays in its box and the form keeps the number it read before.
    ASSERT_TRUE(driver->typeInto("Hours", "7"));
    EXPECT_EQ(editor("Hours").text(), "1234,567");
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_EQ(stored("Hours"), "1234.56");
    EXPECT_EQ(editor("Hours").text(), "1234,567");
    EXPECT_THAT(texts(), Contains(HasSubstr("“1234,567” was not taken")));
    // Editing it again starts from the text as it was typed.
    ASSERT_TRUE(driver->tap(editor("Hours")));
    EXPECT_EQ(editor("Hours").text(), "1234,567");
}

TEST_F(TypingTest, KeystrokesThatWouldBreakTheNumberAreKeptAndTheTextRefusedWhole) {
    // Quote: currency, comma grouping, decimal point, two decimals.
    ASSERT_TRUE(driver->typeInto("Quote", "7"));
    ASSERT_TRUE(driver->pressReturn());
    ASSERT_EQ(stored("Quote"), "7");
    ASSERT_TRUE(driver->tap(editor("Quote")));
    editor("Quote").setText("");
    // A letter and a space are not taken at a currency key; what else
    // was typed is kept whole and judged when the edit ends.
    ASSERT_TRUE(driver->typeInto("Quote", "12-3a .4.567"));
    EXPECT_EQ(editor("Quote").text(), "12-3.4.567") << "no digit left out, so no other number made";
    EXPECT_THAT(texts(), Contains("“ ” left out: a number in this field has no letters or spaces there."));
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_EQ(stored("Quote"), "7");
    EXPECT_EQ(editor("Quote").text(), "12-3.4.567");
    EXPECT_THAT(texts(), Contains(HasSubstr("“12-3.4.567” was not taken")));
    ASSERT_TRUE(driver->tap(editor("Quote")));
    editor("Quote").setText("");
    ASSERT_TRUE(driver->typeInto("Quote", "123.45"));
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_EQ(stored("Quote"), "123.45");
    EXPECT_THAT(texts(), Not(Contains(HasSubstr("was not taken"))));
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

namespace typing {

// The bar above the keyboard of a number field: the items a number pad lacks.
class AccessoryBarTest : public TypingTest {
protected:
    std::shared_ptr<plexora::KeyboardAccessoryInputView> bar(const std::string& label) {
        return std::dynamic_pointer_cast<plexora::KeyboardAccessoryInputView>(
            editor(label).inputAccessoryView());
    }
    // Taps the bar's item of that kind, as a person taps its button.
    void press(const std::string& label, plexora::KeyboardAccessoryContentType type) {
        auto shown = bar(label);
        ASSERT_TRUE(shown) << "no bar on " << label;
        const auto& contents = shown->contents();
        for (std::size_t at = 0; at < contents.size(); ++at)
            if (contents[at].type == type) return shown->buttonPressed(*shown->accessoryButtons().at(at));
        FAIL() << "no such item on " << label;
    }
    plexora::TextInputCell& cell(const std::string& label) {
        for (auto* view = editor(label).superview(); view; view = view->superview())
            if (auto* found = dynamic_cast<plexora::TextInputCell*>(view)) return *found;
        throw std::runtime_error("no cell");
    }
};

TEST_F(AccessoryBarTest, TheBarOffersTheFieldsOwnSeparatorAndTheMinusSign) {
    using Type = plexora::KeyboardAccessoryContentType;
    ASSERT_TRUE(driver->tap(editor("Hours")));  // decimal comma
    ASSERT_TRUE(bar("Hours"));
    std::vector<Type> offered;
    for (const auto& content : bar("Hours")->contents()) offered.push_back(content.type);
    EXPECT_EQ(offered, (std::vector<Type>{Type::comma, Type::minus}));

    struct Step {
        const char* typed;  // typed first, caret at the end
        Type item;
        const char* shown;
        long caret;
    };
    const Step steps[] = {
        {"", Type::comma, "0,", 2},      // an empty field gets a leading zero
        {"12", Type::comma, "12,", 3},   //
        {"1,5", Type::comma, "1,5", 3},  // a second separator changes nothing
        {"12", Type::minus, "-12", 3},   //
        {"-12", Type::minus, "12", 2},   //
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.typed) + " then item " + std::to_string(int(step.item)));
        auto& hours = editor("Hours");
        hours.setText("");
        if (*step.typed) {
            ASSERT_TRUE(hours.type(step.typed));
        }
        press("Hours", step.item);
        EXPECT_EQ(hours.text(), step.shown);
        EXPECT_EQ(hours.selectedRange().location, step.caret);
        EXPECT_EQ(hours.selectedRange().length, 0);
    }
    EXPECT_EQ(stored("Hours"), "12") << "each item is a change the form holds";
}

// The caret before a leading minus that is taken away stays in the text, as
// does a selection the separator replaced.
TEST_F(AccessoryBarTest, TheSelectionStaysInsideTheText) {
    using Type = plexora::KeyboardAccessoryContentType;
    auto& hours = editor("Hours");
    ASSERT_TRUE(driver->tap(hours));
    ASSERT_TRUE(hours.type("-5"));
    hours.setSelectedRange({0, 0});
    press("Hours", Type::minus);
    EXPECT_EQ(hours.text(), "5");
    EXPECT_EQ(hours.selectedRange().location, 0);

    hours.setText("");
    ASSERT_TRUE(hours.type("123"));
    hours.setSelectedRange({1, 2});
    press("Hours", Type::comma);
    EXPECT_EQ(hours.text(), "1,");
    EXPECT_EQ(hours.selectedRange().location, 2);
    EXPECT_EQ(hours.selectedRange().length, 0);
}

// A field given the caret without a keyboard hides its bar; a tap brings
// both back at once, the end of the edit 0.4 seconds later.
TEST_F(AccessoryBarTest, KeyboardLessFocusGivesTheBarBackOnATapOrAfterTheEdit) {
    auto& hours = cell("Hours");
    hours.makeKeyboardLessFirstResponder();
    driver->pump();
    EXPECT_TRUE(hours.editor()->isFirstResponder());
    EXPECT_TRUE(hours.editor()->inputView()) << "no keyboard";
    EXPECT_TRUE(hours.accessoryInputView()->isHidden());

    ASSERT_TRUE(driver->tap(*hours.editor()));
    EXPECT_FALSE(hours.editor()->inputView());
    EXPECT_FALSE(hours.accessoryInputView()->isHidden());

    hours.makeKeyboardLessFirstResponder();
    driver->pump();
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_FALSE(hours.editor()->inputView());
    EXPECT_TRUE(hours.accessoryInputView()->isHidden());
    driver->advance(0.4);
    EXPECT_FALSE(hours.accessoryInputView()->isHidden());
}

class TabletAccessoryBarTest : public AccessoryBarTest {
protected:
    bool onTablet() const override { return true; }
};

// On a tablet the keyboard's shortcut bar goes while the caret shows without
// the keyboard and comes back when the edit ends; a second keyboard-less
// focus finds the bar empty and must not lose what the first put away.
TEST_F(TabletAccessoryBarTest, TheShortcutBarComesBackAfterKeyboardLessFocus) {
    auto& hours = cell("Hours");
    const auto editor = hours.editor();
    auto& shortcuts = editor->inputAssistantItem();
    const auto undo = std::make_shared<UIKit::UIBarButtonItemGroup>(
        std::vector<std::shared_ptr<UIKit::UIBarButtonItem>>{}, nullptr);
    shortcuts.setLeadingBarButtonGroups({undo});
    hours.makeKeyboardLessFirstResponder();
    hours.makeKeyboardLessFirstResponder();
    driver->pump();
    EXPECT_TRUE(shortcuts.leadingBarButtonGroups().empty()) << "no shortcut bar without the keyboard";
    ASSERT_TRUE(driver->pressReturn());
    driver->advance(1);
    EXPECT_FALSE(editor->isFirstResponder());
    ASSERT_EQ(shortcuts.leadingBarButtonGroups().size(), 1u);
    EXPECT_EQ(shortcuts.leadingBarButtonGroups()[0].get(), undo.get());
    EXPECT_TRUE(shortcuts.trailingBarButtonGroups().empty()) << "an empty side stays empty";
}

}  // namespace typing

namespace typing {

// A finished number shows its whole part grouped and its fraction exactly as
// the form holds it: no digit rounded away, cut or dropped.
TEST_F(TypingTest, AFinishedNumberShowsItsFractionAsStored) {
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"Quote", "1234.50", "1,234.50", "1234.50"},
        {"Hours", "1234,50", "1.234,50", "1234.50"},
        {"Quote", "-1234567.05", "-1,234,567.05", "-1234567.05"},
        {"Hours", "0,5", "0,5", "0.5"},
        {"Quote", "1234.", "1,234", "1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        ASSERT_TRUE(driver->clearText(editor(c.field)));
        ASSERT_TRUE(driver->typeInto(c.field, c.typed));
        ASSERT_TRUE(driver->pressReturn());
        EXPECT_EQ(editor(c.field).text(), c.shown);
        EXPECT_THAT(texts(), Contains(c.shown));
        EXPECT_EQ(stored(c.field), c.stored);
    }
}

// A paste over a selection as long as itself or longer is held to the
// field's fraction rule like any other edit.
TEST_F(TypingTest, APasteOverALongerSelectionKeepsTheFractionRule) {
    auto& quote = editor("Quote");
    ASSERT_TRUE(driver->typeInto(quote, "1000000"));
    quote.setSelectedRange({0, 7});
    EXPECT_FALSE(quote.paste("1.23456")) << "three decimals too many";
    EXPECT_EQ(quote.text(), "1000000");
    EXPECT_EQ(stored("Quote"), "1000000");
    quote.setSelectedRange({0, 7});
    EXPECT_TRUE(quote.paste("1.23"));
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_EQ(quote.text(), "1.23");
    EXPECT_EQ(stored("Quote"), "1.23");
    // Deleting stays possible whatever the text holds.
    ASSERT_TRUE(driver->clearText(quote));
    EXPECT_EQ(stored("Quote"), "");
}

// A value the form was given with more decimals than the field types shows
// all of them, and the form keeps them.
class StoredNumberTest : public TypingTest {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        screen = openPatchedForm("field_service", "Add_Work_Order", "Add Work Order", [](std::string& text) {
            insertAfter(text, R"("linkName": "Quote",)", R"( "value": "2.999",)");
            insertAfter(text, R"("linkName": "Hours",)", R"( "value": "1234567.5",)");
        });
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
};

TEST_F(StoredNumberTest, AStoredValueShowsEveryDecimalItHas) {
    EXPECT_EQ(editor("Quote").text(), "2.999");
    EXPECT_EQ(editor("Hours").text(), "1.234.567,5");
    EXPECT_THAT(texts(), Contains("2.999"));
    EXPECT_EQ(stored("Quote"), "2.999");
    EXPECT_EQ(stored("Hours"), "1234567.5");
}

}  // namespace typing

namespace typing {

// A long note of several paragraphs corrected in its middle paragraph, as a
// person goes back to fix a word: the field shows, and the form holds while
// typing and after the edit ends, exactly the text typed (a right-to-left word
// and emoji included), and the row takes the height of the text it now shows.
TEST_F(TypingTest, ALongNoteCorrectedInItsMiddleIsHeldAsTyped) {
    auto& problem = editor("Problem");
    ASSERT_TRUE(driver->tap(problem));
    std::string para;
    for (int word = 0; word < 40; ++word) para += "valve" + std::to_string(word) + " ";
    const std::string rtl = "\u05e9\u05dc\u05d5\u05dd ";
    const std::string note = para + "\n" + para + "\n" + rtl + para + "\n" + para + "\n" + para;
    ASSERT_TRUE(problem.paste(note));
    ASSERT_EQ(stored("Problem"), note);
    settle();
    const double before = problem.frame().size.height;

    // The caret after the middle paragraph's right-to-left word.
    const std::string head = para + "\n" + para + "\n" + rtl;
    problem.setSelectedRange({UIKit::NSInteger(Foundation::Strings::utf16Count(head)), 0});
    ASSERT_TRUE(problem.type("fixed! "));
    ASSERT_TRUE(problem.deleteBackward());  // the space
    ASSERT_TRUE(problem.deleteBackward());  // the "!"
    ASSERT_TRUE(problem.type(" \U0001F44D\U0001F3FD"));
    ASSERT_TRUE(problem.type("\U0001F527"));
    ASSERT_TRUE(problem.deleteBackward());  // the whole wrench, not half of it
    const std::string longWord(80, 'w');
    ASSERT_TRUE(problem.type(" " + longWord + " "));
    const std::string typed =
        head + "fixed \U0001F44D\U0001F3FD " + longWord + " " + note.substr(head.size());
    EXPECT_EQ(problem.text(), typed);
    EXPECT_EQ(stored("Problem"), typed) << "the form holds each keystroke";
    settle();
    const double after = problem.frame().size.height;
    EXPECT_GT(after, before) << "the middle paragraph took more lines";
    UIKit::TextLayoutOptions options;
    options.width = problem.frame().size.width;
    EXPECT_EQ(
        after,
        std::ceil(
            UIKit::MetricTextMeasurer().layoutSize(problem.textStorage(), options, problem.font()).height))
        << "the row is as tall as the text laid out afresh";

    // Moving on ends the edit; the form keeps the whole note.
    ASSERT_TRUE(driver->typeInto("Technician", "Ann"));
    EXPECT_FALSE(problem.isFirstResponder());
    EXPECT_EQ(problem.text(), typed);
    EXPECT_EQ(stored("Problem"), typed);
}

}  // namespace typing
