#pragma once
// An optional value kept on the heap: empty, it costs one pointer, for the
// properties that many objects have and few set (a colour, a configuration).
// A value replaced stays at its address, as a member's would.

#include <memory>
#include <optional>
#include <utility>

namespace Base {

template <typename T>
class HeapOptional {
public:
    HeapOptional() = default;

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
    explicit operator bool() const { return m_value != nullptr; }
    const T& operator*() const { return **m_value; }
    const T* operator->() const { return &**m_value; }

private:
    static const std::optional<T>& none() {
        static const std::optional<T> empty;
        return empty;
    }

    // Never holds an empty optional.
    std::unique_ptr<std::optional<T>> m_value;
};

}  // namespace Base
