#pragma once
// Positions in sectioned lists: an index path (section, row/item) and a set
// of indexes, as table and collection views take them.

#include <compare>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace Foundation {

struct IndexPath {
    long section = 0;
    long row = 0;  // also the item of collection views

    constexpr IndexPath() = default;
    constexpr IndexPath(long row_, long section_) : section(section_), row(row_) {}
    // Table positions read as (row, section), as the platform writes them.
    static constexpr IndexPath forRow(long row, long section) { return IndexPath(row, section); }
    static constexpr IndexPath forItem(long item, long section) { return IndexPath(item, section); }
    constexpr long item() const { return row; }

    // Section first, then row.
    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;
};

std::string toString(const IndexPath& path);

// An ordered set of non-negative indexes.
class IndexSet {
public:
    IndexSet() = default;
    IndexSet(long index) { m_indexes.insert(index); }  // NOLINT: reads as the platform's single-index set
    IndexSet(std::initializer_list<long> indexes) : m_indexes(indexes) {}
    static IndexSet range(long from, long count);

    void insert(long index) { m_indexes.insert(index); }
    void remove(long index) { m_indexes.erase(index); }
    bool contains(long index) const { return m_indexes.count(index) != 0; }
    std::size_t count() const { return m_indexes.size(); }
    bool isEmpty() const { return m_indexes.empty(); }
    std::vector<long> values() const { return {m_indexes.begin(), m_indexes.end()}; }
    auto begin() const { return m_indexes.begin(); }
    auto end() const { return m_indexes.end(); }
    bool operator==(const IndexSet&) const = default;

private:
    std::set<long> m_indexes;
};

}  // namespace Foundation
