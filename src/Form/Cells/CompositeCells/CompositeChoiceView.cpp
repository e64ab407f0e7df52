/*
 * Shows one choice sub-field as a button carrying two overlaid labels, one for the picked value
 * and one for the prompt, above a highlight band. A reload copies the view model into the labels
 * first, because the band's visibility and width are both read back from the value label's text.
 * Layout passes measure the band again, since the label's width caps it. A press goes out through
 * the delegate, as a pick when the box is enabled and as a focus request when it is shown
 * disabled.
 */
#include "Form/Cells/CompositeCells/CompositeChoiceView.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/HighLightView.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plexora {

CompositeChoiceView::CompositeChoiceView()
    : SubFieldView(UIKit::UIButton::button(UIKit::UIButtonType::custom), false) {
    m_button = std::static_pointer_cast<UIKit::UIButton>(input());
    // The action captures this view by plain pointer, so the button must not fire after the view
    // is gone.
    m_button->addAction(
        UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                              UIKit::UIMenuElementState::off, [this](UIKit::UIAction&) { pressed(); }),
        UIKit::UIControlEvents::touchUpInside);
    // The value and the prompt are labels of their own in the same place;
    // the highlight lies under them.
    m_choiceLabel = ChoiceHelper::choiceLabel();
    // A low resistance lets a long value be squeezed by the box instead of pushing the box wider.
    m_choiceLabel->setContentCompressionResistancePriority(50, UIKit::NSLayoutConstraintAxis::horizontal);
    m_placeHolderLabel = ChoiceHelper::choicePlaceHolderLabel(std::nullopt);
    m_placeHolderLabel->setContentCompressionResistancePriority(50,
                                                                UIKit::NSLayoutConstraintAxis::horizontal);
    m_highLightView = std::make_shared<HighLightView>(UIKit::CGRect{});
    m_highLightView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_highLightView->layer().setCornerRadius(5);
    m_highLightView->setHidden(true);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             m_highLightView, m_placeHolderLabel, m_choiceLabel}) {
        // Touches pass through the labels and the band to the button beneath them.
        view->setUserInteractionEnabled(false);
        m_button->addSubview(view);
    }
    // Starts at the bare padding, 7.5 on both sides; configureHighLightViewWidth adds the text's
    // width later.
    m_highLightWidth = m_highLightView->widthAnchor().constraintEqualToConstant(15);
    // The arrow stands where the loader turns: one of the two shows.
    m_arrow = ChoiceHelper::arrowImageView();
    m_arrow->setUserInteractionEnabled(false);
    m_arrow->setTintColor(FormColorConstants::arrowTintColor());
    addSubview(m_arrow);
    const auto& value = m_choiceLabel;
    const auto& prompt = m_placeHolderLabel;
    activateConstraints({
        edgesEqual(*value, *m_button),
        edgesEqual(*prompt, *value),
        {m_highLightView->leadingAnchor().constraintEqualTo(value->leadingAnchor(), -7.5)},
        verticalEdgesEqual(*m_highLightView, *value, -5),
        {m_highLightWidth, m_arrow->widthAnchor().constraintEqualToConstant(20),
         m_arrow->centerYAnchor().constraintEqualTo(value->centerYAnchor()),
         m_arrow->trailingAnchor().constraintEqualTo(toolTipButton()->leadingAnchor(), -10)},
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

// The labels are set before the band is touched. A band already on show gets its new width from
// the direct call, while one that was hidden skips that call and is measured by highLight as it
// appears.
void CompositeChoiceView::reloadInput() {
    const auto* choice = std::get_if<ChoiceSubFieldViewModel>(&subFieldViewModel());
    m_placeHolderLabel->setText(choice ? choice->displayName : std::string());
    setValue(choiceText());
    const std::string identifier = subFieldIdentifier();
    setAccessibilityIdentifier(identifier);
    m_choiceLabel->setAccessibilityIdentifier(identifier);
    // Kinds without a fixed identifier leave the view and the label with an empty one, and the
    // button falls back to the link name.
    m_button->setAccessibilityIdentifier(identifier.empty() ? subField().linkName : identifier);
    configureHighLightViewWidth();
    highLight(choice && choice->isHighLighted);
}

void CompositeChoiceView::setValue(const std::optional<std::string>& value) {
    m_choiceLabel->setText(value.value_or(""));
    m_placeHolderLabel->setHidden(value && !value->empty());
}

// A request to highlight an empty box keeps the band hidden, as there is no text for it to lie
// under.
void CompositeChoiceView::highLight(bool isHighLighted) {
    const bool wasHidden = m_highLightView->isHidden();
    m_highLightView->setHidden(!isHighLighted || m_choiceLabel->text().empty());
    if (wasHidden && !m_highLightView->isHidden()) configureHighLightViewWidth();
}

void CompositeChoiceView::layoutSubviews() {
    SubFieldView::layoutSubviews();
    configureHighLightViewWidth();
}

// Never wider than the label: a long value wraps inside it. A hidden
// highlight keeps its width until it shows: a new width has the stack
// holding this view measure it again, for nothing while hidden.
void CompositeChoiceView::configureHighLightViewWidth() {
    if (m_highLightView->isHidden()) return;
    const std::string text = m_choiceLabel->text();
    if (text.empty()) return;
    const auto& measurer = UIKit::TextMeasurer::current();
    const auto& font = m_choiceLabel->font();
    const double labelWidth = m_choiceLabel->bounds().size.width;
    constexpr double unlimited = std::numeric_limits<double>::max() / 4;
    // Measured in two steps: the height the text needs when wrapped at the label's width, then the
    // width it needs within that height. With a label 200 wide, a text measuring 80.6 gives 80 +
    // 15 = 95, and one measuring 320 is capped at 200 + 15 = 215.
    const double height = std::floor(measurer.boundingRect(text, {labelWidth, unlimited}, font).size.height);
    const double width = std::floor(measurer.boundingRect(text, {unlimited, height}, font).size.width);
    m_highLightWidth->setConstant(std::min(labelWidth, width) + 15);
}

void CompositeChoiceView::pressed() {
    auto owner = delegate();
    if (!owner) return;
    // Keeps the view alive until the end of the method, even if the delegate's reaction removes it
    // from its cell.
    auto keep = sharedView();
    if (!isShownDisabled()) {
        clearError();
        owner->didPress(&subField(), *this);
    } else {
        owner->focusSubField(&subField(), *this, *this);
    }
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
    m_arrow->setTintColor(FormColorConstants::arrowTintColor());
    m_choiceLabel->setTextColor(FormColorConstants::textColor());
    showEnabledLook();
}

// The default mode fades the text and the arrow.
void CompositeChoiceView::disable() {
    // True means the translucent background already shows the state, so the colours stay as they
    // are.
    if (showDisabledLook()) return;
    m_arrow->setTintColor(FormColorConstants::normalDisabledTextColor());
    m_choiceLabel->setTextColor(FormColorConstants::normalDisabledTextColor());
}

}  // namespace plexora
