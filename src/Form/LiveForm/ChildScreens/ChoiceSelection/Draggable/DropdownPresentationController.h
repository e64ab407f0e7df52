#pragma once
// The sheet's pop-over on a tablet. In a regular-width window it points at
// the tapped view; where the platform would adapt it (a compact-width
// window) the sheet is shown over the full screen instead and re-lays
// itself out as a bottom sheet.

#include "UIKit/UIPopoverPresentationController.h"

#include <memory>
#include <optional>

namespace plexora {

class DropdownPresentationController final : public UIKit::UIPopoverPresentationController,
                                             public UIKit::UIPopoverPresentationControllerDelegate {
public:
    // Its own delegate; permits the up and down arrows.
    static std::shared_ptr<DropdownPresentationController> make(
        const std::shared_ptr<UIKit::UIViewController>& presented,
        const std::shared_ptr<UIKit::UIViewController>& presenting);
    DropdownPresentationController(const std::shared_ptr<UIKit::UIViewController>& presented,
                                   const std::shared_ptr<UIKit::UIViewController>& presenting);
    ~DropdownPresentationController() override;

    std::shared_ptr<UIKit::UIView> referenceView() const { return m_referenceView.lock(); }
    void setReferenceView(std::weak_ptr<UIKit::UIView> view) { m_referenceView = std::move(view); }
    const std::optional<UIKit::CGRect>& referenceRect() const { return m_referenceRect; }
    void setReferenceRect(std::optional<UIKit::CGRect> rect) { m_referenceRect = rect; }

    // The pop-over's own frame in a regular window, else the presenting screen's.
    UIKit::CGRect frameOfPresentedViewInContainerView() const override;
    // Adapted away from a pop-over, the sheet reconfigures for the mode it is shown in.
    void presentationTransitionWillBegin() override;
    UIKit::UIModalPresentationStyle adaptivePresentationStyle(
        UIKit::UIPresentationController& controller, const UIKit::UITraitCollection& traits) override;
    using UIKit::UIPopoverPresentationController::adaptivePresentationStyle;

private:
    std::weak_ptr<UIKit::UIView> m_referenceView;
    std::optional<UIKit::CGRect> m_referenceRect;
};

}  // namespace plexora
