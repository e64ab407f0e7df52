/*
 * Builds a panel around a navigation controller and keeps two sets of constraints for it: an inner
 * one that places the strip, grip, close button and content, and an outer one that places the
 * panel in its parent. Loading the view makes the inner set, attaching makes the outer one, and a
 * change of window size rebuilds both for the new orientation. A drag changes the constant of one
 * outer constraint and writes the result into sizes shared by all panels, so a rebuilt or newly
 * attached panel starts from the last dragged size.
 */
#include "Presentation/UIDragableController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Utilities/PlexoraIcon.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewControllerTransitioning.h"
#include "UIKit/UIWindow.h"

#include <numbers>
#include <optional>

namespace plexora {

using UIKit::CGFloat;
using UIKit::NSLayoutConstraint;
using UIKit::UIView;

namespace {

// Used only when the panel stands on the right; along the bottom the strip takes its size from the
// navigation bar.
constexpr CGFloat scrubberStripWidth = 50;
constexpr CGFloat closeButtonSize = 30;
constexpr CGFloat closeButtonInset = 10;
constexpr CGFloat gripSize = 18;

// An empty optional means the size has not been worked out yet, or has been reset.
struct SharedSizes {
    std::optional<DraggablePanelSize> defaults;
    std::optional<DraggablePanelSize> minimums;
};

SharedSizes& sharedSizes() {
    static SharedSizes sizes;
    return sizes;
}

// Returns a reference that the setters write through. Setting only the height on first use
// therefore works out both sizes from the screen and then replaces the height, leaving the width
// at its computed value.
DraggablePanelSize& defaults() {
    auto& sizes = sharedSizes();
    if (!sizes.defaults) sizes.defaults = FloatingPanelGeometry::defaultSize(UIKit::UIScreen::main().bounds().size);
    return *sizes.defaults;
}

// Const, unlike the defaults: a drag never changes the minimums, and only a reset makes them be
// worked out again.
const DraggablePanelSize& minimums() {
    auto& sizes = sharedSizes();
    if (!sizes.minimums) sizes.minimums = FloatingPanelGeometry::minimumSize(UIKit::UIScreen::main().bounds().size);
    return *sizes.minimums;
}

}  // namespace

UIDragableControllerDelegate::~UIDragableControllerDelegate() = default;

CGFloat UIDragableController::ViewFactory::defaultHeight() { return defaults().height; }
CGFloat UIDragableController::ViewFactory::defaultWidth() { return defaults().width; }
CGFloat UIDragableController::ViewFactory::minimumHeight() { return minimums().height; }
CGFloat UIDragableController::ViewFactory::minimumWidth() { return minimums().width; }
void UIDragableController::ViewFactory::setDefaultHeight(CGFloat height) { defaults().height = height; }
void UIDragableController::ViewFactory::setDefaultWidth(CGFloat width) { defaults().width = width; }
// Panels already on screen keep their current constraint constants until their outer constraints
// are next rebuilt.
void UIDragableController::ViewFactory::resetSizes() { sharedSizes() = {}; }

std::shared_ptr<UIView> UIDragableController::ViewFactory::scrubberView() {
    auto view = UIView::make();
    // Along the bottom the strip lies over the navigation bar, so it must let touches through to
    // the bar's own buttons.
    view->setUserInteractionEnabled(false);
    auto hairline = UIView::make();
    hairline->setBackgroundColor(UIKit::UIColor::black().withAlphaComponent(0.3));
    hairline->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->addSubview(hairline);
    // The line runs down the trailing edge, which in the right-hand layout is the border between
    // strip and content.
    activateConstraints({verticalEdgesEqual(*hairline, *view),
                         {hairline->trailingAnchor().constraintEqualTo(view->trailingAnchor()),
                          hairline->widthAnchor().constraintEqualToConstant(0.5)}});
    return view;
}

std::shared_ptr<UIView> UIDragableController::ViewFactory::scrubberImageView() {
    // The holder is what gets sized and rotated; the image view just fills it.
    auto holder = UIView::make();
    auto image = UIKit::UIImage::named("ic_scrubber", frameworkBundle());
    // Template rendering draws the image in the tint colour. If the image is not found, the image
    // view is made with none and the holder still takes its place in the layout.
    auto imageView = UIView::make<UIKit::UIImageView>(
        image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr);
    imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    holder->addSubview(imageView);
    fillSuperView(*imageView, UIKit::UIEdgeInsets{});
    return holder;
}

std::shared_ptr<UIKit::UIButton> UIDragableController::ViewFactory::closeButton() {
    auto button = UIView::make<UIKit::UIButton>();
    auto image = UIKit::UIImage::named("ic_close", frameworkBundle());
    if (image) button->setImage(image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate));
    return button;
}

// The navigation controller is built from the member, not from the parameter, which has been moved
// from by then. m_viewController must therefore stay declared before m_childNavigationController.
UIDragableController::UIDragableController(std::shared_ptr<UIKit::UIViewController> viewController)
    : m_viewController(std::move(viewController)),
      m_childNavigationController(UIKit::UIViewController::make<UIKit::UINavigationController>(m_viewController)),
      m_scrubberView(ViewFactory::scrubberView()),
      m_scrubberImageBackgroundView(UIView::make()),
      m_scrubberImageView(ViewFactory::scrubberImageView()),
      m_closeButton(ViewFactory::closeButton()) {}

UIDragableController::~UIDragableController() = default;

// Created on the first call and reused after that, so a caller that asks before the view loads
// gets the same recognizer that setupViews later attaches to the grip area.
UIKit::UIPanGestureRecognizer& UIDragableController::panGestureRecognizer() {
    if (!m_panGestureRecognizer) {
        m_panGestureRecognizer = std::make_shared<UIKit::UIPanGestureRecognizer>();
        auto self = std::static_pointer_cast<UIDragableController>(sharedController());
        m_panGestureRecognizer->addTarget(self, &UIDragableController::didRecognize);
    }
    return *m_panGestureRecognizer;
}

// The key window decides, with the main screen as the fallback when there is none. A 1024 by 768
// window gives true; 768 by 1024 gives false, and so does a square one, since the comparison is
// strict.
bool UIDragableController::snapToRight() const {
    UIKit::CGRect bounds = UIKit::UIScreen::main().bounds();
    if (UIKit::UIWindow* window = UIKit::UIApplication::shared().keyWindow()) bounds = window->bounds();
    return bounds.height() < bounds.width();
}

void UIDragableController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setupViews();
}

void UIDragableController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    if (auto d = delegate()) d->dragableControllerDidAppear(*this);
}

void UIDragableController::viewDidDisappear(bool animated) {
    ParentViewController::viewDidDisappear(animated);
    if (auto d = delegate()) d->dragableControllerDidDisappear(*this);
}

void UIDragableController::viewWillTransition(UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ParentViewController::viewWillTransition(size, coordinator);
    // Held weakly, so a pending size change does not by itself keep the panel alive.
    std::weak_ptr<UIKit::UIViewController> weakSelf = weakController();
    // The rebuild runs alongside the transition, so the move to the new layout is animated
    // together with the window's own change.
    coordinator.animate(
        Base::weakCallback<UIDragableController>(weakSelf,
                                                 [](UIDragableController& self) {
                                                     self.setupViewForCurrentOrientation();
                                                     self.setupRootViewConstraintsForCurrentOrientation();
                                                     self.setupBaseViewConstraintsForCurrentOrientation();
                                                     // Layout is forced inside the animation block, so
                                                     // the new constraints take effect within it, and
                                                     // before the frame is reported.
                                                     self.view()->layoutIfNeeded();
                                                     self.reportFrame();
                                                 }),
        nullptr);
}

void UIDragableController::setupViews() {
    m_childNavigationController->navigationBar().setTranslucent(false);
    // Containment order: addChild, then the view, then didMove to finish the move.
    addChild(m_childNavigationController);
    view()->addSubview(m_childNavigationController->view());
    m_childNavigationController->didMove(this);

    // Added after the navigation controller's view so that the strip, button and grip lie above
    // it; along the bottom they overlap its bar.
    view()->addSubview(m_scrubberView);
    view()->addSubview(m_closeButton);
    view()->addSubview(m_scrubberImageBackgroundView);
    m_scrubberImageBackgroundView->addSubview(m_scrubberImageView);

    auto& layer = view()->layer();
    layer.setShadowColor(UIKit::UIColor::black().withAlphaComponent(0.3));
    // With no offset the shadow spreads evenly around the panel, so it suits both layouts.
    layer.setShadowOffset({0, 0});
    layer.setShadowOpacity(0.7f);
    layer.setShadowRadius(4);

    auto self = std::static_pointer_cast<UIDragableController>(sharedController());
    m_closeButton->addTarget(self, &UIDragableController::didPressClose, UIKit::UIControlEvents::touchUpInside);
    // Called to make sure the member exists before the next line passes it on.
    panGestureRecognizer();
    m_scrubberImageBackgroundView->addGestureRecognizer(m_panGestureRecognizer);

    // Only the inner layout is made here. The outer one depends on a parent, and attachTo sets it
    // up.
    setupViewForCurrentOrientation();
    setupRootViewConstraintsForCurrentOrientation();
}

void UIDragableController::setupViewForCurrentOrientation() {
    // Reset first, so that a panel going from the right to the bottom loses its quarter turn.
    m_scrubberImageView->setTransform(UIKit::CGAffineTransform::identity());
    if (snapToRight()) {
        m_scrubberView->setBackgroundColor(ColorConstants::tertiaryBackground());
        m_scrubberImageView->setTransform(UIKit::CGAffineTransform::makeRotation(std::numbers::pi / 2));
    } else {
        // A clear strip lets the navigation bar beneath it show.
        m_scrubberView->setBackgroundColor(UIKit::UIColor::clear());
    }
}

void UIDragableController::setupRootViewConstraintsForCurrentOrientation() {
    // The old set must be switched off before the member is overwritten; otherwise constraints for
    // the previous orientation would stay active and conflict with the new ones.
    NSLayoutConstraint::deactivate(m_currentRootViewConstraints);
    m_currentRootViewConstraints.clear();
    UIView& root = *view();
    UIView& navigation = *m_childNavigationController->view();
    UIView& strip = *m_scrubberView;
    UIView& close = *m_closeButton;
    UIView& gripArea = *m_scrubberImageBackgroundView;
    UIView& grip = *m_scrubberImageView;
    for (UIView* v : {&navigation, &strip, &gripArea, &grip, &close}) v->setTranslatesAutoresizingMaskIntoConstraints(false);

    // Either way: the close button's size, and the grip's, centred in its area in the strip's centre.
    const auto squares = joinedConstraints({
        {close.heightAnchor().constraintEqualToConstant(closeButtonSize),
         close.widthAnchor().constraintEqualTo(close.heightAnchor())},
        centersEqual(gripArea, strip),
        centersEqual(grip, gripArea),
        {grip.heightAnchor().constraintEqualToConstant(gripSize),
         grip.widthAnchor().constraintEqualTo(grip.heightAnchor())},
    });
    // Strip and content stand side by side. In a panel 400 wide the strip takes 50 and the content
    // 350. The grip area is a 50 by 50 square in the middle of the strip, and the 30-point close
    // button spans 10 to 40 both across and down.
    if (snapToRight()) {
        m_currentRootViewConstraints = joinedConstraints({
            verticalEdgesEqual(navigation, root),
            {navigation.leadingAnchor().constraintEqualTo(strip.trailingAnchor()),
             navigation.trailingAnchor().constraintEqualTo(root.trailingAnchor())},
            verticalEdgesEqual(strip, root),
            {strip.leadingAnchor().constraintEqualTo(root.leadingAnchor()),
             strip.widthAnchor().constraintEqualToConstant(scrubberStripWidth),
             close.centerXAnchor().constraintEqualTo(strip.centerXAnchor()),
             close.topAnchor().constraintEqualTo(strip.topAnchor(), closeButtonInset)},
            horizontalEdgesEqual(gripArea, strip),
            {gripArea.heightAnchor().constraintEqualTo(gripArea.widthAnchor())},
            squares,
        });
    } else {
        // The content fills the panel and the strip covers the bar exactly. With a bar 44 high,
        // the grip area is a 44 by 44 square at its centre, and the close button runs from 7 to 37
        // down the bar, 10 points in from the leading edge.
        UIView& bar = m_childNavigationController->navigationBar();
        m_currentRootViewConstraints = joinedConstraints({
            verticalEdgesEqual(navigation, root),
            {navigation.leftAnchor().constraintEqualTo(root.leftAnchor()),
             navigation.rightAnchor().constraintEqualTo(root.rightAnchor())},
            edgesEqual(strip, bar),
            {close.centerYAnchor().constraintEqualTo(strip.centerYAnchor()),
             close.leadingAnchor().constraintEqualTo(strip.leadingAnchor(), closeButtonInset)},
            verticalEdgesEqual(gripArea, strip),
            {gripArea.widthAnchor().constraintEqualTo(gripArea.heightAnchor())},
            squares,
        });
    }
    NSLayoutConstraint::activate(m_currentRootViewConstraints);
}

// Does nothing without a parent, since the constraints refer to the parent's view. It replaces one
// fixed edge, one adjustable size and the limit on that size; the trailing and bottom edges come
// from attachTo and hold in both orientations.
void UIDragableController::setupBaseViewConstraintsForCurrentOrientation() {
    auto parentController = parent();
    if (!parentController) return;
    // Both pointers are null on the first call, before any placement has been made.
    if (m_currentAnchorConstraint) m_currentAnchorConstraint->setActive(false);
    if (m_currentMovableConstraint) m_currentMovableConstraint->setActive(false);
    NSLayoutConstraint::deactivate(m_currentMovableConstraintLimits);
    UIView& panel = *view();
    UIView& parentView = *parentController->view();
    if (snapToRight()) {
        // With top, trailing and bottom fixed, the width alone decides where the leading edge
        // lies.
        m_currentAnchorConstraint = panel.topAnchor().constraintEqualTo(parentView.safeAreaLayoutGuide()->topAnchor());
        m_currentMovableConstraint = panel.widthAnchor().constraintEqualToConstant(ViewFactory::defaultWidth());
        // In a parent 1000 wide the limit is 900, so a stored width of 950 is shown as 900.
        m_currentMovableConstraintLimits = {panel.widthAnchor().constraintLessThanOrEqualTo(parentView.widthAnchor(), 0.9)};
    } else {
        // With leading, trailing and bottom fixed, the height alone decides where the top edge
        // lies.
        m_currentAnchorConstraint = panel.leadingAnchor().constraintEqualTo(parentView.leadingAnchor());
        m_currentMovableConstraint = panel.heightAnchor().constraintEqualToConstant(ViewFactory::defaultHeight());
        m_currentMovableConstraintLimits = {
            panel.heightAnchor().constraintLessThanOrEqualTo(parentView.heightAnchor(), 0.8)};
    }
    // The bound must win over a dragged size beyond it.
    m_currentMovableConstraint->setPriority(UIKit::LayoutPriority::required - 1);
    m_currentAnchorConstraint->setActive(true);
    m_currentMovableConstraint->setActive(true);
    NSLayoutConstraint::activate(m_currentMovableConstraintLimits);
}

void UIDragableController::attachTo(UIKit::UIViewController& parentController) {
    auto self = sharedController();
    parentController.addChild(self);
    UIView& parentView = *parentController.view();
    // The panel's view must be in the parent's view before any constraint between the two is
    // activated.
    parentView.addSubview(view());
    view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    didMove(&parentController);
    setupBaseViewConstraintsForCurrentOrientation();
    // The placement fixes only the top or leading edge and one size.
    NSLayoutConstraint::activate({
        view()->trailingAnchor().constraintEqualTo(parentView.trailingAnchor()),
        view()->bottomAnchor().constraintEqualTo(parentView.bottomAnchor()),
    });
}

void UIDragableController::setViewController(std::shared_ptr<UIKit::UIViewController> viewController) {
    // Null is ignored and the present content stays.
    if (!viewController) return;
    m_viewController = viewController;
    // Replaces the whole navigation stack without animation. The parameter is moved from here, so
    // the member has to be copied from it first.
    m_childNavigationController->setViewControllers({std::move(viewController)}, false);
}

void UIDragableController::reportFrame() {
    if (auto d = delegate()) d->dragableController(*this, view()->frame());
}

void UIDragableController::didRecognize(UIKit::UIGestureRecognizer& recognizer) {
    auto* pan = dynamic_cast<UIKit::UIPanGestureRecognizer*>(&recognizer);
    // Before the panel is attached there is no size to change, so the gesture is ignored.
    if (!pan || !m_currentMovableConstraint) return;
    switch (recognizer.state()) {
        case UIKit::UIGestureRecognizerState::began: {
            const CGFloat constant = m_currentMovableConstraint->constant();
            // The starting size goes into both coordinates, so the later steps can read x or y,
            // whichever fits the orientation.
            m_panStartPoint = {constant, constant};
            break;
        }
        case UIKit::UIGestureRecognizerState::changed: {
            const bool right = snapToRight();
            // The pan's translation counts from the start of the gesture, so it is combined with
            // the size saved then. Using the current size would add the earlier movement again at
            // each step.
            const CGFloat size =
                FloatingPanelGeometry::dragged(right, right ? m_panStartPoint.x : m_panStartPoint.y,
                                               pan->translation(view().get()), {ViewFactory::minimumWidth(),
                                                                                ViewFactory::minimumHeight()});
            m_currentMovableConstraint->setConstant(size);
            // Only the dragged dimension is stored; the size for the other orientation stays as it
            // was.
            if (right) {
                ViewFactory::setDefaultWidth(size);
            } else {
                ViewFactory::setDefaultHeight(size);
            }
            reportFrame();
            break;
        }
        // Nothing is left to do at the end, as each change has already been applied and stored. A
        // cancelled drag therefore keeps the size it reached.
        default:
            break;
    }
}

void UIDragableController::didPressClose() {
    // The parent may hold the last reference to the panel, so this one keeps it alive until the
    // method returns.
    auto keep = sharedController();
    if (auto d = delegate()) d->didClose(*this);
    // The delegate is told first and may have taken the panel out itself; with no parent left, the
    // removal is skipped.
    if (!parent()) return;
    willMove(nullptr);
    view()->removeFromSuperview();
    removeFromParent();
}

}  // namespace plexora
