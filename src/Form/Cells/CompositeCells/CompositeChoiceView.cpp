#include "Form/Cells/CompositeCells/CompositeChoiceView.h"

#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIMenu.h"

namespace plexora {

CompositeChoiceView::CompositeChoiceView()
    : SubFieldView(UIKit::UIButton::button(UIKit::UIButtonType::custom), false) {
    m_button = std::static_pointer_cast<UIKit::UIButton>(input());
    m_button->addAction(
        UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                              UIKit::UIMenuElementState::off, [this](UIKit::UIAction&) { pressed(); }),
        UIKit::UIControlEvents::touchUpInside);
    // The arrow stands where the loader turns: one of the two shows.
    m_arrow = ChoiceHelper::arrowImageView();
    m_arrow->setUserInteractionEnabled(false);
    m_arrow->setTintColor(FormColorConstants::arrowTintColor());
    addSubview(m_arrow);
    UIKit::NSLayoutConstraint::activate({
        m_arrow->widthAnchor().constraintEqualToConstant(20),
        m_arrow->centerYAnchor().constraintEqualTo(m_button->centerYAnchor()),
        m_arrow->trailingAnchor().constraintEqualTo(trailingAnchor(), -10),
    });
}

CompositeChoiceView::~CompositeChoiceView() = default;

std::optional<std::string> CompositeChoiceView::choiceText() const {
    const auto* choice = std::get_if<ChoiceSubFieldViewModel>(&subFieldViewModel());
    // An empty choice reads as none: the box shows its name as the prompt.
    if (!choice || !choice->fieldValue.selectedChoice || choice->fieldValue.selectedChoice->value.empty())
        return std::nullopt;
    return choice->fieldValue.selectedChoice->value;
}

void CompositeChoiceView::reloadInput() {
    const auto picked = choiceText();
    m_button->setTitle(picked.value_or(subField().displayName), UIKit::UIControlState::normal);
    m_button->setTitleColor(
        picked ? FormColorConstants::textColor() : FormColorConstants::placeholderTextColor(),
        UIKit::UIControlState::normal);
    const std::string identifier = subFieldIdentifier();
    m_button->setAccessibilityIdentifier(identifier.empty() ? subField().linkName : identifier);
}

void CompositeChoiceView::pressed() {
    auto owner = delegate();
    if (!owner) return;
    auto keep = sharedView();
    owner->didPress(&subField(), *this);
}

void CompositeChoiceView::showLoader() {
    m_arrow->setHidden(true);
    SubFieldView::showLoader();
}

void CompositeChoiceView::hideLoader() {
    SubFieldView::hideLoader();
    m_arrow->setHidden(false);
}

void CompositeChoiceView::enable() {
    setBackgroundColor(UIKit::UIColor::clear());
    m_arrow->setTintColor(FormColorConstants::arrowTintColor());
    m_button->setTitleColor(
        choiceText() ? FormColorConstants::textColor() : FormColorConstants::placeholderTextColor(),
        UIKit::UIControlState::normal);
}

// The special mode keeps the colours and tints the box; the default mode
// fades the text and the arrow.
void CompositeChoiceView::disable() {
    const auto owner = delegate();
    if (owner && owner->subFieldDisableMode() == DisableMode::special) {
        setBackgroundColor(FormColorConstants::translucentBackgroundColor());
        return;
    }
    setBackgroundColor(UIKit::UIColor::clear());
    m_arrow->setTintColor(FormColorConstants::normalDisabledTextColor());
    m_button->setTitleColor(FormColorConstants::normalDisabledTextColor(), UIKit::UIControlState::normal);
}

}  // namespace plexora
