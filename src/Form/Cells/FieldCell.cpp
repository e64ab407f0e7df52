#include "Form/Cells/FieldCell.h"

#include "Extensions/NSLayoutConstraint+Swap.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "ToolTip/PopView.h"

#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {
namespace {

std::shared_ptr<UIKit::UIView> plainView() {
    auto view = UIKit::UIView::make(UIKit::CGRect{});
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

// The recognisers are made while the cell is being built, before it is
// shared; they reach the cell through their view's superview chain.
std::shared_ptr<UIKit::UITapGestureRecognizer> focusRecognizer() {
    return std::make_shared<UIKit::UITapGestureRecognizer>([](UIKit::UIGestureRecognizer& recognizer) {
        for (auto* view = recognizer.view(); view; view = view->superview()) {
            if (auto* cell = dynamic_cast<FieldCell*>(view)) {
                cell->focus();
                return;
            }
        }
    });
}

}  // namespace

FieldCell::FieldCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UIKit::UITableViewCell(style, reuseIdentifier) {}

FieldCell::~FieldCell() = default;

void FieldCell::setError(std::optional<std::string> error) {
    m_error = std::move(error);
    updateAccessory();
}

void FieldCell::setInfoDescription(std::optional<std::string> description) {
    m_infoDescription = std::move(description);
    updateAccessory();
}

void FieldCell::updateAccessory() {
    if (!errorShowConstraint()) return;  // still being built
    reloadMessageLine(*errorLabel());
}

void FieldCell::updateAccessoryColor() {
    colourMessageLine(*errorLabel());
}

void FieldCell::reloadMessageLine(UIKit::UILabel& label) {
    reloadMessageLine(label, DefaultLayoutHelper::smallTextFont());
}

void FieldCell::reloadMessageLine(UIKit::UILabel& label, const UIKit::UIFont& font) {
    const bool built = m_errorShowConstraint && m_errorHideConstraint;
    auto owner = delegate();
    const bool regular = owner && owner->viewMode() == FormViewMode::regular;
    std::optional<std::string> text = error();
    if (!text && !regular) text = infoDescription();
    label.setText(text.value_or(""));
    label.setFont(font);
    if (built) showErrorRoom(text.has_value());
    errorLine()->setHidden(!(regular && error()));
    colourMessageLine(label);
}

void FieldCell::colourMessageLine(UIKit::UILabel& errorLabel, UIKit::UILabel& descriptionLabel) const {
    if (error()) {
        errorLabel.setTextColor(FormColorConstants::errorFontColor());
    } else if (infoDescription()) {
        const auto& model = viewModel();
        const bool greyed = model && model->shouldDisableDisplay() && disableMode() == DisableMode::default_;
        descriptionLabel.setTextColor(greyed ? FormColorConstants::normalDisabledTextColor()
                                             : FormColorConstants::infoDescriptionFontColor());
    }
}

void FieldCell::colourValueAndArrow(UIKit::UILabel& value, UIKit::UIView& arrow, bool enabled) const {
    const auto& disabled = FormColorConstants::disabledTextColor(disableMode());
    value.setTextColor(enabled ? FormColorConstants::textColor() : disabled);
    arrow.setTintColor(enabled ? FormColorConstants::arrowTintColor() : disabled);
}

void FieldCell::showValue(UIKit::UILabel& value, UIKit::UILabel& placeHolder,
                          const std::optional<std::string>& text) const {
    value.setText(text.value_or(""));
    value.setFont(DefaultLayoutHelper::valueFont());
    placeHolder.setFont(DefaultLayoutHelper::valueFont());
    placeHolder.setHidden(text && !text->empty());
    const auto identifier = accessibilityIdentifierText().value_or("");
    value.setAccessibilityIdentifier(identifier);
    placeHolder.setAccessibilityIdentifier(identifier);
}

void FieldCell::makeMessageLineConstraints(UIKit::UILabel& label, UIKit::UIView& content) {
    m_errorShowConstraint = label.bottomAnchor().constraintEqualTo(content.bottomAnchor(), -10);
    m_errorHideConstraint = label.topAnchor().constraintEqualTo(content.bottomAnchor());
    m_errorHideConstraint->setActive(true);
}

void FieldCell::setMessageLineConstraints(Constraint show, Constraint hide) {
    m_errorShowConstraint = std::move(show);
    m_errorHideConstraint = std::move(hide);
    if (m_errorHideConstraint) m_errorHideConstraint->setActive(true);
}

void FieldCell::makeLoaderConstraints() {
    const auto& loader = loaderImageView();
    m_loaderShowConstraint = loader->widthAnchor().constraintEqualToConstant(17);
    m_loaderHideConstraint = loader->widthAnchor().constraintEqualToConstant(0);
    m_loaderHideConstraint->setActive(true);
}

void FieldCell::setLoaderConstraints(Constraint show, Constraint hide) {
    m_loaderShowConstraint = std::move(show);
    m_loaderHideConstraint = std::move(hide);
    if (m_loaderHideConstraint) m_loaderHideConstraint->setActive(true);
}

void FieldCell::makeArrowOrLoaderConstraints(UIKit::UIView& toolTip, std::shared_ptr<UIKit::UIView> arrow,
                                             UIKit::UIView& content) {
    setLoaderConstraints(toolTip.trailingAnchor().constraintEqualTo(loaderImageView()->leadingAnchor(), -5),
                         toolTip.trailingAnchor().constraintEqualTo(content.trailingAnchor()));
    m_arrowShowConstraint = toolTip.trailingAnchor().constraintEqualTo(arrow->leadingAnchor());
    m_trailingArrow = std::move(arrow);
    swapConstraints(m_loaderHideConstraint, m_arrowShowConstraint);
}

void FieldCell::buildDisclosureRow(UIKit::UIView& content, UIKit::UIView& value,
                                   std::shared_ptr<UIKit::UIView> arrow) {
    const auto& error = errorLabel();
    const auto& loader = loaderImageView();
    const auto& toolTip = toolTipButton();
    content.addSubview(error);
    content.addSubview(arrow);
    content.addSubview(loader);
    content.addSubview(toolTip);
    makeMessageLineConstraints(*error, content);
    makeArrowOrLoaderConstraints(*toolTip, arrow, content);
    activateConstraints({
        {value.topAnchor().constraintEqualTo(content.topAnchor(), 15),
         value.leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15),
         value.bottomAnchor().constraintEqualTo(error->topAnchor(), -15),
         value.trailingAnchor().constraintEqualTo(toolTip->leadingAnchor(), -5)},
        horizontalEdgesEqual(*error, value),
        {loader->centerYAnchor().constraintEqualTo(value.centerYAnchor()),
         loader->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -5),
         loader->widthAnchor().constraintEqualToConstant(17),
         loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
         arrow->centerYAnchor().constraintEqualTo(value.centerYAnchor()),
         arrow->widthAnchor().constraintEqualToConstant(20),
         arrow->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -10),
         toolTip->centerYAnchor().constraintEqualTo(value.centerYAnchor())},
    });
}

std::vector<FieldCell::Constraint> FieldCell::compactCardConstraints(UIKit::UIView& content,
                                                                     UIKit::UIView& card,
                                                                     UIKit::UIView& error, double gap) {
    const auto& loader = loaderImageView();
    return joinedConstraints({
        {card.topAnchor().constraintEqualTo(content.topAnchor(), gap),
         card.leadingAnchor().constraintEqualTo(content.leadingAnchor(), 10),
         card.trailingAnchor().constraintEqualTo(loader->leadingAnchor(), -5),
         card.bottomAnchor().constraintEqualTo(error.topAnchor(), -gap)},
        horizontalEdgesEqual(error, card, 5),
        {loader->centerYAnchor().constraintEqualTo(card.centerYAnchor()),
         loader->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -10),
         loader->heightAnchor().constraintEqualTo(loader->widthAnchor())},
    });
}

void FieldCell::showErrorRoom(bool shown) {
    if (shown)
        swapConstraints(m_errorHideConstraint, m_errorShowConstraint);
    else
        swapConstraints(m_errorShowConstraint, m_errorHideConstraint);
}

void FieldCell::showLoader() {
    if (m_trailingArrow && !m_trailingArrow->isHidden()) {
        m_trailingArrow->setHidden(true);
        swapConstraints(m_arrowShowConstraint, m_loaderHideConstraint);
    }
    const auto& loader = loaderImageView();
    if (loader->isHidden()) {
        loader->setHidden(false);
        swapConstraints(m_loaderHideConstraint, m_loaderShowConstraint);
    }
    addRotationAnimation(loader->layer());
}

void FieldCell::showCompactToolTip(const std::shared_ptr<UIKit::UIView>& sender) {
    const auto tip = m_viewModel ? m_viewModel->toolTip() : std::nullopt;
    auto owner = delegate();
    if (!tip || !owner || owner->viewMode() == FormViewMode::regular) return;
    auto source = owner->sourceView();
    if (!source) return;
    const bool rightToLeft = isAppearanceRightToLeft();
    const auto theme = owner->theme();
    PopView::showPopIfHidden(*tip, sender, source, rightToLeft ? PopUpType::right : PopUpType::left,
                             rightToLeft ? PopUpAdjustType::right : PopUpAdjustType::left,
                             PopUpAppearanceType::custom, 3.0, true, std::nullopt,
                             UIKit::UIEdgeInsets{0, 15, 0, -15},
                             theme ? getThemeColour(*theme, false) : std::nullopt);
}

void FieldCell::hideEditingToolTip() {
    if (m_viewModel && m_viewModel->toolTip()) PopView::hide(false);
}

void FieldCell::hideLoader() {
    const auto& loader = loaderImageView();
    if (!loader->isHidden()) {
        loader->setHidden(true);
        swapConstraints(m_loaderShowConstraint, m_loaderHideConstraint);
        loader->layer().removeAllAnimations();
    }
    if (m_trailingArrow && m_trailingArrow->isHidden()) {
        m_trailingArrow->setHidden(false);
        swapConstraints(m_loaderHideConstraint, m_arrowShowConstraint);
    }
}

const std::shared_ptr<UIKit::UIView>& FieldCell::titleBackGroundView() {
    if (!m_titleBackGroundView) {
        m_titleBackGroundView = plainView();
        m_titleBackGroundView->setBackgroundColor(FormColorConstants::translucentBackgroundColor());
    }
    return m_titleBackGroundView;
}

const std::shared_ptr<UIKit::UIView>& FieldCell::titleContentView() {
    if (!m_titleContentView) m_titleContentView = plainView();
    return m_titleContentView;
}

const std::shared_ptr<UIKit::UILabel>& FieldCell::titleLabel() {
    if (!m_titleLabel) m_titleLabel = DefaultLayoutHelper::titleLabel();
    return m_titleLabel;
}

const std::shared_ptr<UIKit::UIView>& FieldCell::inputContentFocusView() {
    if (!m_inputContentFocusView) {
        m_inputContentFocusView = plainView();
        m_inputContentFocusView->setAccessibilityIdentifier("focus_accessibility");
    }
    return m_inputContentFocusView;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& FieldCell::inputContentFocusGesture() {
    if (!m_inputContentFocusGesture) m_inputContentFocusGesture = focusRecognizer();
    return m_inputContentFocusGesture;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& FieldCell::disabledGesture() {
    if (!m_disabledGesture) m_disabledGesture = focusRecognizer();
    return m_disabledGesture;
}

const std::shared_ptr<UIKit::UIView>& FieldCell::errorLine() {
    if (!m_errorLine) {
        m_errorLine = plainView();
        m_errorLine->setBackgroundColor(FormColorConstants::errorFontColor());
        m_errorLine->heightAnchor().constraintEqualToConstant(0.5)->setActive(true);
    }
    return m_errorLine;
}

const std::shared_ptr<UIKit::UIView>& FieldCell::divider() {
    if (!m_divider) {
        m_divider = plainView();
        m_divider->setBackgroundColor(FormColorConstants::separatorColor());
        m_divider->widthAnchor().constraintEqualToConstant(0.5)->setActive(true);
    }
    return m_divider;
}

const std::shared_ptr<DisabledInlineBanner>& FieldCell::disabledBanner() {
    if (!m_disabledBanner) m_disabledBanner = DisabledInlineBanner::make(inputContentView());
    return m_disabledBanner;
}

const std::shared_ptr<UIKit::UIButton>& FieldCell::toolTipButton() {
    if (!m_toolTipButton) {
        m_toolTipButton = RegularDescriptionHelper::toolTipButton([](UIKit::UIButton& button) {
            for (auto* view = button.superview(); view; view = view->superview()) {
                if (auto* cell = dynamic_cast<FieldCell*>(view)) {
                    cell->showToolTip();
                    return;
                }
            }
        });
    }
    return m_toolTipButton;
}

const std::shared_ptr<UIKit::UILabel>& FieldCell::helpTextLabel() {
    if (!m_helpTextLabel) m_helpTextLabel = RegularDescriptionHelper::helpTextLabel();
    return m_helpTextLabel;
}

const std::shared_ptr<UIKit::UILabel>& FieldCell::errorLabel() {
    if (!m_errorLabel) m_errorLabel = DefaultLayoutHelper::errorLabel();
    return m_errorLabel;
}

const std::shared_ptr<UIKit::UIImageView>& FieldCell::loaderImageView() {
    if (!m_loaderImageView) m_loaderImageView = DefaultLayoutHelper::loaderImageView();
    return m_loaderImageView;
}

void FieldCell::focus() {
    if (m_viewModel && m_viewModel->shouldDisableDisplay()) {
        auto owner = delegate();
        showDisabledFieldAlert(m_viewModel, owner.get(), owner ? owner->viewMode() : FormViewMode::compact);
        return;
    }
    focusEnabled();
}

void FieldCell::focusEnabled() {}

void FieldCell::reportTap() {
    setError(std::nullopt);
    if (auto owner = delegate()) owner->tapped(viewModel(), inputContentView());
}

void FieldCell::showToolTip() {
    RegularDescriptionHelper::showToolTipFrom(toolTipButton(), m_viewModel, delegate().get());
}

void FieldCell::layoutSubviews() {
    UIKit::UITableViewCell::layoutSubviews();
    auto owner = delegate();
    reloadBorders(owner ? owner->maskType(m_viewModel) : MaskType::none,
                  owner ? owner->viewMode() : FormViewMode::compact);
}

}  // namespace plexora
