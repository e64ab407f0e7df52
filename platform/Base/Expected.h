/*
 * Holds a value or an error in one variant, told apart by position rather than type, so T and E
 * may be the same. A function returns a plain T or makeUnexpected(e), both converting implicitly,
 * and the caller tests the result before reading either side.
 */
#pragma once
// A value or an error: the shape of the platform's Result, which libstdc++ 12
// does not offer as std::expected.

#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

namespace Base {

template <typename E>
struct Unexpected {
    E error;
};
// The error is kept by value: an lvalue is copied, and a string literal decays to a const char*,
// which Expected then converts to its E.
template <typename E>
Unexpected<std::decay_t<E>> makeUnexpected(E&& e) {
    return {std::forward<E>(e)};
}

template <typename T, typename E>
class Expected {
public:
    Expected(T value) : m_storage(std::in_place_index<0>, std::move(value)) {}
    template <typename G>
    Expected(Unexpected<G> u) : m_storage(std::in_place_index<1>, E(std::move(u.error))) {}

    bool hasValue() const noexcept { return m_storage.index() == 0; }
    explicit operator bool() const noexcept { return hasValue(); }

    // With NDEBUG the assert is gone, and std::get throws std::bad_variant_access instead.
    T& value() & { assert(hasValue()); return std::get<0>(m_storage); }
    const T& value() const& { assert(hasValue()); return std::get<0>(m_storage); }
    T&& value() && { assert(hasValue()); return std::get<0>(std::move(m_storage)); }
    const E& error() const { assert(!hasValue()); return std::get<1>(m_storage); }
    E& error() { assert(!hasValue()); return std::get<1>(m_storage); }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // Copies the held value; the fallback is converted to T only when there is none.
    template <typename U>
    T valueOr(U&& fallback) const& { return hasValue() ? value() : T(std::forward<U>(fallback)); }

private:
    std::variant<T, E> m_storage;
};

// Success carrying no value.
struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace Base
