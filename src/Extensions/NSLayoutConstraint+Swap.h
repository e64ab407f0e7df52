#pragma once
// One constraint of a pair held at a time: the one to drop goes first, then
// the one to raise, so the two never hold together. Either may be missing
// (null) while a view is being built.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

void swapConstraints(const std::shared_ptr<UIKit::NSLayoutConstraint>& off,
                     const std::shared_ptr<UIKit::NSLayoutConstraint>& on);

}  // namespace plexora
