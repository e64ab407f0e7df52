#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionFooterButton.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

ChoiceSelectionFooterButton::ChoiceSelectionFooterButton(UIKit::CGRect frame) : UIKit::UIButton(frame) {
    m_textLabel = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect{});
    m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textLabel->setFont(FontManager::shared().customFont(preferredTextSize() + 14,
                                                          UIKit::UIFontWeight::regular, std::nullopt));
    m_textLabel->setTextColor(tintColor());
    m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
    m_container = UIKit::UIView::make(UIKit::CGRect{});
    m_container->setUserInteractionEnabled(false);
    m_container->setTranslatesAutoresizingMaskIntoConstraints(false);
    configure();
}

ChoiceSelectionFooterButton::~ChoiceSelectionFooterButton() = default;

void ChoiceSelectionFooterButton::configure() {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    setBackgroundColor(FormLookUpColorConstants::addButtonBackgroundColor());
    auto separator = UIKit::UIView::make(UIKit::CGRect{});
    separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    separator->setBackgroundColor(FormLookUpColorConstants::addButtonSeparatorColor());
    addSubview(separator);
    addSubview(m_container);
    m_container->addSubview(m_textLabel);
    const auto safeArea = safeAreaLayoutGuide();
    UIKit::NSLayoutConstraint::activate({
        separator->topAnchor().constraintEqualTo(topAnchor()),
        separator->leadingAnchor().constraintEqualTo(leadingAnchor()),
        separator->trailingAnchor().constraintEqualTo(trailingAnchor()),
        separator->heightAnchor().constraintEqualToConstant(0.5),
        m_textLabel->topAnchor().constraintGreaterThanOrEqualTo(m_container->topAnchor()),
        m_textLabel->bottomAnchor().constraintLessThanOrEqualTo(m_container->bottomAnchor()),
        m_textLabel->leadingAnchor().constraintEqualTo(m_container->leadingAnchor(), 10),
        m_textLabel->trailingAnchor().constraintEqualTo(m_container->trailingAnchor(), -10),
        m_textLabel->centerYAnchor().constraintEqualTo(m_container->centerYAnchor()),
        m_container->topAnchor().constraintEqualTo(safeArea->topAnchor()),
        m_container->bottomAnchor().constraintEqualTo(safeArea->bottomAnchor()),
        m_container->leadingAnchor().constraintEqualTo(safeArea->leadingAnchor()),
        m_container->trailingAnchor().constraintEqualTo(safeArea->trailingAnchor()),
    });
}

void ChoiceSelectionFooterButton::setFooterTitle(std::optional<std::string> title,
                                                 UIKit::UIControlState state) {
    UIKit::UIButton::setTitle(std::nullopt, state);
    m_textLabel->setText(title.value_or(""));
}

void ChoiceSelectionFooterButton::tintColorDidChange() {
    UIKit::UIButton::tintColorDidChange();
    m_textLabel->setTextColor(tintColor());
}

}  // namespace plexora
