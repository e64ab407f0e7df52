#pragma once
// A view whose bounds origin is the scroll position (contentOffset), with
// insets, paging, a pan recogniser, a delegate told of every step in the
// platform's order, and a driver for tests that scroll as a finger would.

#include "Base/OutOfLine.h"
#include "UIKit/KeyValueObservation.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>

namespace UIKit {

class UIPanGestureRecognizer;
class UIRefreshControl;
class UIScrollView;

enum class UIScrollViewContentInsetAdjustmentBehavior { automatic = 0, scrollableAxes, never, always };
enum class UIScrollViewKeyboardDismissMode { none = 0, onDrag, interactive };
enum class UIScrollViewIndicatorStyle { default_ = 0, black, white };

// Every operation has an empty default body; adopters override what they need.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate();
    virtual void scrollViewDidScroll(UIScrollView& scrollView);
    virtual void scrollViewWillBeginDragging(UIScrollView& scrollView);
    // velocity in points per millisecond; the target may be changed.
    virtual void scrollViewWillEndDragging(UIScrollView& scrollView, CGPoint velocity, CGPoint& targetContentOffset);
    virtual void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate);
    virtual void scrollViewWillBeginDecelerating(UIScrollView& scrollView);
    virtual void scrollViewDidEndDecelerating(UIScrollView& scrollView);
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView);
    virtual bool scrollViewShouldScrollToTop(UIScrollView& scrollView);
    virtual void scrollViewDidScrollToTop(UIScrollView& scrollView);
    virtual void scrollViewDidChangeAdjustedContentInset(UIScrollView& scrollView);
    virtual UIView* viewForZooming(UIScrollView& scrollView);
    virtual void scrollViewDidZoom(UIScrollView& scrollView);
};

class UIScrollView : public UIView {
public:
    UIScrollView();
    explicit UIScrollView(CGRect frame);
    ~UIScrollView() override;

    std::shared_ptr<UIScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Key-value observable: every set reports the old and new size.
    CGSize contentSize() const { return m_contentSize.get(); }
    virtual void setContentSize(CGSize size);
    [[nodiscard]] NSKeyValueObservation observeContentSize(std::function<void(const CGSize&, const CGSize&)> callback);

    // Whether constraints from the content to the scroll view's edges set
    // the content size (they tie the content's edges, not the frame's). The
    // lists and text views size their content themselves.
    bool sizesContentByConstraints() const { return m_sizesContentByConstraints; }

    // Told after any scroll view of the process scrolled (main thread only):
    // a view that draws only the part of it a window shows follows that part.
    class ScrollFollower {
    public:
        virtual void anyScrollViewDidScroll(UIScrollView& scrollView) = 0;

    protected:
        ~ScrollFollower() = default;
    };
    static void addScrollFollower(ScrollFollower* follower);
    static void removeScrollFollower(ScrollFollower* follower);

    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    // Animated: the offset applies at once and the delegate hears of the end
    // of the animation when its time is up.
    void setContentOffset(CGPoint offset, bool animated);
    void setBounds(const CGRect& bounds) override;

    UIEdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(UIEdgeInsets insets);
    // contentInset plus the safe area the adjustment behaviour takes in.
    UIEdgeInsets adjustedContentInset() const;
    UIScrollViewContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const { return m_adjustment; }
    void setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior behavior);
    void safeAreaInsetsDidChange() override;
    // The content does not see again the safe area that the adjusted inset
    // already holds it clear of: a row passing under the top edge is not
    // inset a second time.
    UIEdgeInsets safeAreaInsetsForSubviews() const override;
    UIEdgeInsets scrollIndicatorInsets() const { return m_rare.get().verticalIndicatorInsets; }
    void setScrollIndicatorInsets(UIEdgeInsets insets) {
        m_rare.set(&Rare::verticalIndicatorInsets, insets);
        m_rare.set(&Rare::horizontalIndicatorInsets, insets);
    }
    UIEdgeInsets verticalScrollIndicatorInsets() const { return m_rare.get().verticalIndicatorInsets; }
    void setVerticalScrollIndicatorInsets(UIEdgeInsets insets) {
        m_rare.set(&Rare::verticalIndicatorInsets, insets);
    }
    UIEdgeInsets horizontalScrollIndicatorInsets() const { return m_rare.get().horizontalIndicatorInsets; }
    void setHorizontalScrollIndicatorInsets(UIEdgeInsets insets) {
        m_rare.set(&Rare::horizontalIndicatorInsets, insets);
    }

    // The offsets the content may rest at: from -inset to content end + inset - bounds.
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;

    bool isScrollEnabled() const { return m_scrollEnabled; }
    virtual void setScrollEnabled(bool on) { m_scrollEnabled = on; }
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool on) { m_pagingEnabled = on; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool on) { m_bounces = on; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool on);
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool on);
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool on) { m_showsVertical = on; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool on) { m_showsHorizontal = on; }
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool on) { m_scrollsToTop = on; }
    bool delaysContentTouches() const { return m_delaysContentTouches; }
    void setDelaysContentTouches(bool on) { m_delaysContentTouches = on; }
    UIScrollViewIndicatorStyle indicatorStyle() const { return m_indicatorStyle; }
    void setIndicatorStyle(UIScrollViewIndicatorStyle style) { m_indicatorStyle = style; }
    CGFloat decelerationRate() const { return m_rare.get().decelerationRate; }
    void setDecelerationRate(CGFloat rate) { m_rare.set(&Rare::decelerationRate, rate); }
    static constexpr CGFloat decelerationRateNormal = 0.998;
    static constexpr CGFloat decelerationRateFast = 0.99;
    UIScrollViewKeyboardDismissMode keyboardDismissMode() const { return m_keyboardDismissMode; }
    void setKeyboardDismissMode(UIScrollViewKeyboardDismissMode mode) { m_keyboardDismissMode = mode; }

    // Scrolls the least distance that shows the rectangle (content coordinates).
    void scrollRectToVisible(const CGRect& rect, bool animated);
    // What a tap on the status bar does.
    bool scrollToTop();

    CGFloat zoomScale() const { return m_rare.get().zoomScale; }
    void setZoomScale(CGFloat scale, bool animated = false);
    // Zooms so the rectangle (in the zoomed view's coordinates) fills the
    // bounds as far as the scale limits allow, and scrolls to it.
    void zoom(const CGRect& rect, bool animated);
    CGFloat minimumZoomScale() const { return m_rare.get().minimumZoomScale; }
    void setMinimumZoomScale(CGFloat scale) { m_rare.set(&Rare::minimumZoomScale, scale); }
    CGFloat maximumZoomScale() const { return m_rare.get().maximumZoomScale; }
    void setMaximumZoomScale(CGFloat scale) { m_rare.set(&Rare::maximumZoomScale, scale); }
    bool isZooming() const { return false; }

    const std::shared_ptr<UIPanGestureRecognizer>& panGestureRecognizer() const {
        gestureRecognizers();  // the pan is added when first asked for
        return m_pan;
    }
    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    const std::shared_ptr<UIRefreshControl>& refreshControl() const { return m_rare.get().refreshControl; }
    void setRefreshControl(std::shared_ptr<UIRefreshControl> control);

    // Drives a finger drag to `offset` and a release with `velocity` (points
    // per second): willBeginDragging, didScroll, willEndDragging (whose
    // target the delegate may move), didEndDragging, then, when the content
    // moves on, willBeginDecelerating, didScroll and didEndDecelerating. The
    // rest position is paged when paging is on and kept within the content.
    // Nothing happens when scrolling is off.
    void simulateScroll(CGPoint offset, CGPoint velocity = {});

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

protected:
    // The content offset changed (scrolling or layout); subclasses tile here.
    virtual void didScroll();
    // An offset left past the end of content that shrank comes back to the
    // end (never above the top inset) unless a finger holds or moves the
    // content; true when it moved. Lists call it from their layout pass.
    bool returnOffsetWithinContent();
    // Subclasses that compute their own content size turn it off at creation.
    void setSizesContentByConstraints(bool on) { m_sizesContentByConstraints = on; }
    void addOwnRecognizers() override;

private:
    void commonInit();
    struct AdjustedAxes {
        bool vertical, horizontal;
        bool operator==(const AdjustedAxes&) const = default;
    };
    // The axes along which the adjustment behaviour takes in the safe area.
    AdjustedAxes adjustedAxes() const;
    // The subviews' safe area follows the axes: after a change that may
    // move them, they find it again if the axes moved.
    void adjustedAxesMayHaveChanged(AdjustedAxes before);
    CGPoint clamped(CGPoint offset) const;
    CGPoint paged(CGPoint offset, CGPoint velocity) const;

    std::weak_ptr<UIScrollViewDelegate> m_delegate;
    Observable<CGSize> m_contentSize;
    UIEdgeInsets m_contentInset;
    std::optional<UIEdgeInsets> m_lastAdjustedInset;
    UIScrollViewContentInsetAdjustmentBehavior m_adjustment = UIScrollViewContentInsetAdjustmentBehavior::automatic;
    UIScrollViewKeyboardDismissMode m_keyboardDismissMode = UIScrollViewKeyboardDismissMode::none;
    UIScrollViewIndicatorStyle m_indicatorStyle = UIScrollViewIndicatorStyle::default_;
    std::shared_ptr<UIPanGestureRecognizer> m_pan;
    // What few scroll views set (indicator insets, deceleration, zoom, a
    // refresh control), apart: every text view is a scroll view.
    struct Rare {
        UIEdgeInsets verticalIndicatorInsets, horizontalIndicatorInsets;
        CGFloat decelerationRate = decelerationRateNormal;
        CGFloat zoomScale = 1, minimumZoomScale = 1, maximumZoomScale = 1;
        std::shared_ptr<UIRefreshControl> refreshControl;
    };
    Base::OutOfLine<Rare> m_rare;
    // Switches in a bit each.
    bool m_scrollEnabled : 1 = true;
    bool m_pagingEnabled : 1 = false;
    bool m_bounces : 1 = true;
    bool m_alwaysBounceVertical : 1 = false;
    bool m_alwaysBounceHorizontal : 1 = false;
    bool m_showsVertical : 1 = true;
    bool m_showsHorizontal : 1 = true;
    bool m_scrollsToTop : 1 = true;
    bool m_delaysContentTouches : 1 = true;
    bool m_sizesContentByConstraints : 1 = true;
    bool m_tracking : 1 = false;
    bool m_dragging : 1 = false;
    bool m_decelerating : 1 = false;
};

}  // namespace UIKit
