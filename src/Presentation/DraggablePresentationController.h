#pragma once
// Presents a screen as a resizable panel over a presenting screen that stays
// visible and usable: a bottom sheet across the full width when the
// container is taller than wide, else a full-height side panel on the
// trailing edge of the app's layout. A grab handle on the panel's inner edge
// resizes it; the panel keeps the size where the finger leaves it and only
// an ordinary dismissal closes it.

#include "Presentation/AdjustableScrollView.h"
#include "Presentation/DraggableGeometry.h"

#include "UIKit/Forward.h"
#include "UIKit/UIPresentationController.h"

#include <memory>

namespace plexora {

class TouchForwardingView;

class DraggablePresentationController : public UIKit::UIPresentationController {
public:
    // Builders of the panel's handle and shadow views.
    struct ViewFactory {
        // The side panels' handle, mirrored in right-to-left layouts.
        static std::shared_ptr<UIKit::UIImageView> scrubberVertical();
        // The bottom sheet's handle.
        static std::shared_ptr<UIKit::UIImageView> scrubberHorizontal();
        // The rounded plate that casts the panel's shadow.
        static std::shared_ptr<UIKit::UIView> shadowView();
    };

    // Made through make(), which wires the handles' pan recognisers.
    DraggablePresentationController(const std::shared_ptr<UIKit::UIViewController>& presented,
                                    const std::shared_ptr<UIKit::UIViewController>& presenting);
    static std::shared_ptr<DraggablePresentationController> make(
        const std::shared_ptr<UIKit::UIViewController>& presented,
        const std::shared_ptr<UIKit::UIViewController>& presenting);
    ~DraggablePresentationController() override;

    const AdjustableScrollViewReference& adjustableScrollView() const { return m_adjustableScrollView; }
    void setAdjustableScrollView(AdjustableScrollViewReference scrollView);

    // The platform's container view; a detached empty view stands in when
    // there is none at the first use, and is kept from then on.
    const std::shared_ptr<UIKit::UIView>& container() const;
    TouchForwardingView& touchForwardingView();
    UIKit::UIImageView& horizontalScrubberView();
    UIKit::UIImageView& verticalScrubberView();
    UIKit::UIView& bgShadowView() const { return *m_bgShadowView; }
    UIKit::UIPanGestureRecognizer& horizontalPanGestureRecognizer();
    UIKit::UIPanGestureRecognizer& verticalPanGestureRecognizer();

    // The current side panel width and bottom sheet height.
    DraggablePanelSize size() const { return m_size; }
    // Worked out afresh at every use from the container and the app-wide
    // layout direction.
    SnapAnchor snapAnchor() const;

    bool shouldPresentInFullscreen() const override;
    bool shouldRemovePresentersView() const override;
    UIKit::CGRect frameOfPresentedViewInContainerView() const override;
    void presentationTransitionWillBegin() override;
    void containerViewWillLayoutSubviews() override;

    // The action of both handles' pan recognisers.
    void didPan(UIKit::UIGestureRecognizer& recognizer);

private:
    void resetConstraints();
    void updateContentInset();
    UIKit::CGSize containerSize() const;
    SnapAnchor anchorFor(const UIKit::UIView& container) const;

    std::shared_ptr<UIKit::UIView> m_bgShadowView;
    AdjustableScrollViewReference m_adjustableScrollView;
    mutable std::shared_ptr<UIKit::UIView> m_container;
    std::shared_ptr<TouchForwardingView> m_touchForwardingView;
    std::shared_ptr<UIKit::UIImageView> m_horizontalScrubberView;
    std::shared_ptr<UIKit::UIImageView> m_verticalScrubberView;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_horizontalPanGestureRecognizer;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_verticalPanGestureRecognizer;
    DraggablePanelSize m_size;
    UIKit::CGPoint m_panStartPoint;
    DraggablePanelSize m_panStartSize;
};

}  // namespace plexora
