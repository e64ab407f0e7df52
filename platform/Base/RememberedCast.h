#pragma once
// A dynamic_cast whose answer is remembered, per thread, by the object's own
// type: screens ask the same objects what else they are over and over while
// they open (a field for its input settings, a cell for its roles), and a
// cross-cast or a failing cast walks the whole class tree every time.
//
// Within one complete object of one type, where the target part lies from
// the part asked is fixed, so the answer is kept as that distance. That holds
// for classes without virtual bases, the only ones to use it with.

#include <type_traits>
#include <typeinfo>

namespace Base {

namespace detail {
const void* rememberedCast(const void* asked, const void* complete, const std::type_info& type,
                           const std::type_info& target, const void* (*cast)(const void*));
}  // namespace detail

// `dynamic_cast<T*>(object)`, remembered. T carries the constness, as with
// dynamic_cast (a cast from a const object must be to a const T).
template <typename T, typename U>
T* rememberedCast(U* object) {
    static_assert(std::is_polymorphic_v<U>, "a remembered cast starts from a polymorphic class");
    static_assert(!std::is_const_v<U> || std::is_const_v<T>, "a remembered cast keeps constness");
    using Target = std::remove_cv_t<T>;
    using Source = std::remove_cv_t<U>;
    if (!object) return nullptr;
    const Source* asked = object;
    const void* found =
        detail::rememberedCast(asked, dynamic_cast<const void*>(asked), typeid(*asked), typeid(Target),
                               [](const void* from) -> const void* {
                                   return dynamic_cast<const Target*>(static_cast<const Source*>(from));
                               });
    return static_cast<T*>(const_cast<void*>(found));
}

}  // namespace Base
