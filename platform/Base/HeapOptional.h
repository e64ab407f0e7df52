#pragma once
// An optional value kept on the heap: empty, it costs one pointer, for what
// many objects have and few set (a view's colour, a button's configuration,
// a markup element's tap action or prefix). Read and written like
// std::optional; a copy copies the value. A value replaced stays at its
// address, as a member's would.

#include <memory>
#include <optional>
#include <utility>

namespace Base {

template <typename T>
class HeapOptional {
public:
    using value_type = T;

    HeapOptional() = default;
    HeapOptional(std::nullopt_t) {}
    HeapOptional(const T& value) { set(value); }
    HeapOptional(T&& value) { set(std::move(value)); }
    HeapOptional(std::optional<T> value) { set(std::move(value)); }
    HeapOptional(const HeapOptional& other) {
        if (other.m_value) m_value = std::make_unique<std::optional<T>>(*other.m_value);
    }
    HeapOptional(HeapOptional&&) noexcept = default;
    ~HeapOptional() = default;

    HeapOptional& operator=(const HeapOptional& other) {
        if (this != &other) set(other.get());
        return *this;
    }
    HeapOptional& operator=(HeapOptional&&) noexcept = default;
    HeapOptional& operator=(std::nullopt_t) {
        m_value.reset();
        return *this;
    }
    HeapOptional& operator=(const T& value) {
        set(value);
        return *this;
    }
    HeapOptional& operator=(T&& value) {
        set(std::move(value));
        return *this;
    }

    // The value as an optional, without a copy.
    const std::optional<T>& get() const { return m_value ? *m_value : none(); }
    void set(std::optional<T> value) {
        if (!value) {
            m_value.reset();
        } else if (m_value) {
            *m_value = std::move(value);
        } else {
            m_value = std::make_unique<std::optional<T>>(std::move(value));
        }
    }
    template <typename... Args>
    T& emplace(Args&&... args) {
        if (!m_value) m_value = std::make_unique<std::optional<T>>();
        return m_value->emplace(std::forward<Args>(args)...);
    }
    void reset() { m_value.reset(); }

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    const T& operator*() const { return **m_value; }
    T& operator*() { return **m_value; }
    const T* operator->() const { return &**m_value; }
    T* operator->() { return &**m_value; }
    const T& value() const { return get().value(); }
    template <typename U>
    T value_or(U&& fallback) const {
        return get().value_or(std::forward<U>(fallback));
    }
    // For readers that take the optional itself.
    operator std::optional<T>() const { return get(); }

    friend bool operator==(const HeapOptional& a, const HeapOptional& b) { return a.get() == b.get(); }
    friend bool operator==(const HeapOptional& a, std::nullopt_t) { return !a.m_value; }

private:
    static const std::optional<T>& none() {
        static const std::optional<T> empty;
        return empty;
    }

    // Never holds an empty optional.
    std::unique_ptr<std::optional<T>> m_value;
};

}  // namespace Base
