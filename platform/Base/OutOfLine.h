#pragma once
// A block of rarely set fields kept on the heap, made only when one of them
// first takes a value other than its default; until then readers see one
// shared block of defaults. For objects made by the thousand of which few
// set the fields (a layer's styling, a view's accessibility).

#include <memory>
#include <utility>

namespace Base {

template <typename T>
class OutOfLine {
public:
    const T& get() const { return m_block ? *m_block : defaults(); }
    T& own() {
        if (!m_block) m_block = std::make_unique<T>();
        return *m_block;
    }
    // Sets one field, making the block only for a value that is not the default.
    template <typename F, typename V>
    void set(F T::*field, V&& value) {
        if (!m_block && defaults().*field == value) return;
        own().*field = std::forward<V>(value);
    }

    // Whether the block was made; -> and * only then.
    explicit operator bool() const { return m_block != nullptr; }
    T* operator->() const { return m_block.get(); }
    T& operator*() const { return *m_block; }

private:
    static const T& defaults() {
        static const auto& block = *new const T();
        return block;
    }

    std::unique_ptr<T> m_block;
};

}  // namespace Base
