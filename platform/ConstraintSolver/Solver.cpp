#include "ConstraintSolver/Solver.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

namespace ConstraintSolver {

namespace {

constexpr double epsilon = 1e-8;
bool nearZero(double v) {
    return std::abs(v) < epsilon;
}

// Room for one solver's rows, constraints and columns. A fresh solver fills
// hundreds of small vectors that grow by doubling, so blocks come in
// power-of-two sizes, each size with its own free list; the chunks stay
// when the solver ends, and a reused solver starts again from the first.
class Pool {
public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() {
        for (const Chunk& chunk : m_chunks) ::operator delete(chunk.start, std::align_val_t(alignment));
    }

    void* allocate(size_t bytes) {
        if (bytes > largest) return ::operator new(bytes, std::align_val_t(alignment));
        const unsigned k = sizeClass(bytes);
        if (Free* block = m_free[k]) {
            m_free[k] = block->next;
            return block;
        }
        const size_t size = smallest << k;
        if (size_t(m_end - m_next) < size) nextChunk(size);
        void* block = m_next;
        m_next += size;
        return block;
    }

    void deallocate(void* block, size_t bytes) {
        if (bytes > largest) {
            ::operator delete(block, std::align_val_t(alignment));
            return;
        }
        if (m_dropping) return;
        const unsigned k = sizeClass(bytes);
        m_free[k] = new (block) Free{m_free[k]};
    }

    // Blocks given back from now until the rewind are not kept for reuse:
    // the rewind takes them all.
    void dropReturns() { m_dropping = true; }

    // Chunks of `bytes` in all at least, touched now; nothing allocated
    // here may be alive.
    void makeRoom(size_t bytes) {
        size_t held = 0;
        for (const Chunk& chunk : m_chunks) held += chunk.size;
        while (held < bytes) {
            const size_t size = m_chunks.empty() ? firstChunk : std::min(held, lastChunk);
            m_chunks.push_back(
                {static_cast<std::byte*>(::operator new(size, std::align_val_t(alignment))), size});
            held += size;
        }
        for (const Chunk& chunk : m_chunks) std::memset(chunk.start, 0, chunk.size);
        rewind();
    }

    // Every block back at once; nothing allocated here may be alive.
    void rewind() {
        m_dropping = false;
        for (Free*& head : m_free) head = nullptr;
        m_current = 0;
        m_next = m_end = nullptr;
        if (!m_chunks.empty()) enter(0);
    }

private:
    static constexpr size_t alignment = 16;
    static constexpr size_t smallest = 16;
    static constexpr unsigned classes = 12;
    static constexpr size_t largest = smallest << (classes - 1);  // 32 KiB
    // Small at first: most solvers measure one view.
    static constexpr size_t firstChunk = 4096, lastChunk = 16 * largest;

    struct Free {
        Free* next;
    };
    struct Chunk {
        std::byte* start;
        size_t size;
    };

    static unsigned sizeClass(size_t bytes) {
        return bytes <= smallest ? 0 : unsigned(std::bit_width((bytes - 1) / smallest));
    }

    void enter(size_t index) {
        m_current = index;
        m_next = m_chunks[index].start;
        m_end = m_next + m_chunks[index].size;
    }

    // What is left of the current chunk is given up: less than the block asked for.
    void nextChunk(size_t need) {
        // Chunks kept from before come in turn, any too small passed over.
        while (m_next != nullptr && m_current + 1 < m_chunks.size()) {
            enter(m_current + 1);
            if (size_t(m_end - m_next) >= need) return;
        }
        // As much again as the chunks so far: the room doubles each time, and
        // a solver just past its first chunk takes a second as small.
        size_t held = 0;
        for (const Chunk& chunk : m_chunks) held += chunk.size;
        const size_t grown = m_chunks.empty() ? firstChunk : std::min(held, lastChunk);
        const size_t size = std::max(need, grown);
        m_chunks.push_back({static_cast<std::byte*>(::operator new(size, std::align_val_t(alignment))), size});
        enter(m_chunks.size() - 1);
    }

    Free* m_free[classes] = {};
    std::vector<Chunk> m_chunks;
    size_t m_current = 0;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    bool m_dropping = false;
};

template <class T>
struct PoolAllocator {
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    Pool* pool;
    PoolAllocator(Pool* p) : pool(p) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) : pool(other.pool) {}
    T* allocate(size_t n) { return static_cast<T*>(pool->allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { pool->deallocate(p, n * sizeof(T)); }
    bool operator==(const PoolAllocator& other) const { return pool == other.pool; }
};

template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

using Symbol = uint32_t;
constexpr Symbol noSymbol = UINT32_MAX;
constexpr uint32_t noIndex = UINT32_MAX;

// Variables are unrestricted; slacks and errors are never negative; a dummy
// marks a required equality and stays at zero.
enum class Kind : uint8_t { unused, external, slack, error, dummy };

struct Cell {
    Symbol symbol;
    double coefficient;
};

// For merges whose caller keeps nothing of what came and went.
struct IgnoreSymbol {
    void operator()(uint32_t) const {}
};


// constant + Σ coefficient × symbol, cells kept in symbol order so that two
// rows merge in one pass and every walk over them is the same each run.
class Row {
public:
    double constant = 0;
    PoolVector<Cell> cells;

    explicit Row(Pool* storage) : cells(storage) {}
    Row(const Row& other, Pool* storage)
        : constant(other.constant), cells(other.cells, storage) {}
    // Copies say where they live.
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
    Row(Row&&) = default;
    Row& operator=(Row&&) = default;

    double coefficient(Symbol s) const {
        auto it = find(s);
        return it != cells.end() && it->symbol == s ? it->coefficient : 0;
    }

    bool contains(Symbol s) const {
        auto it = find(s);
        return it != cells.end() && it->symbol == s;
    }

    void add(Symbol s, double c) {
        if (cells.empty() || cells.back().symbol < s) {
            // Past the last cell: a new row's markers, mostly.
            if (!nearZero(c)) cells.push_back({s, c});
            return;
        }
        auto it = find(s);
        if (it != cells.end() && it->symbol == s) {
            it->coefficient += c;
            if (nearZero(it->coefficient)) cells.erase(it);
        } else if (!nearZero(c)) {
            cells.insert(it, {s, c});
        }
    }

    // this += factor × other, telling `brought` each symbol new to the row
    // and `lost` each one that cancelled out.
    template <class Brought = IgnoreSymbol, class Lost = IgnoreSymbol>
    void add(const Row& other, double factor, std::vector<Cell>& scratch, Brought brought = {}, Lost lost = {}) {
        constant += factor * other.constant;
        if (other.cells.size() * 16 < cells.size()) {
            // A few cells into a long row: in place, with
            // the same arithmetic as the merge below.
            for (const Cell& cell : other.cells) {
                auto it = find(cell.symbol);
                if (it == cells.end() || it->symbol != cell.symbol) {
                    cells.insert(it, {cell.symbol, factor * cell.coefficient});
                    brought(cell.symbol);
                    continue;
                }
                const double c = it->coefficient + factor * cell.coefficient;
                if (nearZero(c)) {
                    cells.erase(it);
                    lost(cell.symbol);
                } else {
                    it->coefficient = c;
                }
            }
            return;
        }
        if (cells.empty()) {
            // A new row's first term: a scaled copy, with no merge.
            cells.resize(other.cells.size());
            Cell* out = cells.data();
            for (const Cell& cell : other.cells) {
                *out++ = {cell.symbol, factor * cell.coefficient};
                brought(cell.symbol);
            }
            return;
        }
        // The scratch only grows: its cells are written in place, without a
        // check per cell.
        if (scratch.size() < cells.size() + other.cells.size())
            scratch.resize(cells.size() + other.cells.size());
        Cell* out = scratch.data();
        auto a = cells.begin();
        auto b = other.cells.begin();
        while (a != cells.end() || b != other.cells.end()) {
            if (b == other.cells.end() || (a != cells.end() && a->symbol < b->symbol)) {
                *out++ = *a++;
            } else if (a == cells.end() || b->symbol < a->symbol) {
                *out++ = {b->symbol, factor * b->coefficient};
                brought(b->symbol);
                ++b;
            } else {
                const double c = a->coefficient + factor * b->coefficient;
                if (!nearZero(c)) {
                    *out++ = {a->symbol, c};
                } else {
                    lost(a->symbol);
                }
                ++a;
                ++b;
            }
        }
        // Copied back rather than swapped: the scratch keeps its room and
        // the row its own, so neither is allocated again for the next merge.
        cells.assign(scratch.data(), out);
    }

    void remove(Symbol s) {
        auto it = find(s);
        if (it != cells.end() && it->symbol == s) cells.erase(it);
    }

    void negate() {
        constant = -constant;
        for (auto& cell : cells) cell.coefficient = -cell.coefficient;
    }

    // Read as `0 = row`, rewrite it as `s = …`.
    void solveFor(Symbol s) {
        auto it = find(s);
        double c = 0;
        if (it != cells.end() && it->symbol == s) {
            c = it->coefficient;
            cells.erase(it);
        }
        const double factor = -1.0 / c;
        constant *= factor;
        for (auto& cell : cells) cell.coefficient *= factor;
    }

    // Read as `lhs = row`, rewrite it as `rhs = …`.
    void solveFor(Symbol lhs, Symbol rhs) {
        add(lhs, -1.0);
        solveFor(rhs);
    }

    // Replaces s by its row; true when s was there.
    template <class Brought = IgnoreSymbol, class Lost = IgnoreSymbol>
    bool substitute(Symbol s, const Row& row, std::vector<Cell>& scratch, Brought brought = {}, Lost lost = {}) {
        auto it = find(s);
        if (it == cells.end() || it->symbol != s) return false;
        const double c = it->coefficient;
        cells.erase(it);
        add(row, c, scratch, brought, lost);
        return true;
    }

private:
    PoolVector<Cell>::iterator find(Symbol s) {
        return std::lower_bound(cells.begin(), cells.end(), s,
                                [](const Cell& c, Symbol v) { return c.symbol < v; });
    }
    PoolVector<Cell>::const_iterator find(Symbol s) const {
        return std::lower_bound(cells.begin(), cells.end(), s,
                                [](const Cell& c, Symbol v) { return c.symbol < v; });
    }
};

struct Record {
    bool alive = false;
    Relation relation = Relation::equal;
    // The signs (±1) of the symbols the constraint brought in its first row.
    int8_t markerSign = 0, otherSign = 0;
    // The symbols the constraint brought.
    Symbol marker = noSymbol, other = noSymbol;
    double priority = required;
    double constant = 0;
#ifndef NDEBUG
    // Its variables, for the check that a released variable is in no
    // constraint; the tableau itself never reads them again.
    std::vector<Variable> variables;
#endif

    // Back to a free slot.
    void clear() {
        alive = false;
        relation = Relation::equal;
        markerSign = otherSign = 0;
        marker = other = noSymbol;
        priority = required;
        constant = 0;
#ifndef NDEBUG
        variables.clear();
#endif
    }
};

// The objective, the sum of the errors, one column per priority level: a
// cost per symbol and level, every one at hand, since each addition reads
// and changes the costs of the symbols it reaches. A symbol's costs at every
// level sit side by side in a block of their own, kept only while one of
// them is not zero (a large solver's levels reach a small part of its
// symbols, and reading them all from the highest level down is one look).
// Changed with a row's arithmetic (a cost that cancels out is zero), so a
// column holds a row's coefficients exactly.
class CostTable {
public:
    size_t bytes() const {
        return m_block.capacity() * sizeof(uint32_t) + m_values.capacity() * sizeof(double) +
               m_owner.capacity() * sizeof(Symbol);
    }

    void reserve(size_t symbols, size_t blocks) {
        m_block.reserve(symbols);
        m_owner.reserve(blocks);
        m_freeBlocks.reserve(blocks);
        m_values.reserve(blocks * 4);
        m_factors.reserve(8);
    }

    // A column for a new level, every cost in it zero.
    uint32_t takeColumn() {
        if (!m_freeColumns.empty()) {
            const uint32_t column = m_freeColumns.back();
            m_freeColumns.pop_back();
            return column;
        }
        widen();
        return m_stride - 1;
    }

    // Its level is gone: the column is zero again, for a later one.
    void dropColumn(uint32_t column) {
        for (uint32_t b = 0; b < m_owner.size(); ++b) {
            if (m_owner[b] == noSymbol) continue;
            double& cost = m_values[size_t(b) * m_stride + column];
            if (cost == 0) continue;
            cost = 0;
            releaseIfEmpty(b);
        }
        m_freeColumns.push_back(column);
    }

    // The costs of s by column, or null when all are zero.
    const double* costsOf(Symbol s) const {
        if (s >= m_block.size() || m_block[s] == noIndex) return nullptr;
        return &m_values[size_t(m_block[s]) * m_stride];
    }

    double coefficient(uint32_t column, Symbol s) const {
        const double* costs = costsOf(s);
        return costs ? costs[column] : 0;
    }

    void add(uint32_t column, Symbol s, double c) {
        if (s < m_block.size() && m_block[s] != noIndex) {
            const uint32_t b = m_block[s];
            double& cost = m_values[size_t(b) * m_stride + column];
            if (cost != 0) {
                cost += c;
                if (nearZero(cost)) {
                    cost = 0;
                    releaseIfEmpty(b);
                }
                return;
            }
        }
        if (!nearZero(c)) blockFor(s)[column] = c;
    }

    // column += factor × row
    void add(uint32_t column, const Row& row, double factor) {
        for (const Cell& cell : row.cells) addScaled(column, cell.symbol, factor * cell.coefficient);
    }

    // Every cost of s back to zero.
    void remove(Symbol s) {
        if (s >= m_block.size() || m_block[s] == noIndex) return;
        const uint32_t b = m_block[s];
        std::fill_n(&m_values[size_t(b) * m_stride], m_stride, 0.0);
        release(b);
    }

    // Replaces s by its row in every column; true when s had a cost.
    bool substitute(Symbol s, const Row& row) {
        if (s >= m_block.size() || m_block[s] == noIndex) return false;
        const uint32_t from = m_block[s];
        m_factors.clear();
        for (uint32_t column = 0; column < m_stride; ++column) {
            double& cost = m_values[size_t(from) * m_stride + column];
            if (cost != 0) m_factors.push_back({column, cost});
            cost = 0;
        }
        release(from);
        for (const Cell& cell : row.cells) {
            uint32_t b = cell.symbol < m_block.size() ? m_block[cell.symbol] : noIndex;
            bool cancelled = false;
            for (const auto& [column, factor] : m_factors) {
                const double change = factor * cell.coefficient;
                if (b == noIndex) {
                    if (change == 0) continue;
                    blockFor(cell.symbol)[column] = change;
                    b = m_block[cell.symbol];
                    continue;
                }
                double& cost = m_values[size_t(b) * m_stride + column];
                if (cost == 0) {
                    cost = change;
                    cancelled |= cost == 0;
                } else {
                    cost += change;
                    if (nearZero(cost)) {
                        cost = 0;
                        cancelled = true;
                    }
                }
            }
            if (cancelled) releaseIfEmpty(b);
        }
        return true;
    }

    // The symbols with a cost in the column, in no particular order.
    template <class F>
    void forEachCost(uint32_t column, F f) const {
        for (uint32_t b = 0; b < m_owner.size(); ++b) {
            if (m_owner[b] != noSymbol && m_values[size_t(b) * m_stride + column] != 0) f(m_owner[b]);
        }
    }

    void clear() {
        m_block.clear();
        m_values.clear();
        m_owner.clear();
        m_freeBlocks.clear();
        m_freeColumns.clear();
        m_factors.clear();
        m_stride = 0;
    }

private:
    // cost += change, where a zero cost takes the change as it is.
    void addScaled(uint32_t column, Symbol s, double change) {
        if (s < m_block.size() && m_block[s] != noIndex) {
            const uint32_t b = m_block[s];
            double& cost = m_values[size_t(b) * m_stride + column];
            if (cost == 0) {
                cost = change;
                if (cost == 0) releaseIfEmpty(b);
            } else {
                cost += change;
                if (nearZero(cost)) {
                    cost = 0;
                    releaseIfEmpty(b);
                }
            }
            return;
        }
        if (change != 0) blockFor(s)[column] = change;
    }

    double* blockFor(Symbol s) {
        if (s >= m_block.size()) m_block.resize(std::max<size_t>(s + 1, 2 * m_block.size()), noIndex);
        uint32_t b = m_block[s];
        if (b == noIndex) {
            if (!m_freeBlocks.empty()) {
                b = m_freeBlocks.back();
                m_freeBlocks.pop_back();
                m_owner[b] = s;
            } else {
                b = newBlock(s);
            }
            m_block[s] = b;
        }
        return &m_values[size_t(b) * m_stride];
    }

    // Out of line, so that blockFor's common ways (a block held or a free
    // one) stay small enough to go inline where costs change.
    [[gnu::noinline]] uint32_t newBlock(Symbol s) {
        const uint32_t b = uint32_t(m_owner.size());
        m_owner.push_back(s);
        // The room past the last block is zero, ready for the next.
        const size_t end = size_t(b + 1) * m_stride;
        if (end > m_values.size())
            m_values.resize(std::max({end, 2 * m_values.size(), size_t(16) * m_stride}), 0.0);
        return b;
    }

    void releaseIfEmpty(uint32_t b) {
        const double* costs = &m_values[size_t(b) * m_stride];
        if (std::all_of(costs, costs + m_stride, [](double c) { return c == 0; })) release(b);
    }

    // The block's costs are all zero.
    void release(uint32_t b) {
        m_block[m_owner[b]] = noIndex;
        m_owner[b] = noSymbol;
        m_freeBlocks.push_back(b);
    }

    // One more column in every block, in the room the table has: a solver
    // takes a column per level as its constraints come, and a fresh
    // vector each time would lose the room its blocks grew into.
    void widen() {
        const uint32_t stride = m_stride + 1;
        const size_t blocks = m_owner.size();
        if (m_values.size() < blocks * stride) m_values.resize(blocks * stride, 0.0);
        // From the last block down, so that each moves before another lands on it.
        for (size_t b = blocks; b-- > 0;) {
            double* from = &m_values[b * m_stride];
            std::copy_backward(from, from + m_stride, &m_values[b * stride] + m_stride);
            m_values[b * stride + m_stride] = 0;
        }
        m_stride = stride;
    }

    std::vector<uint32_t> m_block;  // by symbol: its block, or noIndex
    std::vector<double> m_values;   // the blocks, m_stride costs each, then zeros
    std::vector<Symbol> m_owner;    // by block: its symbol, or noSymbol when free
    std::vector<uint32_t> m_freeBlocks;
    std::vector<uint32_t> m_freeColumns;
    std::vector<std::pair<uint32_t, double>> m_factors;  // scratch of substitute: column, cost
    uint32_t m_stride = 0;
};

// The indexes of the rows that hold one symbol, ascending. Most symbols sit
// in a few rows: those lists stay in place, longer ones take room in the
// pool (given back by release, not on their own).
class Holders {
public:
    Holders() = default;
    // A list in place moves its indexes; one in the pool hands its room over.
    Holders(Holders&& other) noexcept : m_size(other.m_size), m_capacity(other.m_capacity) {
        if (other.m_data == other.m_inline) {
            std::copy(other.m_inline, other.m_inline + m_size, m_inline);
        } else {
            m_data = other.m_data;
        }
        other.m_data = other.m_inline;
        other.m_size = 0;
        other.m_capacity = inPlace;
    }
    // A copy taking its room (when it needs more than in place) in `pool`.
    Holders(const Holders& other, Pool& pool) : m_size(other.m_size) {
        if (m_size > inPlace) {
            m_capacity = other.m_capacity;
            m_data = static_cast<uint32_t*>(pool.allocate(m_capacity * sizeof(uint32_t)));
        }
        std::copy(other.m_data, other.m_data + m_size, m_data);
    }
    Holders(const Holders&) = delete;
    Holders& operator=(const Holders&) = delete;
    Holders& operator=(Holders&&) = delete;

    const uint32_t* begin() const { return m_data; }
    const uint32_t* end() const { return m_data + m_size; }
    bool empty() const { return m_size == 0; }
    uint32_t back() const { return m_data[m_size - 1]; }

    void push_back(uint32_t index, Pool& pool) {
        if (m_size == m_capacity) grow(pool);
        m_data[m_size++] = index;
    }
    void pop_back() { --m_size; }

    // Where it belongs in the order.
    void insert(uint32_t index, Pool& pool) {
        if (m_size == m_capacity) grow(pool);
        uint32_t* first = m_data;
        uint32_t* at = std::lower_bound(first, first + m_size, index);
        std::copy_backward(at, first + m_size, first + m_size + 1);
        *at = index;
        ++m_size;
    }

    void erase(uint32_t index) {
        uint32_t* first = m_data;
        uint32_t* at = std::lower_bound(first, first + m_size, index);
        assert(at != first + m_size && *at == index);
        std::copy(at + 1, first + m_size, at);
        --m_size;
    }

    void clear() { m_size = 0; }

    void release(Pool& pool) {
        if (m_data != m_inline) pool.deallocate(m_data, m_capacity * sizeof(uint32_t));
        m_data = m_inline;
        m_size = 0;
        m_capacity = inPlace;
    }

private:
    static constexpr uint32_t inPlace = 6;

    void grow(Pool& pool) {
        const uint32_t capacity = 2 * m_capacity;
        auto* room = static_cast<uint32_t*>(pool.allocate(capacity * sizeof(uint32_t)));
        std::copy(m_data, m_data + m_size, room);
        if (m_data != m_inline) pool.deallocate(m_data, m_capacity * sizeof(uint32_t));
        m_data = room;
        m_capacity = capacity;
    }

    // At m_inline while the list fits there, so that reading it takes no test.
    uint32_t* m_data = m_inline;
    uint32_t m_size = 0, m_capacity = inPlace;
    uint32_t m_inline[inPlace];
};

struct Level {
    double priority;
    uint32_t column;  // its costs in the cost table
    uint32_t users = 0;
};

}  // namespace

struct Solver::State {
    // A fresh state's room: what a measured view's solver (a dozen or two
    // variables, two or three dozen constraints) fills, so that its tables
    // do not grow a step at a time. Ended states keep their room for the
    // next solver (see reset), but a deep page holds hundreds of solvers at
    // once, and most of them start fresh.
    static constexpr size_t roomForSymbols = 64, roomForRows = 32;
    // The room a kept state is given (keepRoom): a form row's solver, a few
    // hundred symbols and a hundred-odd rows.
    static constexpr size_t keptSymbols = 256, keptRows = 128, keptStorage = 16u << 10;
    // Reset, nothing alive: every list grows to the kept room and is
    // written once, so its pages are the process's from now on.
    void makeRoom() {
        auto grow = [](auto& list, size_t n) {
            if (list.capacity() >= n) return;
            list.resize(n);
            list.clear();
        };
        grow(symbols, keptSymbols);
        grow(column, keptSymbols);
        grow(variableStates, keptRows);
        grow(records, keptRows);
        grow(moved, keptRows);
        grow(touched, keptRows);
        grow(infeasible, keptRows);
        grow(freeSymbols, keptRows);
        if (rows.capacity() < keptRows) {
            while (rows.size() < keptRows) rows.push_back({0, Row(&storage)});
            rows.clear();
        }
        storage.makeRoom(keptStorage);
    }
    // Every row, constraint and column of this solver takes its room here
    // rather than from the heap one vector at a time: a fresh solver fills
    // hundreds of them, and an ended one's room serves the next (see reset).
    // First, so that it goes last.
    Pool storage;
    State() {
        symbols.reserve(roomForSymbols);
        column.reserve(roomForSymbols);
        rows.reserve(roomForRows);
        records.reserve(roomForRows);
        variableStates.reserve(roomForRows);
        moved.reserve(roomForRows);
        touched.reserve(roomForRows);
        infeasible.reserve(roomForRows);
        scratch.reserve(roomForRows);
        levels.reserve(8);
        costs.reserve(roomForSymbols, roomForRows);
    }
    ~State() {
        for (Holders& c : column) c.release(storage);
    }
    // Another state standing where `other` stands, down to its free lists
    // and pending reports, so that it answers every later call the same.
    State(const State& other) { assign(other); }
    // The same, in this state's room (an ended solver's): no fresh memory
    // where the room suffices.
    void assign(const State& other) {
        reset();
        symbols = other.symbols;
        freeSymbols = other.freeSymbols;
        levels = other.levels;
        costs = other.costs;
        infeasible = other.infeasible;
        records = other.records;
        freeRecords = other.freeRecords;
        liveRecords = other.liveRecords;
        variableStates = other.variableStates;
        freeVariableStates = other.freeVariableStates;
        moved = other.moved;
        failedRow = other.failedRow;
        touched = other.touched;
        rows.reserve(other.rows.size());
        for (const BasicRow& r : other.rows) rows.push_back({r.basic, Row(r.row, &storage)});
        if (other.artificial) artificial.emplace(*other.artificial, &storage);
        column.reserve(other.column.size());
        for (const Holders& holders : other.column) column.emplace_back(holders, storage);
    }
    State& operator=(const State&) = delete;

    bool alive(Constraint c) const { return c.isValid() && c.id < records.size() && records[c.id].alive; }
    bool hasEdit(Variable v) const {
        return v.id < symbols.size() && symbols[v.id].kind == Kind::external &&
               variableStates[symbols[v.id].owner].editOf != noIndex;
    }

    // By symbol, what nearly every step reads of it, together.
    struct SymbolState {
        uint32_t row = noIndex;    // index in rows, or noIndex
        // The constraint that made it; for a variable (which no constraint
        // makes), its place in variableStates.
        uint32_t owner = noIndex;
        Kind kind = Kind::unused;
        bool touched = false;  // listed in `touched`
        bool moved = false;    // listed in `moved`
    };
    std::vector<SymbolState> symbols;
    std::vector<Symbol> freeSymbols;
    struct BasicRow {
        Symbol basic;
        Row row;
    };
    std::vector<BasicRow> rows;
    std::vector<Level> levels;  // highest priority first
    CostTable costs;
    std::optional<Row> artificial;
    std::vector<Symbol> infeasible;

    std::vector<Record> records;
    std::vector<uint32_t> freeRecords;
    size_t liveRecords = 0;
    // By symbol, what only variables use, apart from what the tableau reads.
    struct VariableState {
        uint32_t uses = 0;         // constraints that use the variable
        uint32_t editOf = noIndex;  // its edit constraint, or noIndex
        double reported = 0;       // value at the last takeChanges
    };
    std::vector<VariableState> variableStates;
    std::vector<uint32_t> freeVariableStates;
    // The variables whose value may have moved since the last takeChanges
    // (a superset: a variable missing here holds its value), so that a
    // small change reports without reading every variable.
    std::vector<Symbol> moved;
    std::vector<Variable> changed;  // scratch of takeChanges
    std::vector<Cell> scratch;
    std::vector<Symbol> failedRow;  // symbols of the row that proved a conflict
    // By symbol: the indexes of the rows that hold it, ascending, so that a
    // change of one symbol visits just its rows, in the order a walk over the
    // whole tableau would (solutions and the order of repairs stay the
    // same). Kept exact as rows come, go, move and merge.
    std::vector<Holders> column;
    // The symbols whose cost at some level changed since they were last
    // found unable to enter the basis (a superset: a symbol missing here
    // cannot enter), so that proving a solution optimal reads only what the
    // last change reached instead of every error of every level.
    std::vector<Symbol> touched;
    // Back to a new solver's state, keeping the room: symbols, rows and
    // constraints start again from the first, as in a new solver, so it
    // solves the same way.
    void reset() {
        // What the rows and columns give back goes with the rewind below.
        storage.dropReturns();
        symbols.clear();
        freeSymbols.clear();
        rows.clear();
        levels.clear();
        costs.clear();
        artificial.reset();
        infeasible.clear();
        records.clear();
        freeRecords.clear();
        liveRecords = 0;
        variableStates.clear();
        freeVariableStates.clear();
        moved.clear();
        changed.clear();
        scratch.clear();
        failedRow.clear();
        for (Holders& c : column) c.release(storage);
        column.clear();
        touched.clear();
        // Nothing of the storage is in use any more.
        storage.rewind();
    }

    // --- Symbols and rows --------------------------------------------------

    Symbol newSymbol(Kind k, uint32_t owner) {
        Symbol s;
        if (!freeSymbols.empty()) {
            s = freeSymbols.back();
            freeSymbols.pop_back();
        } else {
            s = Symbol(symbols.size());
            symbols.emplace_back();
            column.emplace_back();
        }
        symbols[s].kind = k;
        symbols[s].owner = owner;
        if (k == Kind::external) {
            if (!freeVariableStates.empty()) {
                symbols[s].owner = freeVariableStates.back();
                freeVariableStates.pop_back();
            } else {
                symbols[s].owner = uint32_t(variableStates.size());
                variableStates.emplace_back();
            }
        }
        return s;
    }

    void releaseSymbol(Symbol s) {
        assert(symbols[s].row == noIndex);
        if (symbols[s].kind == Kind::external) {
            variableStates[symbols[s].owner] = {};
            freeVariableStates.push_back(symbols[s].owner);
        }
        symbols[s].kind = Kind::unused;
        symbols[s].owner = noIndex;
        column[s].clear();
        freeSymbols.push_back(s);
    }

    bool isBasic(Symbol s) const { return symbols[s].row != noIndex; }
    bool isRestricted(Symbol s) const { return symbols[s].kind == Kind::slack || symbols[s].kind == Kind::error; }
    Row& rowFor(Symbol s) { return rows[symbols[s].row].row; }

    // A variable's value is its row's constant while it is basic, else 0:
    // every change of a row's constant or of who is basic passes here.
    void noteMoved(Symbol s) {
        SymbolState& state = symbols[s];
        if (state.moved || state.kind != Kind::external) return;
        state.moved = true;
        // emplace_back, which the compiler keeps inline here, where it
        // calls push_back out of line.
        moved.emplace_back(s);
    }

    void insertRow(Symbol basic, Row&& row) {
        noteMoved(basic);
        const uint32_t index = uint32_t(rows.size());
        symbols[basic].row = index;
        rows.emplace_back(basic, std::move(row));
        // The last row: its index goes at the end of every column.
        for (const Cell& cell : rows.back().row.cells) appendHolder(column[cell.symbol], index);
    }

    void appendHolder(Holders& c, uint32_t index) { c.push_back(index, storage); }

    void addHolder(Symbol s, uint32_t index) {
        Holders& c = column[s];
        if (c.empty() || c.back() < index) {
            c.push_back(index, storage);
        } else {
            c.insert(index, storage);
        }
    }

    void dropHolder(Symbol s, uint32_t index) {
        Holders& c = column[s];
        assert(!c.empty());
        if (c.back() == index) {
            c.pop_back();
            return;
        }
        c.erase(index);
    }

    // The indexes of the rows holding s, in tableau order.
    const Holders& holders(Symbol s) const { return column[s]; }

    // What only a variable has.
    VariableState& variableState(Symbol s) {
        assert(symbols[s].kind == Kind::external);
        return variableStates[symbols[s].owner];
    }

    Row takeRow(Symbol basic) {
        noteMoved(basic);
        const uint32_t index = symbols[basic].row;
        Row row = std::move(rows[index].row);
        for (const Cell& cell : row.cells) dropHolder(cell.symbol, index);
        const uint32_t last = uint32_t(rows.size() - 1);
        if (index != last) {
            // The last row moves into the gap: in its columns it was last.
            rows[index] = std::move(rows.back());
            symbols[rows[index].basic].row = index;
            for (const Cell& cell : rows[index].row.cells) {
                column[cell.symbol].pop_back();
                addHolder(cell.symbol, index);
            }
        }
        rows.pop_back();
        symbols[basic].row = noIndex;
        return row;
    }

    void substitute(Symbol s, const Row& row) {
        // Merges change other symbols' columns only: `row` lacks s.
        assert(!row.contains(s));
        for (const uint32_t index : column[s]) {
            auto& r = rows[index];
            noteMoved(r.basic);
            r.row.substitute(
                s, row, scratch, [&](Symbol added) { addHolder(added, index); },
                [&](Symbol gone) { dropHolder(gone, index); });
            if (isRestricted(r.basic) && r.row.constant < 0) infeasible.push_back(r.basic);
        }
        // No row holds s now.
        column[s].clear();
        if (costs.substitute(s, row)) {
            touch(s);
            touch(row);
        }
        if (artificial) artificial->substitute(s, row, scratch);
    }

    // `leaving` leaves the basis for `entering`.
    void pivot(Symbol leaving, Symbol entering) {
        Row row = takeRow(leaving);
        row.solveFor(leaving, entering);
        substitute(entering, row);
        insertRow(entering, std::move(row));
    }

    // --- Objective -----------------------------------------------------------

    Level& levelFor(double priority) {
        auto it = std::lower_bound(levels.begin(), levels.end(), priority,
                                   [](const Level& l, double p) { return l.priority > p; });
        if (it == levels.end() || it->priority != priority)
            it = levels.insert(it, Level{priority, costs.takeColumn(), 0});
        return *it;
    }

    void dropLevelUse(double priority) {
        auto it = std::find_if(levels.begin(), levels.end(),
                               [&](const Level& l) { return l.priority == priority; });
        if (it == levels.end() || --it->users != 0) return;
        // What is left of its costs (rounding) no longer hides the levels below.
        costs.forEachCost(it->column, [this](Symbol s) { touch(s); });
        costs.dropColumn(it->column);
        levels.erase(it);
    }

    // Every change of a level's cost of s passes here.
    void touch(Symbol s) {
        if (symbols[s].touched) return;
        symbols[s].touched = true;
        touched.emplace_back(s);  // as in noteMoved
    }
    void touch(const Row& changedBy) {
        for (const Cell& cell : changedBy.cells) touch(cell.symbol);
    }

    // Adds an error symbol's weight to its level, through its row when basic.
    void addError(Level& level, Symbol s, double weight) {
        if (isBasic(s)) {
            costs.add(level.column, rowFor(s), weight);
            touch(rowFor(s));
        } else {
            costs.add(level.column, s, weight);
            touch(s);
        }
    }

    // --- Simplex -------------------------------------------------------------

    // Whether s may enter the basis: its cost, read from the highest level
    // down, first turns negative.
    bool lowersObjective(Symbol s) const {
        if (symbols[s].kind == Kind::dummy) return false;
        const double* costsOfS = costs.costsOf(s);
        if (!costsOfS) return false;
        for (const Level& level : levels) {
            const double c = costsOfS[level.column];
            if (!nearZero(c)) return c <= -epsilon;
        }
        return false;
    }

    // The lowest symbol that may enter (Bland's rule keeps degenerate pivots
    // from cycling). Only touched symbols can; those found unable to are
    // no longer touched.
    Symbol enteringSymbol() {
        std::sort(touched.begin(), touched.end());
        size_t checked = 0;
        Symbol best = noSymbol;
        for (; checked < touched.size(); ++checked) {
            const Symbol s = touched[checked];
            if (lowersObjective(s)) {
                best = s;
                break;
            }
            symbols[s].touched = false;
        }
        touched.erase(touched.begin(), touched.begin() + long(checked));
        return best;
    }

    // The same for a single row to minimise.
    Symbol enteringSymbol(const Row& objective) const {
        for (const Cell& cell : objective.cells) {
            if (cell.coefficient <= -epsilon && symbols[cell.symbol].kind != Kind::dummy) return cell.symbol;
        }
        return noSymbol;
    }

    Symbol leavingSymbol(Symbol entering) {
        Symbol best = noSymbol;
        double ratio = 0;
        for (uint32_t index : holders(entering)) {
            const auto& r = rows[index];
            if (symbols[r.basic].kind == Kind::external) continue;
            const double c = r.row.coefficient(entering);
            if (c >= -epsilon) continue;
            const double candidate = -r.row.constant / c;
            if (best == noSymbol || candidate < ratio - epsilon ||
                (candidate < ratio + epsilon && r.basic < best)) {
                best = r.basic;
                ratio = candidate;
            }
        }
        return best;
    }

    template <class Entering>
    void optimize(Entering enteringSymbol) {
        for (size_t guard = 0; guard < 100000; ++guard) {
            const Symbol entering = enteringSymbol();
            if (entering == noSymbol) return;
            const Symbol leaving = leavingSymbol(entering);
            if (leaving == noSymbol) return;  // unbounded: no error can grow without limit, so never reached
            pivot(leaving, entering);
        }
    }

    void optimize() {
        optimize([this] { return enteringSymbol(); });
    }

    // The entering symbol of an infeasible row: the one whose costs, per unit
    // of repair, are least, compared level by level.
    Symbol dualEnteringSymbol(const Row& row) const {
        Symbol best = noSymbol;
        double bestCoefficient = 0;
        // The ratios are worked out again for each comparison rather than
        // kept: the same division gives the same value.
        auto ratio = [&](const Level& level, Symbol s, double coefficient) {
            return costs.coefficient(level.column, s) / coefficient;
        };
        for (const Cell& cell : row.cells) {
            if (cell.coefficient <= epsilon || symbols[cell.symbol].kind == Kind::dummy) continue;
            int order = best == noSymbol ? -1 : 0;
            for (size_t l = 0; l < levels.size() && order == 0; ++l) {
                const double candidate = ratio(levels[l], cell.symbol, cell.coefficient);
                const double held = ratio(levels[l], best, bestCoefficient);
                if (candidate < held - epsilon) order = -1;
                if (candidate > held + epsilon) order = 1;
            }
            if (order < 0) {
                best = cell.symbol;
                bestCoefficient = cell.coefficient;
            }
        }
        return best;
    }

    bool dualOptimize() {
        while (!infeasible.empty()) {
            const Symbol leaving = infeasible.back();
            infeasible.pop_back();
            if (!isBasic(leaving)) continue;
            const Row& row = rowFor(leaving);
            if (row.constant >= -epsilon) continue;
            const Symbol entering = dualEnteringSymbol(row);
            if (entering == noSymbol) {
                rememberFailedRow(leaving, row);
                infeasible.clear();
                return false;
            }
            pivot(leaving, entering);
        }
        return true;
    }

    void rememberFailedRow(Symbol basic, const Row& row) {
        failedRow.clear();
        failedRow.push_back(basic);
        for (const Cell& cell : row.cells) failedRow.push_back(cell.symbol);
    }

    // The required constraints among the owners of the remembered row.
    Conflict conflictFromFailedRow(uint32_t except) const {
        Conflict conflict;
        for (Symbol s : failedRow) {
            if (symbols[s].kind != Kind::slack && symbols[s].kind != Kind::dummy) continue;
            const uint32_t owner = symbols[s].owner;
            if (owner == noIndex || owner == except || records[owner].priority < required) continue;
            if (std::find(conflict.with.begin(), conflict.with.end(), Constraint{owner}) ==
                conflict.with.end()) {
                conflict.with.push_back(Constraint{owner});
            }
        }
        std::sort(conflict.with.begin(), conflict.with.end(),
                  [](Constraint a, Constraint b) { return a.id < b.id; });
        return conflict;
    }

    // --- Adding ----------------------------------------------------------------

    Row createRow(Record& record, uint32_t id, const Expression& expression) {
        Row row(&storage);
        row.constant = record.constant;
        size_t room = expression.terms.size() + 2;
        for (const Term& term : expression.terms) {
            if (isBasic(term.variable.id)) room += rowFor(term.variable.id).cells.size();
        }
        // Room for every cell the merges could bring; what cancels out is
        // given back below.
        row.cells.reserve(room);
        for (const Term& term : expression.terms) {
            if (nearZero(term.coefficient)) continue;
            const Symbol s = term.variable.id;
            if (isBasic(s)) {
                row.add(rowFor(s), term.coefficient, scratch);
            } else {
                row.add(s, term.coefficient);
            }
        }
        const bool isRequired = record.priority >= required;
        if (record.relation != Relation::equal) {
            // expression ≤ 0 reads expression + slack = 0; ≥ turns the signs.
            const double sign = record.relation == Relation::lessThanOrEqual ? 1.0 : -1.0;
            record.marker = newSymbol(Kind::slack, id);
            record.markerSign = int8_t(sign);
            row.add(record.marker, sign);
            if (!isRequired) {
                record.other = newSymbol(Kind::error, id);
                record.otherSign = int8_t(-sign);
                row.add(record.other, -sign);
                Level& level = levelFor(record.priority);
                ++level.users;
                costs.add(level.column, record.other, 1);
                touch(record.other);
            }
        } else if (!isRequired) {
            record.marker = newSymbol(Kind::error, id);
            record.other = newSymbol(Kind::error, id);
            record.markerSign = -1;
            record.otherSign = 1;
            row.add(record.marker, -1);
            row.add(record.other, 1);
            Level& level = levelFor(record.priority);
            ++level.users;
            costs.add(level.column, record.marker, 1);
            costs.add(level.column, record.other, 1);
            touch(record.marker);
            touch(record.other);
        } else {
            record.marker = newSymbol(Kind::dummy, id);
            record.markerSign = 1;
            row.add(record.marker, 1);
        }
        if (row.cells.capacity() > 2 * row.cells.size()) row.cells.shrink_to_fit();
        if (row.constant < 0) row.negate();
        return row;
    }

    Symbol chooseSubject(const Row& row, const Record& record) const {
        for (const Cell& cell : row.cells) {
            if (symbols[cell.symbol].kind == Kind::external) return cell.symbol;
        }
        for (Symbol s : {record.marker, record.other}) {
            if (s != noSymbol && isRestricted(s) && row.coefficient(s) < 0) return s;
        }
        return noSymbol;
    }

    bool allDummies(const Row& row) const {
        return std::all_of(row.cells.begin(), row.cells.end(),
                           [&](const Cell& c) { return symbols[c.symbol].kind == Kind::dummy; });
    }

    // Finds a feasible place for a row with no obvious subject by minimising
    // an artificial variable standing for it; false when the row cannot reach
    // zero, with the tableau left as it was apart from its basis.
    bool addWithArtificialVariable(Row row) {
        const Symbol art = newSymbol(Kind::slack, noIndex);
        insertRow(art, Row(row, &storage));
        artificial = std::move(row);
        optimize([this] { return enteringSymbol(*artificial); });
        const bool success = nearZero(artificial->constant);
        artificial.reset();
        if (isBasic(art)) {
            Row artRow = takeRow(art);
            if (!success) {
                rememberFailedRow(art, artRow);
                releaseSymbol(art);
                return false;
            }
            if (!artRow.cells.empty()) {
                Symbol entering = noSymbol;
                for (const Cell& cell : artRow.cells) {
                    if (isRestricted(cell.symbol)) {
                        entering = cell.symbol;
                        break;
                    }
                }
                if (entering == noSymbol) {
                    rememberFailedRow(art, artRow);
                    releaseSymbol(art);
                    return false;
                }
                artRow.solveFor(art, entering);
                substitute(entering, artRow);
                insertRow(entering, std::move(artRow));
            }
        }
        for (uint32_t index : holders(art)) rows[index].row.remove(art);
        costs.remove(art);
        if (!levels.empty()) touch(art);
        releaseSymbol(art);
        return success;
    }

    // --- Removing ----------------------------------------------------------

    // The row to pivot a marker into: the tightest restricted row it can
    // leave feasible, else any row holding it.
    Symbol markerLeavingSymbol(Symbol marker) {
        Symbol first = noSymbol, second = noSymbol, third = noSymbol;
        double r1 = 0, r2 = 0;
        for (uint32_t index : holders(marker)) {
            const auto& r = rows[index];
            const double c = r.row.coefficient(marker);
            if (c == 0) continue;
            // A required equality leaving while a redundant copy stays: the
            // copy takes over. Pivoting through any other row would bring
            // non-dummy symbols into the copy's row, and the optimiser could
            // then move its dummy off zero (the copy no longer held).
            if (symbols[marker].kind == Kind::dummy && symbols[r.basic].kind == Kind::dummy) return r.basic;
            if (symbols[r.basic].kind == Kind::external) {
                if (third == noSymbol) third = r.basic;
            } else if (c < 0) {
                const double ratio = -r.row.constant / c;
                if (first == noSymbol || ratio < r1) {
                    first = r.basic;
                    r1 = ratio;
                }
            } else {
                const double ratio = r.row.constant / c;
                if (second == noSymbol || ratio < r2) {
                    second = r.basic;
                    r2 = ratio;
                }
            }
        }
        return first != noSymbol ? first : second != noSymbol ? second : third;
    }

    // Takes a symbol out of the tableau with the row that defines it.
    void eliminate(Symbol s) {
        if (isBasic(s)) {
            takeRow(s);
            return;
        }
        const Symbol leaving = markerLeavingSymbol(s);
        if (leaving == noSymbol) {
            costs.remove(s);
            if (!levels.empty()) touch(s);
            return;
        }
        Row row = takeRow(leaving);
        row.solveFor(leaving, s);
        substitute(s, row);
    }

    void removeErrorEffects(const Record& record) {
        for (Symbol s : {record.marker, record.other}) {
            if (s == noSymbol || symbols[s].kind != Kind::error) continue;
            addError(levelFor(record.priority), s, -1);
        }
    }

    // --- Constants ---------------------------------------------------------

    // The expression's constant moved by delta: move the rows with it. False
    // when a required equality found redundant no longer agrees.
    bool shiftConstant(const Record& record, double delta) {
        auto shiftBasic = [&](Symbol s, double sign) {
            Row& row = rowFor(s);
            noteMoved(s);
            row.constant -= delta / sign;
            if (isRestricted(s) && row.constant < 0) infeasible.push_back(s);
            if (symbols[s].kind == Kind::dummy && !nearZero(row.constant)) {
                rememberFailedRow(s, row);
                return false;
            }
            return true;
        };
        if (isBasic(record.marker)) return shiftBasic(record.marker, record.markerSign);
        if (record.other != noSymbol && isBasic(record.other))
            return shiftBasic(record.other, record.otherSign);
        bool consistent = true;
        for (uint32_t index : holders(record.marker)) {
            auto& r = rows[index];
            const double c = r.row.coefficient(record.marker);
            if (c == 0) continue;
            noteMoved(r.basic);
            r.row.constant += c * delta / record.markerSign;
            if (isRestricted(r.basic) && r.row.constant < 0) infeasible.push_back(r.basic);
            if (symbols[r.basic].kind == Kind::dummy && !nearZero(r.row.constant) && consistent) {
                rememberFailedRow(r.basic, r.row);
                consistent = false;
            }
        }
        return consistent;
    }

    void addUses(const Record& record, int delta) {
#ifndef NDEBUG
        for (const Variable variable : record.variables) variableState(variable.id).uses += uint32_t(delta);
#else
        (void)record;
        (void)delta;
#endif
    }

    uint32_t newRecord() {
        if (!freeRecords.empty()) {
            const uint32_t id = freeRecords.back();
            freeRecords.pop_back();
            return id;
        }
        records.emplace_back();
        return uint32_t(records.size() - 1);
    }

    void dropRecord(uint32_t id) {
        Record& record = records[id];
        for (Symbol s : {record.marker, record.other}) {
            if (s != noSymbol) releaseSymbol(s);
        }
        record.clear();
        freeRecords.push_back(id);
    }
};

// --- Scripts -------------------------------------------------------------------

namespace {
enum class Op : uint8_t {
    makeVariable,
    releaseVariable,
    value,
    add,
    contains,
    remove,
    setConstant,
    constant,
    priority,
    addEdit,
    removeEdit,
    hasEdit,
    suggest,
    takeChanges,
    constraintCount,
    rowCount,
    resumePoint,
};

// A script longer than this (a whole screen's solver) is not kept.
constexpr size_t longestSolverScript = 1u << 16;

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
}  // namespace

// One call: what it was given, then what it answered.
struct Solver::Step {
    Op op;
    Relation relation = Relation::equal;
    bool flag = false;  // answer: a query's yes, or a refused change
    uint32_t id = 0;    // a variable or constraint given
    uint32_t firstTerm = 0, termCount = 0;
    double a = 0, b = 0;  // a constant or value, a priority
    uint32_t answerId = 0;
    double answer = 0;
    uint32_t firstId = 0, idCount = 0;  // a conflict's constraints, the variables that moved

    bool sameCall(const Step& other, const Term* terms, const Term* otherTerms) const {
        if (op != other.op || relation != other.relation || id != other.id || !sameBits(a, other.a) ||
            !sameBits(b, other.b) || termCount != other.termCount)
            return false;
        for (uint32_t i = 0; i < termCount; ++i) {
            if (terms[i].variable != otherTerms[i].variable ||
                !sameBits(terms[i].coefficient, otherTerms[i].coefficient))
                return false;
        }
        return true;
    }
};

struct Solver::Script {
    std::vector<Step> steps;
    std::vector<Term> terms;
    std::vector<uint32_t> ids;
    std::unique_ptr<State> end;
    // Where the resume point was marked (0: none), and the state there,
    // shared by the scripts recorded from this one's calls: kept as the
    // recording passes it.
    size_t resumeAt = 0;
    mutable std::shared_ptr<const State> resume;
};

struct Solver::Follow {
    // Scripts whose first `at` calls are the calls so far.
    std::vector<std::shared_ptr<const Script>> scripts;
    size_t at = 0;
    // What was asked, once no script made the same calls.
    std::shared_ptr<Script> recording;
};

// A layout pass makes and ends solvers by the dozen (each measurement has its
// own): an ended solver's storage, reset, serves the next one on its thread.
// A screen keeps a solver per shown table row besides its own, and one for
// each view measured alone that keeps its sizes (the rows' stacks), and they
// end together when it goes: room for a screenful of them (a long form's
// first screen holds about two dozen), so the next screen finds their
// storage again instead of taking fresh memory for most of them.
namespace {
constexpr size_t keptStates = 32;
thread_local bool spareStatesGone = false;
}  // namespace

struct Solver::SpareStates {
    std::vector<std::unique_ptr<State>> states;
    ~SpareStates() { spareStatesGone = true; }
};

Solver::SpareStates& Solver::spareStates() {
    thread_local SpareStates spares;
    return spares;
}

Solver::Solver() : m_state(spareOrNew()) {}

std::unique_ptr<Solver::State> Solver::spareOrNew() {
    if (!spareStatesGone) {
        auto& spares = spareStates().states;
        if (!spares.empty()) {
            auto state = std::move(spares.back());
            spares.pop_back();
            return state;
        }
    }
    return std::make_unique<State>();
}

Solver::~Solver() {
    giveBack(std::move(m_state));
}

void Solver::keepRoom() {
    if (spareStatesGone) return;
    auto& spares = spareStates().states;
    while (spares.size() < keptStates) spares.push_back(std::make_unique<State>());
    for (auto& state : spares) state->makeRoom();
}

void Solver::giveBack(std::unique_ptr<State> state) {
    if (!state || spareStatesGone) return;
    auto& spares = spareStates().states;
    if (spares.size() >= keptStates) return;
    state->reset();
    spares.push_back(std::move(state));
}

Solver::Solver(Solver&&) noexcept = default;
Solver& Solver::operator=(Solver&&) noexcept = default;

void Solver::releaseVariableNow(Variable variable) {
    State& st = own();
    const Symbol s = variable.id;
    assert(st.variableState(s).uses == 0 && st.variableState(s).editOf == noIndex);
    if (st.isBasic(s)) {
        st.takeRow(s);
    } else {
        for (uint32_t index : st.holders(s)) st.rows[index].row.remove(s);
    }
    st.releaseSymbol(s);
}

AddResult Solver::addNow(const Expression& expression, Relation relation, double priority) {
    State& st = own();
    const uint32_t id = st.newRecord();
    Record& record = st.records[id];
    record.alive = true;
    record.relation = relation;
    record.priority = std::min(priority, required);
    record.constant = expression.constant;
#ifndef NDEBUG
    for (const Term& term : expression.terms) record.variables.push_back(term.variable);
#endif
    Row row = st.createRow(record, id, expression);

    Symbol subject = st.chooseSubject(row, record);
    if (subject == noSymbol && st.allDummies(row)) {
        if (!nearZero(row.constant)) {
            st.rememberFailedRow(record.marker, row);
            Conflict conflict = st.conflictFromFailedRow(id);
            st.dropRecord(id);
            return {Constraint{}, std::move(conflict)};
        }
        subject = record.marker;
    }
    if (subject == noSymbol) {
        if (!st.addWithArtificialVariable(std::move(row))) {
            Conflict conflict = st.conflictFromFailedRow(id);
            st.dropRecord(id);
            st.optimize();
            return {Constraint{}, std::move(conflict)};
        }
    } else {
        row.solveFor(subject);
        st.substitute(subject, row);
        st.insertRow(subject, std::move(row));
    }
    st.optimize();
    st.addUses(record, 1);
    ++st.liveRecords;
    return {Constraint{id}, std::nullopt};
}

void Solver::removeNow(Constraint constraint) {
    if (!own().alive(constraint)) return;
    State& st = own();
    Record& record = st.records[constraint.id];
    st.removeErrorEffects(record);
    st.eliminate(record.marker);
    if (record.other != noSymbol) st.eliminate(record.other);
    if (record.priority < required) st.dropLevelUse(record.priority);
    st.addUses(record, -1);
    st.dropRecord(constraint.id);
    --st.liveRecords;
    st.optimize();
}

std::optional<Conflict> Solver::setConstantNow(Constraint constraint, double constant) {
    if (!own().alive(constraint)) return std::nullopt;
    State& st = own();
    Record& record = st.records[constraint.id];
    const double delta = constant - record.constant;
    if (delta == 0) return std::nullopt;
    record.constant = constant;
    if (st.shiftConstant(record, delta) && st.dualOptimize()) return std::nullopt;

    // Back to the old constant, which held; the basis may differ but the
    // dual simplex finds the same optimum from it.
    Conflict conflict = st.conflictFromFailedRow(constraint.id);
    st.infeasible.clear();
    record.constant -= delta;
    st.shiftConstant(record, -delta);
    for (const auto& r : st.rows) {
        if (st.isRestricted(r.basic) && r.row.constant < 0) st.infeasible.push_back(r.basic);
    }
    st.dualOptimize();
    st.optimize();
    return conflict;
}

void Solver::addEditVariableNow(Variable variable, double priority) {
    if (own().hasEdit(variable)) return;
    Expression e;
    e.add(variable, 1);
    const AddResult added = addNow(e, Relation::equal, priority);
    // A required edit of a variable fixed by other required constraints
    // cannot go in; it stays unsteered.
    if (added) own().variableState(variable.id).editOf = added.constraint.id;
}

void Solver::removeEditVariableNow(Variable variable) {
    if (!own().hasEdit(variable)) return;
    const Constraint c{std::exchange(own().variableState(variable.id).editOf, noIndex)};
    removeNow(c);
}

std::optional<Conflict> Solver::suggestValueNow(Variable variable, double value) {
    if (!own().hasEdit(variable)) return std::nullopt;
    return setConstantNow(Constraint{own().variableState(variable.id).editOf}, -value);
}

std::vector<Variable> Solver::takeChangesNow() {
    State& st = own();
    // Gathered where the room stays, then handed out in one block.
    std::vector<Variable>& changed = st.changed;
    changed.clear();
    for (Symbol s : st.moved) {
        st.symbols[s].moved = false;
        // Released since (and perhaps made again): a new variable starts at 0.
        if (st.symbols[s].kind != Kind::external) continue;
        const uint32_t row = st.symbols[s].row;
        const double now = row == noIndex ? 0 : st.rows[row].row.constant;
        double& reported = st.variableState(s).reported;
        if (std::abs(now - reported) > 1e-9) {
            reported = now;
            changed.push_back(Variable{s});
        }
    }
    st.moved.clear();
    std::sort(changed.begin(), changed.end(), [](Variable a, Variable b) { return a.id < b.id; });
    return std::vector<Variable>(changed.begin(), changed.end());
}

Solver::State& Solver::own() {
    if (m_borrowed) {
        if (!m_state) m_state = spareOrNew();
        m_state->assign(*m_borrowed->end);
        m_borrowed.reset();
    }
    return *m_state;
}

const Solver::State& Solver::seen() const {
    return m_borrowed ? *m_borrowed->end : *m_state;
}

size_t Solver::bytes(const Script& script) {
    size_t n = sizeof(Script) + script.steps.capacity() * sizeof(Step) +
               script.terms.capacity() * sizeof(Term) + script.ids.capacity() * sizeof(uint32_t);
    // A resume point's state is counted with each script sharing it.
    for (const State* st : {static_cast<const State*>(script.end.get()), script.resume.get()}) {
        if (!st) continue;
        n += sizeof(State) + st->symbols.capacity() * sizeof(State::SymbolState) +
             st->records.capacity() * sizeof(Record) + st->column.capacity() * sizeof(Holders) +
             st->variableStates.capacity() * sizeof(State::VariableState) + st->costs.bytes();
        for (const auto& r : st->rows) n += sizeof(r) + r.row.cells.capacity() * sizeof(Cell);
    }
    return n;
}

void Solver::follow(std::vector<std::shared_ptr<const Script>> scripts) {
    m_follow = std::make_unique<Follow>();
    std::erase(scripts, nullptr);
    m_follow->scripts = std::move(scripts);
    if (m_follow->scripts.empty()) m_follow->recording = std::make_shared<Script>();
}

const Solver::Step* Solver::repeated(const Step& step, const Term* terms) const {
    Follow& f = *m_follow;
    if (f.recording) return nullptr;
    auto repeats = [&](const Script& script) {
        if (f.at >= script.steps.size()) return false;
        const Step& kept = script.steps[f.at];
        return step.sameCall(kept, terms, script.terms.data() + kept.firstTerm);
    };
    size_t matching = 0;
    for (const auto& script : f.scripts) matching += repeats(*script) ? 1 : 0;
    if (matching == 0) {
        // Where the scripts part: the calls so far, made for real.
        leaveScripts();
        return nullptr;
    }
    if (matching < f.scripts.size())
        std::erase_if(f.scripts,
                      [&](const std::shared_ptr<const Script>& script) { return !repeats(*script); });
    return &f.scripts.front()->steps[f.at++];
}

// The calls so far (the first `at` of the scripts) are made for real, and
// recorded as a script of their own.
void Solver::leaveScripts() const {
    Follow& f = *m_follow;
    // Any of them made these calls: the one whose resume point lies
    // nearest before here resumes, from its kept state if it has one.
    // Held here: the kept list may let it go meanwhile.
    std::shared_ptr<const Script> resumed;
    for (const auto& script : f.scripts) {
        if (script->resumeAt == 0 || script->resumeAt > f.at) continue;
        if (!resumed || script->resumeAt > resumed->resumeAt ||
            (script->resumeAt == resumed->resumeAt && script->resume && !resumed->resume))
            resumed = script;
    }
    const Script& from = resumed ? *resumed : *f.scripts.front();
    auto recording = std::make_shared<Script>();
    recording->steps.assign(from.steps.begin(), from.steps.begin() + std::ptrdiff_t(f.at));
    if (!recording->steps.empty()) {
        uint32_t terms = 0, ids = 0;
        for (const Step& step : recording->steps) {
            terms = std::max(terms, step.firstTerm + step.termCount);
            ids = std::max(ids, step.firstId + step.idCount);
        }
        recording->terms.assign(from.terms.begin(), from.terms.begin() + terms);
        recording->ids.assign(from.ids.begin(), from.ids.begin() + ids);
    }
    recording->resumeAt = from.resumeAt <= f.at ? from.resumeAt : 0;
    f.scripts.clear();
    f.recording = recording;
    auto& self = const_cast<Solver&>(*this);
    size_t step = 0;
    if (resumed && resumed->resume) {
        self.m_state->assign(*resumed->resume);
        step = resumed->resumeAt;
    } else if (resumed) {
        for (; step < resumed->resumeAt; ++step) self.replay(recording->steps[step], *recording);
        resumed->resume = std::make_shared<const State>(*m_state);
    }
    recording->resume = resumed ? resumed->resume : nullptr;
    for (; step < recording->steps.size(); ++step) self.replay(recording->steps[step], *recording);
}

void Solver::markResumePoint() {
    if (!m_follow) return;
    const Step step{Op::resumePoint};
    if (repeated(step, nullptr) || !m_follow) return;
    record(step, nullptr, nullptr, 0);
    if (!m_follow) return;
    Script& recording = *m_follow->recording;
    recording.resumeAt = recording.steps.size();
    // The first solver to part from this script at or after here starts
    // from this state instead of making every call before it again.
    if (!recording.resume) recording.resume = std::make_shared<const State>(seen());
}

void Solver::replay(const Step& step, const Script& script) {
    switch (step.op) {
        case Op::makeVariable:
            own().newSymbol(Kind::external, noIndex);
            break;
        case Op::releaseVariable:
            releaseVariableNow(Variable{step.id});
            break;
        case Op::add: {
            Expression e(step.a);
            for (uint32_t i = 0; i < step.termCount; ++i) {
                const Term& t = script.terms[step.firstTerm + i];
                e.add(t.variable, t.coefficient);
            }
            addNow(e, step.relation, step.b);
            break;
        }
        case Op::remove:
            removeNow(Constraint{step.id});
            break;
        case Op::setConstant:
            setConstantNow(Constraint{step.id}, step.a);
            break;
        case Op::addEdit:
            addEditVariableNow(Variable{step.id}, step.b);
            break;
        case Op::removeEdit:
            removeEditVariableNow(Variable{step.id});
            break;
        case Op::suggest:
            suggestValueNow(Variable{step.id}, step.a);
            break;
        case Op::takeChanges:
            takeChangesNow();
            break;
        case Op::value:
        case Op::contains:
        case Op::constant:
        case Op::priority:
        case Op::hasEdit:
        case Op::constraintCount:
        case Op::rowCount:
        case Op::resumePoint:
            break;  // nothing moves
    }
}

void Solver::record(Step step, const Term* terms, const uint32_t* ids, uint32_t idCount) const {
    Script& script = *m_follow->recording;
    if (script.steps.size() >= longestSolverScript) {
        m_follow.reset();
        return;
    }
    step.firstTerm = uint32_t(script.terms.size());
    script.terms.insert(script.terms.end(), terms, terms + step.termCount);
    step.firstId = uint32_t(script.ids.size());
    step.idCount = idCount;
    script.ids.insert(script.ids.end(), ids, ids + idCount);
    script.steps.push_back(step);
}

Solver::FollowResult Solver::finishFollowing() {
    if (!m_follow) return {};
    Follow& f = *m_follow;
    if (!f.recording) {
        for (const auto& script : f.scripts) {
            if (script->steps.size() != f.at) continue;
            // Read where the script left it until something changes.
            m_borrowed = script;
            FollowResult result{script, true, f.at};
            m_follow.reset();
            return result;
        }
        // Fewer calls than every script made.
        leaveScripts();
    }
    auto script = std::move(m_follow->recording);
    m_follow.reset();
    // The solver stands where the script ends: the script takes its state,
    // and the solver reads it there until something changes (own).
    script->end = std::move(m_state);
    m_borrowed = script;
    const size_t calls = script->steps.size();
    return {std::move(script), false, calls};
}

Variable Solver::makeVariable() {
    auto now = [&] { return Variable{own().newSymbol(Kind::external, noIndex)}; };
    if (!m_follow) return now();
    const Step step{Op::makeVariable};
    if (const Step* kept = repeated(step, nullptr)) return Variable{kept->answerId};
    const Variable v = now();
    if (!m_follow) return v;
    Step made = step;
    made.answerId = v.id;
    record(made, nullptr, nullptr, 0);
    return v;
}

AddResult Solver::add(const Expression& expression, Relation relation, double priority) {
    if (!m_follow) return addNow(expression, relation, priority);
    Step step{Op::add};
    step.relation = relation;
    step.a = expression.constant;
    step.b = priority;
    step.termCount = uint32_t(expression.terms.size());
    const Term* terms = expression.terms.data();
    if (const Step* kept = repeated(step, terms)) {
        if (!kept->flag) return {Constraint{kept->answerId}, std::nullopt};
        const Script& script = *m_follow->scripts.front();
        Conflict conflict;
        for (uint32_t i = 0; i < kept->idCount; ++i)
            conflict.with.push_back(Constraint{script.ids[kept->firstId + i]});
        return {Constraint{}, std::move(conflict)};
    }
    AddResult result = addNow(expression, relation, priority);
    if (!m_follow) return result;
    step.answerId = result.constraint.id;
    step.flag = result.conflict.has_value();
    std::vector<uint32_t> ids;
    if (result.conflict)
        for (Constraint c : result.conflict->with) ids.push_back(c.id);
    record(step, terms, ids.data(), uint32_t(ids.size()));
    return result;
}

// A change of constant and its answer, kept or made.
std::optional<Conflict> Solver::changeConstant(bool suggested, uint32_t id, double value) {
    auto now = [&] {
        return suggested ? suggestValueNow(Variable{id}, value) : setConstantNow(Constraint{id}, value);
    };
    if (!m_follow) return now();
    Step step{suggested ? Op::suggest : Op::setConstant};
    step.id = id;
    step.a = value;
    if (const Step* kept = repeated(step, nullptr)) {
        if (!kept->flag) return std::nullopt;
        const Script& script = *m_follow->scripts.front();
        Conflict conflict;
        for (uint32_t i = 0; i < kept->idCount; ++i)
            conflict.with.push_back(Constraint{script.ids[kept->firstId + i]});
        return conflict;
    }
    auto result = now();
    if (!m_follow) return result;
    step.flag = result.has_value();
    std::vector<uint32_t> ids;
    if (result)
        for (Constraint c : result->with) ids.push_back(c.id);
    record(step, nullptr, ids.data(), uint32_t(ids.size()));
    return result;
}

std::optional<Conflict> Solver::setConstant(Constraint constraint, double constant) {
    return changeConstant(false, constraint.id, constant);
}

std::optional<Conflict> Solver::suggestValue(Variable variable, double value) {
    return changeConstant(true, variable.id, value);
}

std::vector<Variable> Solver::takeChanges() {
    if (!m_follow) return takeChangesNow();
    const Step step{Op::takeChanges};
    if (const Step* kept = repeated(step, nullptr)) {
        const Script& script = *m_follow->scripts.front();
        std::vector<Variable> moved;
        moved.reserve(kept->idCount);
        for (uint32_t i = 0; i < kept->idCount; ++i) moved.push_back(Variable{script.ids[kept->firstId + i]});
        return moved;
    }
    std::vector<Variable> moved = takeChangesNow();
    if (!m_follow) return moved;
    std::vector<uint32_t> ids;
    ids.reserve(moved.size());
    for (Variable v : moved) ids.push_back(v.id);
    record(step, nullptr, ids.data(), uint32_t(ids.size()));
    return moved;
}

// A query while following: answered from the scripts, else read and recorded.
double Solver::ask(uint8_t op, uint32_t id, double (*now)(const State&, uint32_t)) const {
    Step step{Op(op)};
    step.id = id;
    if (const Step* kept = repeated(step, nullptr)) return kept->answer;
    step.answer = now(seen(), id);
    if (m_follow) record(step, nullptr, nullptr, 0);
    return step.answer;
}

// A change that answers nothing, while following: true when a script made it.
bool Solver::repeats(uint8_t op, uint32_t id, double priority) const {
    Step step{Op(op)};
    step.id = id;
    step.b = priority;
    return repeated(step, nullptr) != nullptr;
}

void Solver::made(uint8_t op, uint32_t id, double priority) const {
    if (!m_follow) return;
    Step step{Op(op)};
    step.id = id;
    step.b = priority;
    record(step, nullptr, nullptr, 0);
}

double Solver::value(Variable variable) const {
    auto now = [](const State& st, uint32_t id) {
        return id < st.symbols.size() && st.isBasic(id) ? st.rows[st.symbols[id].row].row.constant : 0.0;
    };
    return m_follow ? ask(uint8_t(Op::value), variable.id, now) : now(seen(), variable.id);
}

bool Solver::contains(Constraint constraint) const {
    auto now = [](const State& st, uint32_t id) { return st.alive(Constraint{id}) ? 1.0 : 0.0; };
    return (m_follow ? ask(uint8_t(Op::contains), constraint.id, now) : now(seen(), constraint.id)) != 0;
}

double Solver::constant(Constraint constraint) const {
    auto now = [](const State& st, uint32_t id) {
        return st.alive(Constraint{id}) ? st.records[id].constant : 0.0;
    };
    return m_follow ? ask(uint8_t(Op::constant), constraint.id, now) : now(seen(), constraint.id);
}

double Solver::priority(Constraint constraint) const {
    auto now = [](const State& st, uint32_t id) {
        return st.alive(Constraint{id}) ? st.records[id].priority : 0.0;
    };
    return m_follow ? ask(uint8_t(Op::priority), constraint.id, now) : now(seen(), constraint.id);
}

bool Solver::hasEditVariable(Variable variable) const {
    auto now = [](const State& st, uint32_t id) { return st.hasEdit(Variable{id}) ? 1.0 : 0.0; };
    return (m_follow ? ask(uint8_t(Op::hasEdit), variable.id, now) : now(seen(), variable.id)) != 0;
}

size_t Solver::constraintCount() const {
    auto now = [](const State& st, uint32_t) { return double(st.liveRecords); };
    return size_t(m_follow ? ask(uint8_t(Op::constraintCount), 0, now) : now(seen(), 0));
}

size_t Solver::rowCount() const {
    auto now = [](const State& st, uint32_t) { return double(st.rows.size()); };
    return size_t(m_follow ? ask(uint8_t(Op::rowCount), 0, now) : now(seen(), 0));
}

void Solver::releaseVariable(Variable variable) {
    if (m_follow && repeats(uint8_t(Op::releaseVariable), variable.id, 0)) return;
    releaseVariableNow(variable);
    made(uint8_t(Op::releaseVariable), variable.id, 0);
}

void Solver::remove(Constraint constraint) {
    if (m_follow && repeats(uint8_t(Op::remove), constraint.id, 0)) return;
    removeNow(constraint);
    made(uint8_t(Op::remove), constraint.id, 0);
}

void Solver::addEditVariable(Variable variable, double priority) {
    if (m_follow && repeats(uint8_t(Op::addEdit), variable.id, priority)) return;
    addEditVariableNow(variable, priority);
    made(uint8_t(Op::addEdit), variable.id, priority);
}

void Solver::removeEditVariable(Variable variable) {
    if (m_follow && repeats(uint8_t(Op::removeEdit), variable.id, 0)) return;
    removeEditVariableNow(variable);
    made(uint8_t(Op::removeEdit), variable.id, 0);
}

}  // namespace ConstraintSolver
