#pragma once
// One row of a multi-line stack: views side by side, as wide as they add up.

#include "UIKit/Forward.h"
#include "UIKit/UIStackView.h"

namespace plexora {

class RowStackView : public UIKit::UIStackView {
public:
    explicit RowStackView(UIKit::CGRect frame = {});
    ~RowStackView() override;

    // The widths of the views (and the spacing between them when it is
    // positive), the height of the tallest.
    UIKit::CGSize intrinsicContentSize() const override;
};

}  // namespace plexora
