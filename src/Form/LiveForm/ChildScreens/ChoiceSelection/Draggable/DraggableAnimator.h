#pragma once
// The sheet's transitioning delegate. On a tablet with a reference view it
// supplies the pop-over that points at that view; everywhere else the
// sheet's view covers the presenting screen. Its two animation controllers
// hand the motion to the sheet in compact mode and finish at once in a
// pop-over.

#include "UIKit/Geometry.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <memory>
#include <optional>

namespace plexora {

class DropdownDismissingAnimationController;
class DropdownPresentingAnimationController;

class DraggableAnimator : public UIKit::UIViewControllerTransitioningDelegate {
public:
    DraggableAnimator();
    ~DraggableAnimator() override;

    // Made on first use, reused for every presentation and dismissal.
    const std::shared_ptr<DropdownPresentingAnimationController>& presentingAnimationController();
    const std::shared_ptr<DropdownDismissingAnimationController>& dismissingAnimationController();

    std::shared_ptr<UIKit::UIView> referenceView() const { return m_referenceView.lock(); }
    void setReferenceView(std::weak_ptr<UIKit::UIView> view) { m_referenceView = std::move(view); }
    // In the reference view; none points at its bounds.
    const std::optional<UIKit::CGRect>& referenceRect() const { return m_referenceRect; }
    void setReferenceRect(std::optional<UIKit::CGRect> rect) { m_referenceRect = rect; }
    UIKit::UIPopoverArrowDirection permittedArrowDirections() const { return m_permittedArrowDirections; }
    void setPermittedArrowDirections(UIKit::UIPopoverArrowDirection directions) {
        m_permittedArrowDirections = directions;
    }

    std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> animationControllerForPresented(
        UIKit::UIViewController& presented, UIKit::UIViewController& presenting,
        UIKit::UIViewController& source) override;
    std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
        UIKit::UIViewController& dismissed) override;
    // A pop-over only on a tablet and only with a reference view.
    std::shared_ptr<UIKit::UIPresentationController> presentationController(
        const std::shared_ptr<UIKit::UIViewController>& presented,
        const std::shared_ptr<UIKit::UIViewController>& presenting, UIKit::UIViewController* source) override;

private:
    std::shared_ptr<DropdownPresentingAnimationController> m_presentingAnimationController;
    std::shared_ptr<DropdownDismissingAnimationController> m_dismissingAnimationController;
    std::weak_ptr<UIKit::UIView> m_referenceView;
    std::optional<UIKit::CGRect> m_referenceRect;
    UIKit::UIPopoverArrowDirection m_permittedArrowDirections =
        UIKit::UIPopoverArrowDirection::up | UIKit::UIPopoverArrowDirection::down;
};

}  // namespace plexora
