#pragma once
// Slides a draggable panel in from its edge, with its handle and shadow
// plate, while the registered scroll view's inset grows to the panel.

#include "Presentation/AdjustableScrollView.h"
#include "Presentation/DraggableGeometry.h"

#include "UIKit/Forward.h"
#include "UIKit/UIViewControllerTransitioning.h"

namespace plexora {

// What both slide animators share: the registered scroll view, the anchor
// rule and the duration.
class DraggableTransitionAnimator : public UIKit::UIViewControllerAnimatedTransitioning {
public:
    static constexpr double duration = 0.4;

    DraggableTransitionAnimator();
    ~DraggableTransitionAnimator() override;

    const AdjustableScrollViewReference& adjustableScrollView() const { return m_adjustableScrollView; }
    void setAdjustableScrollView(AdjustableScrollViewReference scrollView) {
        m_adjustableScrollView = std::move(scrollView);
    }

    double transitionDuration(const UIKit::UIViewControllerContextTransitioning* context) const override;
    // The anchor for the transition's container, by the same rule as the
    // presentation controller's.
    virtual SnapAnchor snapAnchor(const UIKit::UIView& container) const;

protected:
    AdjustableScrollViewReference m_adjustableScrollView;
};

class DraggablePresentationAnimator : public DraggableTransitionAnimator {
public:
    DraggablePresentationAnimator();
    ~DraggablePresentationAnimator() override;
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;
};

// Slides the panel back out to its edge and the inset back to zero.
class DraggableDismissionAnimator : public DraggableTransitionAnimator {
public:
    DraggableDismissionAnimator();
    ~DraggableDismissionAnimator() override;
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;
};

}  // namespace plexora
