#pragma once
// A multi-line editable (or read-only, selectable) text view. It shares the
// editing core and typing helpers of text fields; its delegate is asked with
// shouldChangeTextIn and told didChange. Links in its text are tapped through
// tapLink, which asks shouldInteractWith before opening the URL.
//
// It is a scroll view: its content size is the measured text plus insets at
// its width, and its delegate also hears the scroll view's events.

#include "Base/OutOfLine.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextInput.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace UIKit {

class ParagraphSizes;
class UITextView;

// Raw values as the platform's.
enum class UIDataDetectorTypes : unsigned {
    none = 0,
    phoneNumber = 1u << 0,
    link = 1u << 1,
    address = 1u << 2,
    calendarEvent = 1u << 3,
    all = ~0u,
};
constexpr UIDataDetectorTypes operator|(UIDataDetectorTypes a, UIDataDetectorTypes b) {
    return UIDataDetectorTypes(unsigned(a) | unsigned(b));
}
constexpr bool has(UIDataDetectorTypes set, UIDataDetectorTypes t) {
    return (unsigned(set) & unsigned(t)) != 0;
}

enum class UITextItemInteraction { invokeDefaultAction = 0, presentActions = 1, preview = 2 };

struct NSTextContainer {
    CGFloat lineFragmentPadding = 5;
    std::size_t maximumNumberOfLines = 0;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
};

class UITextViewDelegate : public UIScrollViewDelegate {
public:
    ~UITextViewDelegate() override;
    virtual bool textViewShouldBeginEditing(UITextView& textView);
    virtual void textViewDidBeginEditing(UITextView& textView);
    virtual bool textViewShouldEndEditing(UITextView& textView);
    virtual void textViewDidEndEditing(UITextView& textView);
    virtual bool textViewShouldChangeTextIn(UITextView& textView, NSRange range,
                                            const std::string& replacementText);
    virtual void textViewDidChange(UITextView& textView);
    virtual void textViewDidChangeSelection(UITextView& textView);
    virtual bool textViewShouldInteractWith(UITextView& textView, const std::string& url,
                                            NSRange characterRange, UITextItemInteraction interaction);
};

class UITextView : public UIScrollView, public UITextInput {
public:
    UITextView();
    explicit UITextView(CGRect frame);
    ~UITextView() override;

    static const Foundation::Notification::Name& textDidBeginEditingNotification();
    static const Foundation::Notification::Name& textDidChangeNotification();
    static const Foundation::Notification::Name& textDidEndEditingNotification();

    std::shared_ptr<UITextViewDelegate> delegate() const { return m_delegate.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(std::weak_ptr<UITextViewDelegate> delegate);

    std::string text() const { return m_storage.string(); }
    // A plain text set again after a keystroke changes only where the two
    // differ: a long note is not copied, nor measured again whole.
    void setText(std::optional<std::string_view> text);
    NSAttributedString attributedText() const { return m_storage; }
    // The text as stored, without a copy.
    const NSMutableAttributedString& textStorage() const { return m_storage; }
    void setAttributedText(std::optional<NSAttributedString> text);

    const UIFont& font() const { return m_font; }
    void setFont(std::optional<UIFont> font);
    UIColor textColor() const { return m_textColor; }
    void setTextColor(std::optional<UIColor> color);
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    NSTextAlignment effectiveTextAlignment() const;

    bool isEditable() const { return m_editable; }
    void setEditable(bool on);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool on) { m_selectable = on; }
    // Off: the view sizes itself to its text.
    void setScrollEnabled(bool on) override;
    UIEdgeInsets textContainerInset() const { return m_inset; }
    void setTextContainerInset(UIEdgeInsets inset);
    NSTextContainer& textContainer() { return m_container; }
    const NSTextContainer& textContainer() const { return m_container; }
    UIDataDetectorTypes dataDetectorTypes() const { return m_detectors; }
    void setDataDetectorTypes(UIDataDetectorTypes types) { m_detectors = types; }
    const Attributes& linkTextAttributes() const { return m_setAttributes.get().link; }
    void setLinkTextAttributes(Attributes attributes) {
        if (m_setAttributes || !attributes.empty()) m_setAttributes.own().link = std::move(attributes);
    }
    // Attributes new text is typed with; they follow the caret.
    Attributes typingAttributes() const;
    void setTypingAttributes(Attributes attributes) { m_setAttributes.own().typing = std::move(attributes); }
    bool clearsOnInsertion() const { return m_clearsOnInsertion; }
    void setClearsOnInsertion(bool on) { m_clearsOnInsertion = on; }

    bool isEditing() const;

    // Height the text needs at a width (insets and padding included).
    CGSize sizeThatFits(CGSize size) const override;
    // The size of the laid-out text alone at a line width (unbounded when
    // not positive), in the text container's line limit and break mode.
    CGSize usedTextSize(CGFloat lineWidth) const;
    CGSize intrinsicContentSize() const override;

    // Links: the link attribute, else URLs found when links are detected in
    // a read-only view. Each with its character range.
    std::vector<std::pair<NSRange, std::string>> links() const;
    // A tap on a link: asks shouldInteractWith and opens it when allowed.
    bool tapLink(std::string_view url,
                 UITextItemInteraction interaction = UITextItemInteraction::invokeDefaultAction);

    // --- Responder --------------------------------------------------------
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The return key types a newline (the delegate may refuse it).
    bool pressReturn() { return type("\n"); }

    void setFrame(const CGRect& frame) override;
    void setBounds(const CGRect& bounds) override;
    void layoutSubviews() override;

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

    void renderContent(CGContext& context) const override;

protected:
    UIView& textInputView() override { return *this; }
    bool textInputIsEditing() const override { return isEditing(); }
    bool textInputAllowsEditing() const override { return m_editable; }
    bool textInputShouldChange(NSRange range, const std::string& replacement) override;
    void textInputDidChange() override;
    void textInputDidChangeSelection() override;
    void textInputFocusWasTaken() override { finishEditing(); }
    Attributes textInputTypingAttributes() const override { return typingAttributes(); }

private:
    void finishEditing();
    Attributes baseAttributes() const;
    void restyle();
    // Keeps the scroll view's content size at the measured text plus insets.
    void updateContentSize();

    // The used sizes last measured, kept while the text and what lays it out
    // stay: layout, the content size and the cell around ask many times a
    // keystroke, and a long note would be found again by a pass over it.
    struct MeasuredText {
        std::uint64_t version = 0;
        std::uint64_t generation = 0;
        CGFloat width = 0;
        std::size_t numberOfLines = 0;
        NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
        CGSize size;
        // A long note's paragraphs, so the edits since are measured alone.
        std::shared_ptr<ParagraphSizes> paragraphs;
    };
    mutable std::optional<MeasuredText> m_measured[2];
    mutable std::size_t m_lastMeasured = 0;

    std::weak_ptr<UITextViewDelegate> m_delegate;
    UIFont m_font = UIFont::systemFont(12);
    UIColor m_textColor = UIColor::label();
    NSTextAlignment m_alignment = NSTextAlignment::natural;
    UIEdgeInsets m_inset{8, 0, 8, 0};
    NSTextContainer m_container;
    UIDataDetectorTypes m_detectors = UIDataDetectorTypes::none;
    // Apart, made with the first set: a page's read-only texts set neither.
    struct SetAttributes {
        Attributes link;
        std::optional<Attributes> typing;
    };
    Base::OutOfLine<SetAttributes> m_setAttributes;
    void forgetTypingAttributes() {
        if (m_setAttributes) m_setAttributes->typing.reset();
    }
    // The plain text's attributes, shared from one text set to the next: the
    // kept layouts of a long note's paragraphs are then found as the same
    // attributes at a glance, not compared entry by entry.
    SharedAttributes m_sharedBase;
    bool m_editable = true;
    bool m_selectable = true;
    bool m_clearsOnInsertion = false;
    bool m_editing = false;
};

}  // namespace UIKit
