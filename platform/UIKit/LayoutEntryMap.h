#pragma once
// Private to the layout module: what a layout host keeps per view, guide and
// constraint, found by address. A host looks its entries up many times for
// each constraint it takes in, and a short-lived one measuring a view alone
// holds a dozen: the keys sit in one open table of their own (linear
// probing), the entries in a few blocks that never move, so references to
// entries stay valid while others come and go.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace UIKit::layout {

template <typename Key, typename T>
class EntryMap {
public:
    struct Node {
        const Key* first = nullptr;
        T second{};
    };
    // A found entry, or end(): read as a map's iterator is.
    using iterator = Node*;

    EntryMap() = default;
    EntryMap(const EntryMap&) = delete;
    EntryMap& operator=(const EntryMap&) = delete;

    std::size_t size() const { return m_size; }
    iterator end() const { return nullptr; }

    iterator find(const Key* key) const {
        if (m_size == 0) return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            const Slot& slot = m_slots[i];
            if (slot.key == key) return slot.node;
            if (!slot.key) return nullptr;
        }
    }
    std::size_t count(const Key* key) const { return find(key) ? 1 : 0; }
    T& at(const Key* key) const { return find(key)->second; }

    // The entry, made (value-initialised) if there was none.
    T& operator[](const Key* key) {
        if (iterator found = find(key)) return found->second;
        if (2 * (m_size + 1) > m_slots.size()) rehash(std::max<std::size_t>(8, 2 * m_slots.size()));
        Node* node = take();
        node->first = key;
        place(key, node);
        ++m_size;
        return node->second;
    }

    void reserve(std::size_t n) {
        std::size_t wanted = 8;
        while (wanted < 2 * n) wanted *= 2;
        if (wanted > m_slots.size()) rehash(wanted);
    }

    // The entry goes back to the free ones, reset.
    void erase(iterator node) {
        std::size_t i = home(node->first);
        while (m_slots[i].node != node) i = (i + 1) & mask();
        // Later keys of the run move back into the gap (no tombstones).
        for (std::size_t j = (i + 1) & mask(); m_slots[j].key; j = (j + 1) & mask()) {
            const std::size_t k = home(m_slots[j].key);
            const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (stays) continue;
            m_slots[i] = m_slots[j];
            i = j;
        }
        m_slots[i] = {};
        node->first = nullptr;
        node->second = T{};
        m_free.push_back(node);
        --m_size;
    }

    template <typename F>
    void forEach(F&& f) const {
        for (const Slot& slot : m_slots)
            if (slot.key) f(*slot.node->first, slot.node->second);
    }

private:
    struct Slot {
        const Key* key = nullptr;
        Node* node = nullptr;
    };

    std::size_t mask() const { return m_slots.size() - 1; }
    std::size_t home(const Key* key) const {
        const auto bits = std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return std::size_t(bits >> (64 - std::countr_zero(m_slots.size())));
    }
    void place(const Key* key, Node* node) {
        std::size_t i = home(key);
        while (m_slots[i].key) i = (i + 1) & mask();
        m_slots[i] = {key, node};
    }
    void rehash(std::size_t slots) {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slots));
        for (const Slot& slot : old)
            if (slot.key) place(slot.key, slot.node);
    }
    // Blocks double in size, so a host with few entries touches little
    // memory, up to a size past which a block only half used would waste
    // more than a new one costs.
    static constexpr std::size_t largestBlock = 512;
    Node* take() {
        if (!m_free.empty()) {
            Node* node = m_free.back();
            m_free.pop_back();
            return node;
        }
        if (m_usedInBlock == m_blockSize) {
            m_blockSize = m_blocks.empty() ? 4 : std::min(2 * m_blockSize, largestBlock);
            m_blocks.push_back(std::make_unique<Node[]>(m_blockSize));
            m_usedInBlock = 0;
        }
        return &m_blocks.back()[m_usedInBlock++];
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    std::vector<std::unique_ptr<Node[]>> m_blocks;
    std::size_t m_blockSize = 0, m_usedInBlock = 0;
    std::vector<Node*> m_free;
};

}  // namespace UIKit::layout
