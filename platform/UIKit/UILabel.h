#pragma once
// A read-only text view. Plain properties (font, colour, alignment, line
// break mode) style the whole text; attributed text carries its own runs and
// the plain properties fill in what it leaves out. Sizes come from the
// process's TextMeasurer.

#include "UIKit/NSAttributedString.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIView.h"

#include <optional>
#include <string>

namespace UIKit {

class UILabel : public UIView {
public:
    UILabel();
    explicit UILabel(CGRect frame);
    ~UILabel() override;

    // Plain text; null text and "" both read as "" here, hasText tells them apart.
    std::string text() const;
    bool hasText() const { return m_attributedText.has_value(); }
    void setText(std::optional<std::string> text);
    // The text with the label's font, colour and alignment filled in where the
    // runs carry none. Null when there is no text.
    std::optional<NSAttributedString> attributedText() const;
    void setAttributedText(std::optional<NSAttributedString> text);

    const UIFont& font() const { return m_font; }
    void setFont(std::optional<UIFont> font);  // null: the 17-point system font
    UIColor textColor() const { return m_textColor; }
    void setTextColor(std::optional<UIColor> color);  // null: the label colour
    const std::optional<UIColor>& highlightedTextColor() const { return m_highlightedTextColor.get(); }
    void setHighlightedTextColor(std::optional<UIColor> color) {
        m_highlightedTextColor.set(std::move(color));
    }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    // The colour the text shows in now: highlighted, disabled or plain.
    UIColor currentTextColor() const;
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    // natural resolved to left or right by the layout direction.
    NSTextAlignment effectiveTextAlignment() const;

    // 0: as many as the text needs.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(NSLineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool on);
    CGFloat minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(CGFloat factor);
    // The font the text is drawn with after shrinking to fit the width.
    UIFont fittingFont() const;
    bool adjustsFontForContentSizeCategory() const { return m_adjustsForCategory; }
    void setAdjustsFontForContentSizeCategory(bool on) { m_adjustsForCategory = on; }
    CGFloat preferredMaxLayoutWidth() const { return m_preferredMaxLayoutWidth; }
    void setPreferredMaxLayoutWidth(CGFloat width);

    // The text laid out in the bounds (the lines a person would see).
    TextLayout textLayout() const;
    // Lines shown at the current width.
    std::size_t visibleLineCount() const;
    bool isTruncated() const;

    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    // Where the text goes within bounds, limited to numberOfLines.
    virtual CGRect textRect(CGRect bounds, int numberOfLines) const;
    void traitCollectionDidChange(const UITraitCollection* previous) override;

    std::vector<std::string> debugAttributes() const override;

    void renderContent(CGContext& context) const override;

private:
    CGSize measure(CGFloat width, const UIFont& font) const;
    NSAttributedString styled(const UIFont& font) const;
    // styled(font), kept until the text or its look changes: layout measures
    // the same label several times a pass.
    const NSAttributedString& styledText(const UIFont& font) const;
    void textDidChange();

    std::optional<NSAttributedString> m_attributedText;  // as given, unfilled
    UIFont m_font = UIFont::systemFont(17);
    UIColor m_textColor = UIColor::label();
    // Apart, as few labels have one.
    Base::HeapOptional<UIColor> m_highlightedTextColor;
    NSTextAlignment m_alignment = NSTextAlignment::natural;
    NSLineBreakMode m_lineBreakMode = NSLineBreakMode::byTruncatingTail;
    int m_numberOfLines = 1;
    CGFloat m_minimumScaleFactor = 0;
    CGFloat m_preferredMaxLayoutWidth = 0;
    bool m_adjustsFontSize = false;
    bool m_adjustsForCategory = false;
    bool m_highlighted = false;
    bool m_enabled = true;
    mutable std::optional<NSAttributedString> m_styled;
    // The font m_styled was made with when not the label's own (null: its own).
    mutable std::unique_ptr<UIFont> m_styledFont;
    // The size last measured in the label's own font, kept with m_styled:
    // layout asks again at the same width before anything changes.
    struct OwnMeasure {
        CGFloat width = -1;  // none kept
        std::uint64_t generation = 0;
        CGSize size;
    };
    mutable OwnMeasure m_ownMeasure;
    void forgetStyled() const {
        m_styled.reset();
        m_ownMeasure.width = -1;
    }
};

// natural resolved by a layout direction.
NSTextAlignment resolvedTextAlignment(NSTextAlignment alignment, UIUserInterfaceLayoutDirection direction);

}  // namespace UIKit
