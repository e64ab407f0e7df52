#pragma once
// What text fields and text views share: input traits (keyboard, return key,
// capitalisation, content type, secure entry), the keyboard's replacement and
// accessory views, and the editing core with the helpers that type like a
// person: one user-perceived character at a time at the selection, each
// edit asked of the delegate with its range in UTF-16 units.

#include "UIKit/NSAttributedString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UIKit {

class UITextInputAssistantItem;
class UIView;

// Raw values as the platform's.
enum class UIKeyboardType {
    default_ = 0,
    asciiCapable,
    numbersAndPunctuation,
    URL,
    numberPad,
    phonePad,
    namePhonePad,
    emailAddress,
    decimalPad,
    twitter,
    webSearch,
    asciiCapableNumberPad,
};
enum class UIReturnKeyType {
    default_ = 0,
    go,
    google,
    join,
    next,
    route,
    search,
    send,
    yahoo,
    done,
    emergencyCall,
    continue_,
};
enum class UITextAutocapitalizationType { none = 0, words, sentences, allCharacters };
enum class UITextAutocorrectionType { default_ = 0, no, yes };
enum class UITextSpellCheckingType { default_ = 0, no, yes };
enum class UITextSmartQuotesType { default_ = 0, no, yes };
enum class UITextSmartDashesType { default_ = 0, no, yes };
enum class UITextSmartInsertDeleteType { default_ = 0, no, yes };
enum class UIKeyboardAppearance { default_ = 0, dark, light };

// UITextContentType raw values.
namespace UITextContentType {
inline constexpr std::string_view name = "name";
inline constexpr std::string_view namePrefix = "honorific-prefix";
inline constexpr std::string_view givenName = "given-name";
inline constexpr std::string_view middleName = "additional-name";
inline constexpr std::string_view familyName = "family-name";
inline constexpr std::string_view nameSuffix = "honorific-suffix";
inline constexpr std::string_view organizationName = "organization";
inline constexpr std::string_view streetAddressLine1 = "address-line1";
inline constexpr std::string_view streetAddressLine2 = "address-line2";
inline constexpr std::string_view fullStreetAddress = "street-address";
inline constexpr std::string_view addressCity = "address-level2";
inline constexpr std::string_view addressState = "address-level1";
inline constexpr std::string_view countryName = "country-name";
inline constexpr std::string_view postalCode = "postal-code";
inline constexpr std::string_view telephoneNumber = "tel";
inline constexpr std::string_view emailAddress = "email";
inline constexpr std::string_view URL = "url";
inline constexpr std::string_view creditCardNumber = "cc-number";
inline constexpr std::string_view username = "username";
inline constexpr std::string_view password = "password";
inline constexpr std::string_view newPassword = "new-password";
inline constexpr std::string_view oneTimeCode = "one-time-code";
}  // namespace UITextContentType

struct UITextInputTraits {
    UIKeyboardType keyboardType = UIKeyboardType::default_;
    UIReturnKeyType returnKeyType = UIReturnKeyType::default_;
    UITextAutocapitalizationType autocapitalizationType = UITextAutocapitalizationType::sentences;
    UITextAutocorrectionType autocorrectionType = UITextAutocorrectionType::default_;
    UITextSpellCheckingType spellCheckingType = UITextSpellCheckingType::default_;
    UITextSmartQuotesType smartQuotesType = UITextSmartQuotesType::default_;
    UITextSmartDashesType smartDashesType = UITextSmartDashesType::default_;
    UITextSmartInsertDeleteType smartInsertDeleteType = UITextSmartInsertDeleteType::default_;
    UIKeyboardAppearance keyboardAppearance = UIKeyboardAppearance::default_;
    std::optional<std::string> textContentType;
    bool isSecureTextEntry = false;
    bool enablesReturnKeyAutomatically = false;
    bool operator==(const UITextInputTraits&) const = default;
};

// Why editing ended (UITextField.DidEndEditingReason).
enum class UITextFieldDidEndEditingReason { committed = 0, cancelled = 1 };

// The shared editing core, adopted by text fields and text views beside their
// view base. Text lives as attributed text; selection is a UTF-16 range.
class UITextInput {
public:
    virtual ~UITextInput();

    // --- Traits -----------------------------------------------------------
    const UITextInputTraits& inputTraits() const { return m_traits; }
    void setInputTraits(const UITextInputTraits& traits) { m_traits = traits; }
    UIKeyboardType keyboardType() const { return m_traits.keyboardType; }
    void setKeyboardType(UIKeyboardType type) { m_traits.keyboardType = type; }
    UIReturnKeyType returnKeyType() const { return m_traits.returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { m_traits.returnKeyType = type; }
    UITextAutocapitalizationType autocapitalizationType() const { return m_traits.autocapitalizationType; }
    void setAutocapitalizationType(UITextAutocapitalizationType type) {
        m_traits.autocapitalizationType = type;
    }
    UITextAutocorrectionType autocorrectionType() const { return m_traits.autocorrectionType; }
    void setAutocorrectionType(UITextAutocorrectionType type) { m_traits.autocorrectionType = type; }
    UITextSpellCheckingType spellCheckingType() const { return m_traits.spellCheckingType; }
    void setSpellCheckingType(UITextSpellCheckingType type) { m_traits.spellCheckingType = type; }
    UITextSmartQuotesType smartQuotesType() const { return m_traits.smartQuotesType; }
    void setSmartQuotesType(UITextSmartQuotesType type) { m_traits.smartQuotesType = type; }
    UITextSmartDashesType smartDashesType() const { return m_traits.smartDashesType; }
    void setSmartDashesType(UITextSmartDashesType type) { m_traits.smartDashesType = type; }
    UITextSmartInsertDeleteType smartInsertDeleteType() const { return m_traits.smartInsertDeleteType; }
    void setSmartInsertDeleteType(UITextSmartInsertDeleteType type) { m_traits.smartInsertDeleteType = type; }
    UIKeyboardAppearance keyboardAppearance() const { return m_traits.keyboardAppearance; }
    void setKeyboardAppearance(UIKeyboardAppearance appearance) { m_traits.keyboardAppearance = appearance; }
    const std::optional<std::string>& textContentType() const { return m_traits.textContentType; }
    void setTextContentType(std::optional<std::string> type) { m_traits.textContentType = std::move(type); }
    bool isSecureTextEntry() const { return m_traits.isSecureTextEntry; }
    virtual void setSecureTextEntry(bool on) { m_traits.isSecureTextEntry = on; }
    bool enablesReturnKeyAutomatically() const { return m_traits.enablesReturnKeyAutomatically; }
    void setEnablesReturnKeyAutomatically(bool on) { m_traits.enablesReturnKeyAutomatically = on; }

    // --- Keyboard views ----------------------------------------------------
    // A view shown in place of the keyboard (a picker), and a bar above it.
    const std::shared_ptr<UIView>& inputView() const { return m_inputView; }
    void setInputView(std::shared_ptr<UIView> view) { m_inputView = std::move(view); }
    const std::shared_ptr<UIView>& inputAccessoryView() const { return m_inputAccessoryView; }
    void setInputAccessoryView(std::shared_ptr<UIView> view) { m_inputAccessoryView = std::move(view); }
    // The tablet keyboard's shortcut bar while this input edits (made on first use).
    UITextInputAssistantItem& inputAssistantItem();
    // Tells the keyboard that the input or accessory view changed while
    // editing; it posts its frame change.
    void reloadInputViews();

    // --- Text and selection ---------------------------------------------------
    bool hasText() const { return !m_storage.empty(); }
    // The caret is a zero-length range. Setting clamps to the text and keeps
    // surrogate pairs whole.
    NSRange selectedRange() const { return m_selection; }
    void setSelectedRange(NSRange range);

    // --- Typing like a person ---------------------------------------------------
    // Focuses the input first when needed (as a tap would); false when it
    // can't take the focus. Each character is asked of the delegate and, when
    // allowed, replaces the selection and reports the change.
    bool type(std::string_view text);
    // Deletes the selection, else the character before the caret.
    bool deleteBackward();
    // Inserts the whole text in one edit, as a paste does.
    bool paste(std::string_view text);
    // UIKeyInput's insertText: the text as one edit at the selection.
    void insertText(std::string_view text) { replaceSelection(text); }

protected:
    // The owning view, as a responder.
    virtual UIView& textInputView() = 0;
    virtual bool textInputIsEditing() const = 0;
    virtual bool textInputAllowsEditing() const = 0;
    // The delegate's answer about one edit.
    virtual bool textInputShouldChange(NSRange range, const std::string& replacement) = 0;
    // After an edit is applied: events, notifications, delegate.
    virtual void textInputDidChange() = 0;
    virtual void textInputDidChangeSelection() = 0;
    // Attributes for typed text.
    virtual Attributes textInputTypingAttributes() const;

    // Applies one edit when the delegate allows it; true when applied.
    bool replaceSelection(std::string_view text);
    bool replaceRange(NSRange range, std::string_view text);
    // Sets the text without asking or reporting; the caret goes to the end.
    void resetText(NSAttributedString text);
    // Moves on at every change of the stored text (its characters or
    // attributes): what was measured of it before is stale. A subclass that
    // changes the storage itself says so.
    std::uint64_t storageVersion() const { return m_storageVersion; }
    void storageChanged() {
        ++m_storageVersion;
        m_edits.clear();
    }
    // A change that was one edit of the characters: kept (the last few), so
    // what measured the text before measures again only around them.
    void storageEdited(const TextEdit& edit);
    // The edits made since `version`, oldest first; none when a change since
    // was not an edit or is no longer kept.
    std::optional<std::vector<TextEdit>> editsSince(std::uint64_t version) const;
    bool focusForTyping();

    // Keyboard hand-over for subclasses' responder overrides.
    void keyboardAttach();
    void keyboardDetach();
    // After the delegate refused to end editing: a forced end (endEditing(true),
    // leaving the window) takes the focus without asking again, so check once
    // the caller is done and report the end through textInputFocusWasTaken.
    void catchUpWithForcedEnd();
    virtual void textInputFocusWasTaken() = 0;

    NSMutableAttributedString m_storage;
    NSRange m_selection;
    UITextInputTraits m_traits;
    // A secure field that begins editing again replaces its text on the first key.
    bool m_replaceAllOnNextEdit = false;
    bool m_catchUpScheduled = false;

private:
    std::uint64_t m_storageVersion = 0;
    // The last edits, the newest at the back; the newest is this version's.
    std::vector<TextEdit> m_edits;
    std::shared_ptr<UIView> m_inputView;
    std::shared_ptr<UIView> m_inputAccessoryView;
    std::shared_ptr<UITextInputAssistantItem> m_inputAssistantItem;
};

}  // namespace UIKit
