#pragma once
// The ring of the progress card: a grey track and a ring that fills from
// twelve o'clock. When a progress animation ends at 1 or more, the delegate
// hears that loading is complete.

#include "UIKit/CAAnimation.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class CircularProgressViewDelegate {
public:
    virtual ~CircularProgressViewDelegate();
    virtual void progressLoadingCompleted() = 0;
};

class CircularProgressView : public UIKit::UIView, public UIKit::CAAnimationDelegate {
public:
    CircularProgressView();
    ~CircularProgressView() override;

    std::shared_ptr<CircularProgressViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CircularProgressViewDelegate> delegate) { m_delegate = std::move(delegate); }
    float progress() const { return m_progress; }

    // Draws the fraction (kept within 0…1); animated over 0.3 s. Reaching 1
    // tells the delegate once the drawing is done (at once without animation).
    void setProgress(float progress, bool animated);
    void resetProgress();

    UIKit::CAShapeLayer& progressRingLayer() const { return *m_progressRingLayer; }
    UIKit::CAShapeLayer& staticRingLayer() const { return *m_staticRingLayer; }

    void layoutSubviews() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    void animationDidStop(const UIKit::CAAnimation& animation, bool finished) override;
    std::string className() const override;

private:
    void notifyIfComplete();

    std::weak_ptr<CircularProgressViewDelegate> m_delegate;
    float m_progress = 0;
    std::shared_ptr<UIKit::CAShapeLayer> m_progressRingLayer;
    std::shared_ptr<UIKit::CAShapeLayer> m_staticRingLayer;
};

}  // namespace plexora
