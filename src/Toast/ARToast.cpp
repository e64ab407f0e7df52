/*
 * Shows short messages in a single shared banner that moves from view to view, so a new toast
 * replaces the one on screen. showToast() first ends the old toast's timer and placement, then
 * attaches the banner, fades it in if asked and starts a new timer if a duration is given.
 */
#include "Toast/ARToast.h"

#include "Foundation/Timer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

ARBanner::ARBanner() = default;
ARBanner::~ARBanner() {
    // Stops a timer that is still waiting when the banner goes away.
    if (m_timer) m_timer->invalidate();
}

// The label is made and constrained on the first call and reused afterwards. Its edges are tied to
// the banner's, so the text determines the banner's height.
const std::shared_ptr<UIKit::UILabel>& ARBanner::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textLabel->setNumberOfLines(0);
        m_textLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_textLabel->setFont(UIKit::UIFont::systemFont(14));
        addSubview(m_textLabel);
        UIKit::NSLayoutConstraint::activate({
            m_textLabel->leadingAnchor().constraintEqualTo(leadingAnchor(), 12),
            m_textLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), -12),
            m_textLabel->topAnchor().constraintEqualTo(topAnchor(), 10),
            m_textLabel->bottomAnchor().constraintEqualTo(bottomAnchor(), -10),
        });
    }
    return m_textLabel;
}

void ARBanner::darker() {
    m_dark = true;
    setBackgroundColor(UIKit::UIColor::black().withAlphaComponent(0.8));
    textLabel()->setTextColor(UIKit::UIColor::white());
}

std::string ARBanner::className() const {
    return "ARBanner";
}

ARBanner& ARToast::sharedBanner() {
    // Built on first use and kept by the static pointer, so taking the banner off the screen does
    // not destroy it.
    static std::shared_ptr<ARBanner> banner = [] {
        auto made = UIKit::UIView::make<ARBanner>();
        made->setTranslatesAutoresizingMaskIntoConstraints(false);
        return made;
    }();
    return *banner;
}

void ARToast::showToast(const std::string& text, bool animated, std::optional<double> autoDismissIn,
                        const std::shared_ptr<UIKit::UIView>& sourceView) {
    auto& banner = sharedBanner();
    // Must come first: a timer left from an earlier toast would remove the new one too early.
    if (banner.m_timer) banner.m_timer->invalidate();
    banner.m_timer.reset();
    banner.textLabel()->setText(text);
    // Leaving the old parent also drops the constraints to it, so they cannot conflict with the
    // new ones.
    banner.removeFromSuperview();
    // A null source view therefore just hides the current toast.
    if (!sourceView) return;
    sourceView->addSubview(banner.sharedView());
    auto safe = sourceView->safeAreaLayoutGuide();
    UIKit::NSLayoutConstraint::activate({
        banner.leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 16),
        banner.trailingAnchor().constraintEqualTo(safe->trailingAnchor(), -16),
        banner.bottomAnchor().constraintEqualTo(safe->bottomAnchor(), -16),
    });
    banner.setAlpha(animated ? 0 : 1);
    if (animated) {
        std::weak_ptr<UIKit::UIView> weak = banner.sharedView();
        UIKit::UIView::animate(0.2, [weak] {
            if (auto shown = weak.lock()) shown->setAlpha(1);
        });
    }
    // Without a duration the toast stays until the next call replaces it or its view goes away.
    if (!autoDismissIn) return;
    std::weak_ptr<UIKit::UIView> weak = banner.sharedView();
    banner.m_timer = Foundation::Timer::scheduledTimer(*autoDismissIn, false, [weak](Foundation::Timer&) {
        if (auto shown = weak.lock()) shown->removeFromSuperview();
    });
}

}  // namespace plexora
