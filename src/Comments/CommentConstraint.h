#pragma once
// A constraint slot of the comment views: replacing one deactivates the
// stored constraint, keeps the new one and activates it.

#include "UIKit/NSLayoutConstraint.h"

#include <memory>

namespace plexora {

inline void replaceCommentConstraint(std::shared_ptr<UIKit::NSLayoutConstraint>& slot,
                                     std::shared_ptr<UIKit::NSLayoutConstraint> next) {
    if (slot) slot->setActive(false);
    slot = std::move(next);
    if (slot) slot->setActive(true);
}

inline void deactivateCommentConstraint(const std::shared_ptr<UIKit::NSLayoutConstraint>& slot) {
    if (slot) slot->setActive(false);
}

}  // namespace plexora
