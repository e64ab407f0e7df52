#pragma once
// A circle mark: an outlined ellipse 27.5 points inside the mark's frame,
// filled faintly and framed by a rectangle while selected. A tap toggles
// the selection, a drag moves it, a corner holder resizes it; its stored
// frame is the ellipse's bounding box.

#include "Form/MediaCapture/Resizable.h"

namespace plexora {

class ResizableCircle final : public UIKit::UIView, public ResizableShape {
public:
    static std::shared_ptr<ResizableCircle> make(UIKit::CGRect frame, ImageAnnotationType type);
    ResizableCircle(UIKit::CGRect frame, ImageAnnotationType type);
    ~ResizableCircle() override;

    UIKit::UIView& view() override { return *this; }
    const std::shared_ptr<UIKit::UIView>& areaView();
    const std::shared_ptr<UIKit::CAShapeLayer>& circleLayer();

    void layoutSubviews() override;
    std::string className() const override { return "ResizableCircle"; }

protected:
    void selectionDidChange() override;
    void lineColorDidChange() override;
    void lineWidthDidChange() override;

private:
    std::shared_ptr<UIKit::UIView> m_areaView;
    std::shared_ptr<UIKit::CAShapeLayer> m_circleLayer;
};

}  // namespace plexora
