#pragma once
// The wrapped value of an optional, or a fallback when there is none.

#include <optional>
#include <utility>

namespace RIRavaRodidirov {

template <typename T, typename U>
T valueOr(const std::optional<T>& value, U&& fallback) {
    return value ? *value : T(std::forward<U>(fallback));
}

template <typename T, typename U>
T default_(const std::optional<T>& value, U&& fallback) {
    return valueOr(value, std::forward<U>(fallback));
}

}  // namespace RIRavaRodidirov
