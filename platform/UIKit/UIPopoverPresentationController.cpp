#include "UIKit/UIPopoverPresentationController.h"

#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/Keyboard.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIAlertControllerLayout.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <algorithm>

namespace UIKit {

namespace {
constexpr CGSize kDefaultPopoverSize{320, 480};
constexpr CGFloat kArrowGap = 13;
constexpr CGFloat kEdgeMargin = 10;
constexpr CGFloat kPopoverCornerRadius = 13;
constexpr CGFloat kArrowHalfWidth = 13;
// Two rows: less room beside its source than this and a popover stands over it.
constexpr CGFloat kLeastSideRoom = 88;

bool isBar(const UIView& view) {
    return dynamic_cast<const UINavigationBar*>(&view) || dynamic_cast<const UIToolbar*>(&view) ||
           dynamic_cast<const UITabBar*>(&view);
}

// Shown bars beside the source's screen keep their place: a popover from
// the content stays between the bar above it and the bar below it. A bar
// the source itself is in is where the popover starts from, not a limit.
void keepOffBars(const UIView& source, const UIView& container, CGRect anchor, CGRect& room) {
    const UIView* child = &source;
    for (const UIView* level = source.superview(); level; child = level, level = level->superview()) {
        for (const auto& sibling : level->subviews()) {
            if (sibling.get() == child || !isBar(*sibling) || sibling->isHidden() || sibling->alpha() <= 0)
                continue;
            if (source.isDescendant(sibling.get())) continue;
            const CGRect bar = sibling->convert(sibling->bounds(), &container);
            if (bar.maxX() <= anchor.minX() || bar.minX() >= anchor.maxX()) continue;
            if (bar.maxY() <= anchor.midY()) {
                room.size.height -= std::max<CGFloat>(0, bar.maxY() - room.minY());
                room.origin.y = std::max(room.minY(), bar.maxY());
            } else if (bar.minY() >= anchor.midY()) {
                room.size.height = std::max<CGFloat>(0, std::min(room.maxY(), bar.minY()) - room.minY());
            }
        }
        if (level == &container) break;
    }
    room.size.height = std::max<CGFloat>(0, room.height());
}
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
    // The popover stays above the keyboard while it shows (a search field in
    // a popover keeps its results in sight).
    auto& center = Foundation::NotificationCenter::defaultCenter();
    center.removeObserver(Foundation::ObjectIdentity(this), keyboardDidChangeFrameNotification());
    center.addObserver(std::weak_ptr<UIPresentationController>(shared_from_this()),
                       keyboardDidChangeFrameNotification(), nullptr,
                       [](UIPresentationController& controller, const Foundation::Notification&) {
                           controller.layoutContainer();
                       });
    if (presentationStyle() != UIModalPresentationStyle::popover) {
        m_arrowDirection = UIPopoverArrowDirection::unknown;
        return;
    }
    // The arrow points at the anchor from the side with the most room.
    const CGRect anchor = anchorRectInContainer();
    const CGRect bounds = room();
    const unsigned permitted = unsigned(m_permitted);
    constexpr unsigned anyDirection =
        unsigned(UIPopoverArrowDirection::up) | unsigned(UIPopoverArrowDirection::down) |
        unsigned(UIPopoverArrowDirection::left) | unsigned(UIPopoverArrowDirection::right);
    if ((permitted & anyDirection) == 0) {
        // No direction permitted: no arrow; the popover stands over its anchor.
        m_arrowDirection = UIPopoverArrowDirection::unknown;
        m_arrowless = true;
        return;
    }
    m_arrowless = false;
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

CGRect UIPopoverPresentationController::room() const {
    if (!containerView()) return {};
    CGRect bounds = containerView()->bounds();
    if (auto* window = containerView()->window(); window && Keyboard::isVisible()) {
        const CGRect keyboard = window->convert(Keyboard::frame(), containerView().get());
        bounds.size.height = std::max<CGFloat>(0, std::min(bounds.height(), keyboard.minY() - bounds.minY()));
    }
    if (auto source = anchorView();
        source && source->window() && source->window() == containerView()->window())
        keepOffBars(*source, *containerView(), anchorRectInContainer(), bounds);
    return bounds;
}

std::shared_ptr<UIView> UIPopoverPresentationController::anchorView() const {
    if (auto source = sourceView()) return source;
    if (auto item = barButtonItem()) return item->customView() ? item->customView() : item->placedView();
    return nullptr;
}

CGRect UIPopoverPresentationController::anchorRectInContainer() const {
    const UIView* container = containerView().get();
    std::shared_ptr<UIView> source = sourceView();
    CGRect rect = m_sourceRect;
    if (!source) {
        if (auto item = barButtonItem()) {
            source = item->customView() ? item->customView() : item->placedView();
            if (source)
                rect = item->customView() ? source->bounds() : item->placedRect().value_or(source->bounds());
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
    const CGRect bounds = room();
    CGSize size = kDefaultPopoverSize;
    if (auto presented = presentedViewController()) {
        const CGSize preferred = presented->preferredContentSize();
        if (preferred.width > 0) size.width = preferred.width;
        if (preferred.height > 0) {
            size.height = preferred.height;
        } else if (const auto* alert = dynamic_cast<const UIAlertController*>(presented.get())) {
            // An alert sizes itself to its content; no room is left under its last action.
            size.width = std::min(size.width, bounds.width() - 2 * kEdgeMargin);
            size.height = alertPopoverHeight(*alert, size.width);
        }
    }
    size.width = std::min(size.width, bounds.width() - 2 * kEdgeMargin);
    size.height = std::min(size.height, bounds.height() - 2 * kEdgeMargin);
    const CGRect anchor = anchorRectInContainer();
    CGFloat x = anchor.midX() - size.width / 2;
    CGFloat y = 0;
    // Taller than its side's room, it takes the room and scrolls: it does not
    // cover its source or reach past the bar beyond. A source that leaves
    // no useful room on either side (a whole list) is stood over instead.
    CGFloat side = -1;
    if (m_arrowDirection == UIPopoverArrowDirection::up)
        side = bounds.maxY() - kEdgeMargin - anchor.maxY() - kArrowGap;
    else if (m_arrowDirection == UIPopoverArrowDirection::down)
        side = anchor.minY() - kArrowGap - bounds.minY() - kEdgeMargin;
    if (side >= std::min(size.height, kLeastSideRoom)) size.height = std::min(size.height, side);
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
        default:
            y = m_arrowless ? anchor.midY() - size.height / 2 : anchor.maxY() + kArrowGap;
            break;
    }
    x = std::clamp(x, bounds.minX() + kEdgeMargin, std::max(bounds.minX() + kEdgeMargin, bounds.maxX() - kEdgeMargin - size.width));
    y = std::clamp(y, bounds.minY() + kEdgeMargin, std::max(bounds.minY() + kEdgeMargin, bounds.maxY() - kEdgeMargin - size.height));
    return {x, y, size.width, size.height};
}

bool UIPopoverPresentationController::containerTappedOutsidePresentedView() {
    if (presentationStyle() != UIModalPresentationStyle::popover) return false;
    auto presented = presentedViewController();
    // While it comes or goes the tap is lost.
    if (!presented || presented->isBeingPresented() || presented->isBeingDismissed()) return true;
    if (auto alert = std::dynamic_pointer_cast<UIAlertController>(presented)) {
        alert->cancelFromOutside();
        return true;
    }
    simulateInteractiveDismiss();
    return true;
}

void UIPopoverPresentationController::containerViewDidLayoutSubviews() {
    UIPresentationController::containerViewDidLayoutSubviews();
    auto view = presentedView();
    if (presentationStyle() != UIModalPresentationStyle::popover || !view || m_roundedPresentedView) return;
    m_roundedPresentedView = true;
    view->layer().setCornerRadius(kPopoverCornerRadius);
    view->layer().setMasksToBounds(true);
}

void UIPopoverPresentationController::dismissalTransitionDidEnd(bool completed) {
    UIPresentationController::dismissalTransitionDidEnd(completed);
    if (completed)
        Foundation::NotificationCenter::defaultCenter().removeObserver(Foundation::ObjectIdentity(this),
                                                                       keyboardDidChangeFrameNotification());
    auto view = presentedView();
    if (!completed || !view || !m_roundedPresentedView) return;
    m_roundedPresentedView = false;
    view->layer().setCornerRadius(0);
    view->layer().setMasksToBounds(false);
}

std::optional<CGPoint> UIPopoverPresentationController::arrowTip() const {
    auto view = presentedView();
    if (presentationStyle() != UIModalPresentationStyle::popover || !view ||
        view->superview() != containerView().get())
        return std::nullopt;
    const CGRect frame = view->frame();
    if (frame.isEmpty()) return std::nullopt;
    const CGRect anchor = anchorRectInContainer();
    // The arrow slides along its edge toward the anchor, short of the rounded corners.
    const auto along = [&](CGFloat centre, CGFloat low, CGFloat high) {
        return std::clamp(centre, low + kPopoverCornerRadius + kArrowHalfWidth,
                          std::max(low + kPopoverCornerRadius + kArrowHalfWidth,
                                   high - kPopoverCornerRadius - kArrowHalfWidth));
    };
    switch (m_arrowDirection) {
        case UIPopoverArrowDirection::up:
            return CGPoint{along(anchor.midX(), frame.minX(), frame.maxX()), frame.minY() - kArrowGap};
        case UIPopoverArrowDirection::down:
            return CGPoint{along(anchor.midX(), frame.minX(), frame.maxX()), frame.maxY() + kArrowGap};
        case UIPopoverArrowDirection::left:
            return CGPoint{frame.minX() - kArrowGap, along(anchor.midY(), frame.minY(), frame.maxY())};
        case UIPopoverArrowDirection::right:
            return CGPoint{frame.maxX() + kArrowGap, along(anchor.midY(), frame.minY(), frame.maxY())};
        default:
            return std::nullopt;
    }
}

void UIPopoverPresentationController::drawContainerChrome(CGContext& context) const {
    auto view = presentedView();
    if (presentationStyle() != UIModalPresentationStyle::popover || !view || view->isHidden() ||
        view->superview() != containerView().get())
        return;
    const CGRect frame = view->frame();
    if (frame.isEmpty()) return;
    // The arrow's three corners: two on the popover's edge, the tip at the anchor's side.
    UIBezierPath arrow;
    const auto tip = arrowTip();
    const bool hasArrow = tip.has_value();
    if (tip) {
        const bool vertical = m_arrowDirection == UIPopoverArrowDirection::up ||
                              m_arrowDirection == UIPopoverArrowDirection::down;
        const CGFloat edge = m_arrowDirection == UIPopoverArrowDirection::up     ? frame.minY()
                             : m_arrowDirection == UIPopoverArrowDirection::down ? frame.maxY()
                             : m_arrowDirection == UIPopoverArrowDirection::left ? frame.minX()
                                                                                 : frame.maxX();
        if (vertical) {
            arrow.move({tip->x - kArrowHalfWidth, edge});
            arrow.addLine(*tip);
            arrow.addLine({tip->x + kArrowHalfWidth, edge});
        } else {
            arrow.move({edge, tip->y - kArrowHalfWidth});
            arrow.addLine(*tip);
            arrow.addLine({edge, tip->y + kArrowHalfWidth});
        }
    }
    UIBezierPath arrowShape = arrow;
    if (hasArrow) arrowShape.close();

    context.saveGState();
    // A soft shadow: rings of faint black widening outwards, a little lower
    // than the popover, as light from above would cast it.
    constexpr int rings = 10;
    for (int i = rings; i >= 1; --i) {
        const CGFloat spread = i * 1.6;
        context.setFillColor(UIColor::black().withAlphaComponent(0.022));
        context.fillPath(
            UIBezierPath::roundedRect(CGRect(frame.minX() - spread, frame.minY() - spread + 3,
                                             frame.width() + 2 * spread, frame.height() + 2 * spread),
                                      kPopoverCornerRadius + spread));
    }
    const UIColor background =
        m_backgroundColor.value_or(view->backgroundColor().value_or(UIColor::systemBackground()));
    context.setFillColor(background);
    context.fillPath(UIBezierPath::roundedRect(frame, kPopoverCornerRadius));
    // The hairline edge just outside the popover and along the arrow's
    // sides; the arrow, filled last, opens the edge where it joins.
    context.setStrokeColor(UIColor::separator());
    context.setLineWidth(0.5);
    context.strokePath(UIBezierPath::roundedRect(frame.insetBy(-0.25, -0.25), kPopoverCornerRadius + 0.25));
    if (hasArrow) {
        context.strokePath(arrow);
        context.fillPath(arrowShape);
    }
    context.restoreGState();
}

}  // namespace UIKit
