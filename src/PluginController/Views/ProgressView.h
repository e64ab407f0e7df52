#pragma once
// A thin progress bar: a rounded track with a stroke that fills it from the
// leading edge.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class ProgressView : public UIKit::UIView {
public:
    ProgressView();
    ~ProgressView() override;

    float progress() const { return m_progress; }
    // Adds to the drawn fraction, kept within 0…1.
    void rectProgress(float incremented);

    UIKit::CAShapeLayer& progressLayer() const { return *m_progressLayer; }

    void layoutSubviews() override;
    std::string className() const override;

private:
    const UIKit::CGFloat m_viewCornerRadius = 5;
    std::shared_ptr<UIKit::CAShapeLayer> m_progressLayer;
    std::shared_ptr<UIKit::CAShapeLayer> m_staticLayer;
    float m_progress = 0;
};

}  // namespace plexora
