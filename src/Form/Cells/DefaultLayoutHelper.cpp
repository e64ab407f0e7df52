/*
 * Makes the labels, clear button and loader image that field cells use, and writes the title and
 * the disabled look at each configuration. The factories return views that are already set for
 * constraints but have no parent; the caller adds, constrains and, for the hidden ones, reveals
 * them. Fonts are computed afresh from the preferred text size on each call, so an existing label
 * follows a changed size only when its font is set again. The title text is built in one place, so
 * that what a cell shows and what it reads out can agree.
 */
#include "Form/Cells/DefaultLayoutHelper.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/HTMLUtil.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/HTMLText.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"

namespace plexora {

// A preferred size step of 2 gives a 16-point title, and 12 points for the small text below.
UIKit::UIFont DefaultLayoutHelper::titleFont() {
    return FontManager::shared().customFont(preferredTextSize() + 14, UIKit::UIFontWeight::regular);
}

UIKit::UIFont DefaultLayoutHelper::valueFont() {
    return titleFont();
}

UIKit::UIFont DefaultLayoutHelper::smallTextFont() {
    return FontManager::shared().customFont(preferredTextSize() + 10, UIKit::UIFontWeight::medium);
}

std::shared_ptr<UIKit::UILabel> DefaultLayoutHelper::wrappingLabel(const UIKit::UIFont& font) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setFont(font);
    // Zero means no limit on lines in UIKit.
    label->setNumberOfLines(0);
    // Without this, UIKit would turn the label's frame into constraints of its own, which would
    // clash with those the cell adds.
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

std::shared_ptr<UIKit::UILabel> DefaultLayoutHelper::titleLabel() {
    auto label = wrappingLabel(titleFont());
    label->setTextColor(FormColorConstants::titleFontColor());
    return label;
}

// The callback is called unchecked, so it must not be empty. The button keeps it for life: a
// callback that owns the button's cell would keep both alive.
std::shared_ptr<UIKit::UIButton> DefaultLayoutHelper::clearButton(std::function<void()> pressed) {
    auto button = UIKit::UIButton::button(UIKit::UIButtonType::custom);
    button->setTintColor(FormColorConstants::clearButtonColor());
    // If the image cannot be loaded, a cross character stands in, so the button stays visible and
    // usable.
    if (auto image = UIKit::UIImage::named("ic_circle_close", frameworkBundle()))
        button->setImage(image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate),
                         UIKit::UIControlState::normal);
    else
        button->setTitle("\u2715", UIKit::UIControlState::normal);
    // Draws the icon 10 points narrower and lower than the button, while the whole button still
    // takes the touch.
    button->setImageEdgeInsets({5, 5, 5, 5});
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->setHidden(true);
    // The identifier is the same in every language; the label after it is the translated text a
    // screen reader speaks.
    button->setAccessibilityIdentifier("Value: clear");
    button->setAccessibilityLabel(KQLocalizedString("ui.label.clear"));
    button->addAction(UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                                            UIKit::UIMenuElementState::off,
                                            [pressed = std::move(pressed)](UIKit::UIAction&) { pressed(); }),
                      UIKit::UIControlEvents::touchUpInside);
    return button;
}

std::shared_ptr<UIKit::UILabel> DefaultLayoutHelper::errorLabel() {
    auto label = wrappingLabel(smallTextFont());
    label->setTextColor(FormColorConstants::errorFontColor());
    return label;
}

std::shared_ptr<UIKit::UIImageView> DefaultLayoutHelper::loaderImageView() {
    auto image = UIKit::UIImage::named("ic_loader_onuser", frameworkBundle());
    // A missing image still gives a view, an empty one, so cells can build constraints on the
    // loader without testing for it.
    auto view = UIKit::UIView::make<UIKit::UIImageView>(
        image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr);
    view->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    view->setAccessibilityIdentifier("_loader_");
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setHidden(true);
    // 1000 is UIKit's required priority: the loader does not stretch beyond its image, and spare
    // width goes to its neighbours.
    view->setContentHuggingPriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    return view;
}

UIKit::NSMutableAttributedString DefaultLayoutHelper::titleText(const FieldViewModelProtocol& viewModel,
                                                                const UIKit::UIFont& font) {
    const auto& name = viewModel.displayName();
    const bool markup = HTMLUtil::checkForHTML(name);
    UIKit::NSMutableAttributedString text(markup ? RIRavaRodidirov::htmlAttributed(name, font)
                                                 : UIKit::NSAttributedString(name));
    // The mark goes in before the plain text's font is set, so the full range below covers it too.
    // For markup that step is skipped, as one font over the whole range would wipe out bold and
    // italic runs.
    if (viewModel.fieldBase.fieldRequired) mandatoryAttributed(text);
    if (!markup) text.addAttribute(UIKit::NSAttributedStringKey::font, font, text.fullRange());
    return text;
}

void DefaultLayoutHelper::reloadTitleAndDisabledLook(UIKit::UIView& cell, UIKit::UILabel& title,
                                                     UIKit::UITapGestureRecognizer& disabledGesture,
                                                     const FieldViewModel& viewModel, DisableMode disableMode,
                                                     const UIKit::UIFont& font,
                                                     const std::optional<UIKit::UIColor>& baseBackground) {
    if (!viewModel) {
        title.setAttributedText(std::nullopt);
        title.setFont(font);
    } else {
        title.setAttributedText(titleText(*viewModel, font));
    }
    // Background and fade are put back first, then at most one of them is changed. A cell that
    // last showed a disabled field would otherwise keep that look for an editable one.
    cell.setBackgroundColor(baseBackground);
    title.setAlpha(1.0);
    const bool disabled = viewModel && viewModel->shouldDisableDisplay();
    // Special mode changes the background and leaves the title at 1.0; any other mode fades the
    // title to 0.4 and leaves the base background.
    if (disabled && disableMode == DisableMode::special)
        cell.setBackgroundColor(FormColorConstants::translucentBackgroundColor());
    else if (disabled)
        title.setAlpha(0.4);
    // On for a disabled field alone, so that taps on an editable one are not caught here.
    disabledGesture.setEnabled(disabled);
}

}  // namespace plexora
