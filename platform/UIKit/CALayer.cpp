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
#include "UIKit/UICurrentTraits.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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
    if (m_timing) {
        for (auto& [key, running] : m_timing->animations) {
            if (running->timer) running->timer->invalidate();
            if (!running->stopped) CATransaction::animationEnded(running->group);
        }
    }
    for (auto& sub : m_sublayers) sub->m_superlayer = nullptr;
}

void CALayer::setZPosition(double z) {
    m_style.set(&Style::zPosition, z);
}
void CALayer::setCornerRadius(CGFloat radius) {
    m_style.set(&Style::cornerRadius, radius);
}
void CALayer::setMaskedCorners(CACornerMask corners) {
    m_style.set(&Style::maskedCorners, corners);
}
void CALayer::setBorderWidth(CGFloat width) {
    m_style.set(&Style::borderWidth, width);
}
void CALayer::setBorderColor(std::optional<UIColor> color) {
    m_style.set(&Style::borderColor, std::move(color));
}
void CALayer::setShadowColor(std::optional<UIColor> color) {
    m_style.set(&Style::shadowColor, std::move(color));
}
void CALayer::setShadowOpacity(float opacity) {
    m_style.set(&Style::shadowOpacity, opacity);
}
void CALayer::setShadowOffset(CGSize offset) {
    m_style.set(&Style::shadowOffset, offset);
}
void CALayer::setShadowRadius(CGFloat radius) {
    m_style.set(&Style::shadowRadius, radius);
}
void CALayer::setShadowPath(std::shared_ptr<const UIBezierPath> path) {
    m_style.set(&Style::shadowPath, std::move(path));
}
void CALayer::setContents(std::shared_ptr<const UIImage> image) {
    m_style.set(&Style::contents, std::move(image));
}
void CALayer::setContentsScale(double scale) {
    m_style.set(&Style::contentsScale, scale);
}
void CALayer::setShouldRasterize(bool on) {
    m_style.set(&Style::shouldRasterize, on);
}
void CALayer::setRasterizationScale(double scale) {
    m_style.set(&Style::rasterizationScale, scale);
}
void CALayer::setName(std::string name) {
    m_style.set(&Style::name, std::move(name));
}
void CALayer::setMask(std::shared_ptr<CALayer> mask) {
    m_style.set(&Style::mask, std::move(mask));
}

// --- Geometry --------------------------------------------------------------

void CALayer::setBounds(const CGRect& bounds) {
    const CGRect oldBounds = m_bounds;
    const CGSize old = m_bounds.size;
    if (m_owningView && !(oldBounds == bounds)) {
        m_owningView->forgetKeptSafeAreas();
        // The subviews' safe areas are found in these bounds.
        m_owningView->safeAreaMayChange();
        m_owningView->subviewsSafeAreaMayChange();
    }
    m_bounds = bounds;
    if (!(old == bounds.size)) {
        m_needsLayout = true;
        if (m_owningView) m_owningView->boundsSizeDidChange(old);
    }
    if (!(oldBounds == bounds)) notifyBoundsObservers(*this, oldBounds, bounds);
}

void CALayer::setPosition(CGPoint position) {
    if (m_owningView && !(m_position == position)) {
        m_owningView->forgetKeptSafeAreas();
        m_owningView->safeAreaMayChange();
    }
    m_position = position;
}

void CALayer::setAnchorPoint(CGPoint anchor) {
    if (m_owningView && !(style().anchorPoint == anchor)) {
        m_owningView->forgetKeptSafeAreas();
        m_owningView->safeAreaMayChange();
    }
    m_style.set(&Style::anchorPoint, anchor);
}

void CALayer::setAffineTransform(const CGAffineTransform& transform) {
    if (m_owningView) {
        m_owningView->forgetKeptSafeAreas();
        m_owningView->safeAreaMayChange();
    }
    m_style.set(&Style::transform, transform);
}

CGRect CALayer::frame() const {
    const CGPoint anchor = style().anchorPoint;
    const CGRect local(-anchor.x * m_bounds.size.width, -anchor.y * m_bounds.size.height, m_bounds.size.width,
                       m_bounds.size.height);
    return style().transform.apply(local).offsetBy(m_position.x, m_position.y);
}

void CALayer::setFrame(const CGRect& frame) {
    const CGRect f = frame.standardized();
    const CGPoint anchor = style().anchorPoint;
    // With a non-identity transform the platform leaves frame undefined; we
    // keep the centre and size as given.
    setPosition({f.origin.x + anchor.x * f.size.width, f.origin.y + anchor.y * f.size.height});
    setBounds(CGRect(m_bounds.origin, f.size));
}

// --- Tree ------------------------------------------------------------------

void CALayer::addSublayer(std::shared_ptr<CALayer> layer) { insertSublayer(std::move(layer), m_sublayers.size()); }

void CALayer::insertSublayer(std::shared_ptr<CALayer> layer, size_t index) {
    if (!layer || layer.get() == this) return;
    if (layer->m_superlayer) layer->removeFromSuperlayer();
    index = std::min(index, m_sublayers.size());
    layer->m_superlayer = this;
    // Room for one sublayer, as most layers given any hold one (a view's
    // layer holds its subviews' layers), then at once for the few more.
    if (m_sublayers.size() == m_sublayers.capacity() && m_sublayers.size() < 4)
        m_sublayers.reserve(m_sublayers.empty() ? 1 : 4);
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

CFTimeInterval CALayer::localTime() const {
    const Timing& t = timing();
    return (parentTime() - t.beginTime) * t.speed + t.timeOffset;
}

CFTimeInterval CALayer::convertTime(CFTimeInterval time, const CALayer* from) const {
    // To media time first.
    CFTimeInterval media = time;
    if (from) {
        std::vector<const CALayer*> chain;
        for (const CALayer* l = from; l; l = l->m_superlayer) chain.push_back(l);
        for (const CALayer* l : chain) {
            const Timing& t = l->timing();
            media = t.speed != 0 ? (media - t.timeOffset) / t.speed + t.beginTime : t.beginTime;
        }
    }
    std::vector<const CALayer*> chain;
    for (const CALayer* l = this; l; l = l->m_superlayer) chain.push_back(l);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Timing& t = (*it)->timing();
        media = (media - t.beginTime) * t.speed + t.timeOffset;
    }
    return media;
}

void CALayer::setSpeed(float speed) {
    m_timing.set(&Timing::speed, speed);
    rescheduleAnimations();
}
void CALayer::setTimeOffset(CFTimeInterval offset) {
    m_timing.set(&Timing::timeOffset, offset);
    rescheduleAnimations();
}
void CALayer::setBeginTime(CFTimeInterval time) {
    m_timing.set(&Timing::beginTime, time);
    rescheduleAnimations();
}

// --- Animations ------------------------------------------------------------

void CALayer::add(const CAAnimation& animation) { add(animation, {}); }

void CALayer::add(const CAAnimation& animation, const std::string& requestedKey) {
    Timing& timing = m_timing.own();
    std::string key = requestedKey;
    if (key.empty()) key = "animation-" + std::to_string(timing.nextSerial);
    if (auto it = timing.animations.find(key); it != timing.animations.end()) stopAnimation(it, false);

    auto running = std::make_shared<Running>();
    running->animation = animation.copy();
    running->serial = timing.nextSerial++;
    running->group = CATransaction::joinCurrentGroup();
    if (running->animation->beginTime() == 0) running->animation->setBeginTime(localTime());
    timing.animations[key] = running;
    timing.animationOrder.push_back(key);

    // The platform starts animations when the transaction commits.
    std::weak_ptr<CALayer> weak = weak_from_this();
    const auto serial = running->serial;
    Foundation::RunLoop::main().perform(Base::weakCallback(weak, [key, serial](CALayer& layer) {
        const Animations& animations = layer.timing().animations;
        auto it = animations.find(key);
        if (it == animations.end() || it->second->serial != serial) return;
        auto anim = it->second->animation;
        if (auto d = anim->delegate()) d->animationDidStart(*anim);
    }));
    scheduleCompletion(key);
}

void CALayer::scheduleCompletion(const std::string& key) {
    if (!m_timing) return;
    auto it = m_timing->animations.find(key);
    if (it == m_timing->animations.end()) return;
    Running& running = *it->second;
    if (running.timer) {
        running.timer->invalidate();
        running.timer.reset();
    }
    const float speed = m_timing->speed;
    if (running.stopped || speed == 0) return;
    const double end = running.animation->beginTime() + running.animation->activeDuration();
    if (std::isinf(end)) return;
    const double remaining = std::max(0.0, (end - localTime()) / speed);
    std::weak_ptr<CALayer> weak = weak_from_this();
    const auto serial = running.serial;
    running.timer = Foundation::Timer::scheduledTimer(
        remaining, false,
        Base::weakCallback(weak, [key, serial](CALayer& layer) { layer.finishAnimation(key, serial); }));
}

void CALayer::rescheduleAnimations() {
    std::vector<std::string> keys;
    for (auto& [key, running] : timing().animations) keys.push_back(key);
    for (auto& key : keys) scheduleCompletion(key);
}

void CALayer::finishAnimation(const std::string& key, unsigned long long serial) {
    if (!m_timing) return;
    Timing& timing = *m_timing;
    auto it = timing.animations.find(key);
    if (it == timing.animations.end() || it->second->serial != serial) return;
    auto running = it->second;
    running->timer.reset();
    if (running->animation->isRemovedOnCompletion()) {
        timing.animations.erase(it);
        timing.animationOrder.erase(
            std::find(timing.animationOrder.begin(), timing.animationOrder.end(), key));
    } else {
        running->stopped = true;
    }
    if (auto d = running->animation->delegate()) d->animationDidStop(*running->animation, true);
    CATransaction::animationEnded(running->group);
}

void CALayer::stopAnimation(Animations::iterator it, bool finished) {
    // Only reached through an animation found in this layer's timing.
    Timing& timing = *m_timing;
    auto running = it->second;
    const std::string key = it->first;
    timing.animations.erase(it);
    timing.animationOrder.erase(std::find(timing.animationOrder.begin(), timing.animationOrder.end(), key));
    if (running->timer) running->timer->invalidate();
    if (running->stopped) return;  // already told its delegate
    if (auto d = running->animation->delegate()) d->animationDidStop(*running->animation, finished);
    CATransaction::animationEnded(running->group);
}

std::shared_ptr<const CAAnimation> CALayer::animation(const std::string& key) const {
    const Animations& animations = timing().animations;
    auto it = animations.find(key);
    return it == animations.end() ? nullptr : it->second->animation;
}

void CALayer::removeAnimation(const std::string& key) {
    if (!m_timing) return;
    auto it = m_timing->animations.find(key);
    if (it != m_timing->animations.end()) stopAnimation(it, false);
}

void CALayer::removeAllAnimations() {
    auto keys = timing().animationOrder;
    for (auto& key : keys) removeAnimation(key);
}

std::vector<std::string> CALayer::animationKeys() const {
    return timing().animationOrder;
}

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

// Whether a drawing within `rect` (the context's user space) may reach its
// bitmap: false only when it lies more than the bitmap's own size beyond each
// edge, so a tree drawn far off it is skipped while what spills a little past
// its layers' bounds is still drawn. Always for a recording, which has no size.
bool mayReach(const CGContext& context, const CGRect& rect) {
    const CGSize size = context.size();
    if (size.width <= 0 || size.height <= 0 || rect.isNull()) return true;
    const CGRect near(-size.width, -size.height, 3 * size.width, 3 * size.height);
    return context.ctm().apply(rect).intersects(near);
}

// A rectangle widened by where its shadow may fall.
CGRect shadowed(const CGRect& rect, const std::optional<CGShadow>& shadow) {
    if (!shadow) return rect;
    const CGFloat spread = 3 * std::max<CGFloat>(0, shadow->blur);
    return rect.unionWith(rect.offsetBy(shadow->offset.width, shadow->offset.height))
        .insetBy(-spread, -spread);
}

// The traits of the view whose layer draws, current while it and the layers
// it holds draw: found from its superview's, which the walk drew just before.
struct DrawnTraits {
    const UIView* view;
    UITraitCollection traits;
};
thread_local const DrawnTraits* t_drawnTraits = nullptr;

class DrawnTraitsScope {
public:
    explicit DrawnTraitsScope(const UIView& view)
        : m_drawn{&view, view.superview() && t_drawnTraits && t_drawnTraits->view == view.superview()
                             ? traitsUnder(view, t_drawnTraits->traits)
                             : view.traitCollection()},
          m_current(m_drawn.traits),
          m_saved(std::exchange(t_drawnTraits, &m_drawn)) {}
    ~DrawnTraitsScope() { t_drawnTraits = m_saved; }
    DrawnTraitsScope(const DrawnTraitsScope&) = delete;
    DrawnTraitsScope& operator=(const DrawnTraitsScope&) = delete;

private:
    DrawnTraits m_drawn;
    UICurrentTraitsScope m_current;
    const DrawnTraits* m_saved;
};

}  // namespace

namespace {
// What a layer and its sublayers cover, in the layer's own space (their
// bounds, not what their views draw past them).
CGRect coveredByTree(const CALayer& layer) {
    CGRect covered = layer.bounds();
    if (layer.masksToBounds()) return covered;
    for (const auto& sub : layer.sublayers()) {
        if (sub->isHidden()) continue;
        const CGRect b = sub->bounds();
        const CGPoint anchor = sub->anchorPoint();
        const CGAffineTransform place =
            CGAffineTransform::makeTranslation(-anchor.x * b.size.width - b.origin.x,
                                               -anchor.y * b.size.height - b.origin.y)
                .concatenating(sub->affineTransform())
                .concatenating(CGAffineTransform::makeTranslation(sub->position().x, sub->position().y));
        covered = covered.unionWith(place.apply(coveredByTree(*sub)));
    }
    return covered;
}
}  // namespace

void CALayer::renderIn(CGContext& context) const {
    const CGAffineTransform& transform = style().transform;
    // A layer squashed flat shows nothing of itself.
    if (!transform.isInvertible()) return;
    context.saveGState();
    // Undo what render applies to place the layer in its superlayer.
    context.translateBy(style().anchorPoint.x * m_bounds.size.width + m_bounds.origin.x,
                        style().anchorPoint.y * m_bounds.size.height + m_bounds.origin.y);
    context.concatenate(transform.inverted());
    context.translateBy(-m_position.x, -m_position.y);
    render(context);
    context.restoreGState();
}

void CALayer::render(CGContext& context) const {
    const Style& st = style();
    const std::optional<UIColor>& background = backgroundColor();
    // An animation kept after it ends holds its last value on screen (fill
    // mode forwards); the stand-in's animations end at once.
    CGAffineTransform transform = st.transform;
    float opacity = m_opacity;
    for (const auto& [key, running] : timing().animations) {
        const auto* basic = dynamic_cast<const CABasicAnimation*>(running->animation.get());
        if (!basic || basic->isRemovedOnCompletion() || !basic->toValue) continue;
        if (basic->fillMode() != CAMediaTimingFillMode::forwards &&
            basic->fillMode() != CAMediaTimingFillMode::both) {
            continue;
        }
        const double* to = std::get_if<double>(&*basic->toValue);
        if (!to) continue;
        if (basic->keyPath() == "transform.rotation.z" || basic->keyPath() == "transform.rotation") {
            transform = st.transform.rotated(*to);
        } else if (basic->keyPath() == "opacity") {
            opacity = float(*to);
        }
    }
    if (m_hidden || opacity <= 0) return;
    std::optional<DrawnTraitsScope> drawnIn;
    if (m_owningView) drawnIn.emplace(*m_owningView);
    context.saveGState();
    // Transforms turn the layer about its anchor point.
    context.translateBy(m_position.x, m_position.y);
    context.concatenate(transform);
    context.translateBy(-style().anchorPoint.x * m_bounds.size.width - m_bounds.origin.x,
                        -style().anchorPoint.y * m_bounds.size.height - m_bounds.origin.y);
    // A translucent layer composites as one picture, as does a masked one.
    const bool group = opacity < 1 || st.mask;
    const auto shadow = castShadow(*this);
    // A picture of its own and a shadow blurred over it cost the whole
    // bitmap each: a tree far off the bitmap is not drawn at all.
    if ((group || shadow) && !mayReach(context, shadowed(coveredByTree(*this), shadow))) {
        context.restoreGState();
        return;
    }
    if (group) context.beginTransparencyLayer();

    const bool rounded = st.cornerRadius > 0 && st.maskedCorners != CACornerMask::none;
    const auto outline = [&](CGFloat inset) {
        const CGRect r = m_bounds.insetBy(inset, inset);
        const CGFloat radius = std::max<CGFloat>(0, st.cornerRadius - inset);
        return UIBezierPath::roundedRect(r, rectCorners(st.maskedCorners), {radius, radius});
    };
    // The shadow falls from the shadow path, else from whatever the layer
    // and its sublayers cover, as far as their alpha covers it.
    if (shadow && st.shadowPath) {
        context.beginTransparencyLayer();
        context.setFillColor(UIColor::black());
        context.fillPath(*st.shadowPath);
        context.endTransparencyLayerAsShadow(*shadow);
    }
    const bool shadowFromContent = shadow && !st.shadowPath;
    if (shadowFromContent) context.beginTransparencyLayer();
    if (m_masksToBounds) {
        if (rounded) {
            context.clip(outline(0));
        } else {
            context.clip(m_bounds);
        }
    }
    if (background && background->patternImage()) {
        context.saveGState();
        if (rounded) context.clip(outline(0));
        context.drawTiled(*background->patternImage(), m_bounds);
        context.restoreGState();
    } else if (background && background->alphaComponent() > 0) {
        context.setFillColor(*background);
        if (rounded) {
            context.fillPath(outline(0));
        } else {
            context.fill(m_bounds);
        }
    }
    renderContents(context);
    if (const auto& drawing = timing().drawing) context.draw(*drawing);
    if (m_owningView) m_owningView->renderContent(context);

    // Sublayers in z order, keeping insertion order among equals.
    std::vector<const CALayer*> ordered;
    ordered.reserve(m_sublayers.size());
    for (auto& sub : m_sublayers) ordered.push_back(sub.get());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CALayer* a, const CALayer* b) { return a->zPosition() < b->zPosition(); });
    for (const CALayer* sub : ordered) sub->render(context);

    if (st.borderWidth > 0 && st.borderColor) {
        context.setStrokeColor(*st.borderColor);
        context.setLineWidth(st.borderWidth);
        if (rounded) {
            context.strokePath(outline(st.borderWidth / 2));
        } else {
            context.stroke(m_bounds.insetBy(st.borderWidth / 2, st.borderWidth / 2));
        }
    }
    if (shadowFromContent) context.endTransparencyLayerWithShadow(*shadow);
    if (st.mask) {
        context.beginMask();
        st.mask->render(context);
        context.endMask(opacity);
    } else if (group) {
        context.endTransparencyLayer(opacity);
    }
    context.restoreGState();
}

void CALayer::renderContents(CGContext& context) const {
    if (const auto& image = contents()) context.draw(*image, m_bounds);
}

std::string CALayer::className() const { return "CALayer"; }

}  // namespace UIKit
