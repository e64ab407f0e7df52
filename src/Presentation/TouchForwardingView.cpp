/*
 * Hit-tests like an ordinary view, but offers a touch that lands on the view itself to a list of
 * other views.
 */
#include "Presentation/TouchForwardingView.h"

namespace plexora {

TouchForwardingView::TouchForwardingView() = default;
TouchForwardingView::TouchForwardingView(UIKit::CGRect frame) : UIView(frame) {}
TouchForwardingView::~TouchForwardingView() = default;

void TouchForwardingView::setPassthroughViews(std::vector<std::shared_ptr<UIKit::UIView>> views) {
    m_passthroughViews = std::move(views);
}

UIKit::UIView* TouchForwardingView::hitTest(UIKit::CGPoint point, const UIKit::UIEvent* event) {
    UIKit::UIView* hit = UIView::hitTest(point, event);
    // A subview's hit, or null for a miss, goes back unchanged.
    if (hit != this) return hit;
    for (const auto& view : m_passthroughViews) {
        if (!view) continue;
        // hitTest expects a point in the receiver's own coordinates, hence the conversion; the
        // first view to answer wins.
        if (UIKit::UIView* found = view->hitTest(convert(point, view.get()), event)) return found;
    }
    return this;
}

std::string TouchForwardingView::className() const { return "TouchForwardingView"; }

}  // namespace plexora
