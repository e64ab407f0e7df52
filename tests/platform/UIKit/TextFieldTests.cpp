/*
 * Drives a text field through typing, deleting, pasting, clearing, return and focus changes, and
 * checks what its delegate, its control events and the notification log see. Each test gets a
 * fresh field in a window, with a recording delegate whose answers the test can change between
 * steps. A user edit goes first to the delegate as a UTF-16 range plus replacement text, and an
 * accepted one then changes the text and fires the editingChanged handler. Begin and end questions
 * pass through the same delegate, so its record also shows the order of focus changes.
 */
#include "TextTestFixture.h"

#include "UIKit/Keyboard.h"
#include "UIKit/UITextField.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

// Records every call and answers as configured.
struct RecordingTextFieldDelegate : UITextFieldDelegate {
    std::vector<std::string> calls;
    // Edit questions are kept apart from the calls list, so tests can compare begin, end, clear
    // and return sequences without typed characters mixed in.
    std::vector<std::pair<NSRange, std::string>> changes;
    bool allowBegin = true, allowEnd = true, allowClear = true, allowReturn = true;
    // Left empty, this accepts every edit; a test sets it to judge the range and text itself.
    std::function<bool(UITextField&, NSRange, const std::string&)> allowChange;

    bool textFieldShouldBeginEditing(UITextField&) override {
        calls.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(UITextField&) override { calls.push_back("didBegin"); }
    bool textFieldShouldEndEditing(UITextField&) override {
        calls.push_back("shouldEnd");
        return allowEnd;
    }
    void textFieldDidEndEditing(UITextField&, UITextFieldDidEndEditingReason) override {
        calls.push_back("didEnd");
    }
    bool textFieldShouldChangeCharactersIn(UITextField& field, NSRange range,
                                           const std::string& text) override {
        // Recorded before the answer is worked out, so refused edits appear here too.
        changes.emplace_back(range, text);
        return allowChange ? allowChange(field, range, text) : true;
    }
    bool textFieldShouldClear(UITextField&) override {
        calls.push_back("shouldClear");
        return allowClear;
    }
    bool textFieldShouldReturn(UITextField&) override {
        calls.push_back("shouldReturn");
        return allowReturn;
    }
};

// Holds one field already in a window, which it needs before it can become first responder. The
// tests keep a shared pointer to the delegate so they can alter its answers after it is attached.
class TextFieldTest : public TextTestFixture {
protected:
    void SetUp() override {
        TextTestFixture::SetUp();
        window = makeWindow();
        field = UIView::make<UITextField>(CGRect(0, 0, 200, 30));
        window->addSubview(field);
        delegate = std::make_shared<RecordingTextFieldDelegate>();
        field->setDelegate(delegate);
        // Reads the text when the event fires, so each entry shows the field's content after the
        // edit, not the typed piece.
        field->addHandler([this](UIControl&) { events.push_back("changed:" + field->text()); },
                          UIControlEvents::editingChanged);
    }
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITextField> field;
    std::shared_ptr<RecordingTextFieldDelegate> delegate;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(TextFieldTest, TypingAsksForEachCharacterWithItsUtf16Range) {
    // "a", a face emoji (two units), a family emoji (eleven units, one character), "é".
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    ASSERT_TRUE(field->type("a\xF0\x9F\x98\x80" + family + "\xC3\xA9"));
    // Each location is the sum of the UTF-16 units before it: "a" takes 1, the face 2 and the
    // family 8, giving 0, 1, 3 and 11. The final one-unit letter leaves the caret at 12.
    EXPECT_EQ(delegate->changes, (std::vector<std::pair<NSRange, std::string>>{
                                     {{0, 0}, "a"},
                                     {{1, 0}, "\xF0\x9F\x98\x80"},
                                     {{3, 0}, family},
                                     {{11, 0}, "\xC3\xA9"},
                                 }));
    EXPECT_EQ(field->selectedTextRange(), (NSRange{12, 0}));
    EXPECT_EQ(events.size(), 4u);

    // Backspace removes the whole emoji before the caret, asking with its range.
    field->setSelectedTextRange(NSRange{11, 0});
    delegate->changes.clear();
    ASSERT_TRUE(field->deleteBackward());
    EXPECT_EQ(delegate->changes, (std::vector<std::pair<NSRange, std::string>>{{{3, 8}, ""}}));
    EXPECT_EQ(field->text(), "a\xF0\x9F\x98\x80\xC3\xA9");
    EXPECT_EQ(field->selectedTextRange(), (NSRange{3, 0}));

    // A selection in the middle of a surrogate pair snaps to keep it whole.
    field->setSelectedTextRange(NSRange{2, 0});
    EXPECT_EQ(field->selectedTextRange(), (NSRange{1, 0}));
}

TEST_F(TextFieldTest, TheDelegateCanLimitWhatIsTyped) {
    // At most four characters, digits only: the rule a number cell applies.
    delegate->allowChange = [](UITextField& f, NSRange range, const std::string& text) {
        auto next = Foundation::Strings::replacingCharacters(f.text(), range, text);
        return next && next->size() <= 4 && Foundation::CharacterSet::decimalDigits().containsAll(text);
    };
    // The refused "a" does not stop the characters after it: "3" and "4" still go in, and only
    // accepted characters fire an event.
    field->type("12a345");
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(events, (std::vector<std::string>{"changed:1", "changed:12", "changed:123", "changed:1234"}));

    // With all four digits selected the paste replaces them, so the result is two characters long
    // and passes the limit. It is asked about once, as a whole.
    field->setSelectedTextRange(NSRange{0, 4});
    field->paste("99");
    EXPECT_EQ(field->text(), "99");
    EXPECT_EQ(delegate->changes.back(), (std::pair<NSRange, std::string>{{0, 4}, "99"}));

    // Text set in code asks and reports nothing.
    const auto asked = delegate->changes.size();
    // This text breaks the delegate's rule on purpose: it could not get in if setText() asked.
    field->setText("abcdef");
    EXPECT_EQ(delegate->changes.size(), asked);
    EXPECT_EQ(events.back(), "changed:99");
}

TEST_F(TextFieldTest, OneFirstResponderPerWindowAndEndEditing) {
    auto other = UIView::make<UITextField>(CGRect(0, 40, 200, 30));
    window->addSubview(other);
    auto otherDelegate = std::make_shared<RecordingTextFieldDelegate>();
    other->setDelegate(otherDelegate);

    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isEditing());
    ASSERT_TRUE(other->becomeFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_TRUE(other->isEditing());
    // The first field is asked and told about its end although nobody resigned it directly; the
    // other field taking over caused it.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldBegin", "didBegin", "shouldEnd", "didEnd"}));
    EXPECT_EQ(window->firstResponder(), other.get());

    // A second window keeps its own first responder.
    auto second = makeWindow();
    auto third = UIView::make<UITextField>();
    second->addSubview(third);
    ASSERT_TRUE(third->becomeFirstResponder());
    EXPECT_TRUE(other->isEditing());

    EXPECT_TRUE(window->endEditing(false));
    EXPECT_FALSE(other->isEditing());
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(otherDelegate->calls.back(), "didEnd");

    // Refusals: the delegate keeps the field from starting, and from ending
    // unless forced; the forced end is reported once the caller is done.
    delegate->calls.clear();
    delegate->allowBegin = false;
    EXPECT_FALSE(field->becomeFirstResponder());
    // Typing needs editing to begin, so a refused begin also blocks the key and leaves the text
    // empty.
    EXPECT_FALSE(field->type("x"));
    EXPECT_EQ(field->text(), "");
    delegate->allowBegin = true;
    ASSERT_TRUE(field->becomeFirstResponder());
    delegate->allowEnd = false;
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_FALSE(window->endEditing(false));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(field->isEditing());
    // The field stops editing at once, but its didEnd arrives later; without this step the last
    // recorded call would still belong to the earlier refusals.
    pump();
    EXPECT_EQ(delegate->calls.back(), "didEnd");
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(TextFieldTest, FieldsOutsideAWindowOrDisabledDoNotEdit) {
    auto loose = UIView::make<UITextField>();
    EXPECT_FALSE(loose->becomeFirstResponder());
    EXPECT_FALSE(loose->type("x"));
    field->setEnabled(false);
    EXPECT_FALSE(field->becomeFirstResponder());
    field->setEnabled(true);
    ASSERT_TRUE(field->becomeFirstResponder());
    // Leaving the window ends editing without a resign call, and here didEnd is already recorded
    // with no pump().
    field->removeFromSuperview();
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(delegate->calls.back(), "didEnd");
}

TEST_F(TextFieldTest, ClearReturnAndNotifications) {
    // Created before any edit, so that the exact list compared at the end covers the whole test.
    NotificationLog log({UITextField::textDidBeginEditingNotification().rawValue,
                         UITextField::textDidChangeNotification().rawValue,
                         UITextField::textDidEndEditingNotification().rawValue});
    field->setClearButtonMode(UITextFieldViewMode::whileEditing);
    field->setText("abc");
    EXPECT_FALSE(field->isClearButtonVisible());
    // The clear button exists only while editing in this mode, so tapping it beforehand fails and
    // keeps "abc".
    EXPECT_FALSE(field->tapClearButton());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isClearButtonVisible());
    delegate->allowClear = false;
    EXPECT_FALSE(field->tapClearButton());
    EXPECT_EQ(field->text(), "abc");
    delegate->allowClear = true;
    EXPECT_TRUE(field->tapClearButton());
    EXPECT_EQ(field->text(), "");
    // A single event with empty text: neither setText() nor the refused clear reported a change.
    EXPECT_EQ(events, (std::vector<std::string>{"changed:"}));

    int exits = 0;
    field->addHandler([&](UIControl&) { ++exits; }, UIControlEvents::editingDidEndOnExit);
    delegate->allowReturn = false;
    EXPECT_FALSE(field->pressReturn());
    delegate->allowReturn = true;
    EXPECT_TRUE(field->pressReturn());
    // Return was pressed twice, but the refused press does not fire the exit event.
    EXPECT_EQ(exits, 1);
    field->resignFirstResponder();
    EXPECT_EQ(log.receivedNames(), (std::vector<std::string>{"UITextFieldTextDidBeginEditingNotification",
                                                             "UITextFieldTextDidChangeNotification",
                                                             "UITextFieldTextDidEndEditingNotification"}));
    // Index 1 is the change notification, between begin and end; its object is the field that
    // changed.
    EXPECT_EQ(log.received[1].object.as<UITextField>(), field);
}

TEST_F(TextFieldTest, SecureEntryHidesTheTextAndRestartsOnTheFirstKey) {
    field->setSecureTextEntry(true);
    field->type("pw1");
    auto attrs = field->debugAttributes();
    // Three bullets stand for the three typed characters, so the debug output does not reveal the
    // text.
    EXPECT_EQ(attrs.front(), "text=\"\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\"");
    field->resignFirstResponder();
    delegate->changes.clear();
    // Typing after editing has ended starts a new session, and its first key replaces the whole
    // secure text: the range is {0, 3}, not an insertion at 3.
    field->type("x");
    EXPECT_EQ(delegate->changes, (std::vector<std::pair<NSRange, std::string>>{{{0, 3}, "x"}}));
    EXPECT_EQ(field->text(), "x");

    field->setSecureTextEntry(false);
    // The placeholder shows only with empty text, and then takes the place of the text entry at
    // the front of the attributes.
    field->setText("");
    field->setPlaceholder("Email");
    EXPECT_TRUE(field->isShowingPlaceholder());
    EXPECT_EQ(field->debugAttributes().front(), "placeholder=\"Email\"");
}
