#include "Form/Cells/DecisionBoxCell/DecisionBoxCell.h"

#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UISwitch.h"

namespace plexora {

DecisionBoxCell::DecisionBoxCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier) {
    m_contentView = UIKit::UIView::make(UIKit::CGRect{});
    m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_switchView = UIKit::UIView::make<UIKit::UISwitch>();
    m_switchView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_switchView->addAction(
        UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                              UIKit::UIMenuElementState::off, [this](UIKit::UIAction&) { switchAction(); }),
        UIKit::UIControlEvents::valueChanged);
    m_infoLabel = DefaultLayoutHelper::errorLabel();
    m_infoLabel->setTextColor(FormColorConstants::infoDescriptionFontColor());
    m_errorLabel = DefaultLayoutHelper::errorLabel();
    const auto& loader = loaderImageView();
    loader->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& content = m_contentView;
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{m_infoLabel, m_switchView,
                                                                                  m_errorLabel, loader})
        content->addSubview(view);
    m_errorShowConstraint = m_errorLabel->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -10);
    m_errorHideConstraint = m_errorLabel->topAnchor().constraintEqualTo(content->bottomAnchor());
    m_errorHideConstraint->setActive(true);
    m_loaderShowConstraint = loader->widthAnchor().constraintEqualToConstant(17);
    m_loaderHideConstraint = loader->widthAnchor().constraintEqualToConstant(0);
    m_loaderHideConstraint->setActive(true);
    UIKit::NSLayoutConstraint::activate({
        m_switchView->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
        m_switchView->topAnchor().constraintGreaterThanOrEqualTo(content->topAnchor(), 10),
        m_switchView->leadingAnchor().constraintEqualTo(loader->trailingAnchor(), 15),
        m_switchView->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -15),
        m_switchView->bottomAnchor().constraintLessThanOrEqualTo(m_errorLabel->topAnchor(), -10),
        m_errorLabel->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 15),
        m_errorLabel->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -15),
        loader->centerYAnchor().constraintEqualTo(m_switchView->centerYAnchor()),
        loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
        m_infoLabel->trailingAnchor().constraintLessThanOrEqualTo(loader->leadingAnchor()),
        m_infoLabel->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 10),
        m_infoLabel->topAnchor().constraintGreaterThanOrEqualTo(content->topAnchor(), 10),
        m_infoLabel->centerYAnchor().constraintEqualTo(m_switchView->centerYAnchor()),
    });
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

DecisionBoxCell::~DecisionBoxCell() = default;

const DecisionBoxViewModel* DecisionBoxCell::decisionBoxViewModel() const {
    return viewModel().as<DecisionBoxViewModel>();
}

void DecisionBoxCell::reload() {
    const auto* decision = decisionBoxViewModel();
    m_switchView->setOn(decision && decision->fieldValue, false);
    if (const auto identifier = accessibilityIdentifierText())
        m_switchView->setAccessibilityIdentifier(*identifier);
    updateSemanticContent();
}

void DecisionBoxCell::updateAccessory() {
    if (!m_errorLabel) return;
    auto owner = delegate();
    const bool regular = owner && owner->viewMode() == FormViewMode::regular;
    // In regular mode the description has the cell base's own place.
    m_infoLabel->setText(regular ? std::string() : infoDescription().value_or(""));
    m_errorLabel->setText(error().value_or(""));
    m_errorLabel->setFont(DefaultLayoutHelper::smallTextFont());
    if (error()) {
        m_errorHideConstraint->setActive(false);
        m_errorShowConstraint->setActive(true);
    } else {
        m_errorShowConstraint->setActive(false);
        m_errorHideConstraint->setActive(true);
    }
    errorLine()->setHidden(!(regular && error()));
    updateAccessoryColor();
}

void DecisionBoxCell::updateAccessoryColor() {
    if (error()) {
        m_errorLabel->setTextColor(FormColorConstants::errorFontColor());
        return;
    }
    if (!infoDescription()) return;
    const auto& model = viewModel();
    const bool greyed = model && model->shouldDisableDisplay() && disableMode() == DisableMode::default_;
    m_infoLabel->setTextColor(greyed ? FormColorConstants::normalDisabledTextColor()
                                     : FormColorConstants::infoDescriptionFontColor());
}

void DecisionBoxCell::showLoader() {
    const auto& loader = loaderImageView();
    if (loader->isHidden()) {
        loader->setHidden(false);
        m_loaderHideConstraint->setActive(false);
        m_loaderShowConstraint->setActive(true);
    }
    addRotationAnimation(loader->layer());
}

void DecisionBoxCell::hideLoader() {
    const auto& loader = loaderImageView();
    if (loader->isHidden()) return;
    loader->setHidden(true);
    m_loaderShowConstraint->setActive(false);
    m_loaderHideConstraint->setActive(true);
    loader->layer().removeAllAnimations();
}

void DecisionBoxCell::updateSemanticContent() {
    m_errorLabel->setTextAlignment(leftAlignment());
    m_infoLabel->setTextAlignment(leftAlignment());
}

void DecisionBoxCell::enable() {
    m_switchView->setUserInteractionEnabled(true);
    m_switchView->setAlpha(1.0);
    updateAccessoryColor();
}

void DecisionBoxCell::disable() {
    m_switchView->setUserInteractionEnabled(false);
    m_switchView->setAlpha(disableMode() == DisableMode::default_ ? 0.4 : 1.0);
    updateAccessoryColor();
}

void DecisionBoxCell::switchAction() {
    setError(std::nullopt);
    if (auto owner = delegate()) owner->switchValueChanged(m_switchView->isOn(), viewModel());
}

std::vector<std::string> DecisionBoxCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    attributes.push_back(std::string("on=") + (m_switchView->isOn() ? "true" : "false"));
    if (error()) attributes.push_back("error=" + *error());
    return attributes;
}

void installDecisionBoxCell() {
    FieldCellClasses::install(CellClass::of<DecisionBoxCell>("DecisionBoxCell"));
}

}  // namespace plexora
