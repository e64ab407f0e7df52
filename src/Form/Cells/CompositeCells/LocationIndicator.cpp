/*
 * Draws the location line of an address: a text, a button that gives way to a loader, and a hint.
 * The constructor builds the views and one of two layouts, chosen by the view mode. reload then
 * stores the info in m_info and fills the views from it; the text, font, colour and constraint
 * steps return early without it. Taps on the button and on the tappable area both end in the
 * delegate's modifyLocationTapped, with the tapped view passed along. Hiding swaps the constraint
 * that ties the bottom edge to the hint for one of zero height.
 */
#include "Form/Cells/CompositeCells/LocationIndicator.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/NSLayoutConstraint+Swap.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

using ContentType = LocationIndicatorInfo::ContentType;

// The points are added to preferredTextSize(), which is read on every call: with a preferred size
// of 2, 10 points become a font of 12.
UIKit::UIFont locationFont(double points, UIKit::UIFontWeight weight) {
    return FontManager::shared().customFont(preferredTextSize() + points, weight);
}

std::shared_ptr<UIKit::UILabel> locationIndicatorLabel(double points, UIKit::UIFontWeight weight) {
    return DefaultLayoutHelper::wrappingLabel(locationFont(points, weight));
}

// The indicator holding a view that was tapped.
LocationIndicator* owningIndicator(UIKit::UIView* view) {
    // Starts with the view itself and climbs its superviews, so it works for the indicator, its
    // inner box and its button alike; null when no indicator is found.
    for (; view; view = view->superview())
        if (auto* indicator = dynamic_cast<LocationIndicator*>(view)) return indicator;
    return nullptr;
}

bool isFound(const LocationIndicatorInfo& info) {
    return info.type == ContentType::found;
}

}  // namespace

LocationIndicatorDelegate::~LocationIndicatorDelegate() = default;

LocationIndicator::LocationIndicator(FormViewMode viewMode)
    : UIKit::UIView(UIKit::CGRect{}), m_viewMode(viewMode) {
    m_hintLabel = locationIndicatorLabel(10, UIKit::UIFontWeight::medium);
    m_locationLabel = locationIndicatorLabel(12, UIKit::UIFontWeight::regular);
    m_locationLabel->setAccessibilityIdentifier("location_indicator");
    // The handler captures nothing and finds its indicator from the tapped view, so the gesture
    // holds no reference back to its owner.
    m_tapGesture =
        std::make_shared<UIKit::UITapGestureRecognizer>([](UIKit::UIGestureRecognizer& recognizer) {
            if (auto* view = recognizer.view())
                if (auto* indicator = owningIndicator(view)) indicator->viewTapped(*view);
        });
    m_backGround = UIKit::UIView::make(UIKit::CGRect{});
    m_backGround->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_backGround->setBackgroundColor(FormAddressColorConstants::locationModifierBackgroundColor());
    m_backGround->layer().setCornerRadius(10);
    m_loaderImageView = DefaultLayoutHelper::loaderImageView();
    m_locationButton = UIKit::UIView::make<UIKit::UIButton>(UIKit::CGRect{});
    m_locationButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_locationButton->setAdjustsImageWhenDisabled(false);
    m_locationButton->setAccessibilityLabel(KQLocalizedString("maps.label.mylocation"));
    if (auto image = UIKit::UIImage::named("ic_map_location", frameworkBundle()))
        m_locationButton->setImage(image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate));
    if (auto* imageView = m_locationButton->imageView())
        imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_locationButton->addHandler(
        [](UIKit::UIControl& control) {
            if (auto* indicator = owningIndicator(&control)) indicator->buttonTapped(control);
        },
        UIKit::UIControlEvents::touchUpInside);
    configure();
}

LocationIndicator::~LocationIndicator() = default;

void LocationIndicator::configure() {
    setClipsToBounds(true);
    if (m_viewMode == FormViewMode::regular)
        configureRegular();
    else
        configureCompact();
    // The indicator starts out shown. Just one of these two constraints may be active at a time:
    // zero height contradicts the spacing that runs from the top edge through the labels to the
    // bottom.
    m_heightConstraint->setActive(false);
    m_hintLabelBottomConstraint->setActive(true);
}

// The whole view takes the tap here. m_backGround is not part of this layout, and the hint starts
// collapsed, since in this mode the prompts go into the location label.
void LocationIndicator::configureRegular() {
    addGestureRecognizer(m_tapGesture);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             m_locationLabel, m_locationButton, m_loaderImageView, m_hintLabel})
        addSubview(view);
    m_hintLabelBottomConstraint = m_hintLabel->bottomAnchor().constraintEqualTo(bottomAnchor(), -10);
    m_heightConstraint = heightAnchor().constraintEqualToConstant(0);
    m_hintLabelHideConstraint = m_hintLabel->heightAnchor().constraintEqualToConstant(0);
    m_hintLabelHideConstraint->setActive(true);
    activateConstraints({
        {m_locationLabel->leadingAnchor().constraintEqualTo(leadingAnchor(), 15),
         m_locationLabel->topAnchor().constraintEqualTo(topAnchor(), 15)},
        horizontalEdgesEqual(*m_hintLabel, *m_locationLabel),
        {m_hintLabel->topAnchor().constraintEqualTo(m_locationLabel->bottomAnchor(), 5),
         m_locationButton->leadingAnchor().constraintEqualTo(m_locationLabel->trailingAnchor()),
         m_locationButton->trailingAnchor().constraintEqualTo(trailingAnchor()),
         m_locationButton->widthAnchor().constraintEqualToConstant(44),
         m_locationButton->centerYAnchor().constraintEqualTo(m_locationLabel->centerYAnchor())},
        centersEqual(*m_loaderImageView, *m_locationButton),
    });
}

// The rounded box takes the tap, so a tap on the hint below it does nothing. The box is as high as
// the location label plus 12 above and below. m_hintLabelHideConstraint is not created in this
// layout.
void LocationIndicator::configureCompact() {
    m_backGround->addGestureRecognizer(m_tapGesture);
    addSubview(m_backGround);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             m_locationLabel, m_locationButton, m_loaderImageView})
        m_backGround->addSubview(view);
    addSubview(m_hintLabel);
    m_hintLabelBottomConstraint = m_hintLabel->bottomAnchor().constraintEqualTo(bottomAnchor(), -10);
    m_heightConstraint = heightAnchor().constraintEqualToConstant(0);
    const auto& box = m_backGround;
    activateConstraints({
        horizontalEdgesEqual(*box, *this, 5),
        {box->topAnchor().constraintEqualTo(topAnchor(), 10),
         m_locationLabel->leadingAnchor().constraintEqualTo(box->leadingAnchor(), 10)},
        verticalEdgesEqual(*m_locationLabel, *box, 12),
        {m_locationButton->leadingAnchor().constraintEqualTo(m_locationLabel->trailingAnchor()),
         m_locationButton->trailingAnchor().constraintEqualTo(box->trailingAnchor()),
         m_locationButton->widthAnchor().constraintEqualToConstant(44),
         m_locationButton->centerYAnchor().constraintEqualTo(box->centerYAnchor()),
         m_locationButton->topAnchor().constraintGreaterThanOrEqualTo(box->topAnchor()),
         m_locationButton->bottomAnchor().constraintLessThanOrEqualTo(box->bottomAnchor())},
        centersEqual(*m_loaderImageView, *m_locationButton),
        horizontalEdgesEqual(*m_hintLabel, *this, 10),
        {m_hintLabel->topAnchor().constraintEqualTo(box->bottomAnchor(), 5)},
    });
}

// A hidden view keeps its constraints in Auto Layout, so its height is taken to zero as well;
// showing it hands the height back to the labels.
void LocationIndicator::setHidden(bool hidden) {
    UIKit::UIView::setHidden(hidden);
    if (!m_heightConstraint) return;  // still being built
    if (hidden)
        swapConstraints(m_hintLabelBottomConstraint, m_heightConstraint);
    else
        swapConstraints(m_heightConstraint, m_hintLabelBottomConstraint);
}

// The info, the delegate and the disable mode are stored first: the text and colour steps read the
// info, disable reads the mode, and updateSemanticContent asks the delegate.
void LocationIndicator::reload(const LocationIndicatorInfo& info, DisableMode disableMode,
                               std::weak_ptr<LocationIndicatorDelegate> delegate, bool disabled) {
    m_info = info;
    m_delegate = std::move(delegate);
    m_disableMode = disableMode;
    if (info.loading) {
        // Button and loader share one centre, so one is hidden whenever the other shows.
        m_locationButton->setHidden(true);
        if (m_loaderImageView->isHidden()) m_loaderImageView->setHidden(false);
        addRotationAnimation(m_loaderImageView->layer());
    } else {
        m_locationButton->setHidden(false);
        if (!m_loaderImageView->isHidden()) {
            m_loaderImageView->setHidden(true);
            m_loaderImageView->layer().removeAllAnimations();
        }
    }
    reloadText();
    m_disabled = disabled;
    if (disabled)
        disable();
    else
        enable();
    reloadFont();
    reloadConstraints();
    updateSemanticContent();
}

// For an address not found, the regular layout puts the prompt in the location label and leaves
// the hint empty, while the compact one puts the prompt in the hint. A found location shows its
// own text, with the adjust hint if it can be modified.
void LocationIndicator::reloadText() {
    if (!m_info) return;
    const bool regular = m_viewMode == FormViewMode::regular;
    std::optional<std::string> location;
    std::optional<std::string> hint;
    switch (m_info->type) {
        case ContentType::empty:
        case ContentType::notFound: {
            const auto prompt =
                KQLocalizedString(m_info->type == ContentType::empty ? "form.address.message.entertoplot"
                                                                     : "form.address.message.unabletofind");
            // The space keeps the phone's box one line high with the prompt below it.
            location = regular ? prompt : std::string(" ");
            if (!regular) hint = prompt;
            break;
        }
        case ContentType::found:
            location = m_info->location;
            if (m_info->isModifyable) hint = KQLocalizedString("form.address.message.adjustlocation");
            break;
    }
    m_locationLabel->setText(location);
    m_hintLabel->setText(hint);
}

void LocationIndicator::reloadFont() {
    if (!m_info) return;
    m_hintLabel->setFont(locationFont(10, UIKit::UIFontWeight::medium));
    const bool small = m_viewMode == FormViewMode::regular && m_info->type == ContentType::notFound;
    m_locationLabel->setFont(locationFont(small ? 10 : 14, UIKit::UIFontWeight::regular));
}

void LocationIndicator::reloadConstraints() {
    // The compact layout never sets the hiding constraint, so the pointer used below would be null
    // there.
    if (!m_info || m_viewMode != FormViewMode::regular) return;
    const bool adjustable = isFound(*m_info) && m_info->isModifyable;
    m_hintLabelHideConstraint->setActive(!adjustable);
    // With the hint collapsed the gap under the text is 5 + 0 + 10 = 15, equal to the 15 above it;
    // with the hint shown, the 15 lies below the hint instead.
    m_hintLabelBottomConstraint->setConstant(adjustable ? -15 : -10);
}

std::optional<UIKit::UIColor> LocationIndicator::idleButtonTint() const {
    return FormAddressColorConstants::locationModifierButtonDisabledFontColor();
}

// An enabled field still ignores taps while its info cannot be modified: the view, the button and
// the gesture all follow that flag.
void LocationIndicator::enable() {
    if (!m_info) return;
    const bool modifiable = m_info->isModifyable;
    setUserInteractionEnabled(modifiable);
    m_locationButton->setEnabled(modifiable);
    m_tapGesture->setEnabled(modifiable);
    m_locationButton->setTintColor(modifiable ? std::optional(tintColor()) : idleButtonTint());
    // The warning colour goes to the label that carries the not-found prompt: the location label
    // here, the hint in the compact layout.
    if (m_viewMode == FormViewMode::regular) {
        m_hintLabel->setTextColor(FormColorConstants::infoDescriptionFontColor());
        m_locationLabel->setAlpha(1);
        switch (m_info->type) {
            case ContentType::empty:
                m_locationLabel->setTextColor(FormColorConstants::placeholderTextColor());
                break;
            case ContentType::notFound:
                m_locationLabel->setTextColor(FormAddressColorConstants::locationModifierWarningFontColor());
                break;
            case ContentType::found:
                m_locationLabel->setTextColor(FormColorConstants::textColor());
                break;
        }
    } else {
        m_locationLabel->setTextColor(FormColorConstants::textColor());
        m_hintLabel->setAlpha(1);
        m_hintLabel->setTextColor(m_info->type == ContentType::notFound
                                      ? FormAddressColorConstants::locationModifierWarningFontColor()
                                      : FormColorConstants::infoDescriptionFontColor());
    }
}

// Taps are off whatever the info allows, while the button's tint still depends on whether the
// location can be modified.
void LocationIndicator::disable() {
    if (!m_info) return;
    const auto& colour = FormColorConstants::disabledTextColor(m_disableMode);
    m_locationLabel->setTextColor(colour);
    m_hintLabel->setTextColor(colour);
    setUserInteractionEnabled(false);
    m_locationButton->setEnabled(false);
    m_tapGesture->setEnabled(false);
    m_locationButton->setTintColor(m_info->isModifyable ? colour : idleButtonTint());
}

// A tint set explicitly on the button no longer follows the view's own, so it has to be assigned
// again when that changes. The check covers a change that comes before the button is built or the
// first info arrives.
void LocationIndicator::tintColorDidChange() {
    UIKit::UIView::tintColorDidChange();
    if (!m_info || !m_locationButton) return;
    m_locationButton->setTintColor(m_info->isModifyable ? std::optional(tintColor()) : idleButtonTint());
}

// The delegate's alignment wins, so the line follows its cell; the view's own reading direction
// serves when there is no delegate.
void LocationIndicator::updateSemanticContent() {
    UIKit::NSTextAlignment alignment;
    if (auto delegate = m_delegate.lock())
        alignment = delegate->leftAlignment();
    else
        alignment = isAppearanceRightToLeft() ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left;
    m_hintLabel->setTextAlignment(alignment);
    m_locationLabel->setTextAlignment(alignment);
}

// The locked pointer keeps the delegate alive for the call. Without an info or a delegate the tap
// is dropped.
void LocationIndicator::buttonTapped(UIKit::UIView& sender) {
    auto delegate = m_delegate.lock();
    if (!m_info || !delegate) return;
    delegate->modifyLocationTapped(*m_info, sender);
}

// Receives the view the gesture sits on: the indicator itself in the regular layout, the rounded
// box in the compact one.
void LocationIndicator::viewTapped(UIKit::UIView& tapped) {
    auto delegate = m_delegate.lock();
    if (!m_info || !delegate) return;
    delegate->modifyLocationTapped(*m_info, tapped);
}

}  // namespace plexora
