/*
 * Runs a one-line text field on top of UIControl and UITextInput: the inherited storage and
 * selection hold the text, and this code adds focus, delegate calls, side views and geometry.
 * becomeFirstResponder asks the delegate, raises m_editing, reports the start and attaches the
 * keyboard; finishEditing undoes this once, whichever path ends the edit. Edits made by
 * UITextInput come back through the textInput hooks, which ask the delegate first and afterwards
 * send the control event and notification. Visibility of the side views depends on isEditing, so
 * starting, ending and user edits all call updateSideViews.
 */
#include "UIKit/UITextField.h"

#include "UIKit/Keyboard.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

namespace {

bool visibleIn(UITextFieldViewMode mode, bool editing) {
    switch (mode) {
        case UITextFieldViewMode::never:
            return false;
        case UITextFieldViewMode::whileEditing:
            return editing;
        case UITextFieldViewMode::unlessEditing:
            return !editing;
        case UITextFieldViewMode::always:
            return true;
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer; it
    // counts as hidden.
    return false;
}

// clearButtonRect places the button with this side and a gap of 5, and textRect reserves the same
// sum, so the two must change together.
constexpr CGFloat clearButtonSide = 19;

}  // namespace

// --- Delegate defaults -------------------------------------------------------------

UITextFieldDelegate::~UITextFieldDelegate() = default;
// The defaults consent to each request and ignore each report, so a delegate that overrides
// nothing acts like having no delegate.
bool UITextFieldDelegate::textFieldShouldBeginEditing(UITextField&) {
    return true;
}
void UITextFieldDelegate::textFieldDidBeginEditing(UITextField&) {}
bool UITextFieldDelegate::textFieldShouldEndEditing(UITextField&) {
    return true;
}
void UITextFieldDelegate::textFieldDidEndEditing(UITextField&, UITextFieldDidEndEditingReason) {}
bool UITextFieldDelegate::textFieldShouldChangeCharactersIn(UITextField&, NSRange, const std::string&) {
    return true;
}
bool UITextFieldDelegate::textFieldShouldClear(UITextField&) {
    return true;
}
bool UITextFieldDelegate::textFieldShouldReturn(UITextField&) {
    return true;
}
void UITextFieldDelegate::textFieldDidChangeSelection(UITextField&) {}

// --- UITextField ---------------------------------------------------------------------

UITextField::UITextField() : UITextField(CGRect{}) {}

UITextField::UITextField(CGRect frame) : UIControl(frame) {
    setContentVerticalAlignment(UIControlContentVerticalAlignment::center);
    setOpaque(false);
}

UITextField::~UITextField() {
    // The keyboard may still name this field as its active input, and that pointer would outlive
    // the object. The delegate gets no end report on this path.
    if (Keyboard::activeInput() == this) Keyboard::inputDidEndEditing(*this);
}

const Foundation::Notification::Name& UITextField::textDidBeginEditingNotification() {
    // Built on the first call, so it does not depend on initialisation order between source files,
    // and the reference stays valid afterwards.
    static const Foundation::Notification::Name n("UITextFieldTextDidBeginEditingNotification");
    return n;
}
const Foundation::Notification::Name& UITextField::textDidChangeNotification() {
    static const Foundation::Notification::Name n("UITextFieldTextDidChangeNotification");
    return n;
}
const Foundation::Notification::Name& UITextField::textDidEndEditingNotification() {
    static const Foundation::Notification::Name n("UITextFieldTextDidEndEditingNotification");
    return n;
}

void UITextField::setText(std::optional<std::string> text) {
    // Goes through resetText rather than replaceRange, which is why the delegate is not asked. The
    // caret lands at the end, and nullopt gives an empty field.
    resetText(NSAttributedString(text.value_or("")));
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

NSAttributedString UITextField::attributedText() const {
    // The defaults go into a copy. The stored text stays bare, so a later setFont or setTextColor
    // still reaches it.
    NSMutableAttributedString out(m_storage);
    for (auto& [range, attrs] : out.runs()) {
        Attributes filled = attrs;
        // emplace adds a key only where it is absent, so a run's own font or colour wins over the
        // field's.
        filled.emplace(std::string(NSAttributedStringKey::font), m_font);
        filled.emplace(std::string(NSAttributedStringKey::foregroundColor), m_textColor);
        out.setAttributes(filled, range);
    }
    return out;
}

void UITextField::setAttributedText(std::optional<NSAttributedString> text) {
    resetText(text.value_or(NSAttributedString()));
    invalidateIntrinsicContentSize();
}

void UITextField::setPlaceholder(std::optional<std::string> placeholder) {
    m_placeholder = std::move(placeholder);
    // Without this, attributedPlaceholder would go on returning the earlier attributed text.
    m_attributedPlaceholder.reset();
}

std::optional<NSAttributedString> UITextField::attributedPlaceholder() const {
    if (m_attributedPlaceholder) return m_attributedPlaceholder;
    if (!m_placeholder) return std::nullopt;
    // A plain placeholder is dressed on each call, so it follows a later setFont.
    Attributes attrs;
    attrs.emplace(std::string(NSAttributedStringKey::font), m_font);
    attrs.emplace(std::string(NSAttributedStringKey::foregroundColor), UIColor::placeholderText());
    return NSAttributedString(*m_placeholder, attrs);
}

void UITextField::setAttributedPlaceholder(std::optional<NSAttributedString> placeholder) {
    m_attributedPlaceholder = std::move(placeholder);
    // Keeps the plain copy in step, as displayedText and the measuring read only that one. It
    // reads the member because the parameter has just been moved from.
    m_placeholder = m_attributedPlaceholder ? std::optional<std::string>(m_attributedPlaceholder->string())
                                            : std::nullopt;
}

bool UITextField::isShowingPlaceholder() const {
    // A true result guarantees that m_placeholder holds a value; displayedText and debugAttributes
    // rely on this when they dereference it.
    return m_storage.empty() && m_placeholder && !m_placeholder->empty();
}

std::string UITextField::displayedText() const {
    if (isShowingPlaceholder()) return *m_placeholder;
    if (!isSecureTextEntry()) return text();
    std::string bullets;
    // One bullet per counted character, not per byte: a count of 3 gives 3 bullets, which take 9
    // bytes.
    for (NSInteger i = 0, n = Foundation::Strings::characterCount(text()); i < n; ++i)
        bullets += "\xE2\x80\xA2";
    return bullets;
}

void UITextField::setFont(std::optional<UIFont> font) {
    // nullopt returns to the 17-point system font the member starts with.
    m_font = font.value_or(UIFont::systemFont(17));
    invalidateIntrinsicContentSize();
}

void UITextField::setTextColor(std::optional<UIColor> color) {
    m_textColor = color.value_or(UIColor::label());
}

NSTextAlignment UITextField::effectiveTextAlignment() const {
    return resolvedTextAlignment(m_alignment, effectiveUserInterfaceLayoutDirection());
}

void UITextField::setBorderStyle(UITextBorderStyle style) {
    m_borderStyle = style;
    invalidateIntrinsicContentSize();
}

bool UITextField::isClearButtonVisible() const {
    // Tests the storage, not displayedText, so a placeholder alone does not bring up the button.
    return !m_storage.empty() && visibleIn(m_clearButtonMode, isEditing());
}

void UITextField::setLeftView(std::shared_ptr<UIView> view) {
    // The old view must go first: updateSideViews looks only at the view now in the member and
    // would leave the old one in the hierarchy.
    if (m_leftView) m_leftView->removeFromSuperview();
    m_leftView = std::move(view);
    updateSideViews();
}
void UITextField::setLeftViewMode(UITextFieldViewMode mode) {
    m_leftViewMode = mode;
    updateSideViews();
}
void UITextField::setRightView(std::shared_ptr<UIView> view) {
    if (m_rightView) m_rightView->removeFromSuperview();
    m_rightView = std::move(view);
    updateSideViews();
}
void UITextField::setRightViewMode(UITextFieldViewMode mode) {
    m_rightViewMode = mode;
    updateSideViews();
}
bool UITextField::isLeftViewVisible() const {
    return m_leftView && visibleIn(m_leftViewMode, isEditing());
}
bool UITextField::isRightViewVisible() const {
    return m_rightView && visibleIn(m_rightViewMode, isEditing());
}

// Brings the hierarchy in line with the visibility tests. A view that should not show is removed
// rather than hidden, and the superview checks let this run repeatedly without adding a view twice
// or pulling an unwanted one out of another parent.
void UITextField::updateSideViews() {
    for (auto* side : {&m_leftView, &m_rightView}) {
        if (!*side) continue;
        const bool visible = side == &m_leftView ? isLeftViewVisible() : isRightViewVisible();
        if (visible && (*side)->superview() != this) addSubview(*side);
        if (!visible && (*side)->superview() == this) (*side)->removeFromSuperview();
    }
    setNeedsLayout();
    invalidateIntrinsicContentSize();
}

bool UITextField::isEditing() const {
    // Both are needed: focus can be lost before finishEditing has run, and m_editing is raised
    // only once the responder change has succeeded.
    return m_editing && isFirstResponder();
}

std::optional<NSRange> UITextField::selectedTextRange() const {
    if (!isEditing()) return std::nullopt;
    return selectedRange();
}

void UITextField::setSecureTextEntry(bool on) {
    UITextInput::setSecureTextEntry(on);
    // The text is unchanged, but it now draws as bullets or as characters.
    setNeedsDisplay();
}

// --- Responder ------------------------------------------------------------------

bool UITextField::canBecomeFirstResponder() const {
    return isEnabled() && window() != nullptr;
}

bool UITextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Keeps the field alive to the end of the call, since a delegate or action handler may drop
    // the last other reference.
    auto self = sharedView();
    if (auto d = m_delegate.lock(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    // Each path from here on must reach endFocusTransfer, the refused one included.
    Keyboard::beginFocusTransfer();
    const bool became = UIControl::becomeFirstResponder();
    if (!became) {
        Keyboard::endFocusTransfer();
        return false;
    }
    m_editing = true;
    if (m_clearsOnBeginEditing && !m_storage.empty()) {
        // resetText skips the hooks, so this clearing asks no permission and sends no
        // editingChanged.
        resetText(NSAttributedString());
    } else if (isSecureTextEntry() && !m_storage.empty()) {
        // Focusing leaves secure text in place; the first typed, pasted or deleted character then
        // acts on the whole of it.
        m_replaceAllOnNextEdit = true;
    }
    // Assigned directly, so no selection change is reported ahead of the begin callbacks.
    m_selection = NSRange{m_storage.length(), 0};
    updateSideViews();
    if (auto d = m_delegate.lock()) d->textFieldDidBeginEditing(*this);
    sendActions(UIControlEvents::editingDidBegin);
    Foundation::NotificationCenter::defaultCenter().post(textDidBeginEditingNotification(),
                                                         std::static_pointer_cast<UITextField>(sharedView()));
    // A begin callback may already have given up the focus; attaching then would tie the keyboard
    // to a field that no longer edits.
    if (isEditing()) keyboardAttach();
    Keyboard::endFocusTransfer();
    return true;
}

bool UITextField::resignFirstResponder() {
    if (!isFirstResponder()) {
        // The focus has already gone another way, so the delegate is only told of the end, not
        // asked.
        if (m_editing) finishEditing(false);
        return true;
    }
    auto self = sharedView();
    if (auto d = m_delegate.lock(); d && !d->textFieldShouldEndEditing(*this)) {
        // The focus may be taken despite the refusal. A later check on the main queue ends editing
        // if the field is no longer first responder by then.
        catchUpWithForcedEnd();
        return false;
    }
    // The focus goes before the reports, so isEditing is already false when the delegate and
    // handlers run.
    if (!UIControl::resignFirstResponder()) return false;
    finishEditing(true);
    return true;
}

void UITextField::finishEditing(bool) {
    if (!m_editing) return;
    // Cleared before the callbacks: a nested call then stops at the test above, and
    // updateSideViews must already see the field as not editing.
    m_editing = false;
    m_replaceAllOnNextEdit = false;
    updateSideViews();
    if (auto d = m_delegate.lock())
        d->textFieldDidEndEditing(*this, UITextFieldDidEndEditingReason::committed);
    sendActions(UIControlEvents::editingDidEnd);
    Foundation::NotificationCenter::defaultCenter().post(textDidEndEditingNotification(),
                                                         std::static_pointer_cast<UITextField>(sharedView()));
    keyboardDetach();
}

// --- Editing hooks -------------------------------------------------------------

bool UITextField::textInputShouldChange(NSRange range, const std::string& replacement) {
    auto d = m_delegate.lock();
    // A delegate that is unset or already destroyed counts as consent.
    return !d || d->textFieldShouldChangeCharactersIn(*this, range, replacement);
}

// replaceRange calls this after updating the storage and the caret, so handlers read the new text.
void UITextField::textInputDidChange() {
    auto self = sharedView();
    invalidateIntrinsicContentSize();
    updateSideViews();
    sendActions(UIControlEvents::editingChanged);
    Foundation::NotificationCenter::defaultCenter().post(textDidChangeNotification(),
                                                         std::static_pointer_cast<UITextField>(sharedView()));
}

void UITextField::textInputDidChangeSelection() {
    // Selection changes made in code on an unfocused field go unreported.
    if (!isEditing()) return;
    if (auto d = m_delegate.lock()) d->textFieldDidChangeSelection(*this);
}

// --- A person's actions -----------------------------------------------------------

bool UITextField::tapClearButton() {
    if (!isEnabled() || !isClearButtonVisible()) return false;
    auto self = sharedView();
    if (auto d = m_delegate.lock(); d && !d->textFieldShouldClear(*this)) return false;
    resetText(NSAttributedString());
    // resetText reports nothing, so both hooks are called by hand. The delegate was asked
    // textFieldShouldClear, not textFieldShouldChangeCharactersIn.
    textInputDidChange();
    textInputDidChangeSelection();
    return true;
}

bool UITextField::pressReturn() {
    if (!isEditing()) return false;
    auto self = sharedView();
    const bool go = m_delegate.lock() ? m_delegate.lock()->textFieldShouldReturn(*this) : true;
    // Only events are sent here; this method does not itself resign the focus.
    if (go) {
        sendActions(UIControlEvents::editingDidEndOnExit);
        sendActions(UIControlEvents::primaryActionTriggered);
    }
    return go;
}

bool UITextField::simulateTap() {
    if (!isEnabled() || !isUserInteractionEnabled() || isHidden()) return false;
    auto self = sharedView();
    sendActions(UIControlEvents::touchDown);
    sendActions(UIControlEvents::touchUpInside);
    // The result says whether the field has focus: a refusal by the delegate gives false, a tap on
    // a focused field gives true.
    return becomeFirstResponder();
}

// --- Layout ------------------------------------------------------------------------

UIEdgeInsets UITextField::borderInsets() const {
    // Only the sides are inset; the extra height of a rounded field is added in
    // intrinsicContentSize.
    switch (m_borderStyle) {
        case UITextBorderStyle::roundedRect:
            return {0, 7, 0, 7};
        case UITextBorderStyle::bezel:
        case UITextBorderStyle::line:
            return {0, 2, 0, 2};
        default:
            return {};
    }
}

CGRect UITextField::leftViewRect(CGRect rect) const {
    // A zero width lets textRect subtract the result without asking about visibility again.
    if (!isLeftViewVisible()) return CGRect(rect.origin.x, rect.midY(), 0, 0);
    CGSize size = m_leftView->frame().size;
    // A view that was never given a width is placed at its intrinsic size. That may be negative
    // where there is no natural size, hence the clamping below.
    if (size.width <= 0) size = m_leftView->intrinsicContentSize();
    size.width = std::max<CGFloat>(0, size.width);
    size.height = std::max<CGFloat>(0, size.height);
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    // Left means leading. In bounds 200 wide, a view 30 wide sits at x 0, or at 170 when the
    // layout runs right to left.
    const CGFloat x = rtl ? rect.maxX() - size.width : rect.origin.x;
    return CGRect(x, rect.midY() - size.height / 2, size.width, size.height);
}

CGRect UITextField::rightViewRect(CGRect rect) const {
    if (!isRightViewVisible()) return CGRect(rect.maxX(), rect.midY(), 0, 0);
    CGSize size = m_rightView->frame().size;
    if (size.width <= 0) size = m_rightView->intrinsicContentSize();
    size.width = std::max<CGFloat>(0, size.width);
    size.height = std::max<CGFloat>(0, size.height);
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    // Mirrors leftViewRect: the trailing edge is the left one in a right-to-left layout.
    const CGFloat x = rtl ? rect.origin.x : rect.maxX() - size.width;
    return CGRect(x, rect.midY() - size.height / 2, size.width, size.height);
}

CGRect UITextField::clearButtonRect(CGRect rect) const {
    if (!isClearButtonVisible()) return CGRect(rect.maxX(), rect.midY(), 0, 0);
    const CGRect right = rightViewRect(rect);
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    // With bounds 200 wide and a right view of 30, x is 200 - 30 - 19 - 5 = 146, so the button
    // ends at 165, 5 short of the right view. Right to left, it starts at 35.
    const CGFloat x =
        rtl ? rect.origin.x + right.size.width + 5 : rect.maxX() - right.size.width - clearButtonSide - 5;
    return CGRect(x, rect.midY() - clearButtonSide / 2, clearButtonSide, clearButtonSide);
}

CGRect UITextField::textRect(CGRect rect) const {
    const UIEdgeInsets border = borderInsets();
    CGRect area = border.inset(rect);
    const CGRect left = leftViewRect(rect);
    const CGRect right = rightViewRect(rect);
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    const CGFloat leading = left.size.width,
                  trailing = right.size.width + (isClearButtonVisible() ? clearButtonSide + 5 : 0);
    // A rounded field 200 wide has an inset area at x 7, width 186. With a left view of 30 and a
    // clear button taking 24, the text gets x 37 and width 132; right to left, x is 31.
    area.origin.x += rtl ? trailing : leading;
    // In a field too narrow for its side items the width stops at zero instead of going negative.
    area.size.width = std::max<CGFloat>(0, area.size.width - leading - trailing);
    return area;
}

CGRect UITextField::editingRect(CGRect rect) const {
    // Calls the virtual method, so overriding textRect moves the editing area as well.
    return textRect(rect);
}

CGSize UITextField::intrinsicContentSize() const {
    const TextMeasurer& measurer = TextMeasurer::current();
    // Measures what is on show: the placeholder when empty, bullets for secure entry.
    const std::string shown = m_storage.empty() ? m_placeholder.value_or("") : displayedText();
    const CGFloat textWidth = std::ceil(measurer.width(shown, m_font));
    const CGFloat lineHeight = std::ceil(measurer.lineHeight(m_font));
    CGFloat width = textWidth + borderInsets().horizontal();
    CGFloat height = lineHeight;
    for (auto* side : {&m_leftView, &m_rightView}) {
        if (!*side) continue;
        const bool visible = side == &m_leftView ? isLeftViewVisible() : isRightViewVisible();
        if (!visible) continue;
        CGSize size = (*side)->frame().size;
        if (size.width <= 0) size = (*side)->intrinsicContentSize();
        width += std::max<CGFloat>(0, size.width);
        height = std::max(height, size.height);
    }
    // A rounded field is as tall as the platform draws it around the text.
    if (m_borderStyle == UITextBorderStyle::roundedRect) height = std::max(height + 13, CGFloat(34));
    // For a rounded field, a line height of 20 has become max(33, 34) = 34 here, and one of 30 has
    // become 43.
    return CGSize{width, height};
}

CGSize UITextField::sizeThatFits(CGSize) const {
    // The offered size is ignored, as a single line does not wrap to fit it.
    return intrinsicContentSize();
}

void UITextField::layoutSubviews() {
    UIControl::layoutSubviews();
    // textRect uses the same virtual methods, so a subclass that overrides leftViewRect moves the
    // view and the text together.
    if (isLeftViewVisible()) m_leftView->setFrame(leftViewRect(bounds()));
    if (isRightViewVisible()) m_rightView->setFrame(rightViewRect(bounds()));
}

std::vector<std::string> UITextField::debugAttributes() const {
    std::vector<std::string> attrs = UIControl::debugAttributes();
    if (isShowingPlaceholder()) {
        attrs.insert(attrs.begin(), "placeholder=\"" + *m_placeholder + "\"");
    } else {
        // Uses displayedText, so secure text appears in the dump as bullets.
        attrs.insert(attrs.begin(), "text=\"" + displayedText() + "\"");
    }
    if (isEditing()) attrs.push_back("editing");
    return attrs;
}

}  // namespace UIKit
