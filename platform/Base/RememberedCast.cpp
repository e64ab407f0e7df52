#include "Base/RememberedCast.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Base::detail {

// The key is the object's type, the part asked (by its place in the object)
// and the target. Each slot holds one key and is checked whole, so a slot
// taken by another key costs only a real cast.
const void* rememberedCast(const void* asked, const void* complete, const std::type_info& type,
                           const std::type_info& target, const void* (*cast)(const void*)) {
    struct Entry {
        const std::type_info* type = nullptr;
        const std::type_info* target = nullptr;
        std::ptrdiff_t from = 0;
        std::ptrdiff_t to = 0;  // kNone: the cast fails
    };
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    constexpr std::size_t kSlots = 512;
    thread_local std::array<Entry, kSlots> slots;
    const auto* at = static_cast<const char*>(asked);
    const std::ptrdiff_t from = at - static_cast<const char*>(complete);
    const auto hash = (reinterpret_cast<std::uintptr_t>(&type) >> 3) * 31 +
                      (reinterpret_cast<std::uintptr_t>(&target) >> 3) + static_cast<std::uintptr_t>(from);
    Entry& slot = slots[(hash ^ (hash >> 9)) % kSlots];
    if (slot.type == &type && slot.target == &target && slot.from == from)
        return slot.to == kNone ? nullptr : at + slot.to;
    const void* result = cast(asked);
    slot = {&type, &target, from, result ? static_cast<const char*>(result) - at : kNone};
    return result;
}

}  // namespace Base::detail
