#pragma once
// An arrow mark: a straight line between its two end holders ending in a
// filled head, over a wider white one while selected. A tap on the line selects it (any
// tap deselects it), a drag that starts on the line moves it, a holder
// drag moves that end.

#include "Form/MediaCapture/Resizable.h"

namespace plexora {

class ResizableArrow final : public UIKit::UIView, public ResizableLine {
public:
    static std::shared_ptr<ResizableArrow> make(UIKit::CGRect frame);
    explicit ResizableArrow(UIKit::CGRect frame);
    ~ResizableArrow() override;

    UIKit::UIView& view() override { return *this; }
    void layoutSubviews() override;
    std::string className() const override { return "ResizableArrow"; }

protected:
    UIKit::UIBezierPath linePath(UIKit::CGPoint start, UIKit::CGPoint end) const override;
    bool fillsLine() const override { return true; }
};

}  // namespace plexora
