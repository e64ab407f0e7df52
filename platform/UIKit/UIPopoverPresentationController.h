#pragma once
// Popovers: anchored to a source view and rectangle or a bar button item,
// with permitted arrow directions; full screen on compact widths unless the
// delegate answers `none`.

#include "UIKit/UIAdaptivePresentationControllerDelegate.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIPresentationController.h"

#include <optional>
#include <vector>

namespace UIKit {

class UIBarButtonItem;
class UIPopoverPresentationController;

enum class UIPopoverArrowDirection : unsigned {
    up = 1u << 0,
    down = 1u << 1,
    left = 1u << 2,
    right = 1u << 3,
    any = 0xF,
    unknown = ~0u,
};
constexpr UIPopoverArrowDirection operator|(UIPopoverArrowDirection a, UIPopoverArrowDirection b) {
    return UIPopoverArrowDirection(unsigned(a) | unsigned(b));
}

class UIPopoverPresentationControllerDelegate : public UIAdaptivePresentationControllerDelegate {
public:
    ~UIPopoverPresentationControllerDelegate() override;
    virtual void prepareForPopoverPresentation(UIPopoverPresentationController& controller);
};

class UIPopoverPresentationController : public UIPresentationController {
public:
    UIPopoverPresentationController(const std::shared_ptr<UIViewController>& presented,
                                    const std::shared_ptr<UIViewController>& presenting);
    ~UIPopoverPresentationController() override;

    std::shared_ptr<UIView> sourceView() const { return m_sourceView.lock(); }
    void setSourceView(const std::shared_ptr<UIView>& view) { m_sourceView = view; }
    CGRect sourceRect() const { return m_sourceRect; }
    void setSourceRect(CGRect rect) { m_sourceRect = rect; }
    std::shared_ptr<UIBarButtonItem> barButtonItem() const { return m_barButtonItem.lock(); }
    void setBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item) { m_barButtonItem = item; }
    UIPopoverArrowDirection permittedArrowDirections() const { return m_permitted; }
    void setPermittedArrowDirections(UIPopoverArrowDirection directions) { m_permitted = directions; }
    // The side the arrow points to once shown (unknown before, or when adapted).
    UIPopoverArrowDirection arrowDirection() const { return m_arrowDirection; }
    const std::optional<UIColor>& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<UIColor> color) { m_backgroundColor = std::move(color); }
    // Views that stay usable while the popover shows.
    const std::vector<std::shared_ptr<UIView>>& passthroughViews() const { return m_passthroughViews; }
    void setPassthroughViews(std::vector<std::shared_ptr<UIView>> views) { m_passthroughViews = std::move(views); }
    bool canOverlapSourceViewRect() const { return m_canOverlap; }
    void setCanOverlapSourceViewRect(bool on) { m_canOverlap = on; }

    std::shared_ptr<UIPopoverPresentationControllerDelegate> popoverDelegate() const;
    // The style it takes on compact widths (full screen; alerts and
    // sharing sheets choose their own).
    UIModalPresentationStyle compactAdaptiveStyle() const { return m_compactStyle; }
    void setCompactAdaptiveStyle(UIModalPresentationStyle style) { m_compactStyle = style; }

    CGRect frameOfPresentedViewInContainerView() const override;
    bool shouldRemovePresentersView() const override;
    void presentationTransitionWillBegin() override;
    // The presented view's corners are rounded to the popover's while it shows.
    void containerViewDidLayoutSubviews() override;
    void dismissalTransitionDidEnd(bool completed) override;
    // A soft shadow, the background with its arrow toward the anchor, and a hairline edge.
    void drawContainerChrome(CGContext& context) const override;
    UIModalPresentationStyle adaptivePresentationStyle(const UITraitCollection& traits) const override;
    // A tap outside the popover dismisses it as the person's swipe on a
    // sheet does (the delegate may refuse; modal in presentation it stays).
    // An action sheet in a popover is cancelled: its cancel action's
    // handler runs, as a tap on its hidden cancel row would.
    bool containerTappedOutsidePresentedView() override;
    // The anchor in the container's coordinates.
    CGRect anchorRectInContainer() const;
    // Where the arrow's tip stands, in the container's coordinates, as it is
    // drawn: none while the popover is not shown or has no arrow.
    std::optional<CGPoint> arrowTip() const;
    // Where the popover may stand in the container: above the keyboard, and
    // clear of the navigation bars, toolbars and tab bars around its source.
    CGRect room() const;

private:
    std::shared_ptr<UIView> anchorView() const;

    std::weak_ptr<UIView> m_sourceView;
    CGRect m_sourceRect;
    std::weak_ptr<UIBarButtonItem> m_barButtonItem;
    UIPopoverArrowDirection m_permitted = UIPopoverArrowDirection::any;
    UIPopoverArrowDirection m_arrowDirection = UIPopoverArrowDirection::unknown;
    // Shown with no permitted direction: no arrow, centred on the anchor.
    bool m_arrowless = false;
    std::optional<UIColor> m_backgroundColor;
    std::vector<std::shared_ptr<UIView>> m_passthroughViews;
    bool m_canOverlap = false;
    bool m_roundedPresentedView = false;
    UIModalPresentationStyle m_compactStyle;
};

}  // namespace UIKit
