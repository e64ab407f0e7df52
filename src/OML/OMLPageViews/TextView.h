#pragma once
// A panel's text element: the text with its prefix and suffix, in plain
// styling or rendered from HTML, sized to its lines (at most the model's
// line limit); external data that arrives later by notification; an error
// icon that shows the error's message; and links handed to the record
// detail that hosts a custom record layout.

#include "OML/OMLPageViews/BaseView.h"

#include "Base/HeapOptional.h"
#include "Foundation/Forward.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class TextView;

enum class TextInteraction { invokeDefaultAction = 0, presentActions = 1, preview = 2 };
std::optional<TextInteraction> textInteraction(int rawValue);

// The custom record layout that hosts texts: it answers their link taps
// through the record detail that hosts it, none when that is gone.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate();
    virtual std::optional<bool> textViewShouldInteract(TextView& view, const std::string& url,
                                                       UIKit::NSRange range, TextInteraction interaction) = 0;
};

// The plain rendering of one piece of text: nil for an empty value. The
// fallback model lends its colour when the piece's own does not parse.
std::optional<UIKit::NSMutableAttributedString> attributedString(
    const OMLKit::TextProperties& text, const OMLKit::TextProperties* fallback = nullptr);
// A copy with every run's characters upper-cased, attributes kept.
UIKit::NSAttributedString uppercased(const UIKit::NSAttributedString& text);

class TextView : public BaseView, public UIKit::UITextViewDelegate {
public:
    // Built through PageParentView::make; whoever builds it then calls
    // configure() again and configureObserver(), as a panel column does.
    TextView(OMLKit::PageText textable, std::weak_ptr<PageDelegate> pageDelegate);
    // A text of a panel the caller holds: shared, not copied.
    TextView(std::shared_ptr<const OMLKit::PageText> textable, std::weak_ptr<PageDelegate> pageDelegate);
    ~TextView() override;

    const OMLKit::PageText& textable() const { return *m_textable; }
    std::shared_ptr<TextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<UIKit::UITextView>& textLabel();
    // Made on first use: most texts are never in error.
    const std::shared_ptr<UIKit::UIButton>& errorImageButton();
    // The text's colour following light and dark appearance: hex or rgb
    // text, else the label's own colour. Made once.
    const std::optional<UIKit::UIColor>& dynamicTextColor();
    // The font of the text's model.
    UIKit::UIFont font() const;
    // Shows other text in the element (a record's values), which it sizes to.
    void setAttributedText(std::optional<UIKit::NSAttributedString> text);

    void configure() override;
    void configureValue();
    std::optional<UIKit::NSMutableAttributedString> getAttributedStringFromHTML(
        const OMLKit::TextProperties* piece) const;
    // Waits for one "external_data_" notification of the text's id.
    void configureObserver();
    void observe(const Foundation::Notification& notification);
    void errorImageButtonTapped();
    std::shared_ptr<UIKit::UIView> contentView() override;
    std::string identifier() const override { return m_textable->identifier; }
    void update(const OMLKit::XMLNode& node) override;
    // As wide as the text's longest line (within the insets), so a column
    // that keeps its elements' widths wraps it only at its own width.
    UIKit::CGSize intrinsicContentSize() const override;

    // --- UITextViewDelegate ---------------------------------------------------------
    bool textViewShouldInteractWith(UIKit::UITextView& textView, const std::string& url, UIKit::NSRange range,
                                    UIKit::UITextItemInteraction interaction) override;

    std::string className() const override { return "TextView"; }

private:
    std::shared_ptr<const OMLKit::PageText> m_textable;
    std::weak_ptr<TextViewDelegate> m_delegate;
    std::shared_ptr<UIKit::UIButton> m_errorImageButton;
    std::shared_ptr<UIKit::UITextView> m_textLabel;
    // Read by record layouts only: kept apart.
    Base::HeapOptional<std::optional<UIKit::UIColor>> m_dynamicTextColor;
};

}  // namespace plexora
