#include "Form/Cells/CompositeCells/CompositeChoiceView.h"

#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/UIButton.h"
#include "UIKit/UIMenu.h"

namespace plexora {

CompositeChoiceView::CompositeChoiceView()
    : SubFieldView(UIKit::UIButton::button(UIKit::UIButtonType::custom), false) {
    m_button = std::static_pointer_cast<UIKit::UIButton>(input());
    m_button->addAction(
        UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                              UIKit::UIMenuElementState::off, [this](UIKit::UIAction&) { pressed(); }),
        UIKit::UIControlEvents::touchUpInside);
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
    m_button->setTitle(picked.value_or(subField().displayName) + " \u203A", UIKit::UIControlState::normal);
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

void CompositeChoiceView::enable() {
    m_button->setTitleColor(
        choiceText() ? FormColorConstants::textColor() : FormColorConstants::placeholderTextColor(),
        UIKit::UIControlState::normal);
}

void CompositeChoiceView::disable() {
    m_button->setTitleColor(FormColorConstants::normalDisabledTextColor(), UIKit::UIControlState::normal);
}

}  // namespace plexora
