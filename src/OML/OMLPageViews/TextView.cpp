/*
 * Builds a styled string from a text model and shows it in a text view that neither scrolls nor
 * edits. configure() prepares the view and calls configureValue(), which composes prefix, value
 * and suffix along a plain or an HTML path. observe() and update() put a new model in place and
 * call configureValue() again; a model is replaced and not edited, since a panel may share it. For
 * external data, configure() hides the content behind a spinner until observe() receives the text,
 * so configureObserver() has to be called as well.
 */
#include "OML/OMLPageViews/TextView.h"

#include "Extensions/UIColor+Utilities.h"
#include "Html/PageWebViewHelper.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPageViews/UIFont+PageFonts.h"
#include "ToolTip/PopView.h"
#include "Utilities/PlexoraIcon.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/StringUtils.h"
#include "OMLKit/NSXMLParser.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScrollView.h"

#include <cstdio>

namespace plexora {

namespace Key = UIKit::NSAttributedStringKey;

// The range check comes before the cast, so 3 or -1 gives nullopt and not a value outside the
// enum.
std::optional<TextInteraction> textInteraction(int rawValue) {
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return TextInteraction(rawValue);
}

TextViewDelegate::~TextViewDelegate() = default;

namespace {

// Numbers 0 to 4 are taken as the enum's own values; anything else falls back to natural, so the
// cast stays in range.
UIKit::NSTextAlignment pageTextAlignment(int raw) {
    return raw >= 0 && raw <= 4 ? UIKit::NSTextAlignment(raw) : UIKit::NSTextAlignment::natural;
}

// The HTML path's counterpart of pageTextAlignment(). It has no natural alignment: 0, 4 and
// numbers out of range all come out as left.
std::string htmlAlignmentName(int raw) {
    switch (raw) {
        case 1:
            return "center";
        case 2:
            return "right";
        case 3:
            return "justify";
        default:
            return "left";
    }
}

// 14 is written 14.0, as the page's style blocks always were.
std::string pointSizeText(double size) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", size);
    std::string text = buffer;
    // %g drops trailing zeros, so 14 prints as 14 and gains the .0, while 12.5 stays as it is.
    // Looking for e as well leaves an exponent form such as 1e+06 alone, which a suffix would
    // break.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::optional<UIKit::NSMutableAttributedString> attributedString(const OMLKit::TextProperties& text,
                                                                 const OMLKit::TextProperties* fallback) {
    // An empty value gives nullopt, not an empty string; from this configureValue() knows to leave
    // out the piece together with its space.
    if (text.value.empty()) return std::nullopt;
    UIKit::NSParagraphStyle paragraph;
    paragraph.alignment = pageTextAlignment(text.alignment);
    // Emplaced, not listed: a list's pairs are copied into the map, font and all.
    UIKit::Attributes attributes;
    attributes.emplace(std::string(Key::font), pageFont(text));
    attributes.emplace(std::string(Key::paragraphStyle), paragraph);
    // The piece's own colour wins, and the fallback is read only when that does not parse. When
    // neither does, both colour attributes are left out.
    auto color = hexString(text.color, 1);
    if (!color && fallback) color = hexString(fallback->color, 1);
    if (color) {
        attributes[std::string(Key::foregroundColor)] = *color;
        attributes[std::string(Key::underlineColor)] = *color;
    }
    if (text.underline) attributes[std::string(Key::underlineStyle)] = 1.0;
    // The value is copied once, into the text itself.
    if (text.upperCase)
        return UIKit::NSMutableAttributedString(Foundation::Strings::uppercased(text.value),
                                                UIKit::shareAttributes(std::move(attributes)));
    return UIKit::NSMutableAttributedString(std::string_view(text.value), std::move(attributes));
}

// Each run is upper-cased and appended by itself, because upper-casing can change a text's length
// (in Unicode "ß" becomes "SS") and the old ranges would then no longer fit the new text.
UIKit::NSAttributedString uppercased(const UIKit::NSAttributedString& text) {
    UIKit::NSMutableAttributedString out;
    for (const auto& [range, attributes] : text.runs())
        out.append(UIKit::NSAttributedString(
            Foundation::Strings::uppercased(text.attributedSubstring(range).string()), attributes));
    return out;
}

TextView::TextView(OMLKit::PageText textable, std::weak_ptr<PageDelegate> pageDelegate)
    : TextView(std::make_shared<const OMLKit::PageText>(std::move(textable)), std::move(pageDelegate)) {}

// The model must not be null, since the base is built from it. Bases are initialised before
// members, so *textable is read before the pointer is moved into m_textable.
TextView::TextView(std::shared_ptr<const OMLKit::PageText> textable, std::weak_ptr<PageDelegate> pageDelegate)
    : BaseView(BaseViewHandler{*textable, *textable}, std::move(pageDelegate), Options{}),
      m_textable(std::move(textable)) {}

TextView::~TextView() = default;

const std::shared_ptr<UIKit::UITextView>& TextView::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIView::make<UIKit::UITextView>();
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        // With scrolling off, a UITextView takes its size from its text, which lets layout give it
        // the height of its lines.
        m_textLabel->setScrollEnabled(false);
        m_textLabel->setShowsVerticalScrollIndicator(false);
        m_textLabel->setShowsHorizontalScrollIndicator(false);
        m_textLabel->setEditable(false);
        // Only rendered HTML takes touches, for its links; a tap on plain text goes on to the
        // views that contain it.
        m_textLabel->setUserInteractionEnabled(m_textable->renderAsHtml);
        // UIKit's default inset and line padding are removed, so the measured width is that of the
        // text alone and intrinsicContentSize() adds nothing but the element's insets.
        m_textLabel->setTextContainerInset({});
        m_textLabel->textContainer().lineFragmentPadding = 0;
        // Its background is the element's, which configure() gives it.
    }
    return m_textLabel;
}

const std::shared_ptr<UIKit::UIButton>& TextView::errorImageButton() {
    if (!m_errorImageButton) {
        m_errorImageButton = UIView::make<UIKit::UIButton>();
        m_errorImageButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_errorImageButton->setImage(UIKit::UIImage::named("ic_page_error", frameworkBundle()));
        if (auto* image = m_errorImageButton->imageView())
            image->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        // The target is the view's shared handle, so the button must not be asked for while the
        // constructor runs.
        m_errorImageButton->addTarget(sharedAs<TextView>(), &TextView::errorImageButtonTapped,
                                      UIKit::UIControlEvents::touchUpInside);
    }
    return m_errorImageButton;
}

// An error text still has a text label, because configure() asks for it, but the icon button is
// what stands as its content.
std::shared_ptr<UIKit::UIView> TextView::contentView() {
    if (m_textable->isError) return errorImageButton();
    return textLabel();
}

UIKit::UIFont TextView::font() const {
    return pageFont(*m_textable);
}

// The outer optional of m_dynamicTextColor records whether the colour has been worked out. Hex is
// tried first, then rgb text.
const std::optional<UIKit::UIColor>& TextView::dynamicTextColor() {
    if (!m_dynamicTextColor) {
        auto color = hexString(m_textable->color, 1);
        if (!color) color = rgbString(m_textable->color, 1);
        if (!color) {
            // The text view's own colour: the label colour already follows the
            // appearance, and inverting it again would draw black on black.
            const auto own = textLabel()->textColor();
            m_dynamicTextColor = std::optional<UIKit::UIColor>(own.isDynamic() ? own : dynamicColor(own));
            return *m_dynamicTextColor;
        }
        m_dynamicTextColor = std::optional<UIKit::UIColor>(dynamicColor(*color));
    }
    return *m_dynamicTextColor;
}

void TextView::configure() {
    // The delegate is set here, once the view has its shared handle.
    textLabel()->setDelegate(sharedAs<TextView>());
    BaseView::configure();
    configureValue();
    // This must run before the text is delivered: observe() shows the content once and then stops
    // listening, so a later call would hide it for good.
    if (m_textable->showsExternalData) {
        contentView()->setHidden(true);
        activityIndicator().startAnimating();
    }
}

void TextView::configureValue() {
    std::optional<UIKit::NSAttributedString> text;
    if (m_textable->renderAsHtml) {
        UIKit::NSMutableAttributedString composed;
        const OMLKit::TextProperties* prefix = m_textable->prefix ? &*m_textable->prefix : nullptr;
        const OMLKit::TextProperties* suffix = m_textable->suffix ? &*m_textable->suffix : nullptr;
        // The cast gives all three pointers one type, as the list requires. A null prefix or
        // suffix renders to nullopt and is skipped, and the pieces are joined without the spaces
        // that the plain path adds.
        for (const auto* piece :
             {prefix, static_cast<const OMLKit::TextProperties*>(m_textable.get()), suffix})
            if (auto rendered = getAttributedStringFromHTML(piece)) composed.append(*rendered);
        text = composed;
    } else {
        auto prefix =
            m_textable->prefix ? attributedString(*m_textable->prefix, m_textable.get()) : std::nullopt;
        auto suffix =
            m_textable->suffix ? attributedString(*m_textable->suffix, m_textable.get()) : std::nullopt;
        auto main = attributedString(*m_textable);
        if (!prefix && !suffix) {
            if (main) text = std::move(*main);
        } else {
            UIKit::NSMutableAttributedString composed;
            // The space belongs to the prefix or suffix, not to the value: "Total", "12" and "kg"
            // give "Total 12 kg", and without a suffix "Total 12" has no trailing space.
            if (prefix) composed.append(*prefix), composed.append(UIKit::NSAttributedString(" "));
            if (main) composed.append(*main);
            if (suffix) composed.append(UIKit::NSAttributedString(" ")), composed.append(*suffix);
            text = composed;
        }
    }
    // The lines are set first: the text is then measured once, as it is shown.
    textLabel()->textContainer().maximumNumberOfLines = std::size_t(std::max(0, m_textable->maxLines));
    textLabel()->textContainer().lineBreakMode = UIKit::NSLineBreakMode::byTruncatingTail;
    textLabel()->setAttributedText(std::move(text));
    textLabel()->invalidateIntrinsicContentSize();
    // The element's width derives from the label's text, so layout has to ask for it again.
    invalidateIntrinsicContentSize();
}

// Changes only what is shown, not the model: the next configureValue() puts the model's text back.
void TextView::setAttributedText(std::optional<UIKit::NSAttributedString> text) {
    // Setting the label's text invalidates its own size already.
    textLabel()->setAttributedText(std::move(text));
    invalidateIntrinsicContentSize();
}

// Reads m_textLabel directly, because textLabel() would create the label and is not const. Before
// there is a label, or for an error icon, no size is claimed. Text 80 points wide with left and
// right insets of 10 reports 100; the height is left to the constraints.
UIKit::CGSize TextView::intrinsicContentSize() const {
    if (!m_textLabel || m_textable->isError)
        return {UIKit::UIViewNoIntrinsicMetric, UIKit::UIViewNoIntrinsicMetric};
    const auto& insets = baseViewHandler().base.insets;
    const auto natural = m_textLabel->sizeThatFits({0, 0});
    return {natural.width + insets.left + insets.right, UIKit::UIViewNoIntrinsicMetric};
}

std::optional<UIKit::NSMutableAttributedString> TextView::getAttributedStringFromHTML(
    const OMLKit::TextProperties* piece) const {
    if (!piece || piece->value.empty()) return std::nullopt;
    std::string underline;
    if (piece->underline)
        underline = std::string("text-decoration: underline; -webkit-text-decoration-color: ") +
                    "rgba(0, 0, 0, 1)" + "; text-decoration-color: " + "rgba(0, 0, 0, 1)" + "; ";
    std::string opening, closing;
    if (piece->bold) opening += "<b>", closing += "</b>";
    if (piece->italic) opening += "<i>", closing += "</i>";
    // The !important marks let the model's size, colour and alignment win over ordinary styles
    // written in the value itself.
    const std::string document =
        "<style>html *{font-size: " + pointSizeText(piece->fontSize) +
        "pt !important;line-height: 0.75;color: " + piece->color +
        " !important;text-align: " + htmlAlignmentName(piece->alignment) + " !important;" + underline + "}" +
        PageWebViewHelper::getFontFaceCssHtmlString() + "</style>" + opening + piece->value + closing;
    auto imported = UIKit::attributedStringFromHTML(document);
    if (!imported) return std::nullopt;
    // Upper-casing waits until the import is done: on the markup it would also change entities,
    // turning &nbsp; into &NBSP;.
    UIKit::NSMutableAttributedString result(piece->upperCase ? uppercased(*imported) : *imported);
    for (const auto& [range, attributes] : result.runs()) {
        // Every run's font is cut to three quarters of its imported size, 16 points to 12. Working
        // run by run keeps the different fonts within the text.
        if (auto font = UIKit::fontAttribute(attributes))
            result.addAttribute(Key::font, font->withSize(font->pointSize() * 0.75), range);
    }
    return result;
}

void TextView::configureObserver() {
    if (!m_textable->showsExternalData) return;
    // The name is made from the identifier, so a delivery concerns texts with this id. observe()
    // has to form the same name to unregister.
    Foundation::NotificationCenter::defaultCenter().addObserver(
        sharedAs<TextView>(), Foundation::Notification::Name(externalDataNotificationName(identifier())),
        nullptr, &TextView::observe);
}

void TextView::observe(const Foundation::Notification& notification) {
    if (auto text = notification.object.as<std::string>()) {
        // The text takes a copy of its own: the panel's model stays as the markup gave it.
        auto changed = std::make_shared<OMLKit::PageText>(*m_textable);
        changed->value = *text;
        m_textable = std::move(changed);
        // Called after the swap, since configureValue() reads the new text through m_textable.
        configureValue();
        contentView()->setHidden(false);
        activityIndicator().stopAnimating();
    }
    // Each text waits for one delivery only.
    Foundation::NotificationCenter::defaultCenter().removeObserver(
        Foundation::ObjectIdentity(this),
        Foundation::Notification::Name(externalDataNotificationName(identifier())));
}

// The pop-up is shown in the page's scroll view and points at the button. Once the page or its
// scroll view is gone, a tap does nothing.
void TextView::errorImageButtonTapped() {
    auto delegate = pageDelegate();
    if (!delegate) return;
    auto scrollView = delegate->pageScrollView();
    if (!scrollView) return;
    PopView::showPop(m_textable->errorMessage, errorImageButton(), scrollView, PopUpType::center,
                     PopUpAdjustType::auto_, PopUpAppearanceType::native, std::nullopt, true, std::nullopt,
                     UIKit::UIEdgeInsets{0, 15, 0, -15}, std::nullopt);
}

void TextView::update(const OMLKit::XMLNode& node) {
    auto parsed = OMLKit::NSXMLParser::parseNode(node);
    if (!parsed) return;
    // The node may parse to another kind of element; then the current text stays as it is.
    if (auto* text = std::get_if<OMLKit::PageText>(&*parsed)) {
        m_textable = std::make_shared<const OMLKit::PageText>(std::move(*text));
        // The base handler was built from the old model. It is renewed before configureValue()
        // asks for a new size, because the insets in that size come from it.
        setBaseViewHandler(BaseViewHandler{*m_textable, *m_textable});
        configureValue();
    }
}

// True lets the text view act on the link itself. That is the answer when there is no delegate,
// when the interaction is of an unknown kind, and when the delegate gives no decision.
bool TextView::textViewShouldInteractWith(UIKit::UITextView&, const std::string& url, UIKit::NSRange range,
                                          UIKit::UITextItemInteraction interaction) {
    auto delegate = m_delegate.lock();
    if (!delegate) return true;
    const auto kind = textInteraction(int(interaction));
    if (!kind) return true;
    return delegate->textViewShouldInteract(*this, url, range, *kind).value_or(true);
}

}  // namespace plexora
