/*
 * Switches layout between two constraints through their active flags; the same constraint passed
 * twice ends up active.
 */
#include "Extensions/NSLayoutConstraint+Swap.h"

#include "UIKit/NSLayoutConstraint.h"

namespace plexora {

void swapConstraints(const std::shared_ptr<UIKit::NSLayoutConstraint>& off,
                     const std::shared_ptr<UIKit::NSLayoutConstraint>& on) {
    if (off) off->setActive(false);
    if (on) on->setActive(true);
}

}  // namespace plexora
