#pragma once
// What the form screen asks of a text-like cell: its editing view (to keep
// the focus through a batch update), a switch that stops the cell writing
// its text back while the table changes around it, and editing without the
// keyboard for the first field of a form.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <vector>

namespace plexora {

class TextInputProtocol {
public:
    virtual ~TextInputProtocol();
    virtual std::shared_ptr<UIKit::UIView> textView() const = 0;
    // While false the cell does not write its text into its view model.
    virtual void setShouldUpdateViewModel(bool update) = 0;
    // Whether the editing view is the first responder.
    bool isEditingText() const;
};

class KeyboardLessFirstResponderProtocol {
public:
    virtual ~KeyboardLessFirstResponderProtocol();
    virtual void makeKeyboardLessFirstResponder() = 0;
};

// The caret without the keyboard, as the text-like cells take it: an empty
// input view, the accessory bar hidden, no suggestions or spell checking,
// and on tablets the shortcut bar put away until editing ends. A tap on the
// text calls `tapped` (made once, with the first focus), which brings the
// keyboard back.
class KeyboardLessInput {
public:
    KeyboardLessInput();
    ~KeyboardLessInput();
    void focus(UIKit::UITextView& textView, UIKit::UIView& accessoryBar, std::function<void()> tapped);
    // Gives the tablet's shortcut bar back what the focus put away.
    void restoreShortcutBar(UIKit::UITextView& textView) const;
    // When the keyboard comes back: the accessory shows again through
    // `showAgain` (which holds the cell), fading in on a tablet's `bar`
    // (null elsewhere), elsewhere after a short delay when asked.
    static void showAccessoryAgain(const std::shared_ptr<UIKit::UIView>& bar, std::function<void()> showAgain,
                                   bool shouldDelay);

private:
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tap;
    std::vector<std::shared_ptr<UIKit::UIBarButtonItemGroup>> m_leadingBarButtonGroups;
    std::vector<std::shared_ptr<UIKit::UIBarButtonItemGroup>> m_trailingBarButtonGroups;
};

}  // namespace plexora
