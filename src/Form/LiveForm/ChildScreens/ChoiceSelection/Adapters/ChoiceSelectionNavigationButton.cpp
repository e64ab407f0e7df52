#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationButton.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

#include <cmath>

namespace plexora {

namespace {

constexpr UIKit::CGFloat kPillInset = 15;
constexpr UIKit::CGFloat kTextInset = 8;

UIKit::UIFont textFont() {
    return FontManager::shared().customFont(preferredTextSize() + 14, UIKit::UIFontWeight::medium,
                                            std::nullopt);
}

}  // namespace

UIKit::CGFloat ChoiceSelectionNavigationButton::oneLineHeight() {
    return 2 * (kPillInset + kTextInset) + std::ceil(textFont().lineHeight());
}

ChoiceSelectionNavigationButton::ChoiceSelectionNavigationButton(UIKit::CGRect frame)
    : UIKit::UIButton(frame) {
    m_textLabel = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect{});
    m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textLabel->setNumberOfLines(0);
    m_textLabel->setUserInteractionEnabled(false);
    m_textLabel->setFont(textFont());
    m_background = UIKit::UIView::make(UIKit::CGRect{});
    m_background->setUserInteractionEnabled(false);
    m_background->setTranslatesAutoresizingMaskIntoConstraints(false);
    configure();
}

ChoiceSelectionNavigationButton::~ChoiceSelectionNavigationButton() = default;

void ChoiceSelectionNavigationButton::configure() {
    m_background->layer().setCornerRadius(7);
    m_background->setClipsToBounds(true);
    setSelected(false);
    m_background->addSubview(m_textLabel);
    addSubview(m_background);
    activateConstraints({edgesEqual(*m_background, *this, {kPillInset, kPillInset, kPillInset, kPillInset}),
                         edgesEqual(*m_textLabel, *m_background, {kTextInset, 15, kTextInset, 15})});
}

void ChoiceSelectionNavigationButton::setHighlighted(bool highlighted) {
    m_textLabel->setAlpha(highlighted ? 0.5 : 1.0);
    UIKit::UIButton::setHighlighted(highlighted);
}

void ChoiceSelectionNavigationButton::setSelected(bool selected) {
    if (selected) {
        m_textLabel->setTextColor(UIKit::UIColor::white());
        m_background->setBackgroundColor(tintColor());
    } else {
        m_textLabel->setTextColor(FormChoiceColorConstants::selectionButtonTextColor());
        m_background->setBackgroundColor(FormChoiceColorConstants::selectionButtonBackgroundColor());
    }
    UIKit::UIButton::setSelected(selected);
}

void ChoiceSelectionNavigationButton::tintColorDidChange() {
    UIKit::UIButton::tintColorDidChange();
    if (isSelected()) m_background->setBackgroundColor(tintColor());
}

}  // namespace plexora
