/*
 * The background is computed from the tint and does not follow it by itself, so both the
 * constructor and the tint callback set it.
 */
#include "Form/Cells/HighLightView.h"

namespace plexora {

HighLightView::HighLightView(UIKit::CGRect frame) : UIKit::UIView(frame) {
    setBackgroundColor(tintColor().withAlphaComponent(0.35));
}

HighLightView::~HighLightView() = default;

void HighLightView::tintColorDidChange() {
    UIKit::UIView::tintColorDidChange();
    setBackgroundColor(tintColor().withAlphaComponent(0.35));
}

}  // namespace plexora
