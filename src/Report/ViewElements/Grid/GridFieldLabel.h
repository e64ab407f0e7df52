#pragma once
// The label of a grid cell's text value. Its width is the column's, fixed by
// the row, so it reports no width of its own: layout then keeps no content
// width for each of a row's labels, only their heights.

#include "UIKit/UILabel.h"

namespace plexora {

class GridFieldLabel final : public UIKit::UILabel {
public:
    GridFieldLabel() = default;
    ~GridFieldLabel() override;

    UIKit::CGSize intrinsicContentSize() const override;
    // Dumps show it as the label it is.
    std::string className() const override;
};

}  // namespace plexora
