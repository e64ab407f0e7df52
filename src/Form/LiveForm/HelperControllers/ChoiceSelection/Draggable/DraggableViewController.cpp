/*
 * Shows another view controller in a bottom sheet that can be dragged, or fills a popover with it
 * where the width is regular. The heights are plain arithmetic on the root view's size, its insets
 * and what the content asks for. Drags on the sheet and drags on the content's list both end in
 * processPan, which moves a single height constraint through setHeight. The state derived there
 * decides whether the list scrolls or the sheet moves, and whether a reload may resize it. The
 * constraint and the recognizers are made in loadView, so moving the sheet needs a loaded view.
 */
#include "Form/LiveForm/HelperControllers/ChoiceSelection/Draggable/DraggableViewController.h"

#include "Extensions/UIDevice+Idiom.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITraitCollection.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using UIKit::CGFloat;

namespace {

// In points per second, as the pan recognizer reports it. A release at exactly 300 in either
// direction is not yet a fling and is settled by position.
constexpr CGFloat kFlingSpeed = 300;
constexpr CGFloat kSlowedDrag = 0.25;

}  // namespace

DraggableDelegate::~DraggableDelegate() = default;

// --- Heights --------------------------------------------------------------------------------------

DraggableHeights DraggableHeights::make(CGFloat available, CGFloat topInset, CGFloat bottomInset,
                                        const DraggableDelegate* content) {
    // Only the size of an inset matters here, so its sign is dropped.
    const CGFloat top = std::abs(topInset);
    const CGFloat bottom = std::abs(bottomInset);
    DraggableHeights h;
    h.full = available - DraggableViewController::panViewHeight - top;
    h.maximumWithoutSafeArea = h.full - bottom;
    const CGFloat half = 0.5 * h.maximumWithoutSafeArea;
    // Content that states no wishes rests at half of the usable height.
    if (!content) {
        h.nominal = half + bottom;
        return h;
    }
    const CGFloat wanted = content->nominalHeight();
    // With a full height of 700 and a bottom inset of 30, the usable height is 670 and half of it
    // 335. Content wanting 300 rests at 330 either way. Content wanting 400 rests at 365 if it
    // compares itself with the half, otherwise at 430. Without that comparison, content wanting
    // 690 gets the full 700.
    if (content->nominalHeightComparesToMaximumPossibleHeight())
        h.nominal = wanted < half ? wanted + bottom : half + bottom;
    else
        h.nominal = wanted < h.maximumWithoutSafeArea ? wanted + bottom : h.full;
    // On a short screen the content's minimum could exceed the room there is, so it is capped at
    // the full height.
    h.minimum = std::min(content->minimumHeight(), h.full);
    return h;
}

// A positive dy is a downward move and shrinks the sheet. With a minimum of 94 and a nominal
// height of 400, a step of 20 from 210 would give 190, which is below 200, so the sheet only moves
// to 205. A step of 120 would give 90 and stops at 94. The slow rate also holds on the way up,
// while the result is still below 200.
CGFloat DraggableHeights::dragged(CGFloat current, CGFloat dy) const {
    const CGFloat height = current - dy;
    if (height <= minimum) return minimum;
    // Below half the resting height the body follows at a quarter speed.
    if (height < 0.5 * nominal) return current - kSlowedDrag * dy;
    return std::min(height, full);
}

// An empty result means the sheet is to be dismissed; otherwise it is the height to settle at. A
// negative velocity points upwards.
std::optional<CGFloat> DraggableHeights::released(CGFloat height, CGFloat velocity) const {
    if (height < nominal) {
        // Below the resting height, a finger that is still or moving down dismisses. With a
        // nominal height of 400, a release at 390 at rest dismisses, one at 250 moving up returns
        // to 400, and one at 150 dismisses even when moving up.
        if (velocity >= 0) return std::nullopt;
        return height >= 0.5 * nominal ? std::optional<CGFloat>(nominal) : std::nullopt;
    }
    // The caller passes the height before any limit is applied, so it can lie above full.
    if (height > full) return full;
    if (velocity < -kFlingSpeed) return full;
    if (velocity > kFlingSpeed) return nominal;
    // Between 400 and 700 the midpoint is 550: a slow release at 540 falls back to 400 and one at
    // 560 goes to 700. Exactly on the midpoint the sheet stays where it is, which also covers
    // nominal and full being equal.
    const CGFloat distance = height - nominal;
    const CGFloat half = (full - nominal) / 2;
    if (distance < half) return nominal;
    if (distance > half) return full;
    return height;
}

// --- The sheet ------------------------------------------------------------------------------------------

DraggableViewController::DraggableViewController(std::shared_ptr<UIKit::UIViewController> controller,
                                                 std::shared_ptr<UIKit::UIView> referenceView)
    : m_controller(controller),
      m_referenceView(std::move(referenceView)),
      m_ownedController(std::move(controller)) {
    // No view is loaded at this point, so on an iPad the mode comes from the key window, or from
    // this controller's own traits when there is none.
    setModalPresentationStyle(viewMode() == FormViewMode::regular
                                  ? UIKit::UIModalPresentationStyle::popover
                                  : UIKit::UIModalPresentationStyle::overFullScreen);
}

// A popover on iPad needs an anchor by the time it appears, so this belongs before that. The arrow
// may point only up or down, which keeps the popover above or below the reference view.
void DraggableViewController::anchorPopover() {
    if (modalPresentationStyle() != UIKit::UIModalPresentationStyle::popover) return;
    auto popover = popoverPresentationController();
    if (!popover) return;
    popover->setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up |
                                         UIKit::UIPopoverArrowDirection::down);
    popover->setSourceView(m_referenceView);
    if (m_referenceView) popover->setSourceRect(m_referenceView->bounds());
}

DraggableViewController::~DraggableViewController() = default;

// Null when the controller is gone or does not implement the delegate, so callers check it. The
// pointer does not own anything and is fetched anew for each use.
DraggableDelegate* DraggableViewController::content() const {
    auto controller = m_controller.lock();
    return dynamic_cast<DraggableDelegate*>(controller.get());
}

// Worked out on each call, because an iPad window can change its width: in a narrow split it is
// compact, like a phone. The view's own window is asked first, then the key window, then this
// controller.
FormViewMode DraggableViewController::viewMode() const {
    if (!isPadIdiom()) return FormViewMode::compact;
    UIKit::UITraitCollection traits;
    if (const auto& view = viewIfLoaded(); view && view->window())
        traits = view->window()->traitCollection();
    else if (auto window = UIKit::UIApplication::shared().keyWindow())
        traits = window->traitCollection();
    else
        traits = traitCollection();
    return traits.horizontalSizeClass == UIKit::UIUserInterfaceSizeClass::regular ? FormViewMode::regular
                                                                                  : FormViewMode::compact;
}

void DraggableViewController::loadView() {
    UIKit::UIViewController::loadView();
    view()->setAccessibilityIdentifier("choice_pan_view");
    // Runs here so that the recognizers exist when viewDidLoad enables or disables them.
    configureView();
}

void DraggableViewController::viewDidLoad() {
    UIKit::UIViewController::viewDidLoad();
    configureTarget();
}

void DraggableViewController::viewWillAppear(bool animated) {
    UIKit::UIViewController::viewWillAppear(animated);
    // The holder was built with height 0; this gives it its resting height before it is seen. A
    // popover has no use for the constraint.
    if (viewMode() == FormViewMode::compact) setHeight(heights().nominal);
}

void DraggableViewController::configureView() {
    const auto& root = view();
    m_tapGesture = std::make_shared<UIKit::UITapGestureRecognizer>(
        [this](UIKit::UIGestureRecognizer& g) { tapped(static_cast<UIKit::UITapGestureRecognizer&>(g)); });
    m_panGesture = std::make_shared<UIKit::UIPanGestureRecognizer>([this](UIKit::UIGestureRecognizer& g) {
        processPan(static_cast<UIKit::UIPanGestureRecognizer&>(g));
    });
    root->addGestureRecognizer(m_tapGesture);
    root->addGestureRecognizer(m_panGesture);

    m_holderView = UIKit::UIView::make(UIKit::CGRect{});
    m_holderView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Clipping makes the content follow the rounded corners.
    m_holderView->setClipsToBounds(true);
    m_holderView->setBackgroundColor(UIKit::UIColor::systemBackground());
    m_holderView->layer().setCornerRadius(10);
    m_panView = UIKit::UIView::make(UIKit::CGRect{});
    m_panView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto handle = UIKit::UIView::make(UIKit::CGRect{});
    handle->setTranslatesAutoresizingMaskIntoConstraints(false);
    handle->setBackgroundColor(UIKit::UIColor::white());
    handle->layer().setCornerRadius(2);
    m_panView->addSubview(handle);
    root->addSubview(m_holderView);
    root->addSubview(m_panView);

    // The holder is pinned to the bottom edge, so raising this constant makes it grow upwards, and
    // the handle strip rides on its top edge.
    m_heightConstraint = m_holderView->heightAnchor().constraintEqualToConstant(0);
    UIKit::NSLayoutConstraint::activate({
        m_holderView->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
        m_holderView->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        m_holderView->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        m_panView->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        m_panView->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        m_panView->bottomAnchor().constraintEqualTo(m_holderView->topAnchor()),
        m_panView->heightAnchor().constraintEqualToConstant(panViewHeight),
        handle->widthAnchor().constraintEqualToConstant(44),
        handle->heightAnchor().constraintEqualToConstant(4),
        handle->centerXAnchor().constraintEqualTo(m_panView->centerXAnchor()),
        handle->centerYAnchor().constraintEqualTo(m_panView->centerYAnchor()),
        m_heightConstraint,
    });
    configureController();
}

void DraggableViewController::configureController() {
    auto controller = m_controller.lock();
    if (!controller) return;
    // The parent check and the removal below let this run even if the content has already been
    // placed.
    if (!controller->parent()) addChild(controller);
    const auto& content = controller->view();
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Leaving the old superview also drops the constraints tied to it, so they cannot clash with
    // those added below.
    content->removeFromSuperview();
    const auto& root = view();
    if (viewMode() == FormViewMode::compact) {
        // The translucent black dims the screen underneath, which stays visible because the
        // presentation style is overFullScreen.
        root->setBackgroundColor(UIKit::UIColor(0, 0, 0, 0.4));
        m_holderView->setHidden(false);
        m_panView->setHidden(false);
        m_holderView->addSubview(content);
        UIKit::NSLayoutConstraint::activate({
            content->leadingAnchor().constraintEqualTo(m_holderView->leadingAnchor()),
            content->trailingAnchor().constraintEqualTo(m_holderView->trailingAnchor()),
            content->topAnchor().constraintEqualTo(m_holderView->topAnchor()),
            content->bottomAnchor().constraintEqualTo(m_holderView->bottomAnchor()),
        });
    } else {
        // A popover draws its own frame, so the dimming, the holder and the handle are left out
        // and the content sits directly in the root view.
        root->setBackgroundColor(UIKit::UIColor::clear());
        m_holderView->setHidden(true);
        m_panView->setHidden(true);
        root->addSubview(content);
        UIKit::NSLayoutConstraint::activate({
            content->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
            content->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
            content->topAnchor().constraintEqualTo(root->safeAreaLayoutGuide()->topAnchor()),
            content->bottomAnchor().constraintEqualTo(root->safeAreaLayoutGuide()->bottomAnchor()),
        });
    }
}

// The content's list hands its drags to the sheet; the hook is added once.
void DraggableViewController::configureTarget() {
    const bool compact = viewMode() == FormViewMode::compact;
    m_tapGesture->setEnabled(compact);
    m_panGesture->setEnabled(compact);
    if (!compact || m_scrollViewTargetAdded) return;
    m_scrollViewTargetAdded = true;
    auto* delegate = content();
    auto* scroll = delegate ? delegate->scrollView() : nullptr;
    if (!scroll) return;
    // The list's recognizer belongs to the content and may outlive the sheet, so its action must
    // not hold the sheet or assume it still exists.
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    scroll->panGestureRecognizer()->addAction([weak](UIKit::UIGestureRecognizer& g) {
        if (auto self = std::dynamic_pointer_cast<DraggableViewController>(weak.lock()))
            self->scrollViewPanned(static_cast<UIKit::UIPanGestureRecognizer&>(g));
    });
}

// Computed from the current frame, insets and content each time, so a rotation or a change in the
// number of rows needs no cached value to be reset.
DraggableHeights DraggableViewController::heights() const {
    const auto& root = viewIfLoaded();
    const CGFloat available = root ? root->frame().size.height : 0;
    const auto insets = root ? root->safeAreaInsets() : UIKit::UIEdgeInsets{};
    return DraggableHeights::make(available, insets.top, insets.bottom, content());
}

CGFloat DraggableViewController::height() const {
    return m_heightConstraint ? m_heightConstraint->constant() : 0;
}

void DraggableViewController::setHeight(CGFloat height) {
    m_heightConstraint->setConstant(height);
    if (auto* delegate = content()) delegate->dragDidChange(height);
    const auto h = heights();
    // With a nominal height of 400 and a full one of 700, 700 is top, 400 or less is bottom and
    // 550 is intermediate. Top is tested first, so when both heights are equal the sheet counts as
    // full and its list can scroll.
    m_state = h.full <= height      ? DragState::top
              : h.nominal >= height ? DragState::bottom
                                    : DragState::intermediate;
}

void DraggableViewController::expand(bool animated) {
    // The constant changes outside the block; it is layoutIfNeeded inside it that makes the change
    // glide.
    m_heightConstraint->setConstant(heights().full);
    auto report = [this] {
        view()->layoutIfNeeded();
        if (auto* delegate = content()) delegate->dragDidChange(height());
    };
    if (animated)
        UIKit::UIView::animate(settleDuration, report);
    else
        report();
}

void DraggableViewController::reloadData() {
    if (viewMode() == FormViewMode::regular) return;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // Waiting for the next turn of the main queue lets the caller's own reload finish before the
    // content is measured.
    Dispatch::DispatchQueue::main().async([weak] {
        auto self = std::dynamic_pointer_cast<DraggableViewController>(weak.lock());
        // Only a sheet resting at the bottom follows its content; one that was dragged higher
        // keeps its height.
        if (!self || self->m_state != DragState::bottom) return;
        self->m_heightConstraint->setConstant(self->heights().nominal);
        UIKit::UIView::animate(settleDuration, [self] {
            if (auto* delegate = self->content()) delegate->dragDidChange(self->height());
            self->view()->layoutIfNeeded();
        });
    });
}

// --- Drags and taps ------------------------------------------------------------------------------------

void DraggableViewController::processPan(UIKit::UIPanGestureRecognizer& recognizer) {
    const auto& root = view();
    root->endEditing(true);
    const CGFloat dy = recognizer.translation(root.get()).y;
    m_verticalVelocity = recognizer.velocity(root.get()).y;
    // Resetting the translation makes dy the step since the last call. Without it each call would
    // add the whole drag again.
    recognizer.setTranslation({0, 0}, root.get());
    const auto h = heights();
    switch (recognizer.state()) {
        case UIKit::UIGestureRecognizerState::began:
            return;
        case UIKit::UIGestureRecognizerState::changed:
            setHeight(h.dragged(height(), dy));
            return;
        // An ended drag settles here, and so does a cancelled one, so the sheet is not left
        // between heights.
        default:
            break;
    }
    const CGFloat released = height() - dy;
    const auto target = h.released(released, m_verticalVelocity);
    if (!target) {
        // The content hears of the dismissal before it starts, and then gets one more
        // dragDidChange from setHeight as the sheet leaves.
        if (auto* delegate = content()) delegate->dragWillDismiss();
        dismiss(true);
        setHeight(released);
        return;
    }
    setHeight(*target);
    // setHeight only changes the constraint; laying out inside the animation is what moves the
    // sheet smoothly.
    UIKit::UIView::animate(settleDuration, [root] { root->layoutIfNeeded(); });
}

// Below full height any drag on the list moves the sheet. At full height only a downward drag on a
// list at offset 0 does.
void DraggableViewController::scrollViewPanned(UIKit::UIPanGestureRecognizer& recognizer) {
    // Both recognizers can follow the same finger; clearing the sheet's own translation keeps the
    // movement from being counted twice.
    m_panGesture->setTranslation({0, 0}, view().get());
    auto* delegate = content();
    auto* scroll = delegate ? delegate->scrollView() : nullptr;
    // A full sheet lets its list scroll; only a list at its top hands a downward drag over.
    if (m_state == DragState::top &&
        !(recognizer.velocity(view().get()).y > 0 && scroll && scroll->contentOffset().y == 0))
        return;
    processPan(recognizer);
}

void DraggableViewController::tapped(UIKit::UITapGestureRecognizer& recognizer) {
    auto controller = m_controller.lock();
    if (!controller) return;
    const auto& content = controller->view();
    // Taken in the content's own coordinates to match its bounds. The handle strip lies outside
    // them, so a tap there dismisses just like one on the dimmed area.
    const auto point = recognizer.location(content.get());
    if (content->bounds().contains(point)) return;
    if (auto* delegate = this->content()) delegate->dragWillDismiss();
    dismiss(true);
}

}  // namespace plexora
