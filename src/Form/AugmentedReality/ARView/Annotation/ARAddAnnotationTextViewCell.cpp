#include "Form/AugmentedReality/ARView/Annotation/ARAddAnnotationTextViewCell.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Notification/Shared/DashBoardColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Foundation/StringUtils.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

ARAddAnnotationTextViewCellDelegate::~ARAddAnnotationTextViewCellDelegate() = default;

std::optional<ARAddAnnotationTextViewCell::FieldType> ARAddAnnotationTextViewCell::fieldType(int rawValue) {
    switch (rawValue) {
        case int(FieldType::tag):
            return FieldType::tag;
        case int(FieldType::description):
            return FieldType::description;
        default:
            return std::nullopt;
    }
}

ARAddAnnotationTextViewCell::ARAddAnnotationTextViewCell(UIKit::UITableViewCellStyle style,
                                                         std::string reuseIdentifier)
    : UIKit::UITableViewCell(style, std::move(reuseIdentifier)),
      m_textView(UIKit::UIView::make<UIKit::UITextView>()),
      m_placeHolderLabel(UIKit::UIView::make<UIKit::UILabel>()) {
    configure();
}

ARAddAnnotationTextViewCell::~ARAddAnnotationTextViewCell() = default;

void ARAddAnnotationTextViewCell::configure() {
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    setBackgroundColor(UIKit::UIColor::clear());
    auto& content = contentView();
    content.addSubview(m_placeHolderLabel);
    content.addSubview(m_textView);
    // A tap anywhere in the row, not only on the text, starts typing.
    content.addGestureRecognizer(
        std::make_shared<UIKit::UITapGestureRecognizer>([this](UIKit::UIGestureRecognizer&) { focus(); }));

    auto& text = *m_textView;
    auto& placeholder = *m_placeHolderLabel;
    text.setTranslatesAutoresizingMaskIntoConstraints(false);
    placeholder.setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto guide = content.readableContentGuide();
    activateConstraints({edgesEqual(text, *guide),
                         horizontalEdgesEqual(placeholder, text),
                         {placeholder.topAnchor().constraintEqualTo(text.topAnchor())}});
    // Not scrolling, the text view grows with its text and the row with it.
    text.setTextContainerInset({});
    text.textContainer().lineFragmentPadding = 0;
    text.setScrollEnabled(false);
    text.setBackgroundColor(UIKit::UIColor::clear());
    text.setContentHuggingPriority(UIKit::LayoutPriority::defaultLow,
                                   UIKit::NSLayoutConstraintAxis::horizontal);
    const auto font =
        FontManager::shared().customFont(preferredTextSize() + 9 + 5, UIKit::UIFontWeight::regular);
    text.setFont(font);
    placeholder.setFont(font);
    placeholder.setTextColor(DashBoardColorConstants::feedbackPlaceHolderColor());
    setFieldType(m_fieldType);
}

void ARAddAnnotationTextViewCell::setFieldType(FieldType type) {
    m_fieldType = type;
    const bool isTag = type == FieldType::tag;
    m_placeHolderLabel->setText(isTag ? std::string()
                                      : KQLocalizedString("ar.annotation.description.placeholder"));
    m_textView->setReturnKeyType(isTag ? UIKit::UIReturnKeyType::next : UIKit::UIReturnKeyType::default_);
    m_textView->setAccessibilityIdentifier(isTag ? "ar.annotation.title" : "ar.annotation.description");
}

void ARAddAnnotationTextViewCell::setDelegate(std::weak_ptr<ARAddAnnotationTextViewCellDelegate> delegate) {
    m_delegate = std::move(delegate);
    m_textView->setDelegate(sharedAs<ARAddAnnotationTextViewCell>());
}

std::optional<std::string> ARAddAnnotationTextViewCell::textValue() const {
    auto text = m_textView->text();
    if (text.empty()) return std::nullopt;
    return text;
}

void ARAddAnnotationTextViewCell::setTextValue(const std::optional<std::string>& text) {
    m_textView->setText(text.value_or(std::string()));
    showPlaceholder(!text || text->empty());
}

void ARAddAnnotationTextViewCell::focus() {
    m_textView->becomeFirstResponder();
}

void ARAddAnnotationTextViewCell::showPlaceholder(bool shown) {
    m_placeHolderLabel->setHidden(!shown);
}

void ARAddAnnotationTextViewCell::textViewDidChange(UIKit::UITextView& textView) {
    const auto text = textView.text();
    showPlaceholder(text.empty());
    if (auto delegate = m_delegate.lock()) delegate->textViewDidChange(text, m_fieldType);
}

bool ARAddAnnotationTextViewCell::textViewShouldChangeTextIn(UIKit::UITextView& textView,
                                                             Foundation::NSRange range,
                                                             const std::string& replacementText) {
    if (replacementText == "\n" && m_fieldType == FieldType::tag) {
        if (auto delegate = m_delegate.lock()) delegate->nextTapped(m_fieldType);
        return false;
    }
    if (!m_restrictedCharacters) return true;
    const auto current = textView.text();
    const auto next = Foundation::Strings::replacingCharacters(current, range, replacementText);
    if (!next) return true;
    // Shortening is always allowed, so a title already too long can be mended.
    const auto length = Foundation::Strings::characterCount(*next);
    return length <= Foundation::Strings::characterCount(current) || length <= *m_restrictedCharacters;
}

}  // namespace plexora
