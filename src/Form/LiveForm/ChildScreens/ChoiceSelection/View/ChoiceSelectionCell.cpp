#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

namespace {

const char* const kChoiceRowRightSuffix = "_selection_right";

bool choiceRowEndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::shared_ptr<UIKit::UILabel> choiceRowLabel() {
    auto label = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect{});
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setNumberOfLines(0);
    return label;
}

std::shared_ptr<UIKit::UIView> choiceRowContainer() {
    auto view = UIKit::UIView::make(UIKit::CGRect{});
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

}  // namespace

ChoiceSelectionCellDelegate::~ChoiceSelectionCellDelegate() = default;

std::shared_ptr<UIKit::UIImage> ChoiceSelectionCell::AccessoryIconType::image(
    AccessoryIconPosition position) const {
    if (isSelected)
        return templateImage(kind == Kind::checkmark ? SharedAssets::icInlineChoiceTick
                                                     : SharedAssets::icInlineChoiceRadio);
    if (kind == Kind::checkmark && position == AccessoryIconPosition::right) return nullptr;
    return UIKit::UIImage::named(rawValue(SharedAssets::icInlineChoiceCircle), frameworkBundle());
}

ChoiceSelectionCell::ChoiceSelectionCell(UIKit::UITableViewCellStyle style,
                                         const std::string& reuseIdentifier)
    : UIKit::UITableViewCell(style, reuseIdentifier),
      m_iconPosition(choiceRowEndsWith(reuseIdentifier, kChoiceRowRightSuffix)
                         ? AccessoryIconPosition::right
                         : AccessoryIconPosition::left) {
    m_iconView = UIKit::UIView::make<UIKit::UIImageView>(m_iconType.image(m_iconPosition));
    m_iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_separator = choiceRowContainer();
    m_separator->setBackgroundColor(FormColorConstants::separatorColor());
}

ChoiceSelectionCell::~ChoiceSelectionCell() = default;

UIKit::UIFont ChoiceSelectionCell::rowFont() {
    return FontManager::shared().customFont(preferredTextSize() + 14, UIKit::UIFontWeight::regular,
                                            std::nullopt);
}

void ChoiceSelectionCell::setIconType(AccessoryIconType type) {
    m_iconType = type;
    m_iconView->setImage(m_iconType.image(m_iconPosition));
}

void ChoiceSelectionCell::configure() {
    setBackgroundColor(FormChoiceColorConstants::backgroundColor());
    auto& content = contentView();
    auto& choice = choiceContentView();
    addSubview(m_separator);
    content.addSubview(m_iconView);
    content.addSubview(choice.sharedView());
    NSLayoutConstraint::activate({
        m_iconView->widthAnchor().constraintEqualToConstant(iconSide),
        m_iconView->heightAnchor().constraintEqualTo(m_iconView->widthAnchor()),
        m_separator->heightAnchor().constraintEqualToConstant(1),
        m_separator->leadingAnchor().constraintEqualTo(choice.leadingAnchor()),
        m_separator->trailingAnchor().constraintEqualTo(trailingAnchor()),
        m_separator->bottomAnchor().constraintEqualTo(bottomAnchor()),
    });
    if (configureIconViewYAlighnment())
        m_iconView->centerYAnchor().constraintEqualTo(content.centerYAnchor())->setActive(true);
    if (m_iconPosition == AccessoryIconPosition::right)
        NSLayoutConstraint::activate({
            m_iconView->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15),
            choice.trailingAnchor().constraintEqualTo(m_iconView->leadingAnchor(), -15),
            choice.leadingAnchor().constraintEqualTo(content.leadingAnchor(), 20),
        });
    else
        NSLayoutConstraint::activate({
            m_iconView->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15),
            choice.leadingAnchor().constraintEqualTo(m_iconView->trailingAnchor(), 15),
            choice.trailingAnchor().constraintEqualTo(content.trailingAnchor(), -20),
        });
}

// --- The default row ----------------------------------------------------------------------------

const std::string DefaultChoiceSelectionCell::leftReuseIdentifier =
    "DefaultChoiceSelectionCell_selection_left";
const std::string DefaultChoiceSelectionCell::rightReuseIdentifier =
    "DefaultChoiceSelectionCell_selection_right";

DefaultChoiceSelectionCell::DefaultChoiceSelectionCell(UIKit::UITableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : ChoiceSelectionCell(style, reuseIdentifier), m_choiceLabel(choiceRowLabel()) {
    m_choiceLabel->setFont(rowFont());
    configure();
    auto& content = contentView();
    activateConstraints({verticalEdgesEqual(*m_choiceLabel, content, 15),
                         {m_choiceLabel->heightAnchor().constraintGreaterThanOrEqualToConstant(20)}});
}

DefaultChoiceSelectionCell::~DefaultChoiceSelectionCell() = default;

UIKit::UIView& DefaultChoiceSelectionCell::choiceContentView() {
    return *m_choiceLabel;
}

void DefaultChoiceSelectionCell::reloadChoiceContentView() {
    m_choiceLabel->setFont(rowFont());
    if (const auto* text = std::any_cast<std::string>(&viewModel()))
        m_choiceLabel->setText(*text);
    else if (const auto* attributed = std::any_cast<UIKit::NSAttributedString>(&viewModel()))
        m_choiceLabel->setAttributedText(*attributed);
    else
        m_choiceLabel->setText("");
}

// --- The calling-code row -----------------------------------------------------------------------

const std::string PhoneCodeChoiceSelectionCell::reuseIdentifier =
    "PhoneCodeChoiceSelectionCell_selection_left";

PhoneCodeChoiceSelectionCell::PhoneCodeChoiceSelectionCell(UIKit::UITableViewCellStyle style,
                                                           const std::string& reuseIdentifier_)
    : ChoiceSelectionCell(style, reuseIdentifier_),
      m_labelContentView(choiceRowContainer()),
      m_leftLabel(choiceRowLabel()),
      m_rightLabel(choiceRowLabel()) {
    m_rightLabel->setTextColor(ColorConstants::secondaryLabel());
    m_rightLabel->setTextAlignment(UIKit::NSTextAlignment::right);
    for (const auto& label : {m_leftLabel, m_rightLabel}) label->setFont(rowFont());
    configure();
    auto& box = *m_labelContentView;
    auto& content = contentView();
    box.addSubview(m_leftLabel);
    box.addSubview(m_rightLabel);
    activateConstraints(
        {{
             m_leftLabel->topAnchor().constraintGreaterThanOrEqualTo(box.topAnchor()),
             m_leftLabel->bottomAnchor().constraintLessThanOrEqualTo(box.bottomAnchor()),
             m_leftLabel->leadingAnchor().constraintEqualTo(box.leadingAnchor()),
             m_leftLabel->centerYAnchor().constraintEqualTo(box.centerYAnchor()),
             m_rightLabel->topAnchor().constraintGreaterThanOrEqualTo(box.topAnchor()),
             m_rightLabel->bottomAnchor().constraintLessThanOrEqualTo(box.bottomAnchor()),
             m_rightLabel->leadingAnchor().constraintGreaterThanOrEqualTo(m_leftLabel->trailingAnchor()),
             m_rightLabel->trailingAnchor().constraintEqualTo(box.trailingAnchor()),
             m_rightLabel->centerYAnchor().constraintEqualTo(box.centerYAnchor()),
             m_rightLabel->widthAnchor().constraintEqualTo(box.widthAnchor(), 0.35, 0),
         },
         verticalEdgesEqual(box, content, 15)});
}

PhoneCodeChoiceSelectionCell::~PhoneCodeChoiceSelectionCell() = default;

UIKit::UIView& PhoneCodeChoiceSelectionCell::choiceContentView() {
    return *m_labelContentView;
}

void PhoneCodeChoiceSelectionCell::reloadChoiceContentView() {
    if (const auto* code = std::any_cast<RIRavaRodidirov::PhoneCode>(&viewModel())) {
        m_leftLabel->setText(code->countryName);
        m_rightLabel->setText(code->callingCode);
    }
    for (const auto& label : {m_leftLabel, m_rightLabel}) label->setFont(rowFont());
}

// --- The other-choice row -----------------------------------------------------------------------

const std::string OtherChoiceSelectionCell::leftReuseIdentifier = "OtherChoiceSelectionCell_selection_left";
const std::string OtherChoiceSelectionCell::rightReuseIdentifier = "OtherChoiceSelectionCell_selection_right";

OtherChoiceSelectionCell::OtherChoiceSelectionCell(UIKit::UITableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : ChoiceSelectionCell(style, reuseIdentifier),
      m_labelContentView(choiceRowContainer()),
      m_choiceLabel(choiceRowLabel()),
      m_textView(UIKit::UIView::make<UIKit::UITextView>(UIKit::CGRect{})) {
    m_choiceLabel->setText(KQLocalizedString("ui.label.other"));
    m_choiceLabel->setFont(rowFont());
    m_choiceLabel->setTextColor(tintColor());
    m_choiceLabel->setContentCompressionResistancePriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    m_textView->setUserInteractionEnabled(false);
    m_textView->setBackgroundColor(UIKit::UIColor::clear());
    m_textView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textView->setScrollEnabled(false);
    m_textView->setFont(rowFont());
    m_textView->setTextContainerInset({});
    m_textView->textContainer().lineFragmentPadding = 0;
    m_textView->setReturnKeyType(UIKit::UIReturnKeyType::done);
    configure();
    auto& box = *m_labelContentView;
    auto& content = contentView();
    box.addSubview(m_choiceLabel);
    box.addSubview(m_textView);
    activateConstraints(
        {{
             m_choiceLabel->topAnchor().constraintEqualTo(box.topAnchor()),
             m_choiceLabel->bottomAnchor().constraintLessThanOrEqualTo(box.bottomAnchor()),
             m_choiceLabel->leadingAnchor().constraintEqualTo(box.leadingAnchor()),
             m_textView->topAnchor().constraintEqualTo(box.topAnchor()),
             m_textView->bottomAnchor().constraintLessThanOrEqualTo(box.bottomAnchor()),
             m_textView->leadingAnchor().constraintEqualTo(m_choiceLabel->trailingAnchor(), 15),
             m_textView->trailingAnchor().constraintEqualTo(box.trailingAnchor()),
             m_textView->heightAnchor().constraintGreaterThanOrEqualTo(m_choiceLabel->heightAnchor()),
         },
         verticalEdgesEqual(box, content, 15),
         {iconView().centerYAnchor().constraintEqualTo(m_choiceLabel->centerYAnchor())}});
}

OtherChoiceSelectionCell::~OtherChoiceSelectionCell() = default;

UIKit::UIView& OtherChoiceSelectionCell::choiceContentView() {
    return *m_labelContentView;
}

void OtherChoiceSelectionCell::reloadChoiceContentView() {
    const auto* text = std::any_cast<std::string>(&viewModel());
    m_textView->setText(text ? *text : "");
    m_choiceLabel->setFont(rowFont());
    m_textView->setFont(rowFont());
    m_textView->setUserInteractionEnabled(text && !text->empty());
}

void OtherChoiceSelectionCell::tintColorDidChange() {
    ChoiceSelectionCell::tintColorDidChange();
    m_choiceLabel->setTextColor(tintColor());
}

}  // namespace plexora
