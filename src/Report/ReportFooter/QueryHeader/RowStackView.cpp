/*
 * Lays views out side by side and reports an intrinsic size computed from the arranged views' own
 * intrinsic sizes.
 */
#include "Report/ReportFooter/QueryHeader/RowStackView.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

RowStackView::RowStackView(CGRect frame) : UIStackView(frame) {
    setAxis(NSLayoutConstraintAxis::horizontal);
    setDistribution(UIStackViewDistribution::fill);
    setAlignment(UIStackViewAlignment::fill);
}

RowStackView::~RowStackView() = default;

CGSize RowStackView::intrinsicContentSize() const {
    CGSize size{0, 0};
    const auto& views = arrangedSubviews();
    for (const auto& view : views) {
        const auto own = view->intrinsicContentSize();
        // A negative width, such as UIKit's no-intrinsic-metric value of -1, counts as 0, so 40,
        // -1 and 60 add up to 100.
        size.width += std::max<CGFloat>(own.width, 0);
        size.height = std::max(size.height, own.height);
    }
    if (spacing() > 0 && views.size() > 1) size.width += spacing() * CGFloat(views.size() - 1);
    return size;
}

}  // namespace plexora
