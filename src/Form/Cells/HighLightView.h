#pragma once
// The mark of a highlighted text field: its own tint at alpha 0.35,
// following tint changes.

#include "UIKit/UIView.h"

namespace plexora {

class HighLightView : public UIKit::UIView {
public:
    explicit HighLightView(UIKit::CGRect frame);
    ~HighLightView() override;
    void tintColorDidChange() override;
};

}  // namespace plexora
