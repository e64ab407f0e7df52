/*
 * Builds a tinted band around a text and a spinner, and opens or closes it through a zero-height
 * constraint. Unlike the sync strip's, this constraint is active from the start, so a new bar
 * takes no room; show releases it and hide puts it back through collapseStrip. The band's colour
 * depends on the system version, the tint and the light or dark style.
 */
#include "PluginController/Views/SyncingBar.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/Views/SyncView.h"
#include "Utilities/PlatformVersion.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using UIKit::UIColor;
using UIKit::UIView;

const UIKit::UIEdgeInsets& SyncingBarHelper::labelInsets() {
    // The values are constraint constants, so the bottom one is negative: -6 puts the label's edge
    // 6 points above the band's. configure flips it back to 6 for verticalEdgesEqual, which is
    // given a positive distance.
    static const UIKit::UIEdgeInsets insets{6, 10, -6, 0};
    return insets;
}

const UIKit::UIEdgeInsets& SyncingBarHelper::loaderInsets() {
    // Leaves 10 points between text and spinner and, as -10, another 10 before the safe area's
    // trailing edge.
    static const UIKit::UIEdgeInsets insets{0, 10, 0, -10};
    return insets;
}

SyncingBar::SyncingBar() : SyncingBar(UIKit::CGRect{}) {}

SyncingBar::SyncingBar(UIKit::CGRect frame) : UIView(frame) { configure(); }

SyncingBar::~SyncingBar() = default;

std::string SyncingBar::className() const { return "SyncingBar"; }

void SyncingBar::configure() {
    m_contentView = UIView::make();
    m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Needs m_contentView, so it follows its creation.
    applyBandColour();
    m_textLabel = UIView::make<UIKit::UILabel>();
    m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textLabel->setNumberOfLines(0);
    m_textLabel->setFont(UIKit::UIFont::systemFont(12));
    m_activityIndicator = versionedActivityIndicator();
    // A transform changes the drawing and not the layout: a 20-point spinner is drawn 14 points
    // wide but still takes up 20.
    m_activityIndicator->setTransform(UIKit::CGAffineTransform::makeScale(0.7, 0.7));
    m_hideConstraint = heightAnchor().constraintEqualToConstant(0);

    setHidden(true);
    setBackgroundColor(ColorConstants::background());
    addSubview(m_contentView);
    m_contentView->addSubview(m_textLabel);
    m_contentView->addSubview(m_activityIndicator);

    const auto& label = SyncingBarHelper::labelInsets();
    const auto& loader = SyncingBarHelper::loaderInsets();
    auto contentSafeArea = m_contentView->safeAreaLayoutGuide();
    activateConstraints({
        {m_hideConstraint},
        edgesEqual(*m_contentView, *this),
        {m_textLabel->leadingAnchor().constraintEqualTo(contentSafeArea->leadingAnchor(), label.left)},
        verticalEdgesEqual(*m_textLabel, *m_contentView, label.top, -label.bottom),
        {m_activityIndicator->leadingAnchor().constraintEqualTo(m_textLabel->trailingAnchor(), loader.left),
         m_activityIndicator->trailingAnchor().constraintEqualTo(contentSafeArea->trailingAnchor(),
                                                                 loader.right),
         m_activityIndicator->centerYAnchor().constraintEqualTo(m_textLabel->centerYAnchor())},
    });
}

// From version 13 on, the colour is a closure resolved against the current traits, so a switch
// between light and dark needs no further call. The tint is captured by value, however, and a new
// tint needs a new colour.
void SyncingBar::applyBandColour() {
    const UIColor band = tintColor().withAlphaComponent(0.1);
    if (!isSystemVersionAtLeast(13)) {
        m_contentView->setBackgroundColor(band);
        return;
    }
    m_contentView->setBackgroundColor(UIColor([band](const UIKit::UITraitCollection& traits) {
        if (traits.userInterfaceStyle == UIKit::UIUserInterfaceStyle::dark) {
            // In dark style the secondary background takes the band's place, resolved for the same
            // traits; without one the tinted band is used there too.
            if (const auto& secondary = ColorConstants::secondaryBackground()) return secondary->resolvedColor(traits);
        }
        return band;
    }));
}

// Rebuilds the colour because the old closure still holds the former tint. The content view is
// checked since it is null until configure has made it.
void SyncingBar::tintColorDidChange() {
    UIView::tintColorDidChange();
    // Before version 13 the band keeps the tint it was made with.
    if (m_contentView && isSystemVersionAtLeast(13)) applyBandColour();
}

void SyncingBar::show(std::optional<std::string> text, bool animated) {
    m_textLabel->setText(std::move(text));
    m_activityIndicator->startAnimating();
    m_hideConstraint->setActive(false);
    setHidden(false);
    // Comes last, so the layout already sees the new text and the released height.
    layoutSuperview(*this, 0.2, animated);
}

void SyncingBar::hide(bool animated) {
    m_activityIndicator->stopAnimating();
    // This is the constraint that show deactivates, so a show during the 0.2 s collapse keeps the
    // bar visible.
    collapseStrip(*this, m_hideConstraint, animated);
}

}  // namespace plexora
