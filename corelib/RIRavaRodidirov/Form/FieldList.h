#pragma once
// A form's fields in order, kept in chunks of a fixed size. Copies of a form
// share the whole store, and a store's copies share its chunks: replacing a
// field copies the chunk list and the one chunk it lands in, never the whole
// list, so a few writes into a copied large form cost what they touch.

#include <array>
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "RIRavaRodidirov/Form/FieldProtocol.h"

namespace RIRavaRodidirov {

class FieldStore {
public:
    static constexpr std::size_t chunkSize = 32;
    struct Chunk {
        std::array<FieldPtr, chunkSize> fields;
    };
    using ChunkPtr = std::shared_ptr<Chunk>;

    FieldStore() = default;
    explicit FieldStore(std::vector<FieldPtr> fields);

    std::size_t size() const { return m_size; }
    const FieldPtr& operator[](std::size_t index) const {
        return m_chunks[index / chunkSize]->fields[index % chunkSize];
    }
    const ChunkPtr* chunks() const { return m_chunks.data(); }
    // Replaces the field at a position in range, first copying its chunk
    // when another store still shares it.
    void set(std::size_t index, FieldPtr field);
    // Whether the chunk holding a position is shared with another store.
    bool sharesChunkOf(const FieldStore& other, std::size_t index) const {
        return m_chunks[index / chunkSize] == other.m_chunks[index / chunkSize];
    }

private:
    std::vector<ChunkPtr> m_chunks;
    std::size_t m_size = 0;
};

// A read-only view of a form's fields, holding the store it shows: a view
// kept (or copied) is a snapshot that later writes to the form never change,
// as a copied list of fields was. Iteration yields `const FieldPtr&`.
class FieldList {
public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = FieldPtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const FieldPtr*;
        using reference = const FieldPtr&;

        iterator() = default;
        iterator(const FieldStore::ChunkPtr* chunks, std::size_t index) : m_chunks(chunks), m_index(index) {}

        reference operator*() const {
            return m_chunks[m_index / FieldStore::chunkSize]->fields[m_index % FieldStore::chunkSize];
        }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        iterator& operator++() {
            ++m_index;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++m_index;
            return before;
        }
        iterator& operator--() {
            --m_index;
            return *this;
        }
        iterator operator--(int) {
            iterator before = *this;
            --m_index;
            return before;
        }
        iterator& operator+=(difference_type n) {
            m_index = static_cast<std::size_t>(static_cast<difference_type>(m_index) + n);
            return *this;
        }
        iterator& operator-=(difference_type n) { return *this += -n; }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) {
            return static_cast<difference_type>(a.m_index) - static_cast<difference_type>(b.m_index);
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.m_index == b.m_index; }
        friend std::strong_ordering operator<=>(const iterator& a, const iterator& b) {
            return a.m_index <=> b.m_index;
        }

    private:
        const FieldStore::ChunkPtr* m_chunks = nullptr;
        std::size_t m_index = 0;
    };
    using const_iterator = iterator;
    using value_type = FieldPtr;
    using size_type = std::size_t;

    FieldList() = default;
    explicit FieldList(std::shared_ptr<const FieldStore> store) : m_store(std::move(store)) {}

    std::size_t size() const { return m_store ? m_store->size() : 0; }
    bool empty() const { return size() == 0; }
    const FieldPtr& operator[](std::size_t index) const { return (*m_store)[index]; }
    const FieldPtr& front() const { return (*m_store)[0]; }
    const FieldPtr& back() const { return (*m_store)[size() - 1]; }
    iterator begin() const { return iterator(m_store ? m_store->chunks() : nullptr, 0); }
    iterator end() const { return iterator(m_store ? m_store->chunks() : nullptr, size()); }

    std::vector<FieldPtr> toVector() const { return std::vector<FieldPtr>(begin(), end()); }
    // Where a list of fields is wanted (a field list of a report, a coder).
    operator std::vector<FieldPtr>() const { return toVector(); }

private:
    std::shared_ptr<const FieldStore> m_store;
};

}  // namespace RIRavaRodidirov
