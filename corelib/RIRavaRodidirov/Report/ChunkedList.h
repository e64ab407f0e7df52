#pragma once
// A list that shares its pages: the elements live in chunks held by shared
// pointers, so copying the list copies only the chunk pointers and appending
// another list's chunks shares them. A report's records grow by one page at a
// time and are held by the interactor, the presenter and each data source at
// once; with this they cost one copy of each record, not one per holder per
// page. A chunk is changed in place only while this list alone holds it.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace RIRavaRodidirov::Reports {

template <class T>
class ChunkedList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using Chunk = std::vector<T>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return (*m_list->m_chunks[m_chunk])[m_index]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            if (++m_index == m_list->m_chunks[m_chunk]->size()) {
                m_index = 0;
                ++m_chunk;
                skipEmpty();
            }
            return *this;
        }
        const_iterator operator++(int) {
            auto before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return m_chunk == other.m_chunk && m_index == other.m_index;
        }

    private:
        friend class ChunkedList;
        const_iterator(const ChunkedList* list, std::size_t chunk) : m_list(list), m_chunk(chunk) {
            skipEmpty();
        }
        void skipEmpty() {
            while (m_chunk < m_list->m_chunks.size() && m_list->m_chunks[m_chunk]->empty()) ++m_chunk;
        }
        const ChunkedList* m_list = nullptr;
        std::size_t m_chunk = 0;
        std::size_t m_index = 0;
    };
    using iterator = const_iterator;

    ChunkedList() = default;
    ChunkedList(
        std::vector<T> elements) {  // NOLINT(google-explicit-constructor): a list of records reads as one
        appendChunk(std::move(elements));
    }
    ChunkedList(std::initializer_list<T> elements) : ChunkedList(std::vector<T>(elements)) {}

    size_type size() const { return m_ends.empty() ? 0 : m_ends.back(); }
    bool empty() const { return size() == 0; }

    const T& operator[](size_type i) const {
        const auto chunk = std::size_t(std::upper_bound(m_ends.begin(), m_ends.end(), i) - m_ends.begin());
        const size_type start = chunk == 0 ? 0 : m_ends[chunk - 1];
        return (*m_chunks[chunk])[i - start];
    }
    const T& front() const { return *begin(); }
    const T& back() const { return m_chunks.back()->back(); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_chunks.size()); }

    // Appends one element: to the last chunk when only this list holds it,
    // else to a new chunk, so shared pages never change.
    void push_back(T element) {
        if (m_chunks.empty() || m_chunks.back().use_count() != 1) {
            m_chunks.push_back(std::make_shared<Chunk>());
            m_ends.push_back(size());
        }
        m_chunks.back()->push_back(std::move(element));
        ++m_ends.back();
    }
    // Appends the elements as one new chunk.
    void appendChunk(std::vector<T> elements) {
        if (elements.empty()) return;
        const size_type end = size() + elements.size();
        m_chunks.push_back(std::make_shared<Chunk>(std::move(elements)));
        m_ends.push_back(end);
    }
    // Appends another list's chunks, sharing them.
    void append(const ChunkedList& other) {
        for (const auto& chunk : other.m_chunks) {
            m_chunks.push_back(chunk);
            m_ends.push_back(size() + chunk->size());
        }
    }
    // Appends one chunk of another list, sharing it.
    void appendSharedChunk(const ChunkedList& other, std::size_t index) {
        const auto& chunk = other.m_chunks[index];
        m_chunks.push_back(chunk);
        m_ends.push_back(size() + chunk->size());
    }
    void clear() {
        m_chunks.clear();
        m_ends.clear();
    }

    // The chunks, for holders that keep something per chunk; a chunk's
    // address tells whether two lists share it.
    std::size_t chunkCount() const { return m_chunks.size(); }
    const Chunk& chunkAt(std::size_t i) const { return *m_chunks[i]; }
    // The chunk itself, for holders that keep its elements alive.
    std::shared_ptr<const Chunk> sharedChunkAt(std::size_t i) const { return m_chunks[i]; }

    std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }

    friend bool operator==(const ChunkedList& lhs, const ChunkedList& rhs) {
        return lhs.size() == rhs.size() && std::equal(lhs.begin(), lhs.end(), rhs.begin());
    }

private:
    std::vector<std::shared_ptr<Chunk>> m_chunks;
    // The running element count at the end of each chunk.
    std::vector<size_type> m_ends;
};

}  // namespace RIRavaRodidirov::Reports
