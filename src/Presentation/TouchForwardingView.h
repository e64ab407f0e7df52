#pragma once
// A full-container view under a draggable panel: a touch that lands on it
// goes on to the presenting screen's views, as if the panel's container were
// not there.

#include "UIKit/UIView.h"

#include <memory>
#include <vector>

namespace plexora {

class TouchForwardingView : public UIKit::UIView {
public:
    TouchForwardingView();
    explicit TouchForwardingView(UIKit::CGRect frame);
    ~TouchForwardingView() override;

    const std::vector<std::shared_ptr<UIKit::UIView>>& passthroughViews() const { return m_passthroughViews; }
    void setPassthroughViews(std::vector<std::shared_ptr<UIKit::UIView>> views);

    // A hit on this view itself is offered to the passthrough views in
    // order; when none takes it, this view swallows the touch.
    UIKit::UIView* hitTest(UIKit::CGPoint point, const UIKit::UIEvent* event) override;
    std::string className() const override;

private:
    std::vector<std::shared_ptr<UIKit::UIView>> m_passthroughViews;
};

}  // namespace plexora
