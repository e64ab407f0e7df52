/*
 * Keeps the scroll position in the view's bounds origin and moves it for callers, inset changes
 * and simulated drags. Offset changes go through setBounds, which calls didScroll, and from there
 * the delegate, before telling the process-wide followers. The adjusted inset, made from the
 * content inset and the safe area along chosen axes, bounds the offsets that clamping and
 * scrolling to the top use. Setters that can alter those axes compare them before and after, so
 * that subviews learn when their safe area changes.
 */
#include "UIKit/UIScrollView.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIRefreshControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace UIKit {

namespace {
// How far past the top a pull must go to start refreshing.
constexpr CGFloat refreshThreshold = 60;
}  // namespace

UIScrollViewDelegate::~UIScrollViewDelegate() = default;
void UIScrollViewDelegate::scrollViewDidScroll(UIScrollView&) {}
void UIScrollViewDelegate::scrollViewWillBeginDragging(UIScrollView&) {}
void UIScrollViewDelegate::scrollViewWillEndDragging(UIScrollView&, CGPoint, CGPoint&) {}
void UIScrollViewDelegate::scrollViewDidEndDragging(UIScrollView&, bool) {}
void UIScrollViewDelegate::scrollViewWillBeginDecelerating(UIScrollView&) {}
void UIScrollViewDelegate::scrollViewDidEndDecelerating(UIScrollView&) {}
void UIScrollViewDelegate::scrollViewDidEndScrollingAnimation(UIScrollView&) {}
bool UIScrollViewDelegate::scrollViewShouldScrollToTop(UIScrollView&) { return true; }
void UIScrollViewDelegate::scrollViewDidScrollToTop(UIScrollView&) {}
void UIScrollViewDelegate::scrollViewDidChangeAdjustedContentInset(UIScrollView&) {}
// Null means nothing can zoom, and setZoomScale then leaves the scale alone.
UIView* UIScrollViewDelegate::viewForZooming(UIScrollView&) { return nullptr; }
void UIScrollViewDelegate::scrollViewDidZoom(UIScrollView&) {}

UIScrollView::UIScrollView() { commonInit(); }
UIScrollView::UIScrollView(CGRect frame) : UIView(frame) { commonInit(); }
UIScrollView::~UIScrollView() = default;

void UIScrollView::commonInit() {
    installConstraintLayoutEngine();
    setClipsToBounds(true);
    addRecognizersWhenAsked();
}

// Until this runs m_pan is null, so code that needs the pan must go through
// panGestureRecognizer(), which triggers it.
void UIScrollView::addOwnRecognizers() {
    UIView::addOwnRecognizers();
    m_pan = std::make_shared<UIPanGestureRecognizer>();
    m_pan->setName("scrollView.pan");
    addGestureRecognizer(m_pan);
}

void UIScrollView::setContentSize(CGSize size) {
    // Taken before the change because the content size feeds the axes. With scrollableAxes and a
    // height of 600, growing the content from 500 to 800 turns the vertical axis on, and subviews
    // stop seeing the top and bottom safe area.
    const AdjustedAxes before = adjustedAxes();
    m_contentSize.set(size);
    adjustedAxesMayHaveChanged(before);
    setNeedsLayout();
}

void UIScrollView::setAlwaysBounceVertical(bool on) {
    const AdjustedAxes before = adjustedAxes();
    m_alwaysBounceVertical = on;
    adjustedAxesMayHaveChanged(before);
}

void UIScrollView::setAlwaysBounceHorizontal(bool on) {
    const AdjustedAxes before = adjustedAxes();
    m_alwaysBounceHorizontal = on;
    adjustedAxesMayHaveChanged(before);
}

void UIScrollView::adjustedAxesMayHaveChanged(AdjustedAxes before) {
    if (!(adjustedAxes() == before)) subviewsSafeAreaMayChange();
}

NSKeyValueObservation UIScrollView::observeContentSize(std::function<void(const CGSize&, const CGSize&)> callback) {
    return m_contentSize.observe(std::move(callback));
}

namespace {
std::vector<UIScrollView::ScrollFollower*>& scrollFollowers() {
    // Allocated once and never destroyed, so a follower that removes itself during static
    // destruction still finds the list.
    static auto& followers = *new std::vector<UIScrollView::ScrollFollower*>();
    return followers;
}
}  // namespace

void UIScrollView::addScrollFollower(ScrollFollower* follower) {
    auto& followers = scrollFollowers();
    if (std::find(followers.begin(), followers.end(), follower) == followers.end())
        followers.push_back(follower);
}

void UIScrollView::removeScrollFollower(ScrollFollower* follower) {
    std::erase(scrollFollowers(), follower);
}

// The base class stores the new bounds first, so didScroll and the followers read the new offset.
// A change of size alone is no scroll and tells nobody here.
void UIScrollView::setBounds(const CGRect& newBounds) {
    const CGPoint before = bounds().origin;
    UIView::setBounds(newBounds);
    if (!(before == newBounds.origin)) {
        setNeedsLayout();
        didScroll();
        if (scrollFollowers().empty()) return;
        // A follower told may leave (or another come): each still following is told once.
        const auto followers = scrollFollowers();
        // The copy keeps the iteration valid while the live list changes. The lookup compares
        // addresses before calling, so a follower that was removed and destroyed meanwhile is not
        // dereferenced.
        for (auto* follower : followers)
            if (std::find(scrollFollowers().begin(), scrollFollowers().end(), follower) !=
                scrollFollowers().end())
                follower->anyScrollViewDidScroll(*this);
    }
}

void UIScrollView::setContentOffset(CGPoint offset) {
    const CGRect b = bounds();
    if (b.origin == offset) return;
    setBounds(CGRect(offset, b.size));
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
    if (!animated || contentOffset() == offset) {
        setContentOffset(offset);
        return;
    }
    // The completion holds the view weakly, so a pending animation doesn't keep it alive, and the
    // delegate is looked up when the animation ends, not when it starts.
    UIView::animate(
        0.3, [this, offset] { setContentOffset(offset); },
        Base::weakCallback(weakAs<UIScrollView>(), [](UIScrollView& self) {
            if (auto d = self.delegate()) d->scrollViewDidEndScrollingAnimation(self);
        }));
}

void UIScrollView::didScroll() {
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

// With a height of 600 and no insets, content shrinking from 1000 to 700 lowers the maximum from
// 400 to 100, so an offset of 400 comes back to 100. An axis still within its end keeps its value.
bool UIScrollView::returnOffsetWithinContent() {
    if (m_tracking || m_dragging || m_decelerating) return false;
    const CGPoint offset = contentOffset(), max = maximumContentOffset();
    if (offset.y <= max.y && offset.x <= max.x) return false;
    // The top edge of an inset-free view is 0, not -0.
    const auto edge = [](CGFloat value) { return value == 0 ? CGFloat(0) : value; };
    setContentOffset({edge(std::min(offset.x, max.x)), edge(std::min(offset.y, max.y))});
    return true;
}

void UIScrollView::setContentInset(UIEdgeInsets insets) {
    if (m_contentInset == insets) return;
    m_contentInset = insets;
    // Called directly because the adjusted inset depends on the content inset as well as on the
    // safe area.
    safeAreaInsetsDidChange();
    setNeedsLayout();
}

void UIScrollView::setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior behavior) {
    const AdjustedAxes before = adjustedAxes();
    m_adjustment = behavior;
    adjustedAxesMayHaveChanged(before);
    safeAreaInsetsDidChange();
}

// Picks the axes by behaviour: automatic takes the vertical one in any case and the horizontal one
// when it can scroll or bounce; scrollableAxes tests both; always takes both. The result depends
// on bounds and content size, so it isn't cached.
UIScrollView::AdjustedAxes UIScrollView::adjustedAxes() const {
    using Behavior = UIScrollViewContentInsetAdjustmentBehavior;
    if (m_adjustment == Behavior::never) return {false, false};
    const CGSize size = bounds().size;
    const CGSize content = contentSize();
    const bool vertical = m_alwaysBounceVertical || content.height > size.height;
    const bool horizontal = m_alwaysBounceHorizontal || content.width > size.width;
    switch (m_adjustment) {
        case Behavior::automatic:
            return {true, horizontal};
        case Behavior::scrollableAxes:
            return {vertical, horizontal};
        default:
            return {true, true};
    }
}

// A content inset of 10 at the top and a safe area of 88 give 98 when the vertical axis is taken
// in, and 10 when it isn't.
UIEdgeInsets UIScrollView::adjustedContentInset() const {
    UIEdgeInsets insets = m_contentInset;
    const AdjustedAxes axes = adjustedAxes();
    if (!axes.vertical && !axes.horizontal) return insets;
    const UIEdgeInsets safe = safeAreaInsets();
    if (axes.vertical) {
        insets.top += safe.top;
        insets.bottom += safe.bottom;
    }
    if (axes.horizontal) {
        insets.left += safe.left;
        insets.right += safe.right;
    }
    return insets;
}

// Mirrors adjustedContentInset: an edge added to the inset there is zeroed here, and an edge left
// out there is passed on to subviews. Both must use the same axes, or content would be inset twice
// or not at all.
UIEdgeInsets UIScrollView::safeAreaInsetsForSubviews() const {
    UIEdgeInsets safe = safeAreaInsets();
    const AdjustedAxes axes = adjustedAxes();
    if (axes.vertical) safe.top = safe.bottom = 0;
    if (axes.horizontal) safe.left = safe.right = 0;
    return safe;
}

void UIScrollView::safeAreaInsetsDidChange() {
    const UIEdgeInsets now = adjustedContentInset();
    if (m_lastAdjustedInset && *m_lastAdjustedInset == now) return;
    const UIEdgeInsets before = m_lastAdjustedInset.value_or(UIEdgeInsets::zero());
    // Stored before the offset moves and the delegate is told, so a nested call with the same
    // inset returns early instead of recursing.
    m_lastAdjustedInset = now;
    // Content resting at its top (or leading) edge stays there when the
    // inset grows (a bar slides in above it), so the first row is never left
    // under the bar.
    const CGPoint offset = contentOffset();
    // Compared with the previous inset: an offset of 0 under an inset of 0 rests at the top, so a
    // new inset of 88 moves it to -88. An offset of 50 was already scrolled and stays.
    const bool restingTop = offset.y == -before.top, restingLeft = offset.x == -before.left;
    const auto edge = [](CGFloat inset) { return inset == 0 ? CGFloat(0) : -inset; };
    if (!isDragging() && (restingTop || restingLeft))
        setContentOffset({restingLeft ? edge(now.left) : offset.x, restingTop ? edge(now.top) : offset.y});
    if (auto d = delegate()) d->scrollViewDidChangeAdjustedContentInset(*this);
}

CGPoint UIScrollView::minimumContentOffset() const {
    const UIEdgeInsets insets = adjustedContentInset();
    return {-insets.left, -insets.top};
}

// Content 1000 high with a bottom inset of 34 in a height of 600 ends at 434. Content 200 high
// would give -366, so the minimum replaces it and short content rests at its top.
CGPoint UIScrollView::maximumContentOffset() const {
    const UIEdgeInsets insets = adjustedContentInset();
    const CGSize size = bounds().size;
    const CGPoint min = minimumContentOffset();
    return {std::max(min.x, contentSize().width + insets.right - size.width),
            std::max(min.y, contentSize().height + insets.bottom - size.height)};
}

// std::clamp needs min to be no greater than max, which maximumContentOffset guarantees.
CGPoint UIScrollView::clamped(CGPoint offset) const {
    const CGPoint min = minimumContentOffset(), max = maximumContentOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

// Snaps each axis to a multiple of the bounds size. With pages of 320 and the drag ending at 400,
// a forward flick gives 640, a backward one 320, and no velocity rounds the projected offset to
// the nearest page. The result may lie outside the content, so the caller clamps it.
CGPoint UIScrollView::paged(CGPoint offset, CGPoint velocity) const {
    const CGSize page = bounds().size;
    auto snap = [](CGFloat value, CGFloat start, CGFloat pageSize, CGFloat v) {
        // An empty page has no multiples to snap to, and dividing by it would give infinity or
        // NaN.
        if (pageSize <= 0) return value;
        const CGFloat current = (start) / pageSize;
        CGFloat index = std::round(value / pageSize);
        // A flick moves at most one page from where the drag ended.
        if (v > 0) index = std::floor(current) + 1;
        if (v < 0) index = std::ceil(current) - 1;
        return index * pageSize;
    };
    const CGPoint now = contentOffset();
    return {snap(offset.x, now.x, page.width, velocity.x), snap(offset.y, now.y, page.height, velocity.y)};
}

void UIScrollView::scrollRectToVisible(const CGRect& rect, bool animated) {
    const UIEdgeInsets insets = adjustedContentInset();
    const CGRect visible = insets.inset(bounds());
    CGPoint offset = contentOffset();
    // Aligns the leading edges when the rectangle starts before the visible part or is larger than
    // it; otherwise it moves just enough to show the far edge. With 0 to 600 visible, a rectangle
    // from 700 to 750 moves the offset by 150, and one already in view moves nothing.
    auto fit = [](CGFloat& o, CGFloat visibleMin, CGFloat visibleMax, CGFloat min, CGFloat max) {
        if (max - min > visibleMax - visibleMin || min < visibleMin) {
            o += min - visibleMin;
        } else if (max > visibleMax) {
            o += max - visibleMax;
        }
    };
    fit(offset.x, visible.minX(), visible.maxX(), rect.minX(), rect.maxX());
    fit(offset.y, visible.minY(), visible.maxY(), rect.minY(), rect.maxY());
    setContentOffset(clamped(offset), animated);
}

bool UIScrollView::scrollToTop() {
    if (!m_scrollsToTop) return false;
    auto d = delegate();
    if (d && !d->scrollViewShouldScrollToTop(*this)) return false;
    // Applied without animation, so scrollViewDidScroll arrives before scrollViewDidScrollToTop.
    // Already at the top, only the latter is sent.
    setContentOffset({contentOffset().x, minimumContentOffset().y});
    if (d) d->scrollViewDidScrollToTop(*this);
    return true;
}

void UIScrollView::setZoomScale(CGFloat scale, bool) {
    const Rare& rare = m_rare.get();
    // The inner max keeps the clamp's range valid if the maximum was set below the minimum; the
    // minimum then wins. With both limits at their default of 1, any request ends at 1 and changes
    // nothing.
    scale = std::clamp(scale, rare.minimumZoomScale, std::max(rare.minimumZoomScale, rare.maximumZoomScale));
    auto d = delegate();
    if (!d || !d->viewForZooming(*this) || scale == m_rare.get().zoomScale) return;
    m_rare.set(&Rare::zoomScale, scale);
    d->scrollViewDidZoom(*this);
}

void UIScrollView::zoom(const CGRect& rect, bool animated) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    const CGSize size = bounds().size;
    // The smaller ratio makes the whole rectangle fit: bounds of 300 by 600 and a rectangle of 100
    // by 100 ask for 3.
    setZoomScale(std::min(size.width / rect.size.width, size.height / rect.size.height), animated);
    // Read back because the limits or the delegate may have kept the scale from the one asked for.
    // If it ended at 2, an origin of (50, 40) scrolls to (100, 80).
    const CGFloat zoom = m_rare.get().zoomScale;
    setContentOffset({rect.origin.x * zoom, rect.origin.y * zoom}, animated);
}

void UIScrollView::setRefreshControl(std::shared_ptr<UIRefreshControl> control) {
    if (refreshControl() == control) return;
    if (refreshControl()) refreshControl()->removeFromSuperview();
    if (control || m_rare) m_rare.own().refreshControl = std::move(control);
    if (const auto& made = refreshControl()) {
        insertSubview(made, 0);
        // Placed just above the content's origin, from -60 to 0, so it's uncovered as the content
        // is pulled down. The width is taken from the bounds at this moment.
        made->setFrame(CGRect(0, -refreshThreshold, bounds().size.width, refreshThreshold));
    }
}

void UIScrollView::simulateScroll(CGPoint offset, CGPoint velocity) {
    if (!m_scrollEnabled || !isUserInteractionEnabled()) return;
    // Holds a strong reference for the whole drag, since a delegate or action handler may drop the
    // last other one.
    auto keep = sharedView();
    const CGPoint start = contentOffset();
    m_tracking = true;
    m_dragging = true;
    // Goes through the accessor so that the pan exists; the later steps can then use m_pan
    // directly.
    panGestureRecognizer()->simulateBegan({0, 0});
    if (m_keyboardDismissMode != UIScrollViewKeyboardDismissMode::none) endEditing(true);
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);

    const CGPoint dragged = m_bounces ? offset : clamped(offset);
    // The finger moves against the offset: scrolling from 0 to 100 is a translation of -100.
    const CGPoint translation{start.x - dragged.x, start.y - dragged.y};
    m_pan->simulateChanged({0, 0}, translation, velocity);
    setContentOffset(dragged);
    // Tested on the dragged offset, before the release brings it back. With no top inset a drag to
    // -60 triggers and -59 doesn't. Without bounce the offset was clamped, so a pull can't get
    // here.
    if (const auto refresh = refreshControl(); refresh && !refresh->isRefreshing() && refresh->isEnabled() &&
                                               dragged.y <= minimumContentOffset().y - refreshThreshold) {
        refresh->beginRefreshing();
        refresh->sendActions(UIControlEvents::valueChanged);
    }

    m_pan->simulateEnded({0, 0}, translation, velocity);
    m_tracking = false;
    // The platform reports drag velocity in points per millisecond and
    // projects the coast from the deceleration rate.
    const CGPoint perMs{velocity.x / 1000, velocity.y / 1000};
    const CGFloat rate = m_rare.get().decelerationRate;
    // Sum of the geometric series of per-millisecond steps: a rate of 0.998 gives 499, so a
    // release at 1000 points per second coasts 499 points. The rate must stay below 1.
    const CGFloat coast = rate / (1 - rate);
    CGPoint target{dragged.x + perMs.x * coast, dragged.y + perMs.y * coast};
    if (m_pagingEnabled) target = paged(target, velocity);
    // Clamped after paging, because the next page may lie past the end of the content.
    target = clamped(target);
    // The delegate has the last word: its target is used as it leaves it, with no second clamp.
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, perMs, target);
    // True without any velocity when the drag ended out of range: a pull to -100 with no inset has
    // a target of 0, so the content still travels back.
    const bool willDecelerate = !(target == dragged);
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, willDecelerate);
    // Cleared after didEndDragging, so isDragging() is still true inside that callback, while
    // isTracking() is already false.
    m_dragging = false;
    if (!willDecelerate) return;
    m_decelerating = true;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    // Moves in one step while m_decelerating is set, so scrollViewDidScroll falls between the two
    // deceleration callbacks and returnOffsetWithinContent keeps out of the way.
    setContentOffset(target);
    m_decelerating = false;
    if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
}

std::vector<std::string> UIScrollView::debugAttributes() const {
    return {"contentOffset=" + toString(contentOffset()), "contentSize=" + toString(contentSize())};
}

std::string UIScrollView::className() const { return "UIScrollView"; }

}  // namespace UIKit
