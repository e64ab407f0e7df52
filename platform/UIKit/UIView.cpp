#include "UIKit/UIView.h"

#include "Base/Fatal.h"
#include "Foundation/RunLoop.h"
#include "UIKit/CALayer.h"
#include "UIKit/GeometryGeneration.h"
#include "UIKit/LayoutEngine.h"
#include "UIKit/SubviewSnapshot.h"
#include "UIKit/UICurrentTraits.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIWindow.h"
#include "UIKit/WalkedTraits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

namespace UIKit {

namespace {

std::shared_ptr<UIViewLayoutEngine>& engineSlot() {
    static auto& engine = *new std::shared_ptr<UIViewLayoutEngine>();
    return engine;
}

bool s_layoutPassScheduled = false;

// The platform lays out windows at the end of a run-loop turn; so do we.
void scheduleLayoutPass() {
    if (s_layoutPassScheduled) return;
    s_layoutPassScheduled = true;
    Foundation::RunLoop::main().perform([] {
        s_layoutPassScheduled = false;
        for (UIWindow* window : UIWindow::allWindows()) window->layoutIfNeeded();
    });
}

// Shares `delta` among the flexible parts in proportion to their sizes.
void distribute(CGFloat delta, CGFloat& margin1, bool flex1, CGFloat& size, bool flexSize, CGFloat margin2,
                bool flex2) {
    const int count = int(flex1) + int(flexSize) + int(flex2);
    if (count == 0 || delta == 0) return;
    CGFloat total = (flex1 ? std::max<CGFloat>(margin1, 0) : 0) + (flexSize ? std::max<CGFloat>(size, 0) : 0) +
                    (flex2 ? std::max<CGFloat>(margin2, 0) : 0);
    auto share = [&](CGFloat part) { return total > 0 ? delta * std::max<CGFloat>(part, 0) / total : delta / count; };
    const CGFloat d1 = flex1 ? share(margin1) : 0;
    const CGFloat ds = flexSize ? share(size) : 0;
    margin1 += d1;
    size += ds;
}

}  // namespace

namespace {
// A walk down a subtree carries the superview's tint and traits to each
// subview: reading them up the tree for each view would cost every view its
// depth. What a walk carries holds while nothing it was read from changes:
// a hook called on the way that re-tints, restyles or moves a view ends every
// walk under way (the views after read up the tree again), and hooks run with
// no walk set.
thread_local std::uint64_t t_walkEpoch = 0;
void viewAppearanceDidChange() { ++t_walkEpoch; }

struct TintWalk {
    const UIView* superview;
    UIColor color;  // undimmed
    UIViewTintAdjustmentMode mode;
    std::uint64_t epoch = t_walkEpoch;
};
thread_local const TintWalk* t_tintWalk = nullptr;

struct TraitWalk {
    const UIView* superview;
    UITraitCollection traits;
    UITraitCollection screen = screenTraits();
    std::uint64_t epoch = t_walkEpoch;
};
thread_local const TraitWalk* t_traitWalk = nullptr;

template <typename Walk>
class WalkScope {
public:
    WalkScope(const Walk*& slot, const Walk* walk) : m_slot(slot), m_saved(std::exchange(slot, walk)) {}
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    ~WalkScope() { m_slot = m_saved; }

private:
    const Walk*& m_slot;
    const Walk* m_saved;
};
}  // namespace

UIViewLayoutEngine::~UIViewLayoutEngine() = default;
void UIViewLayoutEngine::updateConstraints(UIView&) {}
void UIViewLayoutEngine::viewWillLeaveSuperview(UIView&) {}
void UIViewLayoutEngine::intrinsicContentSizeDidChange(UIView&) {}
void UIViewLayoutEngine::viewDidChange(UIView&, LayoutChange) {}

UISemanticContentAttribute UIViewAppearance::semanticContentAttribute() const {
    return PlatformSettings::current().appearanceSemanticContentAttribute;
}
void UIViewAppearance::setSemanticContentAttribute(UISemanticContentAttribute attribute) const {
    PlatformSettings::setAppearanceSemanticContentAttribute(attribute);
}

UIView::UIView() : m_layer(CALayer::layer()) { commonInit({}); }
UIView::UIView(CGRect frame) : m_layer(CALayer::layer()) { commonInit(frame); }
UIView::UIView(std::shared_ptr<CALayer> layer, CGRect frame) : m_layer(std::move(layer)) {
    if (!m_layer) m_layer = CALayer::layer();
    commonInit(frame);
}

void UIView::commonInit(CGRect frame) {
    m_layer->m_owningView = this;
    m_layer->setFrame(frame);
}

void UIView::setAccessibilityIdentifier(std::string id) {
    m_extras.set(&Extras::accessibilityIdentifier, std::move(id));
}
void UIView::setAccessibilityLabel(std::string label) {
    m_extras.set(&Extras::accessibilityLabel, std::move(label));
}
void UIView::setAccessibilityHint(std::string hint) {
    m_extras.set(&Extras::accessibilityHint, std::move(hint));
}
void UIView::setAccessibilityValue(std::string value) {
    m_extras.set(&Extras::accessibilityValue, std::move(value));
}
void UIView::setIsAccessibilityElement(bool on) {
    m_extras.set(&Extras::isAccessibilityElement, on);
}

UIView::~UIView() {
    for (auto& sub : m_subviews) {
        sub->m_superview = nullptr;
        sub->forgetKeptSafeAreas();
    }
    if (m_extras) {
        for (auto& recognizer : m_extras->gestureRecognizers) recognizer->setView(nullptr);
    }
    if (m_layer) m_layer->m_owningView = nullptr;
}

std::shared_ptr<UIView> UIView::sharedView() {
    auto self = weak_from_this().lock();
    return std::static_pointer_cast<UIView>(self);
}
std::shared_ptr<const UIView> UIView::sharedView() const {
    auto self = weak_from_this().lock();
    return std::static_pointer_cast<const UIView>(self);
}

// --- Tree ------------------------------------------------------------------

void UIView::addSubview(std::shared_ptr<UIView> view) { attach(std::move(view), m_subviews.size()); }

void UIView::insertSubview(std::shared_ptr<UIView> view, size_t index) { attach(std::move(view), index); }

void UIView::insertSubviewAbove(std::shared_ptr<UIView> view, const UIView* sibling) {
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == sibling; });
    size_t index = it == m_subviews.end() ? m_subviews.size() : size_t(it - m_subviews.begin()) + 1;
    if (view && view->m_superview == this) {
        auto self = std::find(m_subviews.begin(), m_subviews.end(), view);
        if (size_t(self - m_subviews.begin()) < index) --index;
    }
    attach(std::move(view), index);
}

void UIView::insertSubviewBelow(std::shared_ptr<UIView> view, const UIView* sibling) {
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == sibling; });
    size_t index = it == m_subviews.end() ? 0 : size_t(it - m_subviews.begin());
    if (view && view->m_superview == this) {
        auto self = std::find(m_subviews.begin(), m_subviews.end(), view);
        if (size_t(self - m_subviews.begin()) < index) --index;
    }
    attach(std::move(view), index);
}

void UIView::bringSubviewToFront(const UIView* view) {
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == view; });
    if (it == m_subviews.end()) return;
    auto keep = *it;
    m_subviews.erase(it);
    m_subviews.push_back(keep);
    keep->m_layer->removeFromSuperlayer();
    m_layer->addSublayer(keep->m_layer);
}

void UIView::sendSubviewToBack(const UIView* view) {
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == view; });
    if (it == m_subviews.end()) return;
    auto keep = *it;
    m_subviews.erase(it);
    m_subviews.insert(m_subviews.begin(), keep);
    keep->m_layer->removeFromSuperlayer();
    m_layer->insertSublayer(keep->m_layer, 0);
}

void UIView::exchangeSubview(size_t index1, size_t index2) {
    if (index1 >= m_subviews.size() || index2 >= m_subviews.size() || index1 == index2) return;
    std::swap(m_subviews[index1], m_subviews[index2]);
    for (auto& sub : m_subviews) sub->m_layer->removeFromSuperlayer();
    for (auto& sub : m_subviews) m_layer->addSublayer(sub->m_layer);
}

void UIView::attach(std::shared_ptr<UIView> view, size_t index) {
    Base::precondition(view != nullptr, "addSubview: nil view");
    Base::precondition(view.get() != this, "addSubview: a view cannot be its own subview");
    Base::precondition(!isDescendant(view.get()), "addSubview: a view cannot contain its ancestor");
    viewAppearanceDidChange();

    if (view->m_superview == this) {
        // Reorder only.
        auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
        m_subviews.erase(it);
        index = std::min(index, m_subviews.size());
        m_subviews.insert(m_subviews.begin() + long(index), view);
        view->m_layer->removeFromSuperlayer();
        if (index + 1 < m_subviews.size()) {
            m_layer->insertSublayerBelow(view->m_layer, m_subviews[index + 1]->m_layer.get());
        } else {
            m_layer->addSublayer(view->m_layer);
        }
        return;
    }

    UIWindow* oldWindow = view->window();
    UIWindow* newWindow = window();
    if (oldWindow && oldWindow != newWindow) view->resignFirstResponderInSubtree();

    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) view->moveToWindow(newWindow, true);
    if (view->m_superview) view->detachFromSuperview(true);

    index = std::min(index, m_subviews.size());
    // Room for one subview, as most views given any hold one (a page holds
    // thousands such), then at once for the few most others get.
    if (m_subviews.size() == m_subviews.capacity() && m_subviews.size() < 4)
        m_subviews.reserve(m_subviews.empty() ? 1 : 4);
    m_subviews.insert(m_subviews.begin() + long(index), view);
    view->m_superview = this;
    view->forgetKeptSafeAreas();
    view->safeAreaMayChange();
    if (view->m_needsDisplay || view->m_displayBelow) view->markDisplayAbove();
    if (index + 1 < m_subviews.size()) {
        m_layer->insertSublayerBelow(view->m_layer, m_subviews[index + 1]->m_layer.get());
    } else {
        m_layer->addSublayer(view->m_layer);
    }
    view->notifyLayoutEngine(LayoutChange::movedToSuperview);

    if (oldWindow != newWindow) view->moveToWindow(newWindow, false);
    view->didMoveToSuperview();
    didAddSubview(view.get());
    setNeedsLayout();
    view->setNeedsLayout();
    view->notifyTintChange();
    if (newWindow) view->updateTraitsIfNeeded();
}

void UIView::detachFromSuperview(bool notifyHooks) {
    UIView* parent = m_superview;
    if (!parent) return;
    viewAppearanceDidChange();
    if (notifyHooks) parent->willRemoveSubview(this);
    if (auto* engine = layoutEngine()) engine->viewWillLeaveSuperview(*this);
    auto self = sharedView();  // keep alive while the parent lets go
    m_layer->removeFromSuperlayer();
    auto& siblings = parent->m_subviews;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](auto& v) { return v.get() == this; }),
                   siblings.end());
    parent->setNeedsLayout();
    m_superview = nullptr;
    forgetKeptSafeAreas();
}

void UIView::removeFromSuperview() {
    if (!m_superview) return;
    auto self = sharedView();
    UIWindow* oldWindow = window();
    if (oldWindow) resignFirstResponderInSubtree();
    willMoveToSuperview(nullptr);
    if (oldWindow) moveToWindow(nullptr, true);
    detachFromSuperview(true);
    if (oldWindow) moveToWindow(nullptr, false);
    didMoveToSuperview();
    notifyTintChange();
}

void UIView::moveToWindow(UIWindow* newWindow, bool willPhase) {
    if (willPhase) {
        willMoveToWindow(newWindow);
    } else {
        didMoveToWindow();
        if (!newWindow) m_lastTraits = nullptr;
    }
    if (m_subviews.empty()) return;
    for (const auto& sub : detail::SubviewSnapshot(m_subviews)) sub->moveToWindow(newWindow, willPhase);
}

UIWindow* UIView::window() const {
    for (const UIView* v = this; v; v = v->m_superview) {
        if (v->m_isWindow) return static_cast<UIWindow*>(const_cast<UIView*>(v));
    }
    return nullptr;
}

bool UIView::hasWindowAncestorOrSelf() const { return window() != nullptr; }

bool UIView::isDescendant(const UIView* view) const {
    if (!view) return false;
    for (const UIView* v = this; v; v = v->m_superview) {
        if (v == view) return true;
    }
    return false;
}

UIView* UIView::findDescendant(const std::function<bool(UIView&)>& predicate) {
    if (predicate(*this)) return this;
    for (auto& sub : m_subviews) {
        if (UIView* found = sub->findDescendant(predicate)) return found;
    }
    return nullptr;
}

UIView* UIView::viewWithTag(long tag) {
    return findDescendant([tag](UIView& v) { return v.m_tag == tag; });
}

UIView* UIView::viewWithAccessibilityIdentifier(const std::string& id) {
    return findDescendant([&id](UIView& v) { return v.accessibilityIdentifier() == id; });
}

const UIView* UIView::rootView() const {
    const UIView* v = this;
    while (v->m_superview) v = v->m_superview;
    return v;
}

// --- Geometry --------------------------------------------------------------

CGRect UIView::frame() const { return m_layer->frame(); }
void UIView::setFrame(const CGRect& frame) {
    const CGPoint position = m_layer->position();
    const CGRect before = m_layer->bounds();
    m_layer->setFrame(frame);
    // The frame read back is found from the centre, so it may differ from
    // the one given in the last bit: a view given again the frame it holds
    // has nothing new to tell its layout.
    if (m_layer->position() == position && m_layer->bounds() == before) return;
    notifyLayoutEngine(LayoutChange::geometry);
}
CGRect UIView::bounds() const { return m_layer->bounds(); }
void UIView::setBounds(const CGRect& bounds) {
    m_layer->setBounds(bounds);
    notifyLayoutEngine(LayoutChange::geometry);
}
CGPoint UIView::center() const { return m_layer->position(); }
void UIView::setCenter(CGPoint center) {
    m_layer->setPosition(center);
    notifyLayoutEngine(LayoutChange::geometry);
}
CGAffineTransform UIView::transform() const { return m_layer->affineTransform(); }
void UIView::setTransform(const CGAffineTransform& transform) {
    m_layer->setAffineTransform(transform);
    notifyLayoutEngine(LayoutChange::geometry);
}

void UIView::setAutoresizingMask(UIViewAutoresizing mask) {
    if (m_autoresizingMask == mask) return;
    m_autoresizingMask = mask;
    notifyLayoutEngine(LayoutChange::placement);
}

void UIView::setAutoresizesSubviews(bool on) {
    if (m_autoresizesSubviews == on) return;
    m_autoresizesSubviews = on;
    for (auto& sub : m_subviews) sub->notifyLayoutEngine(LayoutChange::placement);
}

void UIView::setTranslatesAutoresizingMaskIntoConstraints(bool on) {
    if (m_translatesAutoresizing == on) return;
    m_translatesAutoresizing = on;
    notifyLayoutEngine(LayoutChange::placement);
}

void UIView::notifyLayoutEngine(LayoutChange change) {
    if (auto* engine = layoutEngine()) engine->viewDidChange(*this, change);
}

namespace {
// Set while a view marks itself for layout because its size changed.
thread_local bool boundsSizeChanging = false;
}  // namespace

void UIView::boundsSizeDidChange(CGSize oldSize) {
    {
        // Only a frame moved: sizes measured alone check frames themselves.
        const bool was = std::exchange(boundsSizeChanging, true);
        setNeedsLayout();
        boundsSizeChanging = was;
    }
    notifyLayoutEngine(LayoutChange::geometry);
    if (m_contentMode == UIViewContentMode::redraw) setNeedsDisplay();
    const CGSize newSize = bounds().size;
    if (!m_autoresizesSubviews) return;
    const CGFloat dw = newSize.width - oldSize.width, dh = newSize.height - oldSize.height;
    for (auto& sub : m_subviews) {
        const auto mask = sub->m_autoresizingMask;
        if (mask == UIViewAutoresizing::none || !sub->m_translatesAutoresizing) continue;
        CGRect f = sub->frame();
        CGFloat left = f.origin.x, width = f.size.width, right = oldSize.width - f.maxX();
        distribute(dw, left, has(mask, UIViewAutoresizing::flexibleLeftMargin), width,
                   has(mask, UIViewAutoresizing::flexibleWidth), right,
                   has(mask, UIViewAutoresizing::flexibleRightMargin));
        CGFloat top = f.origin.y, height = f.size.height, bottom = oldSize.height - f.maxY();
        distribute(dh, top, has(mask, UIViewAutoresizing::flexibleTopMargin), height,
                   has(mask, UIViewAutoresizing::flexibleHeight), bottom,
                   has(mask, UIViewAutoresizing::flexibleBottomMargin));
        sub->setFrame(CGRect(left, top, width, height));
    }
}

CGPoint UIView::toSuperSpace(CGPoint p) const {
    const CGRect b = m_layer->bounds();
    const CGPoint a = m_layer->anchorPoint();
    const CGPoint local{p.x - (b.origin.x + a.x * b.size.width), p.y - (b.origin.y + a.y * b.size.height)};
    const CGPoint t = m_layer->affineTransform().apply(local);
    const CGPoint pos = m_layer->position();
    return {pos.x + t.x, pos.y + t.y};
}

CGPoint UIView::fromSuperSpace(CGPoint q) const {
    const CGPoint pos = m_layer->position();
    const CGPoint local = m_layer->affineTransform().inverted().apply(CGPoint{q.x - pos.x, q.y - pos.y});
    const CGRect b = m_layer->bounds();
    const CGPoint a = m_layer->anchorPoint();
    return {local.x + b.origin.x + a.x * b.size.width, local.y + b.origin.y + a.y * b.size.height};
}

CGPoint UIView::convert(CGPoint point, const UIView* to) const {
    if (to == this) return point;
    if (!to) {
        to = window();
        if (!to) to = rootView();
        if (to == this) return point;
    }
    CGPoint q = point;
    for (const UIView* v = this; v; v = v->m_superview) q = v->toSuperSpace(q);
    std::vector<const UIView*> chain;
    for (const UIView* v = to; v; v = v->m_superview) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) q = (*it)->fromSuperSpace(q);
    return q;
}

CGPoint UIView::convertFrom(CGPoint point, const UIView* from) const {
    if (!from) {
        const UIView* base = window();
        if (!base) base = rootView();
        return base->convert(point, this);
    }
    return from->convert(point, this);
}

namespace {
template <typename F>
CGRect convertCorners(const CGRect& r, F&& f) {
    if (r.isNull()) return r;
    const CGPoint corners[4] = {f(CGPoint{r.minX(), r.minY()}), f(CGPoint{r.maxX(), r.minY()}),
                                f(CGPoint{r.minX(), r.maxY()}), f(CGPoint{r.maxX(), r.maxY()})};
    CGFloat x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return CGRect(x0, y0, x1 - x0, y1 - y0);
}
}  // namespace

CGRect UIView::convert(const CGRect& rect, const UIView* to) const {
    return convertCorners(rect, [&](CGPoint p) { return convert(p, to); });
}
CGRect UIView::convertFrom(const CGRect& rect, const UIView* from) const {
    return convertCorners(rect, [&](CGPoint p) { return convertFrom(p, from); });
}

// --- Appearance ------------------------------------------------------------

double UIView::alpha() const { return m_layer->opacity(); }
void UIView::setAlpha(double alpha) { m_layer->setOpacity(float(std::clamp(alpha, 0.0, 1.0))); }
bool UIView::isHidden() const { return m_layer->isHidden(); }
void UIView::setHidden(bool hidden) {
    if (hidden == isHidden()) return;
    m_layer->setHidden(hidden);
    // The display pass left what waited below a hidden view.
    if (!hidden && (m_needsDisplay || m_displayBelow)) markDisplayAbove();
    // A stack view arranges only visible views: showing or hiding one re-flows it.
    if (auto* stack = dynamic_cast<UIStackView*>(m_superview)) {
        stack->invalidateIntrinsicContentSize();
        stack->setNeedsLayout();
    }
}
bool UIView::clipsToBounds() const { return m_layer->masksToBounds(); }
void UIView::setClipsToBounds(bool clips) { m_layer->setMasksToBounds(clips); }

void UIView::setBackgroundColor(std::optional<UIColor> color) {
    m_backgroundColor.set(std::move(color));
    const std::optional<UIColor>& own = backgroundColor();
    m_layer->setBackgroundColor(own ? std::optional<UIColor>(own->resolvedColor(traitCollection()))
                                    : std::nullopt);
}

UIViewTintAdjustmentMode UIView::tintAdjustmentMode() const {
    for (const UIView* v = this; v; v = v->m_superview) {
        if (v->m_tintAdjustmentMode != UIViewTintAdjustmentMode::automatic) return v->m_tintAdjustmentMode;
    }
    return UIViewTintAdjustmentMode::normal;
}

UIColor UIView::tintColor() const {
    if (tintAdjustmentMode() == UIViewTintAdjustmentMode::dimmed) return UIColor::systemGray();
    for (const UIView* v = this; v; v = v->m_superview) {
        if (v->m_tintColor) return *v->m_tintColor;
    }
    return UIColor::systemBlue();
}

void UIView::setTintColor(std::optional<UIColor> color) {
    viewAppearanceDidChange();
    if (!color) {
        m_tintColor.reset();
    } else if (m_tintColor) {
        *m_tintColor = std::move(*color);
    } else {
        m_tintColor = std::make_unique<UIColor>(std::move(*color));
    }
    notifyTintChange();
}

void UIView::setTintAdjustmentMode(UIViewTintAdjustmentMode mode) {
    viewAppearanceDidChange();
    m_tintAdjustmentMode = mode;
    notifyTintChange();
}

void UIView::tintColorDidChange() {}


void UIView::notifyTintChange() {
    const TintWalk* from = t_tintWalk && t_tintWalk->superview == m_superview ? t_tintWalk : nullptr;
    auto holds = [&] { return from && from->epoch == t_walkEpoch; };
    auto inheritedColor = [&]() -> const UIColor& {
        static const auto& blue = *new const UIColor(UIColor::systemBlue());
        if (holds()) return from->color;
        for (const UIView* v = m_superview; v; v = v->m_superview) {
            if (v->m_tintColor) return *v->m_tintColor;
        }
        return blue;
    };
    auto mode = [&] {
        if (m_tintAdjustmentMode != UIViewTintAdjustmentMode::automatic) return m_tintAdjustmentMode;
        if (holds()) return from->mode;
        return m_superview ? m_superview->tintAdjustmentMode() : UIViewTintAdjustmentMode::normal;
    };
    static const auto& gray = *new const UIColor(UIColor::systemGray());
    const bool dimmed = mode() == UIViewTintAdjustmentMode::dimmed;
    const UIColor& now = dimmed ? gray : m_tintColor ? *m_tintColor : inheritedColor();
    static const auto& defaultTint = *new const UIColor(UIColor::systemBlue());
    const UIColor& lastColor = m_lastTint ? m_lastTint->first : defaultTint;
    const bool lastDimmed = m_lastTint ? m_lastTint->second : false;
    const bool changed = !(lastColor == now) || lastDimmed != dimmed;
    if (changed) {
        if (!dimmed && now == defaultTint) {
            m_lastTint.reset();
        } else if (m_lastTint) {
            *m_lastTint = std::make_pair(now, dimmed);
        } else {
            m_lastTint = std::make_unique<std::pair<UIColor, bool>>(now, dimmed);
        }
        WalkScope<TintWalk> hook(t_tintWalk, nullptr);
        tintColorDidChange();
    }
    // Every view below keeps the tint the last walk through here gave it:
    // passing down the same again changes none of them (a view added to its
    // superview walked only what it added, not again at every level a
    // nested tree is built up by). Dimmed, the colour passed down is not
    // the one kept, so the walk goes on.
    if (m_subviews.empty() || (!changed && !dimmed)) return;
    // Read again: the hook may have set this view's own tint.
    const TintWalk walk{this, m_tintColor ? *m_tintColor : inheritedColor(), mode()};
    WalkScope scope(t_tintWalk, &walk);
    for (const auto& sub : detail::SubviewSnapshot(m_subviews)) sub->notifyTintChange();
}

// --- Direction -------------------------------------------------------------

void UIView::setSemanticContentAttribute(UISemanticContentAttribute attribute) {
    if (m_semanticContentAttribute == attribute) return;
    viewAppearanceDidChange();
    m_semanticContentAttribute = attribute;
    setNeedsLayout();
    if (hasWindowAncestorOrSelf()) updateTraitsIfNeeded();
}

UIUserInterfaceLayoutDirection UIView::userInterfaceLayoutDirection(UISemanticContentAttribute attribute) {
    switch (attribute) {
        case UISemanticContentAttribute::forceRightToLeft: return UIUserInterfaceLayoutDirection::rightToLeft;
        case UISemanticContentAttribute::forceLeftToRight:
        case UISemanticContentAttribute::playback:
        case UISemanticContentAttribute::spatial: return UIUserInterfaceLayoutDirection::leftToRight;
        case UISemanticContentAttribute::unspecified: break;
    }
    return PlatformSettings::current().layoutDirection;
}

UIUserInterfaceLayoutDirection UIView::effectiveUserInterfaceLayoutDirection() const {
    if (m_semanticContentAttribute != UISemanticContentAttribute::unspecified) {
        return userInterfaceLayoutDirection(m_semanticContentAttribute);
    }
    return userInterfaceLayoutDirection(PlatformSettings::current().appearanceSemanticContentAttribute);
}

CGRect UIView::placedForLayoutDirection(const CGRect& frame) const {
    if (effectiveUserInterfaceLayoutDirection() != UIUserInterfaceLayoutDirection::rightToLeft) return frame;
    return CGRect(bounds().width() - frame.maxX(), frame.minY(), frame.width(), frame.height());
}

const UIViewAppearance& UIView::appearance() {
    static const auto& proxy = *new const UIViewAppearance();
    return proxy;
}

// --- Traits ----------------------------------------------------------------

// What a view changes of its superview's traits.
UITraitCollection traitsUnder(const UIView& view, UITraitCollection traits) {
    if (view.overrideUserInterfaceStyle() != UIUserInterfaceStyle::unspecified)
        traits.userInterfaceStyle = view.overrideUserInterfaceStyle();
    traits.layoutDirection =
        view.effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft
            ? UITraitEnvironmentLayoutDirection::rightToLeft
            : UITraitEnvironmentLayoutDirection::leftToRight;
    return traits;
}

UITraitCollection UIView::traitCollection() const {
    return traitsUnder(*this, m_superview ? m_superview->traitCollection() : screenTraits());
}

namespace detail {
namespace {
thread_local const WalkedTraits* t_walkedTraits = nullptr;
}  // namespace

WalkedTraits::WalkedTraits(const UIView& view, bool ownTraits)
    : m_view(view), m_above(std::exchange(t_walkedTraits, this)), m_ownTraits(ownTraits) {}

WalkedTraits::~WalkedTraits() {
    t_walkedTraits = m_above;
}

bool WalkedTraits::holds() const {
    return m_traits && m_epoch == t_walkEpoch && m_screen == screenTraits() &&
           m_appearance == PlatformSettings::current().appearanceSemanticContentAttribute;
}

const UITraitCollection& WalkedTraits::traits() const {
    if (holds()) return *m_traits;
    const UIView* superview = m_view.superview();
    const bool fromAbove = !m_ownTraits && m_above && superview && &m_above->m_view == superview;
    // The epoch and settings before the read: a hook it runs that changes them leaves it stale.
    m_epoch = t_walkEpoch;
    m_screen = screenTraits();
    m_appearance = PlatformSettings::current().appearanceSemanticContentAttribute;
    m_traits = fromAbove ? traitsUnder(m_view, m_above->traits()) : m_view.traitCollection();
    return *m_traits;
}
}  // namespace detail

void UIView::setOverrideUserInterfaceStyle(UIUserInterfaceStyle style) {
    if (m_overrideStyle == style) return;
    viewAppearanceDidChange();
    m_overrideStyle = style;
    if (hasWindowAncestorOrSelf()) updateTraitsIfNeeded();
}

void UIView::traitCollectionDidChange(const UITraitCollection*) {}

namespace {
bool sameTraits(const UITraitCollection& a, const UITraitCollection& b) {
    UITraitCollection scaled = b;
    scaled.displayScale = a.displayScale;
    return a == scaled &&
           std::bit_cast<std::uint64_t>(a.displayScale) == std::bit_cast<std::uint64_t>(b.displayScale);
}

// The trait sets views were told of: few (an appearance, a direction, a text
// size, a screen), each held once for every view and never let go, so what a
// view points at stays.
const UITraitCollection& heldTraits(const UITraitCollection& traits) {
    thread_local const UITraitCollection* last = nullptr;
    if (last && sameTraits(*last, traits)) return *last;
    static std::mutex lock;
    static auto* held = new std::deque<UITraitCollection>();
    const std::lock_guard guard(lock);
    for (const auto& t : *held) {
        if (sameTraits(t, traits)) return *(last = &t);
    }
    return *(last = &held->emplace_back(traits));
}
}  // namespace

void UIView::updateTraitsIfNeeded() {
    // A window answers its own traits; so does a view the walk did not come from.
    const TraitWalk* from = t_traitWalk && t_traitWalk->superview == m_superview && !m_isWindow ? t_traitWalk : nullptr;
    auto current = [&] {
        if (from && from->epoch == t_walkEpoch && from->screen == screenTraits())
            return traitsUnder(*this, from->traits);
        return traitCollection();
    };
    const UITraitCollection now = current();
    if (!m_lastTraits || !(*m_lastTraits == now)) {
        const UITraitCollection* previous = m_lastTraits;
        m_lastTraits = &heldTraits(now);
        if (const auto& own = backgroundColor(); own && own->isDynamic()) {
            m_layer->setBackgroundColor(own->resolvedColor(now));
        }
        WalkScope<TraitWalk> hook(t_traitWalk, nullptr);
        const UICurrentTraitsScope drawnIn(now);
        traitCollectionDidChange(previous);
        if (previous && previous->layoutDirection != now.layoutDirection) setNeedsLayout();
    }
    if (m_subviews.empty()) return;
    // Read again: the hook may have changed this view's style or direction.
    const TraitWalk walk{this, current()};
    WalkScope scope(t_traitWalk, &walk);
    for (const auto& sub : detail::SubviewSnapshot(m_subviews)) sub->updateTraitsIfNeeded();
}

// --- Layout ----------------------------------------------------------------

void UIView::setLayoutEngine(std::shared_ptr<UIViewLayoutEngine> engine) { engineSlot() = std::move(engine); }
UIViewLayoutEngine* UIView::layoutEngine() { return engineSlot().get(); }

void UIView::layoutSubviews() {
    if (auto* engine = layoutEngine()) engine->layoutSubviews(*this);
}

namespace {
// A layout pass asks every view it walks for its safe-area insets, and each
// answer needs its superview's: each view keeps its answer for the pass (see
// forgetKeptSafeAreas). Between passes the platform's window insets may
// change, which nothing counts, so every pass starts afresh.
thread_local int layoutPassesUnderWay = 0;

// Views marked during a pass: most lie below the view laying out and are
// laid out by the same walk (a subview its layout resized), so only those
// still marked when the pass ends ask for the next one.
thread_local std::vector<std::weak_ptr<UIResponder>> marksDuringPass;

struct LayoutPassScope {
    LayoutPassScope() {
        if (layoutPassesUnderWay++ == 0) detail::geometryDidChange();
    }
    ~LayoutPassScope() {
        if (--layoutPassesUnderWay != 0) return;
        detail::geometryDidChange();
        for (const auto& weak : std::exchange(marksDuringPass, {})) {
            auto view = std::static_pointer_cast<UIView>(weak.lock());
            if (view && view->needsLayout()) view->setNeedsLayout();
        }
    }
    LayoutPassScope(const LayoutPassScope&) = delete;
    LayoutPassScope& operator=(const LayoutPassScope&) = delete;
};
}  // namespace

void UIView::markDisplayAbove() {
    for (UIView* v = m_superview; v && !v->m_displayBelow; v = v->m_superview) v->m_displayBelow = true;
}

void UIView::setNeedsDisplay() {
    m_needsDisplay = true;
    markDisplayAbove();
}

void UIView::markWalkAbove() {
    for (UIView* v = m_superview; v && !v->m_walkBelow; v = v->m_superview) v->m_walkBelow = true;
}

void UIView::setNeedsUpdateConstraints() {
    m_needsUpdateConstraints = true;
    markWalkAbove();
}

void UIView::safeAreaMayChange() {
    m_safeAreaCheck = true;
    markWalkAbove();
}

void UIView::subviewsSafeAreaMayChange() {
    for (const auto& sub : m_subviews) sub->safeAreaMayChange();
}

void UIView::setNeedsLayout() {
    const bool marked = std::exchange(m_needsLayout, true);
    markWalkAbove();
    layout::contentDidChange(*this, {.geometry = boundsSizeChanging});
    // Once the pass is asked for, later marks need not look for the window.
    if (s_layoutPassScheduled) return;
    if (layoutPassesUnderWay > 0) {
        if (marked) return;
        if (auto weak = weak_from_this(); !weak.expired()) {
            marksDuringPass.push_back(std::move(weak));
            return;
        }
    }
    if (hasWindowAncestorOrSelf()) scheduleLayoutPass();
}

void UIView::layoutIfNeeded() {
    UIView* top = this;
    for (UIView* v = m_superview; v; v = v->m_superview) {
        if (v->m_needsLayout) top = v;
    }
    auto keep = top->sharedView();
    const LayoutPassScope pass;
    top->notifyLayoutEngine(LayoutChange::layoutPassStarting);
    top->layoutBelowIfNeeded();
    top->notifyLayoutEngine(LayoutChange::layoutPassFinished);
}

// Kept alive by its caller: layoutIfNeeded holds the top of the walk, and
// each subview is held by its superview's snapshot. The walk goes down only
// the branches that hold a view waiting for it, so a pass costs what changed,
// not the window: a view marked again below one already passed marks the way
// to it for the next pass.
void UIView::layoutBelowIfNeeded() {
    if (m_safeAreaCheck) updateSafeAreaIfNeeded();
    if (m_needsUpdateConstraints) updateConstraintsIfNeeded();
    const detail::WalkedTraits walked(*this, m_isWindow);
    if (m_needsLayout) {
        m_needsLayout = false;
        // Colours a view picks while it lays out resolve against its own traits.
        const UICurrentTraitsScope laidOutIn(walked.traits());
        layoutSubviews();
    }
    // Marks made from here on below this view climb past it.
    const bool below = m_walkBelow;
    m_walkBelow = false;
    if (below && !m_subviews.empty()) {
        for (const auto& sub : detail::SubviewSnapshot(m_subviews)) {
            if (sub->m_superview == this && sub->waitsForWalk()) sub->layoutBelowIfNeeded();
        }
    }
    notifyLayoutEngine(LayoutChange::subtreeLaidOut);
}

void UIView::updateConstraints() {
    if (auto* engine = layoutEngine()) engine->updateConstraints(*this);
}

void UIView::updateConstraintsIfNeeded() {
    if (!m_needsUpdateConstraints) return;
    m_needsUpdateConstraints = false;
    updateConstraints();
}

CGSize UIView::sizeThatFits(CGSize) const { return bounds().size; }

void UIView::sizeToFit() {
    const CGSize size = sizeThatFits(bounds().size);
    const CGRect f = frame();
    setFrame(CGRect(f.origin, size));
}

CGSize UIView::intrinsicContentSize() const { return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric}; }

void UIView::invalidateIntrinsicContentSize() {
    if (auto* engine = layoutEngine()) {
        engine->intrinsicContentSizeDidChange(*this);
        // The engine marked the ancestors up to the root, which asked for the pass.
        if (!m_superview || m_superview->m_needsLayout) return;
    }
    if (m_superview) m_superview->setNeedsLayout();
}

CGSize UIView::systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority horizontal, UILayoutPriority vertical) {
    if (auto* engine = layoutEngine()) {
        if (auto size = engine->fittingSize(*this, targetSize, horizontal, vertical)) return *size;
    }
    return sizeThatFits(targetSize);
}

UILayoutPriority UIView::contentHuggingPriority(NSLayoutConstraintAxis axis) const { return m_hugging[int(axis)]; }
void UIView::setContentHuggingPriority(UILayoutPriority priority, NSLayoutConstraintAxis axis) {
    if (m_hugging[int(axis)] == priority) return;
    m_hugging[int(axis)] = priority;
    notifyLayoutEngine(LayoutChange::placement);
}
UILayoutPriority UIView::contentCompressionResistancePriority(NSLayoutConstraintAxis axis) const {
    return m_compression[int(axis)];
}
void UIView::setContentCompressionResistancePriority(UILayoutPriority priority, NSLayoutConstraintAxis axis) {
    if (m_compression[int(axis)] == priority) return;
    m_compression[int(axis)] = priority;
    notifyLayoutEngine(LayoutChange::placement);
}

// --- Safe area and margins ------------------------------------------------

bool UIView::keepsSafeArea() const {
    return m_keptSafeAreaGeneration != 0 && m_keptSafeAreaGeneration == detail::geometryGeneration();
}

// A view keeps insets only while its superview keeps the ones they came from
// (its answer is found from the superview's), so a view that keeps none has
// no descendant that keeps any: the walk stops there, and each view it
// passes was kept since the last walk.
void UIView::forgetKeptSafeAreas() {
    if (!keepsSafeArea()) return;
    m_keptSafeAreaGeneration = 0;
    for (const auto& sub : m_subviews) sub->forgetKeptSafeAreas();
}

UIEdgeInsets UIView::safeAreaInsets() const {
    if (layoutPassesUnderWay > 0 && keepsSafeArea()) return m_safeAreas ? m_safeAreas->kept : UIEdgeInsets{};
    UIEdgeInsets insets{};
    if (m_isWindow) {
        insets = static_cast<const UIWindow*>(this)->windowSafeAreaInsets();
    } else if (m_superview) {
        const UIEdgeInsets parentInsets = m_superview->safeAreaInsetsForSubviews();
        if (!(parentInsets == UIEdgeInsets::zero())) {
            // Straight from the superview's space: asked for every view of a
            // deep tree on every pass, a trip through the root costs the depth.
            const bool plain = m_layer->affineTransform().isIdentity();
            auto fromSuperview = [this, plain](const CGRect& r) {
                if (!plain || r.isNull())
                    return convertCorners(r, [this](CGPoint p) { return fromSuperSpace(p); });
                // Without a transform the corners only move, and the edges
                // with them (as fromSuperSpace moves each point).
                const CGPoint pos = m_layer->position();
                const CGRect b = m_layer->bounds();
                const CGPoint a = m_layer->anchorPoint();
                auto x = [&](CGFloat q) { return q - pos.x + b.origin.x + a.x * b.size.width; };
                auto y = [&](CGFloat q) { return q - pos.y + b.origin.y + a.y * b.size.height; };
                const CGFloat x0 = x(r.minX()), y0 = y(r.minY());
                return CGRect(x0, y0, x(r.maxX()) - x0, y(r.maxY()) - y0);
            };
            const CGRect safe = fromSuperview(parentInsets.inset(m_superview->bounds()));
            const CGRect parent = fromSuperview(m_superview->bounds());
            // Only the part of the view inside its superview lies under what
            // covers the superview's edges; a part outside (a view sliding in
            // from below) is not, or a view sized by its own safe area would
            // grow with every pass.
            const CGRect b = bounds();
            const CGFloat top = std::max(b.minY(), parent.minY()), bottom = std::min(b.maxY(), parent.maxY());
            const CGFloat left = std::max(b.minX(), parent.minX()), right = std::min(b.maxX(), parent.maxX());
            if (top < bottom && left < right) {
                insets = {std::clamp<CGFloat>(safe.minY() - top, 0, bottom - top),
                          std::clamp<CGFloat>(safe.minX() - left, 0, right - left),
                          std::clamp<CGFloat>(bottom - safe.maxY(), 0, bottom - top),
                          std::clamp<CGFloat>(right - safe.maxX(), 0, right - left)};
            }
        }
    }
    const UIEdgeInsets& additional = extras().additionalSafeArea;
    insets.top += additional.top;
    insets.left += additional.left;
    insets.bottom += additional.bottom;
    insets.right += additional.right;
    if (layoutPassesUnderWay > 0) {
        if (m_safeAreas || !(insets == UIEdgeInsets::zero())) {
            if (!m_safeAreas) m_safeAreas = std::make_unique<SafeAreas>();
            m_safeAreas->kept = insets;
        }
        m_keptSafeAreaGeneration = detail::geometryGeneration();
    }
    return insets;
}

UIEdgeInsets UIView::safeAreaInsetsForSubviews() const {
    return safeAreaInsets();
}

CGRect UIView::safeAreaFrame() const { return safeAreaInsets().inset(bounds()); }

void UIView::safeAreaInsetsDidChange() {}

void UIView::setAdditionalSafeAreaInsets(UIEdgeInsets insets) {
    if (extras().additionalSafeArea == insets) return;
    m_extras.own().additionalSafeArea = insets;
    forgetKeptSafeAreas();
    safeAreaMayChange();
    setNeedsLayout();
    updateSafeAreaIfNeeded();
}

void UIView::updateSafeAreaIfNeeded() {
    m_safeAreaCheck = false;
    const UIEdgeInsets now = safeAreaInsets();
    const UIEdgeInsets before = m_safeAreas ? m_safeAreas->last : UIEdgeInsets{};
    if (m_safeAreas || !(now == UIEdgeInsets::zero())) {
        if (!m_safeAreas) m_safeAreas = std::make_unique<SafeAreas>();
        m_safeAreas->last = now;
    }
    if (!(before == now)) {
        setNeedsLayout();
        safeAreaInsetsDidChange();
        if (m_insetsMarginsFromSafeArea) layoutMarginsDidChange();
        auto subviews = m_subviews;
        for (auto& sub : subviews) sub->updateSafeAreaIfNeeded();
    }
}

UIEdgeInsets UIView::layoutMargins() const {
    return extras().layoutMargins;
}

void UIView::setLayoutMargins(UIEdgeInsets margins) {
    if (extras().layoutMargins == margins) return;
    m_extras.own().layoutMargins = margins;
    setNeedsLayout();
    layoutMarginsDidChange();
}

NSDirectionalEdgeInsets UIView::directionalLayoutMargins() const {
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    const UIEdgeInsets& own = extras().layoutMargins;
    return {own.top, rtl ? own.right : own.left, own.bottom, rtl ? own.left : own.right};
}

void UIView::setDirectionalLayoutMargins(NSDirectionalEdgeInsets margins) {
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    setLayoutMargins({margins.top, rtl ? margins.trailing : margins.leading, margins.bottom,
                      rtl ? margins.leading : margins.trailing});
}

void UIView::setPreservesSuperviewLayoutMargins(bool on) {
    m_preservesSuperviewMargins = on;
    setNeedsLayout();
}

void UIView::setInsetsLayoutMarginsFromSafeArea(bool on) {
    m_insetsMarginsFromSafeArea = on;
    setNeedsLayout();
}

UIEdgeInsets UIView::effectiveLayoutMargins() const {
    UIEdgeInsets m = extras().layoutMargins;
    if (m_insetsMarginsFromSafeArea) {
        const UIEdgeInsets s = safeAreaInsets();
        m = {m.top + s.top, m.left + s.left, m.bottom + s.bottom, m.right + s.right};
    }
    if (m_preservesSuperviewMargins && m_superview) {
        const UIEdgeInsets sm = m_superview->effectiveLayoutMargins();
        const CGRect f = m_superview->convertFrom(bounds(), this);
        const CGRect sb = m_superview->bounds();
        m.top = std::max(m.top, sm.top - (f.minY() - sb.minY()));
        m.left = std::max(m.left, sm.left - (f.minX() - sb.minX()));
        m.bottom = std::max(m.bottom, sm.bottom - (sb.maxY() - f.maxY()));
        m.right = std::max(m.right, sm.right - (sb.maxX() - f.maxX()));
    }
    return m;
}

void UIView::layoutMarginsDidChange() {}

// --- Touches ---------------------------------------------------------------

UIView* UIView::hitTest(CGPoint point, const UIEvent* event) {
    if (!m_userInteractionEnabled || isHidden() || alpha() < 0.01) return nullptr;
    if (!pointInside(point, event)) return nullptr;
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        const auto& sub = *it;
        if (UIView* hit = sub->hitTest(sub->fromSuperSpace(point), event)) return hit;
    }
    return this;
}

bool UIView::pointInside(CGPoint point, const UIEvent*) const { return bounds().contains(point); }

void UIView::addOwnRecognizers() {}

void UIView::addWaitingRecognizers() {
    m_recognizersWaiting = false;
    addOwnRecognizers();
}

void UIView::addGestureRecognizer(std::shared_ptr<UIGestureRecognizer> recognizer) {
    if (!recognizer) return;
    if (m_recognizersWaiting) addWaitingRecognizers();
    if (UIView* old = recognizer->view(); old && old != this) old->removeGestureRecognizer(recognizer.get());
    auto& recognizers = m_extras.own().gestureRecognizers;
    if (std::find(recognizers.begin(), recognizers.end(), recognizer) != recognizers.end()) return;
    recognizer->setView(this);
    recognizers.push_back(std::move(recognizer));
}

void UIView::removeGestureRecognizer(const UIGestureRecognizer* recognizer) {
    if (m_recognizersWaiting) addWaitingRecognizers();
    if (!m_extras) return;
    auto& recognizers = m_extras->gestureRecognizers;
    auto it =
        std::find_if(recognizers.begin(), recognizers.end(), [&](auto& r) { return r.get() == recognizer; });
    if (it == recognizers.end()) return;
    auto keep = *it;
    recognizers.erase(it);
    keep->setView(nullptr);
}

// --- Hooks -----------------------------------------------------------------

void UIView::willMoveToSuperview(UIView*) {}
void UIView::didMoveToSuperview() {}
void UIView::willMoveToWindow(UIWindow*) {}
void UIView::didMoveToWindow() {}
void UIView::didAddSubview(UIView*) {}
void UIView::willRemoveSubview(UIView*) {}

// --- Responder -------------------------------------------------------------

UIResponder* UIView::next() const {
    if (m_viewDelegate) return m_viewDelegate;
    return m_superview;
}

UIWindow* UIView::responderWindow() const { return window(); }

void UIView::resignFirstResponderInSubtree() {
    UIWindow* w = window();
    if (!w) return;
    UIResponder* first = w->firstResponder();
    auto* view = dynamic_cast<UIView*>(first);
    if (view && view->isDescendant(this)) {
        if (!view->resignFirstResponder()) w->setFirstResponder(nullptr);
    }
}

bool UIView::endEditing(bool force) {
    UIWindow* w = window();
    if (!w) return true;
    auto* view = dynamic_cast<UIView*>(w->firstResponder());
    if (!view || !view->isDescendant(this)) return true;
    if (view->resignFirstResponder()) return true;
    if (force) {
        w->setFirstResponder(nullptr);
        return true;
    }
    return false;
}

bool UIView::containsFirstResponder() const {
    if (isFirstResponder()) return true;
    for (auto& sub : m_subviews) {
        if (sub->containsFirstResponder()) return true;
    }
    return false;
}

std::vector<std::string> UIView::debugAttributes() const { return {}; }

std::string UIView::className() const { return UIResponder::className(); }

}  // namespace UIKit
