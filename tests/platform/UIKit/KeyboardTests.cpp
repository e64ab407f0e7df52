/*
 * Follows the keyboard as text inputs gain and lose first responder status. Focus changes drive
 * the Keyboard state, which the tests read directly and also through the frames, duration and
 * curve carried by logged notifications. A log is cleared between steps so that the assertions
 * after a step see just its own notifications. The expected frames depend on the screen size,
 * because the keyboard sits at its bottom edge.
 */
#include "TextTestFixture.h"

#include "UIKit/Keyboard.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

class KeyboardTest : public TextTestFixture {
protected:
    const std::vector<std::string> allNames{
        keyboardWillShowNotification().rawValue,        keyboardDidShowNotification().rawValue,
        keyboardWillHideNotification().rawValue,        keyboardDidHideNotification().rawValue,
        keyboardWillChangeFrameNotification().rawValue, keyboardDidChangeFrameNotification().rawValue,
    };
};

}  // namespace

TEST_F(KeyboardTest, ShowAndHideCarryFramesDurationAndCurve) {
    PlatformSettings::setMainScreenSize({390, 844});
    auto window = makeWindow({390, 844});
    auto field = UIView::make<UITextField>();
    window->addSubview(field);
    NotificationLog log(allNames);

    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(
        log.receivedNames(),
        (std::vector<std::string>{"UIKeyboardWillChangeFrameNotification", "UIKeyboardWillShowNotification",
                                  "UIKeyboardDidChangeFrameNotification", "UIKeyboardDidShowNotification"}));
    // Index 1 is the will-show notification, since the frame change is announced before it. The
    // reference points into the log's vector, so it must not be used after the clear below.
    const auto& willShow = log.received[1];
    EXPECT_EQ(keyboardFrameEnd(willShow), CGRect(0, 844 - 291, 390, 291));
    // The keyboard starts just below the 844 point screen and rises by its height of 291, so its
    // top ends at 844 - 291 = 553.
    EXPECT_EQ(keyboardFrameBegin(willShow), CGRect(0, 844, 390, 291));
    EXPECT_EQ(keyboardAnimationDuration(willShow), 0.25);
    EXPECT_EQ(keyboardAnimationCurve(willShow), 7);
    EXPECT_TRUE(Keyboard::isVisible());
    EXPECT_EQ(Keyboard::frame(), CGRect(0, 553, 390, 291));

    log.received.clear();
    field->resignFirstResponder();
    EXPECT_EQ(
        log.receivedNames(),
        (std::vector<std::string>{"UIKeyboardWillChangeFrameNotification", "UIKeyboardWillHideNotification",
                                  "UIKeyboardDidChangeFrameNotification", "UIKeyboardDidHideNotification"}));
    EXPECT_EQ(keyboardFrameEnd(log.received[1]), CGRect(0, 844, 390, 291));
    EXPECT_FALSE(Keyboard::isVisible());
}

TEST_F(KeyboardTest, InputViewsSetTheHeightAndMovingFocusKeepsTheKeyboardUp) {
    PlatformSettings::setMainScreenSize({390, 844});
    auto window = makeWindow({390, 844});
    auto first = UIView::make<UITextField>();
    auto second = UIView::make<UITextView>();
    window->addSubview(first);
    window->addSubview(second);
    // The input view takes the place of the standard keyboard and the accessory view adds to it:
    // 216 + 44 = 260.
    first->setInputView(UIView::make<UIView>(CGRect(0, 0, 390, 216)));
    first->setInputAccessoryView(UIView::make<UIView>(CGRect(0, 0, 390, 44)));
    NotificationLog log(allNames);

    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_EQ(Keyboard::frame(), CGRect(0, 844 - 260, 390, 260));

    log.received.clear();
    ASSERT_TRUE(second->becomeFirstResponder());
    for (auto& name : log.receivedNames()) EXPECT_EQ(name.find("Hide"), std::string::npos) << name;
    EXPECT_EQ(keyboardFrameEnd(log.received.back()), CGRect(0, 844 - 291, 390, 291));
    EXPECT_EQ(Keyboard::activeInput(), second.get());

    // The accessory bar changed while editing: the keyboard moves.
    second->setInputAccessoryView(UIView::make<UIView>(CGRect(0, 0, 390, 50)));
    log.received.clear();
    // The text view has no input view of its own, so its bar is added to the standard height: 291
    // + 50 = 341.
    second->reloadInputViews();
    EXPECT_EQ(Keyboard::frame(), CGRect(0, 844 - 341, 390, 341));
    EXPECT_FALSE(log.received.empty());

    Keyboard::setHeight(300);
    EXPECT_EQ(Keyboard::height(), 300);
    // Passing nullopt drops the fixed 300, so the height follows the idiom again.
    Keyboard::setHeight(std::nullopt);
    PlatformSettings::setIdiom(UIUserInterfaceIdiom::pad);
    EXPECT_EQ(Keyboard::height(), 398);
}

TEST_F(KeyboardTest, TestHelpersShowAndHideForTheFirstResponder) {
    auto window = makeWindow();
    auto field = UIView::make<UITextField>();
    window->addSubview(field);
    // Without a first responder there is nothing to show or hide, so both helpers return false.
    EXPECT_FALSE(Keyboard::showForFirstResponder());
    EXPECT_FALSE(Keyboard::hide());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(Keyboard::showForFirstResponder());
    // Hiding also ends editing in the field.
    EXPECT_TRUE(Keyboard::hide());
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_FALSE(field->isEditing());
}
