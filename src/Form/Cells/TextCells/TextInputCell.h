#pragma once
// The seven text input cells of the live form (single line, e-mail, multi
// line, number, decimal, percentage, currency): one class driven by a table
// of kinds. The cell edits the field's value in a text view, filters each
// keystroke by the field's limits and characters, reports every change and
// the end of an edit to its delegate, and shows numbers grouped by the
// field's format except while they are being typed.

#include "Form/Cells/FieldCell.h"
#include "Form/Cells/TextInputProtocol.h"
#include "Form/LiveForm/ViewModel/NumberInput.h"
#include "Form/Pickers/KeyboardAccessoryInputView.h"

#include "Foundation/NumberFormatter.h"
#include "UIKit/Forward.h"
#include "UIKit/UITextInputAssistantItem.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class HighLightView;

// What sets one text cell class apart from the others.
struct TextCellKind {
    const char* className = nullptr;
    UIKit::UIKeyboardType keyboardType = UIKit::UIKeyboardType::default_;
    const char* textContentType = nullptr;  // none when null
    bool allowMultiLine = false;
    bool numeric = false;             // typed as a raw number with the field's separator
    bool grouped = false;             // shown through the field's number format when not editing
    bool currencyCharacters = false;  // only digits, the format's separators and "-" may be typed
    bool fraction = false;            // takes a fraction: a typed "." is its decimal point in any format
    const char* sign = nullptr;       // a fixed sign after the value ("%"), or null

    static const TextCellKind singleLine, email, multiLine, number, decimal, percentage, currency;
};

class TextInputCell : public FieldCell,
                      public TextInputProtocol,
                      public KeyboardLessFirstResponderProtocol,
                      public KeyboardAccessory<TextInputCell>,
                      public KeyboardAccessoryInputViewDelegate {
public:
    TextInputCell(const TextCellKind& kind, UIKit::UITableViewCellStyle style,
                  const std::string& reuseIdentifier);
    ~TextInputCell() override;

    const TextCellKind& kind() const { return m_kind; }

    // --- Views --------------------------------------------------------------------
    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_textContentView; }
    std::shared_ptr<UIKit::UIView> textView() const override { return m_textView; }
    const std::shared_ptr<UIKit::UITextView>& editor() const { return m_textView; }
    const std::shared_ptr<UIKit::UILabel>& placeHolderLabel() const { return m_placeHolderLabel; }
    const std::shared_ptr<UIKit::UIButton>& clearButton() const { return m_clearButton; }
    const std::shared_ptr<UIKit::UILabel>& errorTextLabel() const { return m_errorLabel; }
    const std::shared_ptr<UIKit::UILabel>& signLabel() const { return m_signLabel; }
    const std::shared_ptr<HighLightView>& highLightView() const { return m_highLightView; }

    // --- Cell base ------------------------------------------------------------------
    void reload() override;
    using DefaultProtocol::reload;
    void updateAccessory() override;
    void updateAccessoryColor() override;
    void showLoader() override;
    void hideLoader() override;
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;
    void highLight(bool isHighLighted) override;
    void updateKeyboardAccessory() override;

    // --- Keyboard accessory bar ---------------------------------------------------------
    using KeyboardAccessoryProtocol::accessoryInputView;
    // A tapped item: a suggestion replaces the text, minus toggles a leading
    // sign, dot and comma insert the separator, anything else goes to the
    // delegate.
    void accessoryInputView(KeyboardAccessoryInputView& view, const KeyboardAccessoryContent& content,
                            const KeyboardAccessoryUserInfo& userInfo) override;

    // --- Text input -------------------------------------------------------------------
    void setShouldUpdateViewModel(bool update) override { m_shouldUpdateViewModel = update; }
    bool shouldUpdateViewModel() const { return m_shouldUpdateViewModel; }
    void makeKeyboardLessFirstResponder() override;
    // The field takes values only from a scanner.
    bool disableManualInput() const;
    // What the cell reports: the text, a number made raw (no grouping, "." as
    // decimal point, Arabic-Indic digits as digits).
    std::string rawValue() const;
    // The clear button's action: empties the text, reports the change and the end.
    void clearPressed();

    // --- Editing steps (the text view's delegate calls) -----------------------------------
    bool textShouldBeginEditing();
    void didBeginEditing();
    bool shouldChangeText(UIKit::NSRange range, const std::string& replacementText);
    void didChangeEditing();
    void didEndEditing();
    // On a tablet, the shortcut bar groups saved by a keyboard-less focus.
    void restoreShortcutBar();
    // Whether the text view's height no longer suits its text.
    bool shouldUpdateLayout() const;
    // The highlight's width follows the text: never wider than the editor.
    void configureHighLightViewWidth();

    void layoutSubviews() override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

protected:
    void focusEnabled() override;

private:
    class EditorDelegate;

    void configureClear();
    // Tells the delegate of the text now (rawValue, read in place).
    void reportChange(bool shouldUpdateLayout);
    // A refused keystroke of a number is said, with what was left out.
    void sayLeftOut(const std::string& replacementText, const char* message = "form.number.overlimit");
    NumberReading numberReading(bool finished) const;
    // What is said of a typed text the field does not take as a number.
    std::string numberRefusal(const std::string& typed, TypedNumberFault fault) const;
    void configurePlaceHolderLabelProperties();
    // The sign after a value ("%", the currency) shows beside a value that is
    // not blank and never beside the loader.
    bool hasSign() const { return m_kind.sign || m_kind.currencyCharacters; }
    void showSignLabel();
    void hideSignLabel();
    void updateSignLabel();
    // Fonts follow the reader's text size at each configuration.
    void applyFonts();
    // Gives back the keyboard and its bar after keyboard-less focus: a
    // tablet fades the bar in, a phone shows it at once or, at the end of an
    // edit, 0.4 seconds later.
    void resetInputViewToDefault(bool shouldDelay);
    void showAccessoryAgain();
    // A tap on a field that has the caret without a keyboard.
    void textFieldTapped();
    void insertSeparator(const std::string& separator);
    void toggleMinus();
    // The selection, kept inside the text.
    void setSelectionWithinText(long location, long length);
    // The field is marked as personal data.
    bool holdsPersonalData() const;
    // The value as shown when not editing.
    std::string displayText(const std::string& raw) const;
    // The field's number format (plain for a text field).
    NumberFormatStyle style() const;

    const TextCellKind& m_kind;
    std::shared_ptr<EditorDelegate> m_editorDelegate;
    std::shared_ptr<UIKit::UIView> m_textContentView;
    std::shared_ptr<UIKit::UITextView> m_textView;
    std::shared_ptr<UIKit::UILabel> m_placeHolderLabel;
    std::shared_ptr<UIKit::UIButton> m_clearButton;
    std::shared_ptr<UIKit::UILabel> m_errorLabel;
    std::shared_ptr<UIKit::UILabel> m_signLabel;
    std::shared_ptr<HighLightView> m_highLightView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_highLightViewWidthConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_clearShowConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_clearHideConstraint;
    // Active while the sign is hidden: it then takes no room.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_signHideConstraint;
    Foundation::NumberFormatter m_formatter;
    // A tablet's shortcut bar, put away while the caret shows without the
    // keyboard and back at the end of each edit.
    KeyboardLessInput m_keyboardLess;
    bool m_shouldUpdateViewModel = true;
    std::optional<std::string> m_leftOutMessage;  // on the message line while typing
    // The raw number the last edit handed on, while the model shown predates it.
    std::optional<std::string> m_handedOnNumber;
    // The text the field refused, shown in its box as typed until an edit
    // of it is read.
    std::optional<std::string> m_refusedText;
    bool m_highLighted = false;
};

// Installs the seven classes under their names for the form's tables.
void installTextCells();

}  // namespace plexora
