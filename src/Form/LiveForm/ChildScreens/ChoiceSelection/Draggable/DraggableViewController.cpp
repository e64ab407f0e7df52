#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"

#include "Extensions/UITraitCollection+FormViewMode.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableAnimator.h"

#include "Base/WeakCallback.h"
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
#include "UIKit/UIViewControllerTransitioning.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using UIKit::CGFloat;

namespace {

constexpr CGFloat kFlingSpeed = 300;
constexpr CGFloat kSlowedDrag = 0.25;

}  // namespace

DraggableDelegate::~DraggableDelegate() = default;

// --- Heights --------------------------------------------------------------------------------------

DraggableHeights DraggableHeights::make(CGFloat available, CGFloat topInset, CGFloat bottomInset,
                                        const DraggableDelegate* content) {
    const CGFloat top = std::abs(topInset);
    const CGFloat bottom = std::abs(bottomInset);
    DraggableHeights h;
    h.full = available - DraggableViewController::panViewHeight - top;
    h.maximumWithoutSafeArea = h.full - bottom;
    const CGFloat half = 0.5 * h.maximumWithoutSafeArea;
    if (!content) {
        h.nominal = half + bottom;
        return h;
    }
    const CGFloat wanted = content->nominalHeight();
    if (content->nominalHeightComparesToMaximumPossibleHeight())
        h.nominal = wanted < half ? wanted + bottom : half + bottom;
    else
        h.nominal = wanted < h.maximumWithoutSafeArea ? wanted + bottom : h.full;
    h.minimum = std::min(content->minimumHeight(), h.full);
    return h;
}

CGFloat DraggableHeights::dragged(CGFloat current, CGFloat dy) const {
    const CGFloat height = current - dy;
    if (height <= minimum) return minimum;
    // Below half the resting height the body follows at a quarter speed.
    if (height < 0.5 * nominal) return current - kSlowedDrag * dy;
    return std::min(height, full);
}

std::optional<CGFloat> DraggableHeights::released(CGFloat height, CGFloat velocity) const {
    if (height < nominal) {
        if (velocity >= 0) return std::nullopt;
        return height >= 0.5 * nominal ? std::optional<CGFloat>(nominal) : std::nullopt;
    }
    if (height > full) return full;
    if (velocity < -kFlingSpeed) return full;
    if (velocity > kFlingSpeed) return nominal;
    const CGFloat distance = height - nominal;
    const CGFloat half = (full - nominal) / 2;
    if (distance < half) return nominal;
    if (distance > half) return full;
    return height;
}

// --- The sheet ------------------------------------------------------------------------------------------

DraggableViewController::DraggableViewController(std::shared_ptr<UIKit::UIViewController> controller,
                                                 const std::shared_ptr<UIKit::UIView>& referenceView,
                                                 std::optional<UIKit::CGRect> referenceRect,
                                                 UIKit::UIPopoverArrowDirection permittedArrowDirections)
    : m_controller(controller), m_ownedController(std::move(controller)) {
    m_animator = std::make_shared<DraggableAnimator>();
    m_animator->setPermittedArrowDirections(permittedArrowDirections);
    m_animator->setReferenceView(referenceView);
    m_animator->setReferenceRect(referenceRect);
    setTransitioningDelegate(m_animator);
    setModalPresentationStyle(UIKit::UIModalPresentationStyle::custom);
}

DraggableViewController::~DraggableViewController() = default;

DraggableDelegate* DraggableViewController::content() const {
    auto controller = m_controller.lock();
    return dynamic_cast<DraggableDelegate*>(controller.get());
}

FormViewMode DraggableViewController::modeOf(const UIKit::UITraitCollection& traits) {
    return formViewMode(traits);
}

FormViewMode DraggableViewController::viewMode() const {
    if (!isPadIdiom()) return FormViewMode::compact;
    if (const auto& view = viewIfLoaded(); view && view->window())
        return modeOf(view->window()->traitCollection());
    if (auto window = UIKit::UIApplication::shared().keyWindow()) return modeOf(window->traitCollection());
    return modeOf(traitCollection());
}

std::optional<UIKit::UIColor> DraggableViewController::backgroundColor() const {
    return m_customBackgroundColor ? m_customBackgroundColor : FormChoiceColorConstants::backgroundColor();
}

void DraggableViewController::setBackgroundColor(std::optional<UIKit::UIColor> colour) {
    m_customBackgroundColor = std::move(colour);
    if (auto* delegate = content()) delegate->reloadBackgroundColor();
}

void DraggableViewController::setDimmingViewColor(UIKit::UIColor colour) {
    m_dimmingViewColor = std::move(colour);
}

void DraggableViewController::loadView() {
    if (auto* delegate = content())
        delegate->setDraggableCallbackdelegate(sharedAs<DraggableViewController>());
    UIKit::UIViewController::loadView();
    view()->setAccessibilityIdentifier("choice_pan_view");
    configureView();
}

void DraggableViewController::viewDidLoad() {
    UIKit::UIViewController::viewDidLoad();
    configureTarget();
}

void DraggableViewController::viewWillAppear(bool animated) {
    UIKit::UIViewController::viewWillAppear(animated);
    configureDefaults();
}

void DraggableViewController::viewWillDisappear(bool animated) {
    UIKit::UIViewController::viewWillDisappear(animated);
    deConfigureDefaults();
}

void DraggableViewController::adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double,
                                                          const Foundation::UserInfo*) {
    if (!isShowing) return;
    keepPopoverSourceOverKeyboard(*this, keyboardFrame);
    auto* delegate = content();
    if (!delegate || !delegate->shouldExpandOnKeyboardPresentation()) return;
    expand(true);
    // The sheet now stands in the top band: a reload while typing must not
    // drop it back under the keyboard.
    m_state = DragState::top;
}

// After a size change (a rotation, a narrowed window) the content follows
// the mode and a compact sheet stands at full height.
void DraggableViewController::viewWillTransition(UIKit::CGSize size,
                                                 UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    m_expectedSize = size;
    UIKit::UIViewController::viewWillTransition(size, coordinator);
    std::weak_ptr<DraggableViewController> weak = weakAs<DraggableViewController>();
    coordinator.animate(
        Base::weakCallback(weak,
                           [](DraggableViewController& self, UIKit::UIViewControllerTransitionCoordinator&) {
                               self.expand(false);
                               self.configureController();
                               self.configureTarget();
                           }),
        nullptr);
}

void DraggableViewController::configureView() {
    const auto& root = view();
    m_tapGesture = std::make_shared<UIKit::UITapGestureRecognizer>(
        [this](UIKit::UIGestureRecognizer& g) { tapped(static_cast<UIKit::UITapGestureRecognizer&>(g)); });
    m_panGesture = std::make_shared<UIKit::UIPanGestureRecognizer>([this](UIKit::UIGestureRecognizer& g) {
        processPan(static_cast<UIKit::UIPanGestureRecognizer&>(g));
    });
    m_tapGesture->setCancelsTouchesInView(false);
    root->addGestureRecognizer(m_tapGesture);
    root->addGestureRecognizer(m_panGesture);

    m_holderView = UIKit::UIView::make(UIKit::CGRect{});
    m_holderView->setTranslatesAutoresizingMaskIntoConstraints(false);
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

    m_heightConstraint = m_holderView->heightAnchor().constraintEqualToConstant(0);
    m_holderBottomConstraint = m_holderView->bottomAnchor().constraintEqualTo(root->bottomAnchor());
    m_holderTopConstraint = m_holderView->topAnchor().constraintEqualTo(root->bottomAnchor());
    activateConstraints({
        {m_holderTopConstraint},
        horizontalEdgesEqual(*m_holderView, *root),
        horizontalEdgesEqual(*m_panView, *root),
        {m_panView->bottomAnchor().constraintEqualTo(m_holderView->topAnchor()),
         m_panView->heightAnchor().constraintEqualToConstant(panViewHeight)},
        sizeEqualToConstant(*handle, {44, 4}),
        centersEqual(*handle, *m_panView),
        {m_heightConstraint},
    });
    if (auto controller = m_controller.lock()) {
        addChild(controller);
        const auto& content = controller->view();
        content->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_compactConstraints =
            joinedConstraints({horizontalEdgesEqual(*content, *m_holderView),
                               {content->widthAnchor().constraintEqualTo(m_holderView->widthAnchor())},
                               verticalEdgesEqual(*content, *m_holderView)});
        m_regularConstraints =
            joinedConstraints({horizontalEdgesEqual(*content, *root),
                               {content->widthAnchor().constraintEqualTo(root->widthAnchor())},
                               verticalEdgesEqual(*content, *root->safeAreaLayoutGuide())});
    }
    configureController();
}

void DraggableViewController::configureController() {
    auto controller = m_controller.lock();
    if (!controller) return;
    const auto& content = controller->view();
    content->removeFromSuperview();
    const auto& root = view();
    if (viewMode() == FormViewMode::compact) {
        root->setBackgroundColor(m_dimmingViewColor);
        m_holderView->setHidden(false);
        m_panView->setHidden(false);
        m_holderTopConstraint->setActive(false);
        m_holderBottomConstraint->setActive(true);
        m_holderView->addSubview(content);
        m_tapGesture->setEnabled(true);
        m_panGesture->setEnabled(true);
        UIKit::NSLayoutConstraint::deactivate(m_regularConstraints);
        UIKit::NSLayoutConstraint::activate(m_compactConstraints);
    } else {
        root->setBackgroundColor(UIKit::UIColor::clear());
        root->addSubview(content);
        m_holderView->setHidden(true);
        m_panView->setHidden(true);
        m_tapGesture->setEnabled(false);
        m_panGesture->setEnabled(false);
        UIKit::NSLayoutConstraint::deactivate(m_compactConstraints);
        UIKit::NSLayoutConstraint::activate(m_regularConstraints);
    }
}

void DraggableViewController::presentAnimation(double duration, std::function<void(bool)> completion) {
    const auto& root = view();
    m_holderBottomConstraint->setActive(false);
    m_holderTopConstraint->setActive(true);
    root->layoutIfNeeded();
    m_heightConstraint->setConstant(heights().nominal);
    if (auto* delegate = content()) delegate->dragDidChange(height());
    // One hop, so the parked layout is committed before the slide starts.
    std::weak_ptr<DraggableViewController> weak = weakAs<DraggableViewController>();
    Dispatch::DispatchQueue::main().async([weak, duration, completion = std::move(completion)]() mutable {
        auto self = weak.lock();
        if (!self) {
            if (completion) completion(false);
            return;
        }
        self->m_holderTopConstraint->setActive(false);
        self->m_holderBottomConstraint->setActive(true);
        self->m_heightConstraint->setConstant(self->heights().nominal);
        self->view()->setBackgroundColor(UIKit::UIColor::clear());
        if (auto* delegate = self->content()) delegate->dragWillPresent();
        UIKit::UIView::animate(
            duration, 0, UIKit::UIViewAnimationOptions::curveEaseOut,
            [self] {
                self->view()->setBackgroundColor(self->m_dimmingViewColor);
                self->view()->layoutIfNeeded();
                if (auto* delegate = self->content()) {
                    delegate->dragDidChange(self->height());
                    delegate->dragIsPresenting();
                }
            },
            [weak, completion = std::move(completion)](bool finished) {
                auto sheet = weak.lock();
                if (auto* delegate = sheet ? sheet->content() : nullptr) delegate->dragDidPresent();
                if (completion) completion(finished);
            });
    });
}

void DraggableViewController::dismissAnimation(double duration, std::function<void(bool)> completion) {
    m_holderBottomConstraint->setActive(false);
    m_holderTopConstraint->setActive(true);
    if (auto* delegate = content()) delegate->dragWillDismiss();
    std::weak_ptr<DraggableViewController> weak = weakAs<DraggableViewController>();
    UIKit::UIView::animate(
        duration, 0, UIKit::UIViewAnimationOptions::curveEaseIn,
        [this] {
            if (auto* delegate = content()) {
                delegate->dragDidChange(0);
                delegate->dragIsDismissing();
            }
            view()->setBackgroundColor(UIKit::UIColor::clear());
            view()->layoutIfNeeded();
        },
        [weak, completion = std::move(completion)](bool finished) {
            auto sheet = weak.lock();
            if (auto* delegate = sheet ? sheet->content() : nullptr) delegate->dragDidDismiss();
            if (completion) completion(finished);
        });
}

// The content's list hands its drags to the sheet in compact mode only; the
// hook is added once and taken off in a pop-over.
void DraggableViewController::configureTarget() {
    const bool compact = viewMode() == FormViewMode::compact;
    m_panGesture->setEnabled(compact);
    auto* delegate = content();
    auto* scroll = delegate ? delegate->scrollView() : nullptr;
    if (!compact) {
        if (!m_scrollViewTargetAdded) return;
        if (scroll && m_scrollViewAction) scroll->panGestureRecognizer()->removeAction(*m_scrollViewAction);
        m_scrollViewAction.reset();
        m_scrollViewTargetAdded = false;
        return;
    }
    if (m_scrollViewTargetAdded) return;
    m_scrollViewTargetAdded = true;
    if (!scroll) return;
    std::weak_ptr<DraggableViewController> weak = weakAs<DraggableViewController>();
    m_scrollViewAction = scroll->panGestureRecognizer()->addAction(
        Base::weakCallback(weak, [](DraggableViewController& self, UIKit::UIGestureRecognizer& g) {
            self.scrollViewPanned(static_cast<UIKit::UIPanGestureRecognizer&>(g));
        }));
}

DraggableHeights DraggableViewController::heights() const {
    const auto& root = viewIfLoaded();
    const CGFloat available = m_expectedSize ? m_expectedSize->height : root ? root->frame().size.height : 0;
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
    m_state = h.full <= height      ? DragState::top
              : h.nominal >= height ? DragState::bottom
                                    : DragState::intermediate;
}

void DraggableViewController::expand(bool animated) {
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

void DraggableViewController::viewDidLayoutSubviews() {
    UIKit::UIViewController::viewDidLayoutSubviews();
    if (viewMode() != FormViewMode::regular) return;
    // After this pass: the content's list knows its rows only once laid out.
    std::weak_ptr<DraggableViewController> weak = weakAs<DraggableViewController>();
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak, [](DraggableViewController& self) { self.fitPopoverToContent(); }));
}

void DraggableViewController::fitPopoverToContent() {
    auto presentation = presentationController();
    if (!presentation || presentation->presentationStyle() != UIKit::UIModalPresentationStyle::popover ||
        !presentation->containerView() || isBeingDismissed())
        return;
    if (!m_fitsPopover) m_fitsPopover = preferredContentSize() == UIKit::CGSize{};
    auto* delegate = content();
    if (!*m_fitsPopover || !delegate) return;
    const CGFloat wanted = std::ceil(delegate->nominalHeight());
    if (wanted <= 0 || std::abs(preferredContentSize().height - wanted) < 0.5) return;
    // The width stays the platform's own.
    setPreferredContentSize({preferredContentSize().width, wanted});
}

void DraggableViewController::reloadData() {
    if (viewMode() == FormViewMode::regular) {
        // A reloaded list knows its rows' heights only once laid out again.
        if (isViewLoaded()) view()->layoutIfNeeded();
        fitPopoverToContent();
        return;
    }
    std::weak_ptr<DraggableViewController> weak = weakAs<DraggableViewController>();
    Dispatch::DispatchQueue::main().async(Base::weakCallback(weak, [](DraggableViewController& self) {
        if (self.m_state != DragState::bottom) return;
        self.m_heightConstraint->setConstant(self.heights().nominal);
        UIKit::UIView::animate(settleDuration, [sheet = self.sharedAs<DraggableViewController>()] {
            if (auto* delegate = sheet->content()) delegate->dragDidChange(sheet->height());
            sheet->view()->layoutIfNeeded();
        });
    }));
}

// --- Drags and taps ------------------------------------------------------------------------------------

void DraggableViewController::processPan(UIKit::UIPanGestureRecognizer& recognizer) {
    const auto& root = view();
    root->endEditing(true);
    const CGFloat dy = recognizer.translation(root.get()).y;
    m_verticalVelocity = recognizer.velocity(root.get()).y;
    recognizer.setTranslation({0, 0}, root.get());
    const auto h = heights();
    switch (recognizer.state()) {
        case UIKit::UIGestureRecognizerState::began:
            return;
        case UIKit::UIGestureRecognizerState::changed:
            setHeight(h.dragged(height(), dy));
            return;
        default:
            break;
    }
    const CGFloat released = height() - dy;
    const auto target = h.released(released, m_verticalVelocity);
    if (!target) {
        setHeight(released);
        dismiss(true);
        return;
    }
    setHeight(*target);
    UIKit::UIView::animate(settleDuration, [root] { root->layoutIfNeeded(); });
}

void DraggableViewController::scrollViewPanned(UIKit::UIPanGestureRecognizer& recognizer) {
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
    const auto point = recognizer.location(content.get());
    if (content->bounds().contains(point)) return;
    dismiss(true);
}

}  // namespace plexora
