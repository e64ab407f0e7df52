#pragma once
// A plain line mark: a straight line between its two end holders, over a
// wider white line while selected. A tap on the line selects it (any
// tap deselects it), a drag that starts on the line moves it, a holder
// drag moves that end.

#include "Form/MediaCapture/Resizable.h"

namespace plexora {

class ResizablePlainLine final : public UIKit::UIView, public ResizableLine {
public:
    static std::shared_ptr<ResizablePlainLine> make(UIKit::CGRect frame);
    explicit ResizablePlainLine(UIKit::CGRect frame);
    ~ResizablePlainLine() override;

    UIKit::UIView& view() override { return *this; }
    void layoutSubviews() override;
    std::string className() const override { return "ResizablePlainLine"; }

protected:
    UIKit::UIBezierPath linePath(UIKit::CGPoint start, UIKit::CGPoint end) const override;
    bool fillsLine() const override { return false; }
};

}  // namespace plexora
