#pragma once
// A one-line editable text control. Editing begins when it becomes first
// responder (one per window; the delegate may refuse) and shows the keyboard;
// every typed character is asked of the delegate with its UTF-16 range and
// then reported as editingChanged and textDidChangeNotification. Setting
// text in code asks and reports nothing, as on the platform.

#include "Foundation/NotificationCenter.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITextInput.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {

class UITextField;

enum class UITextBorderStyle { none = 0, line, bezel, roundedRect };
enum class UITextFieldViewMode { never = 0, whileEditing, unlessEditing, always };

class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate();
    virtual bool textFieldShouldBeginEditing(UITextField& textField);
    virtual void textFieldDidBeginEditing(UITextField& textField);
    virtual bool textFieldShouldEndEditing(UITextField& textField);
    virtual void textFieldDidEndEditing(UITextField& textField, UITextFieldDidEndEditingReason reason);
    virtual bool textFieldShouldChangeCharactersIn(UITextField& textField, NSRange range,
                                                   const std::string& replacementString);
    virtual bool textFieldShouldClear(UITextField& textField);
    virtual bool textFieldShouldReturn(UITextField& textField);
    virtual void textFieldDidChangeSelection(UITextField& textField);
};

class UITextField : public UIControl, public UITextInput {
public:
    UITextField();
    explicit UITextField(CGRect frame);
    ~UITextField() override;

    static const Foundation::Notification::Name& textDidBeginEditingNotification();
    static const Foundation::Notification::Name& textDidChangeNotification();
    static const Foundation::Notification::Name& textDidEndEditingNotification();

    std::weak_ptr<UITextFieldDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<UITextFieldDelegate> delegate) { m_delegate = std::move(delegate); }

    std::string text() const { return m_storage.string(); }
    void setText(std::optional<std::string> text);
    // The text with the field's font and colour where it carries none.
    NSAttributedString attributedText() const;
    void setAttributedText(std::optional<NSAttributedString> text);
    const std::optional<std::string>& placeholder() const { return m_placeholder; }
    void setPlaceholder(std::optional<std::string> placeholder);
    std::optional<NSAttributedString> attributedPlaceholder() const;
    void setAttributedPlaceholder(std::optional<NSAttributedString> placeholder);
    // True while the field is empty and has a placeholder to show.
    bool isShowingPlaceholder() const;
    // What a person reads: bullets for secure entry, else the text or the placeholder.
    std::string displayedText() const;

    const UIFont& font() const { return m_font; }
    void setFont(std::optional<UIFont> font);
    UIColor textColor() const { return m_textColor; }
    void setTextColor(std::optional<UIColor> color);
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment) { m_alignment = alignment; }
    NSTextAlignment effectiveTextAlignment() const;
    UITextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(UITextBorderStyle style);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool on) { m_adjustsFontSize = on; }
    CGFloat minimumFontSize() const { return m_minimumFontSize; }
    void setMinimumFontSize(CGFloat size) { m_minimumFontSize = size; }
    bool clearsOnBeginEditing() const { return m_clearsOnBeginEditing; }
    void setClearsOnBeginEditing(bool on) { m_clearsOnBeginEditing = on; }

    UITextFieldViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(UITextFieldViewMode mode) { m_clearButtonMode = mode; }
    bool isClearButtonVisible() const;
    const std::shared_ptr<UIView>& leftView() const { return m_leftView; }
    void setLeftView(std::shared_ptr<UIView> view);
    UITextFieldViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(UITextFieldViewMode mode);
    const std::shared_ptr<UIView>& rightView() const { return m_rightView; }
    void setRightView(std::shared_ptr<UIView> view);
    UITextFieldViewMode rightViewMode() const { return m_rightViewMode; }
    void setRightViewMode(UITextFieldViewMode mode);
    bool isLeftViewVisible() const;
    bool isRightViewVisible() const;

    bool isEditing() const;
    // The selection while editing; null otherwise.
    std::optional<NSRange> selectedTextRange() const;
    void setSelectedTextRange(NSRange range) { setSelectedRange(range); }

    void setSecureTextEntry(bool on) override;

    // --- Responder ---------------------------------------------------------
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // --- A person's actions ------------------------------------------------
    // The clear button: asks shouldClear, empties the field, reports the change.
    bool tapClearButton();
    // The return key: asks shouldReturn; when true, sends editingDidEndOnExit.
    bool pressReturn();
    // A tap on the field focuses it.
    bool simulateTap() override;

    // --- Layout ------------------------------------------------------------
    virtual CGRect textRect(CGRect bounds) const;
    virtual CGRect editingRect(CGRect bounds) const;
    virtual CGRect leftViewRect(CGRect bounds) const;
    virtual CGRect rightViewRect(CGRect bounds) const;
    virtual CGRect clearButtonRect(CGRect bounds) const;
    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    std::vector<std::string> debugAttributes() const override;

    void renderContent(CGContext& context) const override;

protected:
    UIView& textInputView() override { return *this; }
    bool textInputIsEditing() const override { return isEditing(); }
    bool textInputAllowsEditing() const override { return isEnabled(); }
    bool textInputShouldChange(NSRange range, const std::string& replacement) override;
    void textInputDidChange() override;
    void textInputDidChangeSelection() override;
    void textInputFocusWasTaken() override { finishEditing(false); }

private:
    void finishEditing(bool asked);
    void updateSideViews();
    UIEdgeInsets borderInsets() const;

    std::weak_ptr<UITextFieldDelegate> m_delegate;
    std::optional<std::string> m_placeholder;
    std::optional<NSAttributedString> m_attributedPlaceholder;
    UIFont m_font = UIFont::systemFont(17);
    UIColor m_textColor = UIColor::label();
    NSTextAlignment m_alignment = NSTextAlignment::natural;
    UITextBorderStyle m_borderStyle = UITextBorderStyle::none;
    UITextFieldViewMode m_clearButtonMode = UITextFieldViewMode::never;
    std::shared_ptr<UIView> m_leftView;
    std::shared_ptr<UIView> m_rightView;
    UITextFieldViewMode m_leftViewMode = UITextFieldViewMode::never;
    UITextFieldViewMode m_rightViewMode = UITextFieldViewMode::never;
    CGFloat m_minimumFontSize = 0;
    bool m_adjustsFontSize = false;
    bool m_clearsOnBeginEditing = false;
    bool m_editing = false;
};

}  // namespace UIKit
