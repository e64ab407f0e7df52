#include "UIKit/AssociatedObjects.h"

namespace UIKit {

AssociatedObjectHost::~AssociatedObjectHost() = default;

std::shared_ptr<void> AssociatedObjectHost::associatedObject(const void* key) const {
    auto it = m_associated.find(key);
    return it == m_associated.end() ? nullptr : it->second;
}

void AssociatedObjectHost::setAssociatedObject(const void* key, std::shared_ptr<void> value) {
    if (value) {
        m_associated[key] = std::move(value);
    } else {
        m_associated.erase(key);
    }
}

}  // namespace UIKit
