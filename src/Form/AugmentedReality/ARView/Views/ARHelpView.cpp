/*
 * Builds a card of gesture hints and opens or closes it by switching a pair of zero-size
 * constraints. reload picks the rows from the visual, the tracking and the view mode, and replaces
 * those on display. expand releases the zero constraints so the rows give the card its size, and
 * collapse puts them back; both animate the parent's layout together with the alpha. Each row is a
 * small horizontal stack of its own, with an icon and a wrapping label.
 */
#include "Form/AugmentedReality/ARView/Views/ARHelpView.h"

#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/FormARColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <utility>
#include <vector>

namespace plexora {

using UIKit::NSLayoutConstraint;

ARHelpView::ARHelpView() {
    layer().setShadowColor(UIKit::UIColor::black());
    layer().setShadowRadius(5);
    layer().setShadowOpacity(0.07F);
    layer().setShadowOffset({0, 3});
    // The background, the rounded corners and the clipping belong to this inner view, so that the
    // shadow on the outer layer is not clipped away.
    auto container = UIKit::UIView::make();
    container->layer().setCornerRadius(10);
    container->setBackgroundColor(FormARColorConstants::arHelpViewBackgroundColor());
    container->setClipsToBounds(true);
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_stackView = UIKit::UIView::make<UIKit::UIStackView>();
    m_stackView->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    m_stackView->setSpacing(20);
    m_stackView->setClipsToBounds(true);
    m_stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(container);
    container->addSubview(m_stackView);
    activateConstraints(
        {edgesEqual(*container, *this), edgesEqual(*m_stackView, *container, {20, 20, 20, 20})});
    m_zeroWidthConstraint = widthAnchor().constraintEqualToConstant(0);
    m_zeroHeightConstraint = heightAnchor().constraintEqualToConstant(0);
    // Active from the start, so the card takes no room until expand releases them.
    NSLayoutConstraint::activate({m_zeroWidthConstraint, m_zeroHeightConstraint});
}

ARHelpView::~ARHelpView() = default;

void ARHelpView::reload(ARVisual visual, ARTracking tracking, ARViewMode viewMode) {
    // A copy of the list, so removing rows inside the loop does not disturb the iteration.
    auto rows = m_stackView->arrangedSubviews();
    for (auto& row : rows) {
        m_stackView->removeArrangedSubview(row.get());
        // Taking a view out of the arranged list does not take it out of the hierarchy; without
        // this call the old row would stay on screen.
        row->removeFromSuperview();
    }
    std::vector<std::pair<SharedAssets, const char*>> wanted;
    // The object view comes first and ignores the tracking. Its pan and two-finger sentences
    // differ from the camera ones used in the other two cases, while the pinch sentence is shared.
    if (visual == ARVisual::object) {
        wanted = {{SharedAssets::icPan, "ar.annotation.help.pan"},
                  {SharedAssets::icPinch, "ar.annotation.help.pinch"},
                  {SharedAssets::icTwoFingerPan, "ar.annotation.help.move"}};
    } else if (tracking == ARTracking::marker) {
        // Marker tracking gets no two-finger row, so it lists two gestures where the other cases
        // list three.
        wanted = {{SharedAssets::icPan, "ar.annotation.help.camera.pan"},
                  {SharedAssets::icPinch, "ar.annotation.help.pinch"}};
    } else {
        wanted = {{SharedAssets::icPan, "ar.annotation.help.camera.pan"},
                  {SharedAssets::icPinch, "ar.annotation.help.pinch"},
                  {SharedAssets::icTwoFingerPan, "ar.annotation.help.camera.move"}};
    }
    // Writing adds two long-press rows after the others and keeps those: an object view in write
    // mode shows five rows, marker tracking four.
    if (viewMode == ARViewMode::write) {
        wanted.emplace_back(SharedAssets::icLongPress, "ar.annotation.help.longpress");
        wanted.emplace_back(SharedAssets::icLongPress, "ar.annotation.help.longpress.move");
    }
    // Sentences wrap within the card's widest place: the screen less the
    // margins, the card's insets and the icon with its spacing.
    const UIKit::CGFloat widest = superview() ? superview()->bounds().size.width - 30 - 40 - 30 : 0;
    for (const auto& [icon, key] : wanted) {
        auto row = UIKit::UIView::make<ARHelpRowView>(templateImage(icon), KQLocalizedString(key));
        // In a superview 390 points wide the limit is 390 - 30 - 40 - 30 = 290. Without a
        // superview, or in one of 100 points or less, no limit is set. The width is read only
        // during reload, so a later change of width needs another reload to reach the labels.
        if (widest > 0) row->label().setPreferredMaxLayoutWidth(widest);
        m_stackView->addArrangedSubview(row);
    }
}

void ARHelpView::expand() {
    if (auto* parent = superview()) parent->bringSubviewToFront(this);
    // collapse ends by hiding the view, so it has to be made visible again before it can fade in.
    setHidden(false);
    // Done outside the animation block; the layoutIfNeeded inside it then animates the growth from
    // nothing to the size of the rows.
    NSLayoutConstraint::deactivate({m_zeroWidthConstraint, m_zeroHeightConstraint});
    // Sets the starting point of the fade, whatever alpha the last call left behind.
    setAlpha(0);
    std::weak_ptr<ARHelpView> weak = std::static_pointer_cast<ARHelpView>(sharedView());
    UIKit::UIView::animate(0.3, Base::weakCallback(weak, [](ARHelpView& self) {
                               self.setAlpha(1);
                               if (auto* parent = self.superview()) parent->layoutIfNeeded();
                           }));
}

void ARHelpView::collapse() {
    if (auto* parent = superview()) parent->bringSubviewToFront(this);
    // The mirror of expand: the constraints change at once, and the layout inside the block shows
    // the card shrinking.
    NSLayoutConstraint::activate({m_zeroWidthConstraint, m_zeroHeightConstraint});
    setAlpha(1);
    std::weak_ptr<ARHelpView> weak = std::static_pointer_cast<ARHelpView>(sharedView());
    UIKit::UIView::animate(0.3,
                           Base::weakCallback(weak,
                                              [](ARHelpView& self) {
                                                  self.setAlpha(0);
                                                  if (auto* parent = self.superview())
                                                      parent->layoutIfNeeded();
                                              }),
                           Base::weakCallback(weak, [](ARHelpView& self, bool) { self.setHidden(true); }));
}

// The fill distribution shares out the row's width by priorities: the icon holds on to its 20
// points and the label stretches over the rest.
ARHelpRowView::ARHelpRowView(std::shared_ptr<UIKit::UIImage> image, const std::string& title) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    setSpacing(10);
    setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    setDistribution(UIKit::UIStackViewDistribution::fill);
    setClipsToBounds(true);
    m_icon = UIKit::UIView::make<UIKit::UIImageView>(std::move(image));
    m_icon->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_icon->setTintColor(FormARColorConstants::arListCellLabelColor());
    m_icon->setClipsToBounds(true);
    m_icon->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The sentence takes the room the 20-point icon leaves.
    m_icon->setContentHuggingPriority(UIKit::LayoutPriority::required,
                                      UIKit::NSLayoutConstraintAxis::horizontal);
    m_label = UIKit::UIView::make<UIKit::UILabel>();
    // The palette colour is optional; the label falls back to black where the icon's tint takes
    // the value as it comes.
    m_label->setTextColor(FormARColorConstants::arListCellLabelColor().value_or(UIKit::UIColor::black()));
    // The font grows with the system text setting, whose value is added to a base of 13: a value
    // of 2 gives size 15. It is read once, so existing rows keep their size until reload builds
    // new ones.
    m_label->setFont(FontManager::shared().customFont(SystemPreferedTextSize::current().value() + 13,
                                                      UIKit::UIFontWeight::regular));
    // Zero means no limit on the number of lines, which lets a long translation wrap.
    m_label->setNumberOfLines(0);
    // Never cut off vertically: a long sentence makes the row taller.
    m_label->setContentCompressionResistancePriority(UIKit::LayoutPriority::required,
                                                     UIKit::NSLayoutConstraintAxis::vertical);
    m_label->setClipsToBounds(true);
    m_label->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_label->setText(title);
    // The order of adding is the order on screen, so the icon comes before the sentence.
    addArrangedSubview(m_icon);
    addArrangedSubview(m_label);
    m_icon->widthAnchor().constraintEqualToConstant(20)->setActive(true);
}

ARHelpRowView::~ARHelpRowView() = default;

}  // namespace plexora
