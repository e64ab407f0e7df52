/*
 * Shows or hides a field's help text and tool-tip button by swapping the two constraints of a pair
 * and setting the view's hidden flag to match. updateDescription() fills the label and then passes
 * the description type on to setHelpText() and setToolTip() as a "hidden" flag for each. The
 * helper functions build the two views and open the pop-up with the tool tip's text.
 */
#include "Form/Cells/RegularDescriptionProtocol.h"
#include "Extensions/NSLayoutConstraint+Swap.h"

#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "ToolTip/PopView.h"
#include "Utilities/PlexoraIcon.h"

#include "RIRavaRodidirov/ThemeInfo.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

RegularDescriptionProtocol::~RegularDescriptionProtocol() = default;

bool isLeadingAlignedLayout(RIRavaRodidirov::FormLayoutType layoutType) {
    return static_cast<int>(layoutType) == 1;
}

void RegularDescriptionProtocol::updateDescription(const FieldViewModel& viewModel, FormViewMode viewMode,
                                                   RIRavaRodidirov::FormLayoutType layoutType) {
    if (!viewModel) return;
    const auto type = viewModel->fieldBase.descriptionType;
    const auto& label = helpTextLabel();
    label->setFont(DefaultLayoutHelper::smallTextFont());
    // Other types clear the label, so a cell given another field does not keep the former help
    // text.
    if (type == RIRavaRodidirov::DescriptionType::helpText)
        label->setText(viewModel->fieldBase.descriptionValue);
    else
        label->setText("");
    const bool leading = isLeadingAlignedLayout(layoutType);
    const auto& cell = descriptionSemantics();
    label->setTextAlignment(leading ? cell.leftAlignment() : cell.rightAlignment());
    // Must follow the setText() above, since setHelpText() reads the label to decide. Both flags
    // mean "hidden": type helpText passes false here and true below, and a type that is neither
    // hides both views.
    setHelpText(type != RIRavaRodidirov::DescriptionType::helpText, viewMode);
    setToolTip(type != RIRavaRodidirov::DescriptionType::toolTip, viewMode);
}

void RegularDescriptionProtocol::setHelpText(bool hidden, FormViewMode viewMode) {
    const auto& label = helpTextLabel();
    // All three conditions must hold, so an empty help text takes the hide constraint even in
    // regular mode.
    const bool shows = viewMode == FormViewMode::regular && !label->text().empty() && !hidden;
    // The constraint of the state being left goes first and that of the new state second: when the
    // text shows, off is the hide constraint and on the show constraint.
    const auto& off = shows ? helpTextHideConstraint() : helpTextShowConstraint();
    const auto& on = shows ? helpTextShowConstraint() : helpTextHideConstraint();
    swapConstraints(off, on);
    label->setHidden(!shows);
}

void RegularDescriptionProtocol::setToolTip(bool hidden, FormViewMode viewMode) {
    const auto& button = toolTipButton();
    const bool hides = viewMode == FormViewMode::compact || hidden;
    // The insets keep the icon smaller than the area that takes the touch: a button 50 points wide
    // leaves 50 - 15 - 15 = 20 for the image. A hidden button drops them.
    button->setImageEdgeInsets(hides ? UIKit::UIEdgeInsets{} : UIKit::UIEdgeInsets{15, 15, 15, 15});
    const auto& off = hides ? toolTipShowConstraint() : toolTipHideConstraint();
    const auto& on = hides ? toolTipHideConstraint() : toolTipShowConstraint();
    swapConstraints(off, on);
    button->setHidden(hides);
}

std::shared_ptr<UIKit::UIButton> RegularDescriptionHelper::toolTipButton(
    std::function<void(UIKit::UIButton&)> action) {
    auto button = UIKit::UIView::make<UIKit::UIButton>(UIKit::CGRect{});
    // Without the image the button is still made, only bare. As a template the image is drawn in
    // the tint colour, not its own.
    if (auto image = UIKit::UIImage::named("ic_info", frameworkBundle()))
        button->setImage(image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate));
    if (auto* imageView = button->imageView())
        imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->addHandler(
        [action](UIKit::UIControl& control) {
            // An empty std::function would throw when called, so a button made without an action
            // ignores the tap.
            if (action) action(static_cast<UIKit::UIButton&>(control));
        },
        UIKit::UIControlEvents::touchUpInside);
    // The height follows the width, so a constraint on the width alone sizes the button both ways.
    button->heightAnchor().constraintEqualTo(button->widthAnchor())->setActive(true);
    return button;
}

std::shared_ptr<UIKit::UILabel> RegularDescriptionHelper::helpTextLabel() {
    auto label = DefaultLayoutHelper::wrappingLabel(DefaultLayoutHelper::smallTextFont());
    label->setTextColor(FormColorConstants::infoDescriptionFontColor());
    return label;
}

// The button must not be null. A missing model, delegate, tool-tip text or source view ends the
// call with nothing shown.
void RegularDescriptionHelper::showToolTipFrom(const std::shared_ptr<UIKit::UIButton>& button,
                                               const FieldViewModel& viewModel,
                                               const FormCellBaseDelegate* delegate) {
    std::shared_ptr<UIKit::UIView> anchor = button;
    // The pop-up is anchored to the icon where there is one, otherwise to the whole button.
    if (auto* imageView = button->imageView()) anchor = imageView->sharedView();
    if (!viewModel || !delegate) return;
    const auto text = viewModel->toolTip();
    const auto source = delegate->sourceView();
    if (!text || !source) return;
    const auto adjust = isAppearanceRightToLeft() ? PopUpAdjustType::right : PopUpAdjustType::left;
    // Stays empty when the delegate has no theme, and is passed on that way.
    std::optional<UIKit::UIColor> colour;
    if (auto theme = delegate->theme()) colour = getThemeColour(*theme, false);
    PopView::showPopIfHidden(*text, anchor, source, PopUpType::center, adjust, PopUpAppearanceType::custom,
                             3.0, true, 5.0, UIKit::UIEdgeInsets{0, 15, 0, -15}, colour);
}

}  // namespace plexora
