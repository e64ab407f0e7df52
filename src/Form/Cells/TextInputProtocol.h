#pragma once
// What the form screen asks of a text-like cell: its editing view (to keep
// the focus through a batch update), a switch that stops the cell writing
// its text back while the table changes around it, and editing without the
// keyboard for the first field of a form.

#include <memory>

namespace UIKit {
class UIView;
}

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

}  // namespace plexora
