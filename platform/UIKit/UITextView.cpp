/*
 * Implements the text view's stored text and styling, its measurement, its links and its editing
 * session. Setters change the storage without asking the delegate, while typed edits come in from
 * UITextInput through textInputShouldChange and then textInputDidChange. Both routes end in
 * updateContentSize, which goes through sizeThatFits to the cached usedTextSize; that cache relies
 * on storageChanged or storageEdited being called for each change of the text. Focus runs from
 * becomeFirstResponder to finishEditing, with m_editing marking a session whose end has not been
 * reported yet.
 */
#include "UIKit/UITextView.h"

#include "Foundation/URL.h"
#include "UIKit/FontIdentity.h"
#include "UIKit/Keyboard.h"
#include "UIKit/TextLayoutCache.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

UITextViewDelegate::~UITextViewDelegate() = default;
// The defaults allow everything, so a delegate overrides only the questions it may want to refuse.
bool UITextViewDelegate::textViewShouldBeginEditing(UITextView&) {
    return true;
}
void UITextViewDelegate::textViewDidBeginEditing(UITextView&) {}
bool UITextViewDelegate::textViewShouldEndEditing(UITextView&) {
    return true;
}
void UITextViewDelegate::textViewDidEndEditing(UITextView&) {}
bool UITextViewDelegate::textViewShouldChangeTextIn(UITextView&, NSRange, const std::string&) {
    return true;
}
void UITextViewDelegate::textViewDidChange(UITextView&) {}
void UITextViewDelegate::textViewDidChangeSelection(UITextView&) {}
bool UITextViewDelegate::textViewShouldInteractWith(UITextView&, const std::string&, NSRange,
                                                    UITextItemInteraction) {
    return true;
}

UITextView::UITextView() : UITextView(CGRect{}) {}
UITextView::UITextView(CGRect frame) : UIScrollView(frame) {
    setSizesContentByConstraints(false);
    updateContentSize();
}

// The same object is kept twice, typed for the text questions and as the base for scroll events.
// Both are weak, so each use has to lock the pointer and cope with null.
void UITextView::setDelegate(std::weak_ptr<UITextViewDelegate> delegate) {
    m_delegate = delegate;
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate));
}

UITextView::~UITextView() {
    // The keyboard must let go of this input before it is destroyed. This destructor itself sends
    // no end-editing call or notification.
    if (Keyboard::activeInput() == this) Keyboard::inputDidEndEditing(*this);
}

const Foundation::Notification::Name& UITextView::textDidBeginEditingNotification() {
    static const Foundation::Notification::Name n("UITextViewTextDidBeginEditingNotification");
    return n;
}
const Foundation::Notification::Name& UITextView::textDidChangeNotification() {
    static const Foundation::Notification::Name n("UITextViewTextDidChangeNotification");
    return n;
}
const Foundation::Notification::Name& UITextView::textDidEndEditingNotification() {
    static const Foundation::Notification::Name n("UITextViewTextDidEndEditingNotification");
    return n;
}

Attributes UITextView::baseAttributes() const {
    Attributes attrs;
    attrs.emplace(std::string(NSAttributedStringKey::font), m_font);
    attrs.emplace(std::string(NSAttributedStringKey::foregroundColor), m_textColor);
    // Natural alignment adds no paragraph style at all.
    if (m_alignment != NSTextAlignment::natural) {
        NSParagraphStyle style;
        style.alignment = m_alignment;
        attrs.emplace(std::string(NSAttributedStringKey::paragraphStyle), style);
    }
    return attrs;
}

void UITextView::restyle() {
    // Plain properties apply to the whole text, as on the platform.
    if (!m_storage.empty()) m_storage.addAttributes(baseAttributes(), m_storage.fullRange());
    // The font is also the text's default font, empty or not.
    storageChanged();
    // Typing attributes set earlier would otherwise carry the old style into the next typed
    // character.
    forgetTypingAttributes();
    invalidateIntrinsicContentSize();
    updateContentSize();
    setNeedsLayout();
}

void UITextView::setText(std::optional<std::string_view> text) {
    Attributes base = baseAttributes();
    // Replaced only when the attributes differ, so successive texts in the same style hold the
    // very same shared object.
    if (!m_sharedBase || *m_sharedBase != base) m_sharedBase = shareAttributes(std::move(base));
    const std::string_view next = text.value_or(std::string_view());
    // As with an attributed text: the same text keeps its size.
    bool unchanged = false;
    // A returned edit describes one replaced range: range.length units went out and length came
    // in. Both 0 means the same text, while 0 out and 3 in is an insertion. Without an edit the
    // whole text counts as changed.
    if (const auto edit = m_storage.setPlainText(next, m_sharedBase)) {
        unchanged = edit->range.length == 0 && edit->length == 0;
        if (!unchanged) storageEdited(*edit);
    } else {
        storageChanged();
    }
    // As resetText leaves it.
    m_selection = NSRange{m_storage.length(), 0};
    m_replaceAllOnNextEdit = false;
    forgetTypingAttributes();
    // Returns only after the caret and typing state are reset: setting the same text still moves
    // the caret to the end, but the version stays and the measured sizes remain valid.
    if (unchanged) return;
    invalidateIntrinsicContentSize();
    updateContentSize();
}

void UITextView::setAttributedText(std::optional<NSAttributedString> text) {
    // Null becomes an empty text. The comparison below has to come before the move, which empties
    // next of its contents.
    NSAttributedString next = text ? std::move(*text) : NSAttributedString();
    // The same string in the same attributes keeps its size: it is not
    // measured again, nor its view laid out again.
    const bool unchanged = next == m_storage;
    // Taken over rather than copied: lists set a fresh text on every row.
    static_cast<NSAttributedString&>(m_storage) = std::move(next);
    if (!unchanged) storageChanged();
    m_selection = NSRange{m_storage.length(), 0};
    m_replaceAllOnNextEdit = false;
    forgetTypingAttributes();
    if (unchanged) return;
    invalidateIntrinsicContentSize();
    updateContentSize();
}

// A font or alignment set again as it was restyles nothing.
void UITextView::setFont(std::optional<UIFont> font) {
    UIFont next = font.value_or(UIFont::systemFont(12));
    if (sameFontInEveryRespect(next, m_font)) return;
    m_font = std::move(next);
    restyle();
}
void UITextView::setTextColor(std::optional<UIColor> color) {
    m_textColor = color.value_or(UIColor::label());
    restyle();
}
void UITextView::setTextAlignment(NSTextAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    restyle();
}
NSTextAlignment UITextView::effectiveTextAlignment() const {
    return resolvedTextAlignment(m_alignment, effectiveUserInterfaceLayoutDirection());
}

void UITextView::setEditable(bool on) {
    m_editable = on;
    // This takes the normal resign path, so the delegate is still asked and may refuse.
    if (!on && isEditing()) resignFirstResponder();
}
void UITextView::setScrollEnabled(bool on) {
    UIScrollView::setScrollEnabled(on);
    // Scrolling decides whether the view has an intrinsic height; the content size does not depend
    // on it.
    invalidateIntrinsicContentSize();
}
void UITextView::setTextContainerInset(UIEdgeInsets inset) {
    m_inset = inset;
    invalidateIntrinsicContentSize();
    updateContentSize();
}

// Explicitly set attributes win, then the plain style for an empty text, then what the editing
// core derives from the text.
Attributes UITextView::typingAttributes() const {
    if (const auto& typing = m_setAttributes.get().typing) return *typing;
    if (m_storage.empty()) return baseAttributes();
    // The qualified call is needed: this class's override of textInputTypingAttributes calls
    // typingAttributes, so a virtual call would recurse without end.
    Attributes attrs = UITextInput::textInputTypingAttributes();
    // Typing after a link does not extend the link.
    if (auto it = attrs.find(NSAttributedStringKey::link); it != attrs.end()) attrs.erase(it);
    return attrs;
}

// Both parts matter: a selectable read-only view can have the focus without editing, and a forced
// loss of focus can leave m_editing set until the end is reported.
bool UITextView::isEditing() const {
    return m_editing && isFirstResponder();
}

// The height passed in is ignored. With the default insets and padding, a width of 320 leaves 320
// - 0 - 10 = 310 for the lines, and text 40.3 high gives ceil(40.3 + 16) = 57. A width that is not
// positive or is unbounded measures unwrapped lines, and the text then decides the returned width
// too.
CGSize UITextView::sizeThatFits(CGSize size) const {
    const CGFloat padding = 2 * m_container.lineFragmentPadding;
    const CGFloat width = size.width > 0 && size.width < greatestFiniteMagnitude
                              ? std::max<CGFloat>(0, size.width - m_inset.horizontal() - padding)
                              : greatestFiniteMagnitude;
    const CGSize used = usedTextSize(width);
    // An empty view is one line tall, the caret's line.
    const CGFloat textHeight = m_storage.empty() ? TextMeasurer::current().lineHeight(m_font) : used.height;
    const CGFloat usedWidth = size.width > 0 && size.width < greatestFiniteMagnitude
                                  ? size.width
                                  : std::ceil(used.width) + padding + m_inset.horizontal();
    return CGSize{usedWidth, std::ceil(textHeight + m_inset.vertical())};
}

// Looks for a size measured with the same text version, layout generation and options, and
// measures only on a miss. It writes the mutable cache although const, so even const calls must
// not run concurrently.
CGSize UITextView::usedTextSize(CGFloat lineWidth) const {
    const CGFloat width = lineWidth > 0 ? lineWidth : greatestFiniteMagnitude;
    const std::uint64_t version = storageVersion();
    const std::uint64_t generation = detail::textLayoutGeneration();
    TextLayoutOptions options;
    options.width = width;
    options.numberOfLines = m_container.maximumNumberOfLines;
    options.lineBreakMode = m_container.lineBreakMode;
    // The slot measured at these options, else the other one goes: the two
    // widths asked most (the view's and unbounded) stay side by side.
    std::size_t slot = 1 - m_lastMeasured;
    for (std::size_t i = 0; i < std::size(m_measured); ++i) {
        const auto& measured = m_measured[i];
        if (measured && measured->generation == generation && measured->width == width &&
            measured->numberOfLines == options.numberOfLines &&
            measured->lineBreakMode == options.lineBreakMode) {
            if (measured->version == version) {
                m_lastMeasured = i;
                return measured->size;
            }
            // Same options but older text: refresh this slot rather than evict the other. With 310
            // in slot 0 and unbounded in slot 1, a keystroke then refreshes each in place.
            slot = i;
        }
    }
    auto& measured = m_measured[slot];
    std::shared_ptr<ParagraphSizes> paragraphs;
    // The slot may have been measured at another width; the paragraphs are still taken over, as
    // size() below is given the current options.
    if (measured && measured->generation == generation && measured->paragraphs) {
        // The edits since, when each was kept, move the paragraphs measured then.
        if (const auto edits = editsSince(measured->version)) {
            // Moved out because this entry is overwritten below. The edits must be replayed oldest
            // first, since each was made on the text the one before it left.
            paragraphs = std::move(measured->paragraphs);
            for (const TextEdit& edit : *edits) paragraphs->edited(edit);
        }
    }
    CGSize size;
    if (ParagraphSizes::applies(m_storage, options)) {
        if (!paragraphs) paragraphs = std::make_shared<ParagraphSizes>();
        size = paragraphs->size(TextMeasurer::current(), m_storage, options, m_font);
    } else {
        // Dropped so the entry does not keep paragraphs that this measurement did not bring up to
        // date.
        paragraphs.reset();
        size = TextMeasurer::current().layoutSize(m_storage, options, m_font);
    }
    m_lastMeasured = slot;
    measured = MeasuredText{.version = version,
                            .generation = generation,
                            .width = width,
                            .numberOfLines = options.numberOfLines,
                            .lineBreakMode = options.lineBreakMode,
                            .size = size,
                            .paragraphs = std::move(paragraphs)};
    return size;
}

void UITextView::updateContentSize() {
    const CGSize size = sizeThatFits({bounds().size.width, 0});
    // layoutSubviews comes through here on each pass, so an unchanged size is not set again.
    if (!(size == contentSize())) setContentSize(size);
}

void UITextView::setFrame(const CGRect& frame) {
    const CGFloat width = bounds().size.width;
    UIScrollView::setFrame(frame);
    // Only the width affects wrapping, so a change of height or position alone measures nothing.
    if (bounds().size.width != width) updateContentSize();
}

void UITextView::setBounds(const CGRect& newBounds) {
    const CGFloat width = bounds().size.width;
    UIScrollView::setBounds(newBounds);
    // Scrolling moves the bounds' origin; without this check each step would ask for the size
    // again.
    if (bounds().size.width != width) updateContentSize();
}

void UITextView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    // Catches changes made straight to the text container.
    updateContentSize();
}

CGSize UITextView::intrinsicContentSize() const {
    // A view that scrolls has no size of its own; one that does not grows with its text.
    if (isScrollEnabled()) return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
    // The height is for the current bounds width, so it can change when that width does.
    const CGSize fit = sizeThatFits({bounds().size.width, 0});
    return {UIViewNoIntrinsicMetric, fit.height};
}

std::vector<std::pair<NSRange, std::string>> UITextView::links() const {
    std::vector<std::pair<NSRange, std::string>> found;
    m_storage.enumerateAttribute(
        NSAttributedStringKey::link, m_storage.fullRange(),
        [&](const AttributeValue* value, NSRange range, bool&) {
            if (const auto* url = value ? std::get_if<std::string>(value) : nullptr) {
                found.emplace_back(range, *url);
            }
        });
    if (!m_editable && has(m_detectors, UIDataDetectorTypes::link)) {
        // Plain URLs in read-only text: a token starting with a scheme or "www.".
        const std::u16string& text = m_storage.utf16();
        std::size_t i = 0;
        auto isSpace = [](char16_t c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r'; };
        while (i < text.size()) {
            while (i < text.size() && isSpace(text[i])) ++i;
            std::size_t j = i;
            while (j < text.size() && !isSpace(text[j])) ++j;
            const std::string token = Foundation::Strings::fromUtf16(text.substr(i, j - i));
            const NSRange range{NSInteger(i), NSInteger(j - i)};
            // A token wholly inside a link already found is skipped, so text with a link attribute
            // is not listed twice.
            const bool linked = std::any_of(found.begin(), found.end(), [&](auto& l) {
                return l.first.location <= range.location && range.upperBound() <= l.first.upperBound();
            });
            if (!linked && (Foundation::Strings::hasPrefix(token, "http://") ||
                            Foundation::Strings::hasPrefix(token, "https://"))) {
                found.emplace_back(range, token);
            } else if (!linked && Foundation::Strings::hasPrefix(token, "www.")) {
                found.emplace_back(range, "http://" + token);
            }
            i = j;
        }
    }
    return found;
}

bool UITextView::tapLink(std::string_view url, UITextItemInteraction interaction) {
    if (!m_selectable || !isUserInteractionEnabled() || isHidden()) return false;
    // Works on a copy of the links, so link and range stay valid even if the delegate changes the
    // text. When several links share a URL, the first one's range is reported.
    for (auto& [range, link] : links()) {
        if (link != url) continue;
        auto self = sharedView();
        if (auto d = m_delegate.lock(); d && !d->textViewShouldInteractWith(*this, link, range, interaction))
            return false;
        // A string that does not parse opens nothing, yet the tap still returns true.
        if (auto parsed = Foundation::URL::make(link)) UIApplication::shared().open(*parsed);
        return true;
    }
    return false;
}

bool UITextView::canBecomeFirstResponder() const {
    return (m_editable || m_selectable) && window() != nullptr;
}

bool UITextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = sharedView();
    if (m_editable) {
        if (auto d = m_delegate.lock(); d && !d->textViewShouldBeginEditing(*this)) return false;
    }
    // Each path out from here must call endFocusTransfer, including any early return added later.
    Keyboard::beginFocusTransfer();
    if (!UIView::becomeFirstResponder()) {
        Keyboard::endFocusTransfer();
        return false;
    }
    if (m_editable) {
        // Set before the delegate and observers are told, so they already see isEditing as true.
        m_editing = true;
        if (m_clearsOnInsertion) resetText(NSAttributedString());
        m_selection = NSRange{m_storage.length(), 0};
        if (auto d = m_delegate.lock()) d->textViewDidBeginEditing(*this);
        Foundation::NotificationCenter::defaultCenter().post(
            textDidBeginEditingNotification(), std::static_pointer_cast<UITextView>(sharedView()));
        // The delegate or an observer may have given up the focus during the calls above; the
        // keyboard must not attach to a session that is over.
        if (isEditing()) keyboardAttach();
    }
    Keyboard::endFocusTransfer();
    return true;
}

bool UITextView::resignFirstResponder() {
    if (!isFirstResponder()) {
        // The focus went without this method running, so the pending end is reported now.
        if (m_editing) finishEditing();
        return true;
    }
    auto self = sharedView();
    if (m_editing) {
        if (auto d = m_delegate.lock(); d && !d->textViewShouldEndEditing(*this)) {
            catchUpWithForcedEnd();
            return false;
        }
    }
    // The end is reported only once the base class has really released the focus.
    if (!UIView::resignFirstResponder()) return false;
    finishEditing();
    return true;
}

void UITextView::finishEditing() {
    // Reached both from resigning and from a focus taken by force. The flag is cleared before any
    // callback, so a nested call returns here and the end is reported once per session.
    if (!m_editing) return;
    m_editing = false;
    if (auto d = m_delegate.lock()) d->textViewDidEndEditing(*this);
    Foundation::NotificationCenter::defaultCenter().post(textDidEndEditingNotification(),
                                                         std::static_pointer_cast<UITextView>(sharedView()));
    keyboardDetach();
}

bool UITextView::textInputShouldChange(NSRange range, const std::string& replacement) {
    auto d = m_delegate.lock();
    return !d || d->textViewShouldChangeTextIn(*this, range, replacement);
}

void UITextView::textInputDidChange() {
    // Keeps the view alive if a callback drops its last owner.
    auto self = sharedView();
    forgetTypingAttributes();
    invalidateIntrinsicContentSize();
    // Measured before the delegate hears of the edit, so it reads a content size that matches the
    // new text.
    updateContentSize();
    if (auto d = m_delegate.lock()) d->textViewDidChange(*this);
    Foundation::NotificationCenter::defaultCenter().post(textDidChangeNotification(),
                                                         std::static_pointer_cast<UITextView>(sharedView()));
}

void UITextView::textInputDidChangeSelection() {
    // Explicit typing attributes last only until the caret moves; after that they are derived
    // afresh.
    forgetTypingAttributes();
    if (auto d = m_delegate.lock()) d->textViewDidChangeSelection(*this);
}

std::vector<std::string> UITextView::debugAttributes() const {
    std::vector<std::string> attrs = UIView::debugAttributes();
    // The text goes ahead of the base view's attributes, and the state flags follow them.
    attrs.insert(attrs.begin(), "text=\"" + text() + "\"");
    if (!m_editable) attrs.push_back("readonly");
    if (isEditing()) attrs.push_back("editing");
    return attrs;
}

std::string UITextView::className() const { return "UITextView"; }

}  // namespace UIKit
