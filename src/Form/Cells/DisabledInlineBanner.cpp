#include "Form/Cells/DisabledInlineBanner.h"

#include "DynamicFont/SystemPreferedTextSize.h"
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

namespace plexora {

using UIKit::NSLayoutConstraint;

std::shared_ptr<DisabledInlineBanner> DisabledInlineBanner::make(
    const std::shared_ptr<UIKit::UIView>& sourceView) {
    auto banner = std::make_shared<DisabledInlineBanner>();
    banner->configure();
    banner->configure(sourceView);
    return banner;
}

DisabledInlineBanner::DisabledInlineBanner()
    : UIKit::UIVisualEffectView(UIKit::UIBlurEffect::make(UIKit::UIBlurEffectStyle::dark)) {}

DisabledInlineBanner::~DisabledInlineBanner() {
    stopTimer();
}

const std::shared_ptr<UIKit::UILabel>& DisabledInlineBanner::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIView::make<UIKit::UILabel>();
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textLabel->setText(KQLocalizedString("form.field.disabled.message"));
        m_textLabel->setFont(
            FontManager::shared().customFont(preferredTextSize() + 10, UIKit::UIFontWeight::regular));
        m_textLabel->setTextColor(UIKit::UIColor::white());
        m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_textLabel->setNumberOfLines(1);
    }
    return m_textLabel;
}

void DisabledInlineBanner::configure() {
    setClipsToBounds(true);
    layer().setCornerRadius(5);
    const auto& label = textLabel();
    auto& content = contentView();
    content.addSubview(label);
    activateConstraints({
        edgesEqual(*label, content, {5, 10, 5, 10}),
    });
    auto self = std::static_pointer_cast<DisabledInlineBanner>(sharedView());
    auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
    tap->addTarget(self, &DisabledInlineBanner::hideAction);
    auto pan = std::make_shared<UIKit::UIPanGestureRecognizer>();
    pan->addTarget(self, &DisabledInlineBanner::hideAction);
    addGestureRecognizer(tap);
    addGestureRecognizer(pan);
}

void DisabledInlineBanner::hideAction(UIKit::UIGestureRecognizer&) {
    hide(true);
}

void DisabledInlineBanner::configure(const std::shared_ptr<UIKit::UIView>& sourceView) {
    removeFromSuperview();
    sourceView->addSubview(sharedView());
    sourceView->setClipsToBounds(true);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    m_showConstraints = {leadingAnchor().constraintGreaterThanOrEqualTo(sourceView->leadingAnchor(), 12),
                         trailingAnchor().constraintEqualTo(sourceView->trailingAnchor(), -12)};
    m_hideConstraints = {leadingAnchor().constraintEqualTo(sourceView->trailingAnchor())};
    m_edgeConstraints = {topAnchor().constraintEqualTo(sourceView->topAnchor(), 12),
                         bottomAnchor().constraintLessThanOrEqualTo(sourceView->bottomAnchor(), -12)};
    NSLayoutConstraint::activate(m_edgeConstraints);
    hide(false);
}

void DisabledInlineBanner::removeFromSuperview() {
    m_showConstraints.clear();
    m_hideConstraints.clear();
    stopTimer();
    UIKit::UIVisualEffectView::removeFromSuperview();
}

bool DisabledInlineBanner::isShown() const {
    return !isHidden();
}

void DisabledInlineBanner::show(bool animated, std::optional<double> autoHideAfter) {
    const bool wasHidden = isHidden();
    if (!wasHidden) shake();
    auto* source = superview();
    if (source) source->layoutIfNeeded();
    NSLayoutConstraint::deactivate(m_hideConstraints);
    NSLayoutConstraint::activate(m_showConstraints);
    setHidden(false);
    m_canHide = false;
    if (animated) {
        animateSlide([wasHidden](DisabledInlineBanner& self) {
            if (wasHidden) self.shake();
        });
    } else if (source) {
        source->layoutIfNeeded();
    }
    stopTimer();
    if (autoHideAfter) {
        std::weak_ptr<DisabledInlineBanner> weak =
            std::static_pointer_cast<DisabledInlineBanner>(sharedView());
        m_timer = Foundation::Timer::scheduledTimer(
            *autoHideAfter, false,
            Base::weakCallback(weak,
                               [](DisabledInlineBanner& self, Foundation::Timer&) { self.timerAction(); }));
    }
}

void DisabledInlineBanner::hide(bool animated) {
    if (m_isHiding) return;
    NSLayoutConstraint::deactivate(m_showConstraints);
    NSLayoutConstraint::activate(m_hideConstraints);
    m_isHiding = true;
    m_canHide = true;
    if (animated) {
        animateSlide([](DisabledInlineBanner& self) {
            self.m_isHiding = false;
            if (self.m_canHide) self.setHidden(true);
        });
    } else {
        m_isHiding = false;
        if (m_canHide) setHidden(true);
    }
}

void DisabledInlineBanner::animateSlide(std::function<void(DisabledInlineBanner&)> completion) {
    std::weak_ptr<DisabledInlineBanner> weak = std::static_pointer_cast<DisabledInlineBanner>(sharedView());
    UIView::animate(
        0.3,
        [weak] {
            if (auto self = weak.lock(); self && self->superview()) self->superview()->layoutIfNeeded();
        },
        Base::weakCallback(weak, [completion = std::move(completion)](DisabledInlineBanner& self, bool) {
            completion(self);
        }));
}

void DisabledInlineBanner::timerAction() {
    stopTimer();
    hide(true);
}

void DisabledInlineBanner::stopTimer() {
    if (m_timer) m_timer->invalidate();
    m_timer.reset();
}

void DisabledInlineBanner::shake() {
    vibrate(*this);
}

}  // namespace plexora
