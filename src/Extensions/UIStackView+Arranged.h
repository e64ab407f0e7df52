#pragma once
// Emptying a stack view: each arranged view leaves the arrangement and the
// view tree, so none is drawn or laid out again.

#include "UIKit/Forward.h"

namespace plexora {

void removeAllArrangedSubviews(UIKit::UIStackView& stack);

}  // namespace plexora
