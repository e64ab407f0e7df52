#pragma once
// Per-object attached state: what the system keeps on a platform object
// (a helper on a layer, a carrier on a controller) under a private key.

#include <memory>
#include <vector>

namespace UIKit {

class AssociatedObjectHost {
public:
    virtual ~AssociatedObjectHost();

    // Keys are addresses of private statics, one per kind of attached state.
    std::shared_ptr<void> associatedObject(const void* key) const;
    void setAssociatedObject(const void* key, std::shared_ptr<void> value);
    // The attached state without taking a share of it, for lookups made on
    // every layout change: valid while the host keeps it.
    void* associatedPointer(const void* key) const;

    template <typename T>
    std::shared_ptr<T> associated(const void* key) const {
        return std::static_pointer_cast<T>(associatedObject(key));
    }

private:
    struct Entry {
        const void* key = nullptr;
        std::shared_ptr<void> value;  // never null in a used entry
    };
    const Entry* find(const void* key) const;

    // Most hosts carry one kind of state at most (a view its layout state),
    // kept in the host itself so a lookup reads no other memory; the rest
    // live apart, so a host without them pays one pointer.
    Entry m_first;
    std::unique_ptr<std::vector<Entry>> m_more;
};

}  // namespace UIKit
