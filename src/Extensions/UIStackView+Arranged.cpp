#include "Extensions/UIStackView+Arranged.h"

#include "UIKit/UIStackView.h"

namespace plexora {

void removeAllArrangedSubviews(UIKit::UIStackView& stack) {
    // A copy: the list shrinks as the views leave.
    const auto arranged = stack.arrangedSubviews();
    for (const auto& view : arranged) {
        stack.removeArrangedSubview(view.get());
        view->removeFromSuperview();
    }
}

}  // namespace plexora
