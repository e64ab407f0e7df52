#include "UIKit/CALayer.h"

#include "Base/WeakCallback.h"
#include "Foundation/Clock.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Timer.h"
#include "UIKit/BoundsObservation.h"
#include "UIKit/CAAnimation.h"
#include "UIKit/CGContext.h"
#include "UIKit/GeometryGeneration.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

CFTimeInterval CACurrentMediaTime() { return Foundation::currentClock()->uptime(); }

namespace {
thread_local std::uint64_t geometryGenerationValue = 1;
}  // namespace

std::uint64_t detail::geometryGeneration() {
    return geometryGenerationValue;
}
void detail::geometryDidChange() {
    ++geometryGenerationValue;
}

struct CALayer::Running {
    std::shared_ptr<CAAnimation> animation;
    unsigned long long serial = 0;
    std::shared_ptr<Foundation::Timer> timer;
    std::shared_ptr<CATransaction::Group> group;
    bool stopped = false;  // finished and kept (not removed on completion)
};

std::shared_ptr<CALayer> CALayer::layer() { return std::make_shared<CALayer>(); }

CALayer::CALayer() = default;

CALayer::~CALayer() {
    for (auto& [key, running] : m_animations) {
        if (running->timer) running->timer->invalidate();
        if (!running->stopped) CATransaction::animationEnded(running->group);
    }
    for (auto& sub : m_sublayers) sub->m_superlayer = nullptr;
}

// --- Geometry --------------------------------------------------------------

void CALayer::setBounds(const CGRect& bounds) {
    const CGRect oldBounds = m_bounds;
    const CGSize old = m_bounds.size;
    if (m_owningView && !(oldBounds == bounds)) m_owningView->forgetKeptSafeAreas();
    m_bounds = bounds;
    if (!(old == bounds.size)) {
        m_needsLayout = true;
        if (m_owningView) m_owningView->boundsSizeDidChange(old);
    }
    if (!(oldBounds == bounds)) notifyBoundsObservers(*this, oldBounds, bounds);
}

void CALayer::setPosition(CGPoint position) {
    if (m_owningView && !(m_position == position)) m_owningView->forgetKeptSafeAreas();
    m_position = position;
}

void CALayer::setAnchorPoint(CGPoint anchor) {
    if (m_owningView && !(m_anchorPoint == anchor)) m_owningView->forgetKeptSafeAreas();
    m_anchorPoint = anchor;
}

void CALayer::setAffineTransform(const CGAffineTransform& transform) {
    if (m_owningView) m_owningView->forgetKeptSafeAreas();
    m_transform = transform;
}

CGRect CALayer::frame() const {
    const CGRect local(-m_anchorPoint.x * m_bounds.size.width, -m_anchorPoint.y * m_bounds.size.height,
                       m_bounds.size.width, m_bounds.size.height);
    return m_transform.apply(local).offsetBy(m_position.x, m_position.y);
}

void CALayer::setFrame(const CGRect& frame) {
    const CGRect f = frame.standardized();
    // With a non-identity transform the platform leaves frame undefined; we
    // keep the centre and size as given.
    setPosition({f.origin.x + m_anchorPoint.x * f.size.width, f.origin.y + m_anchorPoint.y * f.size.height});
    setBounds(CGRect(m_bounds.origin, f.size));
}

// --- Tree ------------------------------------------------------------------

void CALayer::addSublayer(std::shared_ptr<CALayer> layer) { insertSublayer(std::move(layer), m_sublayers.size()); }

void CALayer::insertSublayer(std::shared_ptr<CALayer> layer, size_t index) {
    if (!layer || layer.get() == this) return;
    if (layer->m_superlayer) layer->removeFromSuperlayer();
    index = std::min(index, m_sublayers.size());
    layer->m_superlayer = this;
    // Room for the few sublayers most layers get, in one allocation.
    if (m_sublayers.capacity() == 0) m_sublayers.reserve(4);
    m_sublayers.insert(m_sublayers.begin() + long(index), std::move(layer));
}

void CALayer::insertSublayerBelow(std::shared_ptr<CALayer> layer, const CALayer* sibling) {
    if (layer && layer->m_superlayer == this) layer->removeFromSuperlayer();
    auto it = std::find_if(m_sublayers.begin(), m_sublayers.end(), [&](auto& l) { return l.get() == sibling; });
    insertSublayer(std::move(layer), it == m_sublayers.end() ? 0 : size_t(it - m_sublayers.begin()));
}

void CALayer::insertSublayerAbove(std::shared_ptr<CALayer> layer, const CALayer* sibling) {
    if (layer && layer->m_superlayer == this) layer->removeFromSuperlayer();
    auto it = std::find_if(m_sublayers.begin(), m_sublayers.end(), [&](auto& l) { return l.get() == sibling; });
    insertSublayer(std::move(layer), it == m_sublayers.end() ? m_sublayers.size() : size_t(it - m_sublayers.begin()) + 1);
}

void CALayer::removeFromSuperlayer() {
    CALayer* parent = m_superlayer;
    if (!parent) return;
    auto self = shared_from_this();
    auto& siblings = parent->m_sublayers;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](auto& l) { return l.get() == this; }),
                   siblings.end());
    m_superlayer = nullptr;
}

void CALayer::layoutIfNeeded() {
    if (m_owningView) {
        m_owningView->layoutIfNeeded();
        return;
    }
    m_needsLayout = false;
}

// --- Time ------------------------------------------------------------------

CFTimeInterval CALayer::parentTime() const {
    const CFTimeInterval media = CACurrentMediaTime();
    return m_superlayer ? m_superlayer->convertTime(media, nullptr) : media;
}

CFTimeInterval CALayer::localTime() const { return (parentTime() - m_beginTime) * m_speed + m_timeOffset; }

CFTimeInterval CALayer::convertTime(CFTimeInterval time, const CALayer* from) const {
    // To media time first.
    CFTimeInterval media = time;
    if (from) {
        std::vector<const CALayer*> chain;
        for (const CALayer* l = from; l; l = l->m_superlayer) chain.push_back(l);
        for (const CALayer* l : chain) {
            media = l->m_speed != 0 ? (media - l->m_timeOffset) / l->m_speed + l->m_beginTime : l->m_beginTime;
        }
    }
    std::vector<const CALayer*> chain;
    for (const CALayer* l = this; l; l = l->m_superlayer) chain.push_back(l);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        media = (media - (*it)->m_beginTime) * (*it)->m_speed + (*it)->m_timeOffset;
    }
    return media;
}

void CALayer::setSpeed(float speed) {
    m_speed = speed;
    rescheduleAnimations();
}
void CALayer::setTimeOffset(CFTimeInterval offset) {
    m_timeOffset = offset;
    rescheduleAnimations();
}
void CALayer::setBeginTime(CFTimeInterval time) {
    m_beginTime = time;
    rescheduleAnimations();
}

// --- Animations ------------------------------------------------------------

void CALayer::add(const CAAnimation& animation) { add(animation, {}); }

void CALayer::add(const CAAnimation& animation, const std::string& requestedKey) {
    std::string key = requestedKey;
    if (key.empty()) key = "animation-" + std::to_string(m_nextSerial);
    if (auto it = m_animations.find(key); it != m_animations.end()) stopAnimation(it, false);

    auto running = std::make_shared<Running>();
    running->animation = animation.copy();
    running->serial = m_nextSerial++;
    running->group = CATransaction::joinCurrentGroup();
    if (running->animation->beginTime() == 0) running->animation->setBeginTime(localTime());
    m_animations[key] = running;
    m_animationOrder.push_back(key);

    // The platform starts animations when the transaction commits.
    std::weak_ptr<CALayer> weak = weak_from_this();
    const auto serial = running->serial;
    Foundation::RunLoop::main().perform(Base::weakCallback(weak, [key, serial](CALayer& layer) {
        auto it = layer.m_animations.find(key);
        if (it == layer.m_animations.end() || it->second->serial != serial) return;
        auto anim = it->second->animation;
        if (auto d = anim->delegate()) d->animationDidStart(*anim);
    }));
    scheduleCompletion(key);
}

void CALayer::scheduleCompletion(const std::string& key) {
    auto it = m_animations.find(key);
    if (it == m_animations.end()) return;
    Running& running = *it->second;
    if (running.timer) {
        running.timer->invalidate();
        running.timer.reset();
    }
    if (running.stopped || m_speed == 0) return;
    const double end = running.animation->beginTime() + running.animation->activeDuration();
    if (std::isinf(end)) return;
    const double remaining = std::max(0.0, (end - localTime()) / m_speed);
    std::weak_ptr<CALayer> weak = weak_from_this();
    const auto serial = running.serial;
    running.timer = Foundation::Timer::scheduledTimer(
        remaining, false,
        Base::weakCallback(weak, [key, serial](CALayer& layer) { layer.finishAnimation(key, serial); }));
}

void CALayer::rescheduleAnimations() {
    std::vector<std::string> keys;
    for (auto& [key, running] : m_animations) keys.push_back(key);
    for (auto& key : keys) scheduleCompletion(key);
}

void CALayer::finishAnimation(const std::string& key, unsigned long long serial) {
    auto it = m_animations.find(key);
    if (it == m_animations.end() || it->second->serial != serial) return;
    auto running = it->second;
    running->timer.reset();
    if (running->animation->isRemovedOnCompletion()) {
        m_animations.erase(it);
        m_animationOrder.erase(std::find(m_animationOrder.begin(), m_animationOrder.end(), key));
    } else {
        running->stopped = true;
    }
    if (auto d = running->animation->delegate()) d->animationDidStop(*running->animation, true);
    CATransaction::animationEnded(running->group);
}

void CALayer::stopAnimation(std::map<std::string, std::shared_ptr<Running>>::iterator it, bool finished) {
    auto running = it->second;
    const std::string key = it->first;
    m_animations.erase(it);
    m_animationOrder.erase(std::find(m_animationOrder.begin(), m_animationOrder.end(), key));
    if (running->timer) running->timer->invalidate();
    if (running->stopped) return;  // already told its delegate
    if (auto d = running->animation->delegate()) d->animationDidStop(*running->animation, finished);
    CATransaction::animationEnded(running->group);
}

std::shared_ptr<const CAAnimation> CALayer::animation(const std::string& key) const {
    auto it = m_animations.find(key);
    return it == m_animations.end() ? nullptr : it->second->animation;
}

void CALayer::removeAnimation(const std::string& key) {
    auto it = m_animations.find(key);
    if (it != m_animations.end()) stopAnimation(it, false);
}

void CALayer::removeAllAnimations() {
    auto keys = m_animationOrder;
    for (auto& key : keys) removeAnimation(key);
}

std::vector<std::string> CALayer::animationKeys() const { return m_animationOrder; }

// --- Drawing ---------------------------------------------------------------

namespace {

UIRectCorner rectCorners(CACornerMask mask) {
    unsigned corners = 0;
    if (unsigned(mask) & unsigned(CACornerMask::layerMinXMinYCorner))
        corners |= unsigned(UIRectCorner::topLeft);
    if (unsigned(mask) & unsigned(CACornerMask::layerMaxXMinYCorner))
        corners |= unsigned(UIRectCorner::topRight);
    if (unsigned(mask) & unsigned(CACornerMask::layerMinXMaxYCorner))
        corners |= unsigned(UIRectCorner::bottomLeft);
    if (unsigned(mask) & unsigned(CACornerMask::layerMaxXMaxYCorner))
        corners |= unsigned(UIRectCorner::bottomRight);
    return UIRectCorner(corners);
}

// The shadow a layer casts: none when it clips to its bounds, as the
// platform clips the shadow away with everything outside them.
std::optional<CGShadow> castShadow(const CALayer& layer) {
    if (layer.masksToBounds() || layer.shadowOpacity() <= 0) return std::nullopt;
    const UIColor colour = layer.shadowColor().value_or(UIColor::black());
    const double alpha = std::clamp(double(layer.shadowOpacity()), 0.0, 1.0) * colour.alphaComponent();
    if (alpha <= 0) return std::nullopt;
    return CGShadow{colour.withAlphaComponent(alpha), layer.shadowOffset(), layer.shadowRadius()};
}

}  // namespace

void CALayer::renderIn(CGContext& context) const {
    // A layer squashed flat shows nothing of itself.
    if (!m_transform.isInvertible()) return;
    context.saveGState();
    // Undo what render applies to place the layer in its superlayer.
    context.translateBy(m_anchorPoint.x * m_bounds.size.width + m_bounds.origin.x,
                        m_anchorPoint.y * m_bounds.size.height + m_bounds.origin.y);
    context.concatenate(m_transform.inverted());
    context.translateBy(-m_position.x, -m_position.y);
    render(context);
    context.restoreGState();
}

void CALayer::render(CGContext& context) const {
    // An animation kept after it ends holds its last value on screen (fill
    // mode forwards); the stand-in's animations end at once.
    CGAffineTransform transform = m_transform;
    float opacity = m_opacity;
    for (const auto& [key, running] : m_animations) {
        const auto* basic = dynamic_cast<const CABasicAnimation*>(running->animation.get());
        if (!basic || basic->isRemovedOnCompletion() || !basic->toValue) continue;
        if (basic->fillMode() != CAMediaTimingFillMode::forwards &&
            basic->fillMode() != CAMediaTimingFillMode::both) {
            continue;
        }
        const double* to = std::get_if<double>(&*basic->toValue);
        if (!to) continue;
        if (basic->keyPath() == "transform.rotation.z" || basic->keyPath() == "transform.rotation") {
            transform = m_transform.rotated(*to);
        } else if (basic->keyPath() == "opacity") {
            opacity = float(*to);
        }
    }
    if (m_hidden || opacity <= 0) return;
    context.saveGState();
    // Transforms turn the layer about its anchor point.
    context.translateBy(m_position.x, m_position.y);
    context.concatenate(transform);
    context.translateBy(-m_anchorPoint.x * m_bounds.size.width - m_bounds.origin.x,
                        -m_anchorPoint.y * m_bounds.size.height - m_bounds.origin.y);
    // A translucent layer composites as one picture, as does a masked one.
    const bool group = opacity < 1 || m_mask;
    if (group) context.beginTransparencyLayer();

    const bool rounded = m_cornerRadius > 0 && m_maskedCorners != CACornerMask::none;
    const auto outline = [&](CGFloat inset) {
        const CGRect r = m_bounds.insetBy(inset, inset);
        const CGFloat radius = std::max<CGFloat>(0, m_cornerRadius - inset);
        return UIBezierPath::roundedRect(r, rectCorners(m_maskedCorners), {radius, radius});
    };
    // The shadow falls from the shadow path, else from whatever the layer
    // and its sublayers cover, as far as their alpha covers it.
    const auto shadow = castShadow(*this);
    if (shadow && m_shadowPath) {
        context.beginTransparencyLayer();
        context.setFillColor(UIColor::black());
        context.fillPath(*m_shadowPath);
        context.endTransparencyLayerAsShadow(*shadow);
    }
    const bool shadowFromContent = shadow && !m_shadowPath;
    if (shadowFromContent) context.beginTransparencyLayer();
    if (m_masksToBounds) {
        if (rounded) {
            context.clip(outline(0));
        } else {
            context.clip(m_bounds);
        }
    }
    if (m_backgroundColor && m_backgroundColor->patternImage()) {
        context.saveGState();
        if (rounded) context.clip(outline(0));
        context.drawTiled(*m_backgroundColor->patternImage(), m_bounds);
        context.restoreGState();
    } else if (m_backgroundColor && m_backgroundColor->alphaComponent() > 0) {
        context.setFillColor(*m_backgroundColor);
        if (rounded) {
            context.fillPath(outline(0));
        } else {
            context.fill(m_bounds);
        }
    }
    renderContents(context);
    if (m_drawing) context.draw(*m_drawing);
    if (m_owningView) m_owningView->renderContent(context);

    // Sublayers in z order, keeping insertion order among equals.
    std::vector<const CALayer*> ordered;
    ordered.reserve(m_sublayers.size());
    for (auto& sub : m_sublayers) ordered.push_back(sub.get());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CALayer* a, const CALayer* b) { return a->m_zPosition < b->m_zPosition; });
    for (const CALayer* sub : ordered) sub->render(context);

    if (m_borderWidth > 0 && m_borderColor) {
        context.setStrokeColor(*m_borderColor);
        context.setLineWidth(m_borderWidth);
        if (rounded) {
            context.strokePath(outline(m_borderWidth / 2));
        } else {
            context.stroke(m_bounds.insetBy(m_borderWidth / 2, m_borderWidth / 2));
        }
    }
    if (shadowFromContent) context.endTransparencyLayerWithShadow(*shadow);
    if (m_mask) {
        context.beginMask();
        m_mask->render(context);
        context.endMask(opacity);
    } else if (group) {
        context.endTransparencyLayer(opacity);
    }
    context.restoreGState();
}

void CALayer::renderContents(CGContext& context) const {
    if (m_contents) context.draw(*m_contents, m_bounds);
}

std::string CALayer::className() const { return "CALayer"; }

}  // namespace UIKit
