/*
 * Passes on the label's measured height but withholds its width, so long text cannot push a column
 * wider.
 */
#include "Report/ViewElements/Grid/GridFieldLabel.h"

namespace plexora {

GridFieldLabel::~GridFieldLabel() = default;

UIKit::CGSize GridFieldLabel::intrinsicContentSize() const {
    return {UIKit::UIViewNoIntrinsicMetric, UIKit::UILabel::intrinsicContentSize().height};
}

std::string GridFieldLabel::className() const {
    return "UILabel";
}

}  // namespace plexora
