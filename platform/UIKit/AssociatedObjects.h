#pragma once
// Per-object attached state: what the system keeps on a platform object
// (a helper on a layer, a carrier on a controller) under a private key.

#include <memory>
#include <unordered_map>

namespace UIKit {

class AssociatedObjectHost {
public:
    virtual ~AssociatedObjectHost();

    // Keys are addresses of private statics, one per kind of attached state.
    std::shared_ptr<void> associatedObject(const void* key) const;
    void setAssociatedObject(const void* key, std::shared_ptr<void> value);

    template <typename T>
    std::shared_ptr<T> associated(const void* key) const {
        return std::static_pointer_cast<T>(associatedObject(key));
    }

private:
    std::unordered_map<const void*, std::shared_ptr<void>> m_associated;
};

}  // namespace UIKit
