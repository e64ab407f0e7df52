#pragma once
// A rectangle mark: an outlined rectangle 22.5 points inside the mark's
// frame, where its corner holders' centres sit, filled faintly while
// selected. A tap toggles the selection, a drag moves it, a corner holder
// resizes it.

#include "Form/MediaCapture/Resizable.h"

namespace plexora {

class ResizableSquare final : public UIKit::UIView, public ResizableShape {
public:
    static std::shared_ptr<ResizableSquare> make(UIKit::CGRect frame, ImageAnnotationType type);
    ResizableSquare(UIKit::CGRect frame, ImageAnnotationType type);
    ~ResizableSquare() override;

    UIKit::UIView& view() override { return *this; }
    const std::shared_ptr<UIKit::UIView>& areaView();

    std::string className() const override { return "ResizableSquare"; }

protected:
    void selectionDidChange() override;
    void lineColorDidChange() override;
    void lineWidthDidChange() override;

private:
    std::shared_ptr<UIKit::UIView> m_areaView;
};

}  // namespace plexora
