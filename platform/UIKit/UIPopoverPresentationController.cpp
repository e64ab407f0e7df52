#include "UIKit/UIPopoverPresentationController.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <algorithm>

namespace UIKit {

namespace {
constexpr CGSize kDefaultPopoverSize{320, 480};
constexpr CGFloat kArrowGap = 13;
constexpr CGFloat kEdgeMargin = 10;
}  // namespace

UIPopoverPresentationControllerDelegate::~UIPopoverPresentationControllerDelegate() = default;
void UIPopoverPresentationControllerDelegate::prepareForPopoverPresentation(UIPopoverPresentationController&) {}

UIPopoverPresentationController::UIPopoverPresentationController(const std::shared_ptr<UIViewController>& presented,
                                                                 const std::shared_ptr<UIViewController>& presenting)
    : UIPresentationController(presented, presenting), m_compactStyle(UIModalPresentationStyle::fullScreen) {}

UIPopoverPresentationController::~UIPopoverPresentationController() = default;

std::shared_ptr<UIPopoverPresentationControllerDelegate> UIPopoverPresentationController::popoverDelegate() const {
    return std::dynamic_pointer_cast<UIPopoverPresentationControllerDelegate>(delegate());
}

UIModalPresentationStyle UIPopoverPresentationController::adaptivePresentationStyle(
    const UITraitCollection& traits) const {
    return traits.horizontalSizeClass == UIUserInterfaceSizeClass::compact ? m_compactStyle
                                                                           : UIModalPresentationStyle::popover;
}

bool UIPopoverPresentationController::shouldRemovePresentersView() const {
    // Adapted away from a popover it behaves as the style it became.
    const auto style = presentationStyle();
    return style == UIModalPresentationStyle::fullScreen || style == UIModalPresentationStyle::currentContext;
}

void UIPopoverPresentationController::presentationTransitionWillBegin() {
    if (auto d = popoverDelegate()) d->prepareForPopoverPresentation(*this);
    if (presentationStyle() != UIModalPresentationStyle::popover) {
        m_arrowDirection = UIPopoverArrowDirection::unknown;
        return;
    }
    // The arrow points at the anchor from the side with the most room.
    const CGRect anchor = anchorRectInContainer();
    const CGRect bounds = containerView() ? containerView()->bounds() : CGRect{};
    const unsigned permitted = unsigned(m_permitted);
    const CGFloat below = bounds.maxY() - anchor.maxY();
    const CGFloat above = anchor.minY() - bounds.minY();
    if ((permitted & unsigned(UIPopoverArrowDirection::up)) && below >= above) {
        m_arrowDirection = UIPopoverArrowDirection::up;
    } else if (permitted & unsigned(UIPopoverArrowDirection::down)) {
        m_arrowDirection = UIPopoverArrowDirection::down;
    } else if (permitted & unsigned(UIPopoverArrowDirection::up)) {
        m_arrowDirection = UIPopoverArrowDirection::up;
    } else if (permitted & unsigned(UIPopoverArrowDirection::left)) {
        m_arrowDirection = UIPopoverArrowDirection::left;
    } else {
        m_arrowDirection = UIPopoverArrowDirection::right;
    }
}

CGRect UIPopoverPresentationController::anchorRectInContainer() const {
    const UIView* container = containerView().get();
    std::shared_ptr<UIView> source = sourceView();
    CGRect rect = m_sourceRect;
    if (!source) {
        if (auto item = barButtonItem()) {
            source = item->customView() ? item->customView() : item->placedView();
            if (source) rect = source->bounds();
        }
    }
    if (source && container && source->window() && source->window() == container->window()) {
        return source->convert(rect, container);
    }
    if (source && container && !container->window()) return rect;
    // No anchor on screen: the top centre.
    const CGRect bounds = container ? container->bounds() : CGRect{};
    return {bounds.midX(), bounds.minY(), 0, 0};
}

CGRect UIPopoverPresentationController::frameOfPresentedViewInContainerView() const {
    if (presentationStyle() != UIModalPresentationStyle::popover) {
        return UIPresentationController::frameOfPresentedViewInContainerView();
    }
    if (!containerView()) return {};
    const CGRect bounds = containerView()->bounds();
    CGSize size = kDefaultPopoverSize;
    if (auto presented = presentedViewController()) {
        const CGSize preferred = presented->preferredContentSize();
        if (preferred.width > 0) size.width = preferred.width;
        if (preferred.height > 0) size.height = preferred.height;
    }
    size.width = std::min(size.width, bounds.width() - 2 * kEdgeMargin);
    size.height = std::min(size.height, bounds.height() - 2 * kEdgeMargin);
    const CGRect anchor = anchorRectInContainer();
    CGFloat x = anchor.midX() - size.width / 2;
    CGFloat y = 0;
    switch (m_arrowDirection) {
        case UIPopoverArrowDirection::down: y = anchor.minY() - kArrowGap - size.height; break;
        case UIPopoverArrowDirection::left:
            x = anchor.maxX() + kArrowGap;
            y = anchor.midY() - size.height / 2;
            break;
        case UIPopoverArrowDirection::right:
            x = anchor.minX() - kArrowGap - size.width;
            y = anchor.midY() - size.height / 2;
            break;
        default: y = anchor.maxY() + kArrowGap; break;
    }
    x = std::clamp(x, bounds.minX() + kEdgeMargin, std::max(bounds.minX() + kEdgeMargin, bounds.maxX() - kEdgeMargin - size.width));
    y = std::clamp(y, bounds.minY() + kEdgeMargin, std::max(bounds.minY() + kEdgeMargin, bounds.maxY() - kEdgeMargin - size.height));
    return {x, y, size.width, size.height};
}

}  // namespace UIKit
