/*
 * Builds a shadowed text bubble, pins it beside one edge of a reference view and runs a repeating
 * two-second fade and slide on its layer. Position and motion both follow from m_info, so a new
 * hint goes through reload, which fades a running bubble out before it moves the constraints and
 * starts the loop again. setReferenceView places the bubble but leaves it transparent until
 * startAnimating. The steps share m_isAnimating: startAnimating sets it, the end of a fade clears
 * it, and stopAnimating and reload read it to decide whether a fade has to come first.
 */
#include "Form/RichTextEditor/RichTextTableTooltip.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "UIKit/CAAnimation.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

std::shared_ptr<UIKit::CABasicAnimation> tooltipAnimation(const char* keyPath, double from, double to,
                                                          double duration, double begin) {
    auto animation = std::make_shared<UIKit::CABasicAnimation>(keyPath);
    animation->fromValue = from;
    animation->toValue = to;
    animation->setDuration(duration);
    animation->setBeginTime(begin);
    return animation;
}

}  // namespace

RichTextTableTooltip::RichTextTableTooltip(RichTextTableTooltipInfo info) : m_info(std::move(info)) {
    setAlpha(0);
    m_holderView = std::make_shared<UIKit::UIView>();
    m_holderView->setBackgroundColor(ColorConstants::background());
    m_holderView->layer().setCornerRadius(4);
    // Clipping is set on the inner holder, not on this view: it trims the content to the rounded
    // corners, while the shadow sits on this view's own layer, where clipping would cut it off.
    m_holderView->setClipsToBounds(true);
    m_holderView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_holderView);
    m_label = std::make_shared<UIKit::UILabel>();
    m_label->setFont(FontManager::shared().customFont(14, UIKit::UIFontWeight::semibold));
    m_label->setAdjustsFontSizeToFitWidth(true);
    m_label->setContentHuggingPriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    m_label->setText(m_info.text);
    m_label->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_label);
    // The label's margins give the bubble its size: the holder is the text plus 5 points above and
    // below and 15 at either side, and this view is as large as the holder.
    activateConstraints(
        {edgesEqual(*m_holderView, *this), edgesEqual(*m_label, *m_holderView, {5, 15, 5, 15})});
    configureShadow();
}

RichTextTableTooltip::~RichTextTableTooltip() = default;

void RichTextTableTooltip::configureShadow() {
    layer().setShadowRadius(1);
    layer().setShadowOffset({0, 4});
    layer().setShadowColor(ColorConstants::black());
    layer().setShadowOpacity(0.12f);
}

// A layer keeps the shadow colour it was given and does not follow a change of appearance, so the
// shadow is set again here.
void RichTextTableTooltip::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIKit::UIView::traitCollectionDidChange(previous);
    configureShadow();
}

void RichTextTableTooltip::setInfo(RichTextTableTooltipInfo info) {
    m_info = std::move(info);
    m_label->setText(m_info.text);
    reload();
}

// Detaching first also drops the constraints that tied the bubble to the old surroundings. A null
// view, or one without a superview, leaves the bubble detached.
void RichTextTableTooltip::setReferenceView(std::shared_ptr<UIKit::UIView> view) {
    removeFromSuperview();
    m_referenceView = std::move(view);
    if (!m_referenceView) return;
    if (auto* holder = m_referenceView->superview()) {
        holder->addSubview(sharedView());
        setTranslatesAutoresizingMaskIntoConstraints(false);
        configureConstraints();
    }
}

void RichTextTableTooltip::configureConstraints() {
    // Constraints need a common ancestor, so a hint set before the bubble is placed is just
    // stored; setReferenceView calls this again.
    if (!m_referenceView || !m_referenceView->superview()) return;
    // The old pair has to go before the member is overwritten, or the bubble would stay tied to
    // two places at once.
    UIKit::NSLayoutConstraint::deactivate(m_layoutConstraints);
    const auto& reference = *m_referenceView;
    using Type = RichTextTableTooltipInfo::Type;
    switch (m_info.type) {
        case Type::right:
            m_layoutConstraints = {centerXAnchor().constraintEqualTo(reference.trailingAnchor()),
                                   bottomAnchor().constraintEqualTo(reference.topAnchor(), -1)};
            break;
        case Type::left:
        case Type::top:
            m_layoutConstraints = {centerXAnchor().constraintEqualTo(reference.leadingAnchor()),
                                   bottomAnchor().constraintEqualTo(reference.topAnchor(), -1)};
            break;
        case Type::bottom:
            m_layoutConstraints = {centerXAnchor().constraintEqualTo(reference.leadingAnchor()),
                                   topAnchor().constraintEqualTo(reference.bottomAnchor(), 1)};
            break;
    }
    UIKit::NSLayoutConstraint::activate(m_layoutConstraints);
    layoutIfNeeded();
}

void RichTextTableTooltip::startAnimating() {
    setAlpha(0);
    m_isAnimating = true;
    using Type = RichTextTableTooltipInfo::Type;
    const bool horizontal = m_info.type == Type::right || m_info.type == Type::left;
    // For the right edge with reversed set, x runs from 0 to 20; without reversed it runs from 20
    // back to 0. The left and top types use -20 instead.
    const double distance = m_info.type == Type::right || m_info.type == Type::bottom ? 20 : -20;
    auto group = UIKit::CAAnimationGroup();
    // The bubble fades in during the first second and out from 1.5 to 2.0. Between the two no
    // opacity animation is active and the layer's own opacity shows, which is why the alpha is
    // also raised to 1 below.
    group.animations = {
        tooltipAnimation("opacity", 0, 1, 1.0, 0),
        tooltipAnimation("opacity", 1, 0, 0.5, 1.5),
        tooltipAnimation(horizontal ? "transform.translation.x" : "transform.translation.y",
                         m_info.reversed ? 0 : distance, m_info.reversed ? distance : 0, 2.0, 0),
    };
    group.setDuration(2.0);
    group.setRepeatCount(UIKit::HUGE_REPEAT);
    // The fixed key makes a second call replace the running loop rather than add another one on
    // top.
    layer().add(group, animationKey);
    auto self = sharedView();
    UIKit::UIView::animate(0.2, [self] { self->setAlpha(1); });
}

void RichTextTableTooltip::stopAnimating(std::function<void()> completion) {
    if (!m_isAnimating) {
        if (completion) completion();
        return;
    }
    fadeOut(0.3, {.leave = true}, std::move(completion));
}

void RichTextTableTooltip::pauseAnimating(std::function<void()> completion) {
    fadeOut(0.4, {.leave = false}, std::move(completion));
}

void RichTextTableTooltip::fadeOut(double duration, FadeOptions options, std::function<void()> completion) {
    // Held weakly, so a fade does not keep the bubble alive; the caller's completion runs even if
    // the bubble is gone by then.
    std::weak_ptr<UIKit::UIView> weak = sharedView();
    UIKit::UIView::animate(duration, Base::weakCallback(weak, [](UIKit::UIView& self) { self.setAlpha(0); }),
                           [weak, options, completion = std::move(completion)](bool) {
                               if (auto self = std::static_pointer_cast<RichTextTableTooltip>(weak.lock())) {
                                   self->m_isAnimating = false;
                                   // The group repeats without end, so it has to be taken off the
                                   // layer explicitly.
                                   self->layer().removeAllAnimations();
                                   if (options.leave) {
                                       self->removeFromSuperview();
                                   } else {
                                       self->setAlpha(0);
                                   }
                               }
                               if (completion) completion();
                           });
}

void RichTextTableTooltip::reload() {
    if (!m_isAnimating) {
        configureConstraints();
        startAnimating();
        return;
    }
    // The constraints change in the pause's completion, when the bubble is hidden, so its jump to
    // another edge is not seen.
    std::weak_ptr<UIKit::UIView> weak = sharedView();
    pauseAnimating(Base::weakCallback<RichTextTableTooltip>(weak, [](RichTextTableTooltip& self) {
        self.configureConstraints();
        self.startAnimating();
    }));
}

}  // namespace plexora
