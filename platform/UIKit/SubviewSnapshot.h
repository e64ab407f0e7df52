#pragma once
// The subviews as a walk over them starts: hooks called on the way may add,
// remove or reorder views, and the walk visits the ones it began with. Most
// views have a few subviews: those are kept on the stack, not the heap.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace UIKit {

class UIView;

namespace detail {

class SubviewSnapshot {
public:
    using Pointer = std::shared_ptr<UIView>;

    explicit SubviewSnapshot(const std::vector<Pointer>& views) : m_count(views.size()) {
        if (m_count <= inlineCount) {
            m_data = reinterpret_cast<Pointer*>(m_inline);
            for (std::size_t i = 0; i < m_count; ++i) new (m_data + i) Pointer(views[i]);
        } else {
            m_spill = views;
            m_data = m_spill.data();
        }
    }
    ~SubviewSnapshot() {
        if (m_count > inlineCount) return;
        for (std::size_t i = 0; i < m_count; ++i) m_data[i].~Pointer();
    }
    SubviewSnapshot(const SubviewSnapshot&) = delete;
    SubviewSnapshot& operator=(const SubviewSnapshot&) = delete;

    const Pointer* begin() const { return m_data; }
    const Pointer* end() const { return m_data + m_count; }

private:
    static constexpr std::size_t inlineCount = 8;
    alignas(Pointer) unsigned char m_inline[inlineCount * sizeof(Pointer)];
    std::vector<Pointer> m_spill;
    Pointer* m_data;
    std::size_t m_count;
};

}  // namespace detail
}  // namespace UIKit
