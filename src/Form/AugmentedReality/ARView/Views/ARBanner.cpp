/*
 * Shows a text card by swapping two constraints: one rests its bottom on the container's safe
 * area, the other puts its top at the container's bottom edge. configure creates that pair and has
 * to run before show or hide can move the card. show and hide swap the pair and animate the
 * parent's layout, while a timer, a tap or the owner can start the hiding. The m_isHiding and
 * m_canHide flags settle what happens when these calls overlap. ARToast drives one shared instance
 * through the same configure and show steps.
 */
#include "Form/AugmentedReality/ARView/Views/ARBanner.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/FormARColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Foundation/Timer.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIWindow.h"

#include <cmath>

namespace plexora {

using UIKit::NSLayoutConstraint;

ARBannerProtocol::~ARBannerProtocol() = default;

// The rounded card is a clipped subview, while the shadow goes on the outer view's layer in build;
// clipping the outer view would cut the shadow off.
ARBanner::ARBanner() {
    m_bannerView = UIKit::UIView::make();
    m_bannerView->setBackgroundColor(FormARColorConstants::arHelpViewBackgroundColor());
    m_bannerView->layer().setCornerRadius(8);
    m_bannerView->setClipsToBounds(true);
    m_bannerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_textLabel->setNumberOfLines(0);
    m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
    m_textLabel->setFont(FontManager::shared().customFont(16, UIKit::UIFontWeight::semibold));
    m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
}

ARBanner::~ARBanner() {
    // m_timer is only a weak reference, so letting go of it would not stop a scheduled timer; it
    // has to be invalidated.
    if (auto timer = m_timer.lock()) timer->invalidate();
}

// Called by configure, reconfigure and show, so whichever comes first does the work. The flag
// keeps later calls from adding the subviews, constraints and tap recognizer twice.
void ARBanner::build() {
    if (m_built) return;
    m_built = true;
    layer().setShadowColor(UIKit::UIColor::black());
    layer().setShadowOffset({0, 3});
    layer().setShadowRadius(3);
    layer().setShadowOpacity(0.1);
    addSubview(m_bannerView);
    m_bannerView->addSubview(m_textLabel);
    const auto safe = safeAreaLayoutGuide();
    // The right and bottom insets are negative because they serve directly as constraint
    // constants: -10 on the trailing edge ends the card 10 points inside the safe area.
    m_flexibleConstraints = {
        m_bannerView->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), bannerViewInsets.left),
        m_bannerView->trailingAnchor().constraintEqualTo(safe->trailingAnchor(), bannerViewInsets.right)};
    m_fixedSizeConstraints = {m_bannerView->leadingAnchor().constraintGreaterThanOrEqualTo(
                                  safe->leadingAnchor(), bannerViewInsets.left),
                              m_bannerView->trailingAnchor().constraintLessThanOrEqualTo(
                                  safe->trailingAnchor(), bannerViewInsets.right),
                              m_bannerView->widthAnchor().constraintEqualToConstant(fixedWidth),
                              m_bannerView->centerXAnchor().constraintEqualTo(safe->centerXAnchor())};
    NSLayoutConstraint::deactivate(m_fixedSizeConstraints);
    NSLayoutConstraint::activate(m_flexibleConstraints);
    // The label's bottom and right insets are stored negative as well, but edgesEqual is given
    // them with the sign turned, so -17.5 is passed as 17.5.
    activateConstraints(
        {{m_bannerView->topAnchor().constraintEqualTo(safe->topAnchor()),
          m_bannerView->bottomAnchor().constraintEqualTo(safe->bottomAnchor(), bannerViewInsets.bottom)},
         edgesEqual(
             *m_textLabel, *m_bannerView,
             {textLabelInsets.top, textLabelInsets.left, -textLabelInsets.bottom, -textLabelInsets.right})});
    auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
    tap->addTarget(std::static_pointer_cast<ARBanner>(sharedView()), &ARBanner::tappedBanner);
    addGestureRecognizer(tap);
}

void ARBanner::tappedBanner(UIKit::UIGestureRecognizer&) {
    hide(true);
}

void ARBanner::configure(UIKit::UIView& container) {
    build();
    if (superview()) return;
    setTranslatesAutoresizingMaskIntoConstraints(false);
    // The view must be in the container before the constraints below are activated, since the two
    // need a common ancestor.
    container.addSubview(sharedView());
    activateConstraints(
        {horizontalEdgesEqual(*this, container), {widthAnchor().constraintEqualTo(container.widthAnchor())}});
    m_showConstraint = bottomAnchor().constraintEqualTo(container.safeAreaLayoutGuide()->bottomAnchor());
    m_hideConstraint = topAnchor().constraintEqualTo(container.bottomAnchor());
    // Only the hiding constraint starts active; the showing one is kept ready for show.
    m_hideConstraint->setActive(true);
    setHidden(true);
    reconfigure(container.frame().size);
    // Settles the card below the edge now, so that the first animated show starts from there and
    // not from an empty frame.
    if (auto* parent = superview()) parent->layoutIfNeeded();
}

void ARBanner::reconfigure(UIKit::CGSize size) {
    build();
    // With the default insets this is 394 + 10 + 10 = 414. A width of 430 gets the fixed card,
    // while 414 or 390 gets the flexible one because the comparison is strict.
    const auto needed = fixedWidth + std::fabs(bannerViewInsets.left) + std::fabs(bannerViewInsets.right);
    if (needed < size.width) {
        // One set is switched off before the other goes on, so the fixed width never competes with
        // the edge-to-edge constraints.
        NSLayoutConstraint::deactivate(m_flexibleConstraints);
        NSLayoutConstraint::activate(m_fixedSizeConstraints);
    } else {
        NSLayoutConstraint::deactivate(m_fixedSizeConstraints);
        NSLayoutConstraint::activate(m_flexibleConstraints);
    }
}

// Follows the constraint and not the position on screen: true as soon as show begins its slide,
// and false as soon as hide begins, though the card is still visible then.
bool ARBanner::isShown() const {
    return superview() && !isHidden() && m_showConstraint && m_showConstraint->isActive();
}

void ARBanner::show(const std::string& text, bool animated, std::optional<double> autoDismissIn,
                    std::function<void()> completion) {
    build();
    // Stops the previous message's timer, which would otherwise hide the new message too early.
    if (auto timer = m_timer.lock()) timer->invalidate();
    if (autoDismissIn) {
        std::weak_ptr<ARBanner> weak = std::static_pointer_cast<ARBanner>(sharedView());
        m_timer = Foundation::Timer::scheduledTimer(
            *autoDismissIn, false,
            Base::weakCallback(weak, [](ARBanner& self, Foundation::Timer&) { self.hide(true); }));
    }
    m_textLabel->setText(text);
    // Released before the other is activated, because both together would ask for the card's top
    // to lie below its bottom.
    if (m_hideConstraint) m_hideConstraint->setActive(false);
    if (m_showConstraint) m_showConstraint->setActive(true);
    // Tells the completion of a hide still in progress to leave the view visible. If a hide starts
    // at 0 s and show comes at 0.1 s, the completion at 0.2 s finds false here and skips
    // setHidden.
    m_canHide = false;
    setHidden(false);
    if (auto* parent = superview()) parent->bringSubviewToFront(this);
    // Without animation the completion runs before show returns, and the new position is taken up
    // at the next layout pass.
    if (!animated) {
        if (completion) completion();
        return;
    }
    std::weak_ptr<UIKit::UIView> parent = superview() ? superview()->sharedView() : nullptr;
    // The constraints have already changed, so laying out the parent inside the block is what
    // turns the change into movement.
    UIKit::UIView::animate(0.2, Base::weakCallback(parent, [](UIKit::UIView& p) { p.layoutIfNeeded(); }),
                           [completion](bool) {
                               if (completion) completion();
                           });
}

void ARBanner::hide(bool animated) {
    // A second tap or a timer firing during the slide changes nothing.
    if (m_isHiding) return;
    m_isHiding = true;
    m_canHide = true;
    if (auto timer = m_timer.lock()) timer->invalidate();
    if (m_showConstraint) m_showConstraint->setActive(false);
    if (m_hideConstraint) m_hideConstraint->setActive(true);
    if (!animated) {
        // No completion will run on this path, so the flag is cleared here; left set, it would
        // block later hides.
        m_isHiding = false;
        setHidden(true);
        return;
    }
    std::weak_ptr<ARBanner> weak = std::static_pointer_cast<ARBanner>(sharedView());
    std::weak_ptr<UIKit::UIView> parent = superview() ? superview()->sharedView() : nullptr;
    UIKit::UIView::animate(0.2, Base::weakCallback(parent, [](UIKit::UIView& p) { p.layoutIfNeeded(); }),
                           Base::weakCallback(weak, [](ARBanner& self, bool) {
                               self.m_isHiding = false;
                               // The view is hidden only after the slide, and only if no show came
                               // in the meantime.
                               if (self.m_canHide) self.setHidden(true);
                           }));
}

void ARBanner::remove() {
    if (m_showConstraint) m_showConstraint->setActive(false);
    if (m_hideConstraint) m_hideConstraint->setActive(false);
    // Dropped because they are tied to the old container; the next configure makes a new pair. The
    // card's subviews, text and colours stay.
    m_showConstraint = nullptr;
    m_hideConstraint = nullptr;
    if (auto timer = m_timer.lock()) timer->invalidate();
    m_isHiding = false;
    m_canHide = true;
    removeFromSuperview();
}

ARBanner& ARBanner::darker() {
    return setting(UIKit::UIColor::white(), hexString("#323235", 1));
}

ARBanner& ARBanner::setting(std::optional<UIKit::UIColor> textColor,
                            std::optional<UIKit::UIColor> backgroundColor) {
    // An empty optional leaves that colour as it is, so one can be changed without the other.
    if (textColor) m_textLabel->setTextColor(*textColor);
    if (backgroundColor) m_bannerView->setBackgroundColor(*backgroundColor);
    return *this;
}

ARBanner& ARBanner::resettingColor() {
    m_textLabel->setTextColor(UIKit::UIColor::black());
    m_bannerView->setBackgroundColor(FormARColorConstants::arHelpViewBackgroundColor());
    return *this;
}

ARBanner& ARToast::sharedBanner() {
    // Created on the first call and kept until the process ends, so colours set on it carry over
    // to later toasts.
    static const std::shared_ptr<ARBanner> banner = UIKit::UIView::make<ARBanner>();
    return *banner;
}

void ARToast::showToast(const std::string& text, bool animated, std::optional<double> autoDismissIn,
                        const UIKit::UIView* sourceView) {
    UIKit::UIWindow* window = sourceView ? sourceView->window() : nullptr;
    if (!window) window = UIKit::UIApplication::shared().keyWindow();
    if (!window) return;
    auto& banner = sharedBanner();
    // Comes before show, which needs the constraints made here; it leaves a banner that already
    // has a superview in place.
    banner.configure(*window);
    banner.show(text, animated, autoDismissIn);
}

}  // namespace plexora
