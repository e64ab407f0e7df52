/*
 * Slides a banner in and out by swapping two constraints, one that rests it on the host's bottom
 * and one that parks it below, and animating the host's layout. make builds the panel, configure
 * with a controller attaches it and creates the two constraints, and show and hide swap them until
 * remove drops them. The protocol's methods attach the banner before each use, so a screen need
 * not do it first. Two flags let a show that interrupts a running hide keep the panel visible.
 */
#include "Form/LiveForm/Helpers/DisabledBanner.h"

#include "Extensions/UIView+Layout.h"
#include "Extensions/UIView+Vibrate.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/Timer.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIVisualEffectView.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

DisabledBannerProtocol::~DisabledBannerProtocol() = default;

std::shared_ptr<DisabledBanner> DisabledBanner::make() {
    auto banner = UIKit::UIView::make<DisabledBanner>();
    // Runs once the shared pointer exists, since configure takes a weak pointer to the banner from
    // sharedView().
    banner->configure();
    return banner;
}

DisabledBanner::DisabledBanner() = default;

DisabledBanner::~DisabledBanner() {
    stopTimer();
}

const std::shared_ptr<UIKit::UIVisualEffectView>& DisabledBanner::bannerView() {
    if (!m_bannerView) {
        m_bannerView = UIKit::UIView::make<UIKit::UIVisualEffectView>(
            UIKit::UIBlurEffect::make(UIKit::UIBlurEffectStyle::dark));
        m_bannerView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_bannerView->layer().setCornerRadius(8);
        // Clipping is what rounds the blur's corners. It would also cut off a shadow on this view,
        // so configure puts the shadow on the outer banner.
        m_bannerView->setClipsToBounds(true);
    }
    return m_bannerView;
}

const std::shared_ptr<UIKit::UILabel>& DisabledBanner::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textLabel->setText(KQLocalizedString("form.disabled.message"));
        m_textLabel->setFont(FontManager::shared().customFont(16, UIKit::UIFontWeight::semibold));
        m_textLabel->setTextColor(UIKit::UIColor::white());
        m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_textLabel->setNumberOfLines(3);
    }
    return m_textLabel;
}

void DisabledBanner::configure() {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    layer().setShadowColor(UIKit::UIColor::black());
    layer().setShadowOffset({0, 3});
    layer().setShadowRadius(3);
    layer().setShadowOpacity(0.1);
    const auto& panel = bannerView();
    const auto& label = textLabel();
    addSubview(panel);
    panel->contentView().addSubview(label);
    auto safe = safeAreaLayoutGuide();
    // The right and bottom insets are negative because they serve as constraint constants: -10
    // from the trailing edge lies 10 points inside it.
    const auto insets = bannerViewInsets();
    m_flexibleConstraints = {
        panel->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), insets.left),
        panel->trailingAnchor().constraintEqualTo(safe->trailingAnchor(), insets.right),
    };
    // The fixed width is centred, and the inequalities keep the panel within the same margins as
    // the flexible set.
    m_fixedSizeConstraints = {
        panel->leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor(), insets.left),
        panel->trailingAnchor().constraintLessThanOrEqualTo(safe->trailingAnchor(), insets.right),
        panel->widthAnchor().constraintEqualToConstant(fixedWidth()),
        panel->centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
    };
    // The two sets ask for different widths, so only one may be active. The flexible one holds
    // until reconfigure knows the host's size.
    NSLayoutConstraint::deactivate(m_fixedSizeConstraints);
    NSLayoutConstraint::activate(m_flexibleConstraints);
    const auto text = textLabelInsets();
    auto& content = panel->contentView();
    NSLayoutConstraint::activate({
        panel->topAnchor().constraintEqualTo(safe->topAnchor()),
        panel->bottomAnchor().constraintEqualTo(safe->bottomAnchor(), insets.bottom),
        label->leadingAnchor().constraintEqualTo(content.leadingAnchor(), text.left),
        label->trailingAnchor().constraintEqualTo(content.trailingAnchor(), text.right),
        label->topAnchor().constraintEqualTo(content.topAnchor(), text.top),
        label->bottomAnchor().constraintEqualTo(content.bottomAnchor(), text.bottom),
    });
    // The banner owns the recognizer, so a strong pointer in its callback would form a cycle and
    // keep the banner alive.
    std::weak_ptr<UIKit::UIView> weak = sharedView();
    addGestureRecognizer(std::make_shared<UIKit::UITapGestureRecognizer>(Base::weakCallback<DisabledBanner>(
        weak, [](DisabledBanner& banner, UIKit::UIGestureRecognizer&) { banner.hide(true); })));
}

void DisabledBanner::configure(UIKit::UIViewController& controller) {
    // Makes repeated calls harmless, but also means that an attached banner stays with its host:
    // to move it to another controller, call remove first.
    if (superview()) return;
    const auto& host = controller.view();
    host->addSubview(sharedView());
    activateConstraints(
        {horizontalEdgesEqual(*this, *host), {widthAnchor().constraintEqualTo(host->widthAnchor())}});
    m_showConstraint = bottomAnchor().constraintEqualTo(host->safeAreaLayoutGuide()->bottomAnchor());
    // Puts the banner's top at the host's bottom edge, just out of view. It contradicts
    // m_showConstraint, so the two must not be active together.
    m_hideConstraint = topAnchor().constraintEqualTo(host->bottomAnchor());
    m_hideConstraint->setActive(true);
    bannerView()->setHidden(true);
    reconfigure(host->frame().size);
    // Settles the parked position now, so that the first animated show slides up from there.
    host->layoutIfNeeded();
}

void DisabledBanner::reconfigure(UIKit::CGSize size) {
    const auto insets = bannerViewInsets();
    // The limit is 394 + 10 + 10 = 414. A host exactly 414 wide stays flexible, which gives the
    // same 394 panel when the safe area has no side insets; a 415 host takes the fixed set.
    if (size.width > fixedWidth() + std::abs(insets.left) + std::abs(insets.right)) {
        NSLayoutConstraint::deactivate(m_flexibleConstraints);
        NSLayoutConstraint::activate(m_fixedSizeConstraints);
    } else {
        NSLayoutConstraint::deactivate(m_fixedSizeConstraints);
        NSLayoutConstraint::activate(m_flexibleConstraints);
    }
}

void DisabledBanner::stopTimer() {
    // The banner holds its timer weakly, so one that has fired and gone simply fails to lock.
    if (auto timer = m_timer.lock()) timer->invalidate();
    m_timer.reset();
}

void DisabledBanner::show(const std::optional<std::string>& message, bool animated,
                          std::optional<double> autoDismissIn, std::function<void()> completion) {
    textLabel()->setText(message.value_or(KQLocalizedString("form.disabled.message")));
    // Ends the countdown of an earlier message, which would otherwise cut this one short. Without
    // an interval the new message stays until something hides it.
    stopTimer();
    if (autoDismissIn) {
        std::weak_ptr<UIKit::UIView> weak = sharedView();
        m_timer = Foundation::Timer::scheduledTimer(
            *autoDismissIn, false,
            Base::weakCallback<DisabledBanner>(
                weak, [](DisabledBanner& banner, Foundation::Timer&) { banner.hide(true); }));
    }
    // The old constraint goes before the new one comes, so the two never conflict. Both are null
    // on a banner that is not attached, hence the checks.
    if (m_hideConstraint) m_hideConstraint->setActive(false);
    if (m_showConstraint) m_showConstraint->setActive(true);
    // Tells a hide animation that is still running not to hide the panel when it ends.
    m_canHide = false;
    bannerView()->setHidden(false);
    auto host = superview() ? superview()->sharedView() : nullptr;
    if (animated && host) {
        // The swapped constraints move the banner only when the host lays out, so doing that
        // inside the animation block is what produces the slide.
        UIKit::UIView::animate(
            0.2, [host] { host->layoutIfNeeded(); },
            [completion](bool) {
                if (completion) completion();
            });
        return;
    }
    // Without an animation or a host the completion runs at once, and the new position waits for
    // the next layout pass.
    if (completion) completion();
}

void DisabledBanner::hide(bool animated) {
    // A second hide during the slide, say a tap just after the timer fired, is ignored.
    if (m_isHiding) return;
    m_isHiding = true;
    m_canHide = true;
    // A tap may come before the countdown ends, and the timer must not fire for a banner already
    // dismissed.
    stopTimer();
    if (m_showConstraint) m_showConstraint->setActive(false);
    if (m_hideConstraint) m_hideConstraint->setActive(true);
    auto host = superview() ? superview()->sharedView() : nullptr;
    if (animated && host) {
        std::weak_ptr<UIKit::UIView> weak = sharedView();
        UIKit::UIView::animate(
            0.2, [host] { host->layoutIfNeeded(); },
            Base::weakCallback<DisabledBanner>(weak, [](DisabledBanner& banner, bool) {
                banner.m_isHiding = false;
                // If show is called 0.1 seconds into the 0.2 second slide, m_canHide is false by
                // now and the panel stays visible.
                if (banner.m_canHide) banner.bannerView()->setHidden(true);
            }));
        return;
    }
    m_isHiding = false;
    bannerView()->setHidden(true);
}

void DisabledBanner::remove() {
    if (m_showConstraint) m_showConstraint->setActive(false);
    if (m_hideConstraint) m_hideConstraint->setActive(false);
    // These constraints refer to the old host, so they are dropped and the next configure makes
    // new ones. The width sets stay, as they tie the panel to the banner itself.
    m_showConstraint.reset();
    m_hideConstraint.reset();
    stopTimer();
    m_isHiding = false;
    m_canHide = true;
    removeFromSuperview();
}

std::string DisabledBanner::className() const {
    return "DisabledBanner";
}

// --- The screens' side ------------------------------------------------------------------

void DisabledBannerProtocol::showDisabledBanner(bool animated, std::optional<double> autoDismissIn) {
    auto& banner = disabledBanner();
    banner.configure(disabledSourceController());
    // A touched locked field is what the banner answers: it says what the
    // tablet's inline banner says, not that the whole form is locked.
    const std::string message = KQLocalizedString("form.field.disabled.message");
    // The panel is hidden only when a slide out has ended, so a banner still on its way out counts
    // as shown and shakes at once.
    if (banner.bannerView()->isHidden()) {
        std::weak_ptr<UIKit::UIView> weak = banner.sharedView();
        banner.show(message, animated, autoDismissIn,
                    Base::weakCallback(weak, [](UIKit::UIView& shown) { vibrate(shown); }));
        return;
    }
    vibrate(banner);
    banner.show(message, animated, autoDismissIn, nullptr);
}

void DisabledBannerProtocol::toastAlertForDraft(const std::string& message, bool animated,
                                                std::optional<double> autoDismissIn, bool shouldVibrate) {
    auto& banner = disabledBanner();
    banner.configure(disabledSourceController());
    // The shake starts together with the slide here, while showDisabledBanner waits for a hidden
    // banner to arrive first.
    if (shouldVibrate) vibrate(banner);
    banner.show(message, animated, autoDismissIn, nullptr);
}

void DisabledBannerProtocol::hideDisabledBanner(bool animated) {
    auto& banner = disabledBanner();
    // Attaching first means that even a hide that comes before any show finds its constraints in
    // place.
    banner.configure(disabledSourceController());
    banner.hide(animated);
}

}  // namespace plexora
