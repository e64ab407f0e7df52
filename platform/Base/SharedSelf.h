#pragma once
// An object held by std::shared_ptr, as its own class, from inside one of its members.
#include <memory>

namespace Base {

// `Base::sharedSelf(this)` shares ownership with the shared_from_this() of whichever base
// provides it and points at `this` as the member's class types it, so nothing casts back from
// that base (from a virtual base only dynamic_pointer_cast could); the interfaces the class
// adopts follow by conversion. Like shared_from_this(), it needs an owner.
template <typename T>
std::shared_ptr<T> sharedSelf(T* self) {
    return std::shared_ptr<T>(self->shared_from_this(), self);
}

}  // namespace Base
