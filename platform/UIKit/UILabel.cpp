#include "UIKit/UILabel.h"

#include "UIKit/FontIdentity.h"
#include "UIKit/TextLayoutCache.h"
#include "UIKit/TextMeasurement.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

NSTextAlignment resolvedTextAlignment(NSTextAlignment alignment, UIUserInterfaceLayoutDirection direction) {
    if (alignment != NSTextAlignment::natural) return alignment;
    return direction == UIUserInterfaceLayoutDirection::rightToLeft ? NSTextAlignment::right
                                                                    : NSTextAlignment::left;
}

UILabel::UILabel() : UILabel(CGRect{}) {}

UILabel::UILabel(CGRect frame) : UIView(frame) {
    setUserInteractionEnabled(false);
    setOpaque(false);
    setContentHuggingPriority(LayoutPriority::defaultLow + 1, NSLayoutConstraintAxis::horizontal);
    setContentHuggingPriority(LayoutPriority::defaultLow + 1, NSLayoutConstraintAxis::vertical);
}

UILabel::~UILabel() = default;

std::string UILabel::text() const {
    return m_attributedText ? m_attributedText->string() : std::string();
}

void UILabel::setText(std::optional<std::string> text) {
    std::optional<NSAttributedString> next;
    if (text) next = NSAttributedString(*text);
    setAttributedText(std::move(next));
}

void UILabel::setAttributedText(std::optional<NSAttributedString> text) {
    // A cell configured again mostly sets what its labels show: the same
    // text keeps its size and drawing, and nothing is measured again.
    if (text == m_attributedText) return;
    m_attributedText = std::move(text);
    textDidChange();
}

std::optional<NSAttributedString> UILabel::attributedText() const {
    if (!m_attributedText) return std::nullopt;
    return styled(m_font);
}

NSAttributedString UILabel::styled(const UIFont& font) const {
    NSMutableAttributedString out(*m_attributedText);
    // Runs keep their own attributes; the label's fill the gaps.
    auto runs = out.runs();
    for (auto& [range, attrs] : runs) {
        Attributes filled = attrs;
        filled.emplace(std::string(NSAttributedStringKey::font), font);
        filled.emplace(std::string(NSAttributedStringKey::foregroundColor), m_textColor);
        if (!attrs.count(NSAttributedStringKey::paragraphStyle)) {
            NSParagraphStyle style;
            style.alignment = m_alignment;
            style.lineBreakMode = m_lineBreakMode;
            filled.emplace(std::string(NSAttributedStringKey::paragraphStyle), style);
        }
        out.setAttributes(filled, range);
    }
    return out;
}

const NSAttributedString& UILabel::styledText(const UIFont& font) const {
    // Every change of the label's font drops m_styled, so "its own" stays true.
    if (!m_styled || !((m_styledFont ? *m_styledFont : m_font) == font)) {
        m_styled = styled(font);
        if (font == m_font) {
            m_styledFont.reset();
        } else {
            m_styledFont = std::make_unique<UIFont>(font);
        }
    }
    return *m_styled;
}

void UILabel::textDidChange() {
    forgetStyled();
    invalidateIntrinsicContentSize();
    setNeedsLayout();
    setNeedsDisplay();
}

void UILabel::setFont(std::optional<UIFont> font) {
    UIFont next = font ? std::move(*font) : UIFont::systemFont(17);
    if (sameFontInEveryRespect(next, m_font)) return;
    m_font = std::move(next);
    textDidChange();
}

void UILabel::setTextColor(std::optional<UIColor> color) {
    m_textColor = color ? *color : UIColor::label();
    forgetStyled();
    setNeedsDisplay();
}

UIColor UILabel::currentTextColor() const {
    if (m_highlighted && m_highlightedTextColor) return *m_highlightedTextColor;
    if (!m_enabled) return UIColor::tertiaryLabel();
    return m_textColor;
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
    m_alignment = alignment;
    forgetStyled();
    setNeedsDisplay();
}

NSTextAlignment UILabel::effectiveTextAlignment() const {
    return resolvedTextAlignment(m_alignment, effectiveUserInterfaceLayoutDirection());
}

void UILabel::setNumberOfLines(int lines) {
    m_numberOfLines = std::max(0, lines);
    textDidChange();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
    m_lineBreakMode = mode;
    textDidChange();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool on) {
    m_adjustsFontSize = on;
    textDidChange();
}

void UILabel::setMinimumScaleFactor(CGFloat factor) {
    m_minimumScaleFactor = std::clamp<CGFloat>(factor, 0, 1);
    textDidChange();
}

void UILabel::setPreferredMaxLayoutWidth(CGFloat width) {
    m_preferredMaxLayoutWidth = std::max<CGFloat>(0, width);
    invalidateIntrinsicContentSize();
}

CGSize UILabel::measure(CGFloat width, const UIFont& font) const {
    if (!m_attributedText || m_attributedText->empty()) return {};
    TextLayoutOptions options;
    options.width = width > 0 ? width : greatestFiniteMagnitude;
    options.numberOfLines = std::size_t(m_numberOfLines);
    options.lineBreakMode = m_lineBreakMode;
    const bool own = &font == &m_font;
    const std::uint64_t generation = detail::textLayoutGeneration();
    if (own && m_styled && !m_styledFont && m_ownMeasure.width == options.width &&
        m_ownMeasure.generation == generation)
        return m_ownMeasure.size;
    const CGSize used = TextMeasurer::current().layoutSize(styledText(font), options, font);
    // Labels report whole points, as the platform rounds up.
    const CGSize size{std::ceil(used.width), std::ceil(used.height)};
    if (own) m_ownMeasure = {options.width, generation, size};
    return size;
}

UIFont UILabel::fittingFont() const {
    if (!m_adjustsFontSize || m_minimumScaleFactor <= 0 || !m_attributedText || bounds().size.width <= 0)
        return m_font;
    const CGFloat width = bounds().size.width;
    // One line: shrink until the text fits the width; more lines: until it
    // fits the height as well.
    auto fits = [&](const UIFont& font) {
        TextLayoutOptions options;
        options.width = m_numberOfLines == 1 ? greatestFiniteMagnitude : width;
        const TextLayout layout = TextMeasurer::current().layout(styled(font), options, font);
        if (m_numberOfLines == 1) return layout.size.width <= width + 1e-9;
        const bool linesOk = m_numberOfLines == 0 || layout.lineCount() <= std::size_t(m_numberOfLines);
        return linesOk && layout.size.height <= bounds().size.height + 1e-9;
    };
    if (fits(m_font)) return m_font;
    const CGFloat minSize = m_font.pointSize() * m_minimumScaleFactor;
    CGFloat lo = minSize, hi = m_font.pointSize();
    if (!fits(m_font.withSize(lo))) return m_font.withSize(lo);
    for (int i = 0; i < 20; ++i) {
        const CGFloat mid = (lo + hi) / 2;
        (fits(m_font.withSize(mid)) ? lo : hi) = mid;
    }
    return m_font.withSize(lo);
}

TextLayout UILabel::textLayout() const {
    if (!m_attributedText) return {};
    const UIFont font = fittingFont();
    TextLayoutOptions options;
    options.width = bounds().size.width > 0 ? bounds().size.width : greatestFiniteMagnitude;
    options.numberOfLines = std::size_t(m_numberOfLines);
    options.lineBreakMode = m_lineBreakMode;
    TextLayout layout = TextMeasurer::current().layout(styledText(font), options, font);
    // Lines that fall below the bounds are not seen.
    if (bounds().size.height > 0) {
        while (layout.lines.size() > 1 &&
               layout.lines.back().y + layout.lines.back().height > bounds().size.height + 0.5) {
            layout.lines.pop_back();
            layout.lines.back().truncated = true;
        }
    }
    return layout;
}

std::size_t UILabel::visibleLineCount() const {
    return textLayout().lineCount();
}
bool UILabel::isTruncated() const {
    return textLayout().isTruncated();
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    return measure(size.width > 0 && size.width < greatestFiniteMagnitude ? size.width : 0, m_font);
}

CGSize UILabel::intrinsicContentSize() const {
    if (!m_attributedText || m_attributedText->empty()) return {0, 0};
    // Multi-line labels wrap at the preferred width, else at their bounds.
    CGFloat width = 0;
    if (m_numberOfLines != 1)
        width = m_preferredMaxLayoutWidth > 0 ? m_preferredMaxLayoutWidth : bounds().size.width;
    return measure(width, m_font);
}

CGRect UILabel::textRect(CGRect rect, int lines) const {
    TextLayoutOptions options;
    options.width = rect.size.width > 0 ? rect.size.width : greatestFiniteMagnitude;
    options.numberOfLines = std::size_t(std::max(0, lines));
    options.lineBreakMode = m_lineBreakMode;
    if (!m_attributedText) return CGRect(rect.origin, {0, 0});
    const TextLayout layout = TextMeasurer::current().layout(styledText(m_font), options, m_font);
    const CGSize size{std::min(std::ceil(layout.size.width), rect.size.width),
                      std::min(std::ceil(layout.size.height), rect.size.height)};
    // The text sits vertically centred in the rect, as a label draws it.
    CGFloat x = rect.origin.x;
    switch (effectiveTextAlignment()) {
        case NSTextAlignment::center:
            x += (rect.size.width - size.width) / 2;
            break;
        case NSTextAlignment::right:
            x += rect.size.width - size.width;
            break;
        default:
            break;
    }
    return CGRect(x, rect.origin.y + (rect.size.height - size.height) / 2, size.width, size.height);
}

void UILabel::traitCollectionDidChange(const UITraitCollection* previous) {
    UIView::traitCollectionDidChange(previous);
    if (!m_adjustsForCategory || !previous) return;
    const UITraitCollection now = traitCollection();
    if (now.preferredContentSizeCategory == previous->preferredContentSizeCategory) return;
    if (m_font.textStyle()) {
        m_font =
            m_font.withSize(UIFont::preferredSize(*m_font.textStyle(), now.preferredContentSizeCategory));
        textDidChange();
    }
}

std::vector<std::string> UILabel::debugAttributes() const {
    std::vector<std::string> attrs = UIView::debugAttributes();
    attrs.push_back("text=\"" + text() + "\"");
    if (m_numberOfLines != 1) attrs.push_back("lines=" + std::to_string(m_numberOfLines));
    return attrs;
}

}  // namespace UIKit
