#pragma once
// Slides a draggable panel in from its edge, with its handle and shadow
// plate, while the registered scroll view's inset grows to the panel.

#include "Presentation/AdjustableScrollView.h"
#include "Presentation/DraggableGeometry.h"

#include "UIKit/UIViewControllerTransitioning.h"

namespace UIKit {
class UIView;
}

namespace plexora {

class DraggablePresentationAnimator : public UIKit::UIViewControllerAnimatedTransitioning {
public:
    DraggablePresentationAnimator();
    ~DraggablePresentationAnimator() override;

    const AdjustableScrollViewReference& adjustableScrollView() const { return m_adjustableScrollView; }
    void setAdjustableScrollView(AdjustableScrollViewReference scrollView) {
        m_adjustableScrollView = std::move(scrollView);
    }

    double transitionDuration(const UIKit::UIViewControllerContextTransitioning* context) const override;
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;
    virtual SnapAnchor snapAnchor(const UIKit::UIView& container) const;

    static constexpr double duration = 0.4;

private:
    AdjustableScrollViewReference m_adjustableScrollView;
};

// Slides the panel back out to its edge and the inset back to zero.
class DraggableDismissionAnimator : public UIKit::UIViewControllerAnimatedTransitioning {
public:
    DraggableDismissionAnimator();
    ~DraggableDismissionAnimator() override;

    const AdjustableScrollViewReference& adjustableScrollView() const { return m_adjustableScrollView; }
    void setAdjustableScrollView(AdjustableScrollViewReference scrollView) {
        m_adjustableScrollView = std::move(scrollView);
    }

    double transitionDuration(const UIKit::UIViewControllerContextTransitioning* context) const override;
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;
    virtual SnapAnchor snapAnchor(const UIKit::UIView& container) const;

private:
    AdjustableScrollViewReference m_adjustableScrollView;
};

}  // namespace plexora
