#include "UIKit/UIPresentationController.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIAdaptivePresentationControllerDelegate.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <algorithm>

namespace UIKit {

namespace {
// The gap a sheet leaves above itself on a phone.
constexpr CGFloat kSheetTopGap = 10;
constexpr CGSize kFormSheetSize{540, 620};
constexpr CGFloat kPageSheetMaxWidth = 704;
}  // namespace

UIPresentationController::UIPresentationController(const std::shared_ptr<UIViewController>& presented,
                                                   const std::shared_ptr<UIViewController>& presenting)
    : m_presented(presented),
      m_presenting(presenting),
      m_declaredStyle(presented ? presented->modalPresentationStyle() : UIModalPresentationStyle::custom),
      m_style(m_declaredStyle) {}

UIPresentationController::~UIPresentationController() = default;

std::shared_ptr<UIView> UIPresentationController::presentedView() const {
    auto presented = m_presented.lock();
    return presented ? presented->viewIfLoaded() : nullptr;
}

CGRect UIPresentationController::frameOfPresentedViewInContainerView() const {
    if (!m_containerView) return {};
    const CGRect bounds = m_containerView->bounds();
    const bool compact = traitCollection().horizontalSizeClass == UIUserInterfaceSizeClass::compact;
    switch (m_style) {
        case UIModalPresentationStyle::pageSheet:
        case UIModalPresentationStyle::formSheet: {
            const CGFloat top = m_containerView->safeAreaInsets().top + kSheetTopGap;
            if (compact) return {0, top, bounds.width(), std::max<CGFloat>(0, bounds.height() - top)};
            if (m_style == UIModalPresentationStyle::formSheet) {
                const CGFloat w = std::min(kFormSheetSize.width, bounds.width());
                const CGFloat h = std::min(kFormSheetSize.height, bounds.height());
                return {(bounds.width() - w) / 2, (bounds.height() - h) / 2, w, h};
            }
            const CGFloat w = std::min(kPageSheetMaxWidth, bounds.width());
            return {(bounds.width() - w) / 2, top, w, std::max<CGFloat>(0, bounds.height() - top)};
        }
        default:
            return bounds;
    }
}

bool UIPresentationController::shouldRemovePresentersView() const {
    return m_style == UIModalPresentationStyle::fullScreen || m_style == UIModalPresentationStyle::currentContext;
}

bool UIPresentationController::shouldPresentInFullscreen() const {
    return m_style != UIModalPresentationStyle::currentContext &&
           m_style != UIModalPresentationStyle::overCurrentContext && m_style != UIModalPresentationStyle::popover;
}

void UIPresentationController::presentationTransitionWillBegin() {}
void UIPresentationController::presentationTransitionDidEnd(bool) {}
void UIPresentationController::dismissalTransitionWillBegin() {}
void UIPresentationController::dismissalTransitionDidEnd(bool) {}
void UIPresentationController::containerViewWillLayoutSubviews() {}
void UIPresentationController::containerViewDidLayoutSubviews() {}
void UIPresentationController::drawContainerChrome(CGContext&) const {}

UIModalPresentationStyle UIPresentationController::adaptivePresentationStyle(const UITraitCollection&) const {
    return m_declaredStyle;
}

UITraitCollection UIPresentationController::traitCollection() const {
    if (auto presenting = m_presenting.lock()) return presenting->traitCollection();
    return UITraitCollection::current();
}

void UIPresentationController::layoutContainer() {
    auto self = shared_from_this();
    containerViewWillLayoutSubviews();
    if (auto view = presentedView(); view && m_containerView && view->superview() == m_containerView.get()) {
        view->setFrame(frameOfPresentedViewInContainerView());
    }
    if (m_containerView) m_containerView->layoutIfNeeded();
    containerViewDidLayoutSubviews();
}

bool UIPresentationController::simulateInteractiveDismiss() {
    return dismissByPerson();
}

namespace {

// Where a finger may begin the container's own gesture: a drag down on the sheet itself. A tap beside
// a popover is the window's to hand over (see containerTappedOutsidePresentedView).
class PersonGestureDelegate final : public UIGestureRecognizerDelegate {
public:
    explicit PersonGestureDelegate(std::weak_ptr<UIPresentationController> controller)
        : m_controller(std::move(controller)) {}
    ~PersonGestureDelegate() override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override {
        auto controller = m_controller.lock();
        auto presented = controller ? controller->presentedViewController() : nullptr;
        auto view = controller ? controller->presentedView() : nullptr;
        auto* container = controller ? controller->containerView().get() : nullptr;
        if (!presented || !view || !container || !view->isDescendant(container)) return false;
        const bool onSheet =
            view->convert(view->bounds(), container).contains(recognizer.location(container));
        const auto style = controller->presentationStyle();
        return dynamic_cast<UIPanGestureRecognizer*>(&recognizer) && onSheet &&
               (style == UIModalPresentationStyle::pageSheet || style == UIModalPresentationStyle::formSheet);
    }

private:
    std::weak_ptr<UIPresentationController> m_controller;
};
PersonGestureDelegate::~PersonGestureDelegate() = default;

// A drag this far down, or flicked down, lets the sheet go.
constexpr CGFloat kSheetDismissDistance = 100;
constexpr CGFloat kSheetDismissSpeed = 500;

}  // namespace

void UIPresentationController::installPersonGestures(UIView& container) {
    std::weak_ptr<UIPresentationController> weak = weak_from_this();
    m_personGestures = std::make_shared<PersonGestureDelegate>(weak);
    auto pan = std::make_shared<UIPanGestureRecognizer>(
        Base::weakCallback(weak, [](UIPresentationController& self, UIGestureRecognizer& recognizer) {
            auto* drag = dynamic_cast<UIPanGestureRecognizer*>(&recognizer);
            if (!drag || recognizer.state() != UIGestureRecognizerState::ended) return;
            if (drag->translation(nullptr).y >= kSheetDismissDistance ||
                drag->velocity(nullptr).y >= kSheetDismissSpeed)
                self.dismissByPerson();
        }));
    pan->setName("sheet.dismiss");
    pan->setDelegate(m_personGestures);
    container.addGestureRecognizer(pan);
}

bool UIPresentationController::dismissByPerson() {
    auto self = shared_from_this();
    auto presented = m_presented.lock();
    if (!presented || !m_containerView || presented->isBeingPresented() || presented->isBeingDismissed()) return false;
    if (m_style != UIModalPresentationStyle::pageSheet && m_style != UIModalPresentationStyle::formSheet &&
        m_style != UIModalPresentationStyle::popover) {
        return false;
    }
    auto delegate = m_delegate.lock();
    if (presented->isModalInPresentation() || (delegate && !delegate->presentationControllerShouldDismiss(*this))) {
        if (delegate) delegate->presentationControllerDidAttemptToDismiss(*this);
        return false;
    }
    if (delegate) delegate->presentationControllerWillDismiss(*this);
    std::weak_ptr<UIAdaptivePresentationControllerDelegate> weakDelegate = delegate;
    presented->dismiss(true,
                       Base::weakCallback(weakDelegate, [self](UIAdaptivePresentationControllerDelegate& d) {
                           d.presentationControllerDidDismiss(*self);
                       }));
    return true;
}

bool UIPresentationController::containerTappedOutsidePresentedView() {
    return false;
}

// --- Adaptive delegate defaults ------------------------------------------------

UIAdaptivePresentationControllerDelegate::~UIAdaptivePresentationControllerDelegate() = default;

UIModalPresentationStyle UIAdaptivePresentationControllerDelegate::adaptivePresentationStyle(
    UIPresentationController&, const UITraitCollection&) {
    return UIModalPresentationStyle::automatic;
}

std::shared_ptr<UIViewController> UIAdaptivePresentationControllerDelegate::viewControllerForAdaptivePresentationStyle(
    UIPresentationController&, UIModalPresentationStyle) {
    return nullptr;
}

bool UIAdaptivePresentationControllerDelegate::presentationControllerShouldDismiss(UIPresentationController&) {
    return true;
}
void UIAdaptivePresentationControllerDelegate::presentationControllerWillDismiss(UIPresentationController&) {}
void UIAdaptivePresentationControllerDelegate::presentationControllerDidDismiss(UIPresentationController&) {}
void UIAdaptivePresentationControllerDelegate::presentationControllerDidAttemptToDismiss(UIPresentationController&) {}

}  // namespace UIKit
