#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionFooterButton.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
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
    activateConstraints({
        {separator->topAnchor().constraintEqualTo(topAnchor())},
        horizontalEdgesEqual(*separator, *this),
        {separator->heightAnchor().constraintEqualToConstant(0.5),
         m_textLabel->topAnchor().constraintGreaterThanOrEqualTo(m_container->topAnchor()),
         m_textLabel->bottomAnchor().constraintLessThanOrEqualTo(m_container->bottomAnchor())},
        horizontalEdgesEqual(*m_textLabel, *m_container, 10),
        {m_textLabel->centerYAnchor().constraintEqualTo(m_container->centerYAnchor())},
        edgesEqual(*m_container, *safeArea),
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
