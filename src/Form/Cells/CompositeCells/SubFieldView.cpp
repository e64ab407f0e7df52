#include "Form/Cells/CompositeCells/SubFieldView.h"

#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/Cells/FormColorConstants.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {
std::shared_ptr<UIKit::UIView> separatorLine() {
    auto line = UIKit::UIView::make(UIKit::CGRect{});
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    line->setBackgroundColor(FormColorConstants::separatorColor());
    line->setUserInteractionEnabled(false);
    return line;
}
}  // namespace

SubFieldView::SubFieldView(std::shared_ptr<UIKit::UIView> input, bool focusesOnTap)
    : UIKit::UIView(UIKit::CGRect{}), m_input(std::move(input)) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    m_input->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_messageLabel = DefaultLayoutHelper::errorLabel();
    m_messageLabel->setHidden(true);
    m_horizontalSeparator = separatorLine();
    m_verticalSeparator = separatorLine();
    m_verticalSeparator->setHidden(true);
    m_loader = DefaultLayoutHelper::loaderImageView();
    m_loader->setTranslatesAutoresizingMaskIntoConstraints(false);
    for (const auto& view :
         {m_input, std::static_pointer_cast<UIKit::UIView>(m_messageLabel), m_horizontalSeparator,
          m_verticalSeparator, std::static_pointer_cast<UIKit::UIView>(m_loader)})
        addSubview(view);
    UIKit::NSLayoutConstraint::activate({
        m_input->topAnchor().constraintEqualTo(topAnchor(), 12),
        m_input->leadingAnchor().constraintEqualTo(leadingAnchor(), 10),
        m_input->heightAnchor().constraintGreaterThanOrEqualToConstant(22),
        m_loader->leadingAnchor().constraintEqualTo(m_input->trailingAnchor(), 4),
        m_loader->centerYAnchor().constraintEqualTo(m_input->centerYAnchor()),
        m_loader->trailingAnchor().constraintEqualTo(trailingAnchor(), -10),
        m_messageLabel->topAnchor().constraintEqualTo(m_input->bottomAnchor(), 4),
        m_messageLabel->leadingAnchor().constraintEqualTo(m_input->leadingAnchor()),
        m_messageLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), -10),
        m_messageLabel->bottomAnchor().constraintEqualTo(bottomAnchor(), -10),
        m_horizontalSeparator->leadingAnchor().constraintEqualTo(leadingAnchor()),
        m_horizontalSeparator->trailingAnchor().constraintEqualTo(trailingAnchor()),
        m_horizontalSeparator->bottomAnchor().constraintEqualTo(bottomAnchor()),
        m_horizontalSeparator->heightAnchor().constraintEqualToConstant(0.5),
        m_verticalSeparator->topAnchor().constraintEqualTo(topAnchor()),
        m_verticalSeparator->bottomAnchor().constraintEqualTo(bottomAnchor()),
        m_verticalSeparator->trailingAnchor().constraintEqualTo(trailingAnchor()),
        m_verticalSeparator->widthAnchor().constraintEqualToConstant(0.5),
    });
    if (focusesOnTap) {
        // Made before the view is shared: the recogniser finds it through its view.
        addGestureRecognizer(
            std::make_shared<UIKit::UITapGestureRecognizer>([](UIKit::UIGestureRecognizer& r) {
                if (auto* view = dynamic_cast<SubFieldView*>(r.view())) view->tapped();
            }));
    }
}

SubFieldView::~SubFieldView() = default;

void SubFieldView::reload(const SubFieldViewModel& subField, const FieldViewModel& parent) {
    m_subField = subField;
    m_parent = parent;
    updateMessage();
    reloadInput();
}

bool SubFieldView::isShownDisabled() const {
    return subField().isDisabled || (m_parent && m_parent->shouldDisableDisplay());
}

void SubFieldView::updateMessage() {
    const auto& sub = subField();
    auto owner = delegate();
    const bool compact = !owner || owner->subFieldViewMode() == FormViewMode::compact;
    // The field's help text shows under the leading box in compact mode only;
    // in regular mode the cell's tool-tip button carries it.
    std::optional<std::string> text = sub.error;
    if (!text && compact && sub.isDescription() && !sub.descriptionValue.empty()) text = sub.descriptionValue;
    m_messageLabel->setText(text.value_or(""));
    m_messageLabel->setHidden(!text);
    m_messageLabel->setTextColor(sub.error ? FormColorConstants::errorFontColor()
                                           : FormColorConstants::infoDescriptionFontColor());
}

void SubFieldView::tapped() {
    auto keep = sharedView();
    auto owner = delegate();
    if (!owner) {
        m_input->becomeFirstResponder();
        return;
    }
    // A disabled box gets the cell's disabled feedback instead of the keyboard.
    owner->shouldFocus(&subField());
    owner->focusSubField(&subField(), *m_input, *this);
}

void SubFieldView::showLoader() {
    m_loader->setHidden(false);
    addRotationAnimation(m_loader->layer());
}

void SubFieldView::hideLoader() {
    if (m_loader->isHidden()) return;
    m_loader->setHidden(true);
    m_loader->layer().removeAllAnimations();
}

void SubFieldView::showVerticalSeparator(bool show) {
    m_verticalSeparator->setHidden(!show);
}

void SubFieldView::showHorizontalSeparator(bool show) {
    m_horizontalSeparator->setHidden(!show);
}

bool SubFieldView::showsHorizontalSeparator() const {
    return !m_horizontalSeparator->isHidden();
}

bool SubFieldView::showsVerticalSeparator() const {
    return !m_verticalSeparator->isHidden();
}

const std::shared_ptr<DisabledInlineBanner>& SubFieldView::disabledBanner() {
    if (!m_disabledBanner) m_disabledBanner = DisabledInlineBanner::make(sharedView());
    return m_disabledBanner;
}

}  // namespace plexora
