#pragma once
// A map from link names to small values: the indices a form and its view
// models keep by link name. Open addressing over one array of small slots,
// the entries in one list and their names in blocks the map owns, so that
// building it makes no allocation per name, a look-up touches two places
// and freeing it walks no nodes. A large form's indices were node hash maps
// whose every insert and every free missed the cache.
//
// Iterators are read-only and run in the order of insertion, except that
// erasing moves the last entry into the erased one's place. Any change may
// move entries: take iterators again after one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace RIRavaRodidirov {

// A link name with its hash, worked out once for a name looked up in many
// maps (each section of a form in turn).
struct HashedLinkName {
    explicit HashedLinkName(std::string_view linkName) : name(linkName), hash(of(linkName)) {}
    static std::uint32_t of(std::string_view name) {
        const std::size_t full = std::hash<std::string_view>()(name);
        return std::uint32_t(full ^ (full >> 32));
    }
    std::string_view name;
    std::uint32_t hash;
};

template <typename Value>
class LinkNameMap {
public:
    using key_type = std::string_view;
    using mapped_type = Value;
    using value_type = std::pair<std::string_view, Value>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    LinkNameMap() = default;
    LinkNameMap(const LinkNameMap& other) { assign(other); }
    LinkNameMap& operator=(const LinkNameMap& other) {
        if (this != &other) {
            clear();
            assign(other);
        }
        return *this;
    }
    // Names stay in their blocks, so a moved map's views stay true.
    LinkNameMap(LinkNameMap&& other) noexcept { take(other); }
    LinkNameMap& operator=(LinkNameMap&& other) noexcept {
        if (this != &other) take(other);
        return *this;
    }

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_type size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    void reserve(size_type count) {
        m_entries.reserve(count);
        if (slotsFor(count) > m_slots.size()) rehash(slotsFor(count));
    }
    void clear() {
        m_entries.clear();
        m_unplaced.clear();
        m_slots.clear();
        m_blocks.clear();
        m_next = nullptr;
        m_blockLeft = 0;
        m_blockSize = kFirstBlockSize / 2;
    }

    const_iterator find(std::string_view name) const {
        const std::size_t slot = slotOf(name, hashOf(name));
        return slot == npos ? end() : begin() + std::ptrdiff_t(m_slots[slot].position - 1);
    }
    size_type count(std::string_view name) const { return find(name) == end() ? 0 : 1; }
    size_type count(const HashedLinkName& name) const { return slotOf(name.name, name.hash) == npos ? 0 : 1; }
    const_iterator find(const HashedLinkName& name) const {
        const std::size_t slot = slotOf(name.name, name.hash);
        return slot == npos ? end() : begin() + std::ptrdiff_t(m_slots[slot].position - 1);
    }
    bool contains(std::string_view name) const { return count(name) > 0; }
    const Value& at(std::string_view name) const {
        auto found = find(name);
        if (found == end()) throw std::out_of_range("no such link name");
        return found->second;
    }

    // Adds the name unless it is there; false (the value kept) when it is.
    std::pair<const_iterator, bool> emplace(std::string_view name, Value value) {
        return put(name, std::move(value), false);
    }
    std::pair<const_iterator, bool> insert_or_assign(std::string_view name, Value value) {
        return put(name, std::move(value), true);
    }

    // Building a large map: `append` keeps each entry in order and `place`
    // puts them all in the table at the end, in one pass over a table that
    // then stays in cache; inserted one by one between other work, every
    // insert into a large table missed the cache. Nothing may be looked up,
    // inserted, erased or copied between the first `append` and `place`.
    void append(std::string_view name, Value value) {
        m_entries.emplace_back(keep(name), std::move(value));
        m_unplaced.push_back(hashOf(name));
    }
    // A name appended again keeps the place of its first entry, with the
    // first value (as `emplace` would) or, with `lastWins`, the last one (as
    // `insert_or_assign` would).
    void place(bool lastWins) {
        const std::size_t first = m_entries.size() - m_unplaced.size();
        if (slotsFor(m_entries.size()) > m_slots.size()) rehash(slotsFor(m_entries.size()));
        std::size_t kept = first;
        for (std::size_t i = first; i < m_entries.size(); ++i) {
            const std::uint32_t hash = m_unplaced[i - first];
            if (const std::size_t slot = slotOf(m_entries[i].first, hash); slot != npos) {
                if (lastWins) m_entries[m_slots[slot].position - 1].second = std::move(m_entries[i].second);
                continue;
            }
            if (kept != i) m_entries[kept] = std::move(m_entries[i]);
            ++kept;
            placeSlot(hash, kept);
        }
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(kept), m_entries.end());
        std::vector<std::uint32_t>().swap(m_unplaced);
    }
    void reserveAppends(size_type count) {
        m_entries.reserve(m_entries.size() + count);
        m_unplaced.reserve(count);
    }

    // The entry after the erased one's place (the former last entry, moved in).
    const_iterator erase(const_iterator place) {
        const std::size_t position = std::size_t(place - begin());
        const std::size_t last = m_entries.size() - 1;
        removeSlot(slotOf(place->first, hashOf(place->first)));
        if (position != last) {
            const std::string_view moved = m_entries[last].first;
            m_slots[slotOf(moved, hashOf(moved))].position = std::uint32_t(position + 1);
            m_entries[position] = std::move(m_entries[last]);
        }
        m_entries.pop_back();
        return begin() + std::ptrdiff_t(position);
    }
    size_type erase(std::string_view name) {
        auto found = find(name);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }

    // The same names with equal values, in any order.
    bool operator==(const LinkNameMap& other) const {
        if (size() != other.size()) return false;
        for (const auto& [name, value] : m_entries) {
            auto found = other.find(name);
            if (found == other.end() || !(found->second == value)) return false;
        }
        return true;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = 0;  // in m_entries, from 1; 0 is free
    };
    static constexpr std::size_t npos = std::size_t(-1);
    static constexpr std::size_t kBlockSize = 4096;  // the largest
    static constexpr std::size_t kFirstBlockSize = 128;

    static std::uint32_t hashOf(std::string_view name) { return HashedLinkName::of(name); }
    // At most half the slots taken.
    static std::size_t slotsFor(std::size_t count) {
        std::size_t slots = 16;
        while (slots < count * 2 + 2) slots *= 2;
        return slots;
    }

    std::size_t slotOf(std::string_view name, std::uint32_t hash) const {
        if (m_slots.empty()) return npos;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.position == 0) return npos;
            if (slot.hash == hash && m_entries[slot.position - 1].first == name) return at;
        }
    }

    std::pair<const_iterator, bool> put(std::string_view name, Value value, bool assign) {
        const std::uint32_t hash = hashOf(name);
        if (const std::size_t slot = slotOf(name, hash); slot != npos) {
            const std::size_t position = m_slots[slot].position - 1;
            if (assign) m_entries[position].second = std::move(value);
            return {begin() + std::ptrdiff_t(position), false};
        }
        if (slotsFor(m_entries.size() + 1) > m_slots.size()) rehash(slotsFor(m_entries.size() + 1));
        m_entries.emplace_back(keep(name), std::move(value));
        placeSlot(hash, m_entries.size());
        return {end() - 1, true};
    }
    // The first free slot from the hash's home takes the entry (from 1).
    void placeSlot(std::uint32_t hash, std::size_t position) {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = hash & mask;
        while (m_slots[at].position != 0) at = (at + 1) & mask;
        m_slots[at] = {hash, std::uint32_t(position)};
    }

    void rehash(std::size_t slots) {
        std::vector<Slot> old(slots);
        old.swap(m_slots);
        const std::size_t mask = slots - 1;
        for (const Slot& slot : old) {
            if (slot.position == 0) continue;
            std::size_t at = slot.hash & mask;
            while (m_slots[at].position != 0) at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }

    // Empties a slot, moving back the slots after it that may take its place.
    void removeSlot(std::size_t hole) {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = (hole + 1) & mask; m_slots[at].position != 0; at = (at + 1) & mask) {
            const std::size_t home = m_slots[at].hash & mask;
            if (((at - home) & mask) >= ((at - hole) & mask)) {
                m_slots[hole] = m_slots[at];
                hole = at;
            }
        }
        m_slots[hole] = Slot{};
    }

    // A copy of the name in the map's own blocks; a name is never moved.
    std::string_view keep(std::string_view name) {
        if (name.empty()) return {};
        if (name.size() > m_blockLeft) {
            // Blocks double from small ones: a section's few names take little.
            m_blockSize = std::min(kBlockSize, m_blockSize * 2);
            const std::size_t size = std::max(m_blockSize, name.size());
            m_blocks.push_back(std::make_unique<char[]>(size));
            m_next = m_blocks.back().get();
            m_blockLeft = size;
        }
        char* at = m_next;
        std::memcpy(at, name.data(), name.size());
        m_next += name.size();
        m_blockLeft -= name.size();
        return {at, name.size()};
    }

    void assign(const LinkNameMap& other) {
        reserve(other.size());
        for (const auto& [name, value] : other.m_entries) put(name, value, false);
    }
    void take(LinkNameMap& other) {
        m_entries = std::move(other.m_entries);
        m_slots = std::move(other.m_slots);
        m_unplaced = std::move(other.m_unplaced);
        m_blocks = std::move(other.m_blocks);
        m_next = std::exchange(other.m_next, nullptr);
        m_blockLeft = std::exchange(other.m_blockLeft, 0);
        m_blockSize = std::exchange(other.m_blockSize, kFirstBlockSize / 2);
        other.clear();
    }

    std::vector<value_type> m_entries;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_unplaced;  // hashes of the last entries, not yet in a slot
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;  // the free part of the last block
    std::size_t m_blockLeft = 0;
    std::size_t m_blockSize = kFirstBlockSize / 2;
};

}  // namespace RIRavaRodidirov
