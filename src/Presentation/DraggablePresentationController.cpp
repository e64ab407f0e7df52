/*
 * Sizes and places the panel, its shadow plate and its two handles inside the platform's container
 * view. The state that matters is m_size: it is set when a presentation begins, replaced while a
 * handle is dragged, and brought within bounds on each layout pass. The layout pass derives the
 * rest from it and the current anchor: panel frame, plate, visible handle, rounded corners and
 * scroll view inset. A drag therefore only changes the size and runs that same pass, which keeps
 * the pieces in step.
 */
#include "Presentation/DraggablePresentationController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Presentation/TouchForwardingView.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using UIKit::CACornerMask;
using UIKit::UIImageView;
using UIKit::UIView;

namespace {

// If the image is not found, mirroring is skipped and the view is still made, so the handle can
// take touches without a picture.
std::shared_ptr<UIImageView> scrubber(const char* name, bool mirrored) {
    auto image = UIKit::UIImage::named(name, frameworkBundle());
    if (image && mirrored) image = image->imageFlippedForRightToLeftLayoutDirection();
    auto view = UIView::make<UIImageView>(image);
    // Image views ignore touches by default in UIKit; without this the pan recogniser on the
    // handle would never fire.
    view->setUserInteractionEnabled(true);
    // Keeps the image at its own size in the top left corner instead of stretching it over the
    // handle's frame.
    view->setContentMode(UIKit::UIViewContentMode::topLeft);
    return view;
}

}  // namespace

std::shared_ptr<UIImageView> DraggablePresentationController::ViewFactory::scrubberVertical() {
    return scrubber("ic_ipad_scrubber_vert", true);
}

std::shared_ptr<UIImageView> DraggablePresentationController::ViewFactory::scrubberHorizontal() {
    return scrubber("ic_ipad_scrubber", false);
}

// The shadow needs a view of its own because the panel's layer masks to its bounds, which would
// clip a shadow cast by the panel itself. The strength lies in the colour's 0.15 alpha, with the
// layer's opacity left at 1.
std::shared_ptr<UIView> DraggablePresentationController::ViewFactory::shadowView() {
    auto view = UIView::make();
    view->setBackgroundColor(ColorConstants::background());
    auto& layer = view->layer();
    layer.setCornerRadius(DraggableGeometry::cornerRadius);
    layer.setMaskedCorners(CACornerMask::all);
    layer.setShadowColor(UIKit::UIColor::black().withAlphaComponent(0.15));
    layer.setShadowOpacity(1.0f);
    layer.setShadowOffset({0, -4});
    layer.setShadowRadius(9.5);
    return view;
}

DraggablePresentationController::DraggablePresentationController(
    const std::shared_ptr<UIKit::UIViewController>& presented, const std::shared_ptr<UIKit::UIViewController>& presenting)
    : UIPresentationController(presented, presenting), m_bgShadowView(ViewFactory::shadowView()) {}

// Wiring happens here and not in the constructor because the recognisers' target is passed as a
// shared pointer, which does not exist until construction is over. The accessors called first also
// create the recognisers and handles on demand; the lines that pass the recogniser members
// directly rely on that.
std::shared_ptr<DraggablePresentationController> DraggablePresentationController::make(
    const std::shared_ptr<UIKit::UIViewController>& presented, const std::shared_ptr<UIKit::UIViewController>& presenting) {
    auto controller = std::make_shared<DraggablePresentationController>(presented, presenting);
    controller->horizontalPanGestureRecognizer().addTarget(controller, &DraggablePresentationController::didPan);
    controller->verticalPanGestureRecognizer().addTarget(controller, &DraggablePresentationController::didPan);
    controller->horizontalScrubberView().addGestureRecognizer(controller->m_horizontalPanGestureRecognizer);
    controller->verticalScrubberView().addGestureRecognizer(controller->m_verticalPanGestureRecognizer);
    return controller;
}

DraggablePresentationController::~DraggablePresentationController() = default;

void DraggablePresentationController::setAdjustableScrollView(AdjustableScrollViewReference scrollView) {
    m_adjustableScrollView = std::move(scrollView);
}

const std::shared_ptr<UIView>& DraggablePresentationController::container() const {
    if (!m_container) m_container = containerView() ? containerView() : UIView::make();
    return m_container;
}

TouchForwardingView& DraggablePresentationController::touchForwardingView() {
    if (!m_touchForwardingView) m_touchForwardingView = UIView::make<TouchForwardingView>(container()->bounds());
    return *m_touchForwardingView;
}

UIImageView& DraggablePresentationController::horizontalScrubberView() {
    if (!m_horizontalScrubberView) m_horizontalScrubberView = ViewFactory::scrubberHorizontal();
    return *m_horizontalScrubberView;
}

UIImageView& DraggablePresentationController::verticalScrubberView() {
    if (!m_verticalScrubberView) m_verticalScrubberView = ViewFactory::scrubberVertical();
    return *m_verticalScrubberView;
}

UIKit::UIPanGestureRecognizer& DraggablePresentationController::horizontalPanGestureRecognizer() {
    if (!m_horizontalPanGestureRecognizer) m_horizontalPanGestureRecognizer = std::make_shared<UIKit::UIPanGestureRecognizer>();
    return *m_horizontalPanGestureRecognizer;
}

UIKit::UIPanGestureRecognizer& DraggablePresentationController::verticalPanGestureRecognizer() {
    if (!m_verticalPanGestureRecognizer) m_verticalPanGestureRecognizer = std::make_shared<UIKit::UIPanGestureRecognizer>();
    return *m_verticalPanGestureRecognizer;
}

UIKit::CGSize DraggablePresentationController::containerSize() const { return container()->bounds().size; }

SnapAnchor DraggablePresentationController::anchorFor(const UIView& view) const {
    return DraggableGeometry::snapAnchor(view.bounds().size, appLayoutIsRightToLeft());
}

SnapAnchor DraggablePresentationController::snapAnchor() const { return anchorFor(*container()); }

bool DraggablePresentationController::shouldPresentInFullscreen() const { return false; }

// The presenter's view has to stay in the hierarchy, since it remains visible and usable beside
// the panel.
bool DraggablePresentationController::shouldRemovePresentersView() const { return false; }

// Depends on m_size, which is zero until presentationTransitionWillBegin() has run.
UIKit::CGRect DraggablePresentationController::frameOfPresentedViewInContainerView() const {
    return DraggableGeometry::panelFrame(snapAnchor(), containerSize(), m_size);
}

void DraggablePresentationController::presentationTransitionWillBegin() {
    UIPresentationController::presentationTransitionWillBegin();
    // A 1024 x 768 container gives 409.6 x 384. As a side panel that is under the 500 minimum, so
    // the first layout pass raises the width to 500 and leaves the height alone.
    m_size = DraggableGeometry::initialSize(containerSize());
    std::vector<std::shared_ptr<UIView>> passthrough;
    if (auto presenting = presentingViewController()) passthrough.push_back(presenting->view());
    touchForwardingView().setPassthroughViews(std::move(passthrough));
    if (const auto& platformContainer = containerView()) {
        // Both go in at index 0, so the second insertion pushes the shadow plate up: the touch
        // forwarding view ends up at the very back with the plate just above it. The accessor call
        // above has already created the forwarding view passed here.
        platformContainer->insertSubview(m_bgShadowView, 0);
        platformContainer->insertSubview(m_touchForwardingView, 0);
    }
}

// Order matters here. The size is bounded first, because the container may have changed since the
// last pass; the panel's frame comes next, because resetConstraints() reads it back to place the
// plate and handle. didPan() also calls this directly.
void DraggablePresentationController::containerViewWillLayoutSubviews() {
    m_size = DraggableGeometry::bounded(snapAnchor(), containerSize(), m_size);
    auto presented = presentedView();
    if (presented) presented->setFrame(frameOfPresentedViewInContainerView());
    resetConstraints();
    if (presented) {
        auto& layer = presented->layer();
        layer.setMasksToBounds(true);
        layer.setCornerRadius(DraggableGeometry::cornerRadius);
        // Only the corners on the inner edge are rounded. A left panel rounds its right-hand (max
        // X) corners and a right panel its left-hand ones, so the side against the container's
        // edge stays square.
        switch (snapAnchor()) {
            case SnapAnchor::left:
                layer.setMaskedCorners(CACornerMask::layerMaxXMinYCorner | CACornerMask::layerMaxXMaxYCorner);
                break;
            case SnapAnchor::right:
                layer.setMaskedCorners(CACornerMask::layerMinXMinYCorner | CACornerMask::layerMinXMaxYCorner);
                break;
            case SnapAnchor::bottom:
                // The sheet's top corners face the screen; its bottom ones sit on the edge.
                layer.setMaskedCorners(CACornerMask::layerMinXMinYCorner | CACornerMask::layerMaxXMinYCorner);
                break;
        }
    }
    updateContentInset();
}

void DraggablePresentationController::resetConstraints() {
    auto presented = presentedView();
    if (!presented) return;
    const UIKit::CGRect frame = presented->frame();
    m_bgShadowView->setFrame(frame);
    // The handles are siblings of the panel, as its masking would cut off the half that lies
    // outside. They are added together, so testing one superview covers both, and later passes
    // skip this step.
    if (!verticalScrubberView().superview() && containerView()) {
        containerView()->addSubview(m_verticalScrubberView);
        containerView()->addSubview(m_horizontalScrubberView);
    }
    // Both handles stay in the container and swap visibility, because the anchor can change
    // between passes when the container's shape does.
    const SnapAnchor anchor = snapAnchor();
    const bool bottom = anchor == SnapAnchor::bottom;
    UIImageView& shown = bottom ? horizontalScrubberView() : verticalScrubberView();
    UIImageView& hidden = bottom ? verticalScrubberView() : horizontalScrubberView();
    shown.setHidden(false);
    hidden.setHidden(true);
    shown.setFrame(DraggableGeometry::handleFrame(anchor, frame));
}

// Uses the computed frame, not the view's own, so the result does not depend on any transform a
// running slide has put on the panel.
void DraggablePresentationController::updateContentInset() {
    if (!m_adjustableScrollView.exists()) return;
    m_adjustableScrollView.setContentInset(
        DraggableGeometry::contentInset(snapAnchor(), frameOfPresentedViewInContainerView()));
}

void DraggablePresentationController::didPan(UIKit::UIGestureRecognizer& recognizer) {
    auto* pan = dynamic_cast<UIKit::UIPanGestureRecognizer*>(&recognizer);
    if (!pan) return;
    // Measured in the container, which stays put, while the handle that owns the recogniser moves
    // along with the panel.
    const UIKit::CGPoint translation = pan->translation(container().get());
    switch (recognizer.state()) {
        case UIKit::UIGestureRecognizerState::began:
            m_panStartPoint = translation;
            m_panStartSize = m_size;
            break;
        case UIKit::UIGestureRecognizerState::changed:
            // Worked out from the values saved at the start, so steps do not add up. With a right
            // panel 600 wide, a finger 50 points left gives 650, and at 80 points left it gives
            // 680, not 730.
            m_size = DraggableGeometry::dragged(snapAnchor(), containerSize(), m_panStartPoint, translation,
                                                m_panStartSize);
            // Laid out at once and without animation, so that the panel keeps up with the finger.
            UIView::performWithoutAnimation([this] { containerViewWillLayoutSubviews(); });
            break;
        // Ending or cancelling a drag changes nothing; the last size stands.
        default:
            break;
    }
}

}  // namespace plexora
