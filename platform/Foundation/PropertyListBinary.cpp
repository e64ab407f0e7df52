// Binary property lists ("bplist00") through libplist. Its reader decodes a
// shared object again at every reference and recurses without a limit, so a
// walk over the object table goes first: every offset, count and reference
// checked against the buffer, each object measured once (its decoded bytes,
// shared children counted per reference, and its nesting), and a list that
// would expand past the budget or nest too deep refused before decoding.

#include "Foundation/PropertyListInternal.h"

#include <plist/plist.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Foundation::plist_detail {

namespace {

// What one value costs beyond its payload once decoded.
constexpr std::uint64_t kValueOverhead = 32;

class Shape {
public:
    Shape(const Data& data, std::uint64_t budget)
        : m_data(data.bytes()), m_size(data.count()), m_budget(budget) {}

    // Empty when the list may be decoded.
    Base::Error check() {
        if (m_size < 8 + 32 || std::memcmp(m_data, "bplist0", 7) != 0)
            return malformed("not a binary property list");
        const std::uint8_t* trailer = m_data + m_size - 32;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        const std::uint64_t objectCount = be(trailer + 8, 8);
        const std::uint64_t top = be(trailer + 16, 8);
        const std::uint64_t tableOffset = be(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return malformed("bad trailer sizes");
        const std::uint64_t limit = m_size - 32;
        if (objectCount == 0 || top >= objectCount || tableOffset < 8 || tableOffset > limit ||
            objectCount > (limit - tableOffset) / m_offsetSize)
            return malformed("bad trailer");
        m_offsets.resize(objectCount);
        for (std::uint64_t i = 0; i < objectCount; ++i) {
            const std::uint64_t offset = be(m_data + tableOffset + i * m_offsetSize, m_offsetSize);
            if (offset < 8 || offset >= tableOffset) return malformed("object offset out of range");
            m_offsets[i] = offset;
        }
        m_tableOffset = tableOffset;
        m_measured.assign(objectCount, Measure{});
        std::uint64_t cost = 0;
        int height = 0;
        if (auto error = measure(top, 0, cost, height)) return error;
        return nullptr;
    }

private:
    enum class State : std::uint8_t { unseen, visiting, done };
    // An object's decoded bytes and how deep it nests below itself.
    struct Measure {
        State state = State::unseen;
        std::uint64_t cost = 0;
        int height = 0;
    };

    static std::uint64_t be(const std::uint8_t* p, std::size_t n) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
        return v;
    }

    // Bytes [pos, pos + n) lie before the offset table.
    bool has(std::uint64_t pos, std::uint64_t n) const {
        return pos <= m_tableOffset && n <= m_tableOffset - pos;
    }

    // The length of a marker's payload, from its low nibble or a following integer.
    bool count(std::uint8_t marker, std::uint64_t& pos, std::uint64_t& out) const {
        out = marker & 0x0F;
        if (out != 0x0F) return true;
        if (!has(pos, 1)) return false;
        const std::uint8_t intMarker = m_data[pos];
        if ((intMarker & 0xF0) != 0x10) return false;
        const std::uint64_t width = 1ull << (intMarker & 0x0F);
        if (width > 8 || !has(pos + 1, width)) return false;
        out = be(m_data + pos + 1, width);
        pos += 1 + width;
        return true;
    }

    Base::Error charge(std::uint64_t& cost, std::uint64_t amount) const {
        if (amount > m_budget || cost > m_budget - amount) return malformed("expands past the size budget");
        cost += amount;
        return nullptr;
    }

    Base::Error measure(std::uint64_t index, int depth, std::uint64_t& cost, int& height) {
        if (depth > kMaxDepth) return malformed("nesting too deep");
        Measure& known = m_measured[index];
        if (known.state == State::visiting) return malformed("object refers to itself");
        if (known.state == State::unseen) {
            known.state = State::visiting;
            std::uint64_t own = 0;
            int below = 0;
            if (auto error = payload(m_offsets[index], depth, own, below)) return error;
            m_measured[index] = Measure{State::done, own, below};
        }
        // A shared object reached again deeper down nests deeper there too.
        height = m_measured[index].height;
        if (depth + height > kMaxDepth) return malformed("nesting too deep");
        return charge(cost, m_measured[index].cost);
    }

    Base::Error references(std::uint64_t pos, std::uint64_t n, int depth, std::uint64_t& cost, int& height) {
        height = 1;
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint64_t child = be(m_data + pos + i * m_refSize, m_refSize);
            if (child >= m_offsets.size()) return malformed("reference out of range");
            int childHeight = 0;
            if (auto error = measure(child, depth + 1, cost, childHeight)) return error;
            height = std::max(height, childHeight + 1);
        }
        return nullptr;
    }

    Base::Error payload(std::uint64_t pos, int depth, std::uint64_t& cost, int& height) {
        if (auto error = charge(cost, kValueOverhead)) return error;
        const std::uint8_t marker = m_data[pos++];
        const std::uint8_t low = marker & 0x0F;
        std::uint64_t n = 0;
        switch (marker >> 4) {
            case 0x0:
                if (marker == 0x00 || marker == 0x08 || marker == 0x09) return nullptr;
                return malformed("unknown marker");
            case 0x1:
                if (low > 4 || !has(pos, 1ull << low)) return malformed("bad integer");
                return nullptr;
            case 0x2:
                if ((low != 2 && low != 3) || !has(pos, 1ull << low)) return malformed("bad real");
                return nullptr;
            case 0x3: {
                if (marker != 0x33 || !has(pos, 8)) return malformed("bad date");
                const std::uint64_t bits = be(m_data + pos, 8);
                double seconds;
                std::memcpy(&seconds, &bits, 8);
                // The decoder keeps dates in 32 bits of seconds.
                if (!std::isfinite(seconds) || seconds <= static_cast<double>(INT32_MIN) ||
                    seconds >= static_cast<double>(INT32_MAX) + 1.0)
                    return malformed("a date outside 1933 to 2069");
                return nullptr;
            }
            case 0x4:
            case 0x5:
            case 0x7:
                if (!count(marker, pos, n) || !has(pos, n)) return malformed("data past the end");
                return charge(cost, n);
            case 0x6:
                if (!count(marker, pos, n) || n > m_size / 2 || !has(pos, n * 2))
                    return malformed("text past the end");
                return charge(cost, n * 3);
            case 0x8:
                if (low + 1u > 8 || !has(pos, low + 1u)) return malformed("bad reference");
                return nullptr;
            case 0xA:
            case 0xB:
            case 0xC:
                if (!count(marker, pos, n) || n > m_size / m_refSize || !has(pos, n * m_refSize))
                    return malformed("array past the end");
                return references(pos, n, depth, cost, height);
            case 0xD:
                if (!count(marker, pos, n) || n > m_size / (2 * m_refSize) || !has(pos, 2 * n * m_refSize))
                    return malformed("dictionary past the end");
                if (auto error = references(pos, 2 * n, depth, cost, height)) return error;
                for (std::uint64_t i = 0; i < n; ++i)
                    if (auto error = key(be(m_data + pos + i * m_refSize, m_refSize))) return error;
                return nullptr;
            default:
                return malformed("unknown marker");
        }
    }

    // A key is text without NUL: the decoder measures keys as C strings and
    // stops the process when a key is longer than that.
    Base::Error key(std::uint64_t index) const {
        std::uint64_t pos = m_offsets[index];
        const std::uint8_t marker = m_data[pos++];
        std::uint64_t n = 0;
        const std::uint8_t kind = marker >> 4;
        if ((kind != 0x5 && kind != 0x6) || !count(marker, pos, n))
            return malformed("a key that is not text");
        const std::uint8_t* bytes = m_data + pos;
        if (kind == 0x5) {
            if (std::memchr(bytes, 0, n)) return malformed("a key holding a NUL character");
            return nullptr;
        }
        for (std::uint64_t i = 0; i < n; ++i)
            if (bytes[2 * i] == 0 && bytes[2 * i + 1] == 0) return malformed("a key holding a NUL character");
        return nullptr;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::uint64_t m_budget;
    std::uint8_t m_offsetSize = 0;
    std::uint8_t m_refSize = 0;
    std::uint64_t m_tableOffset = 0;
    std::vector<std::uint64_t> m_offsets;
    std::vector<Measure> m_measured;
};

}  // namespace

Base::Expected<PropertyListValue, Base::Error> readBinary(const Data& data) {
    if (data.count() >= std::numeric_limits<std::uint32_t>::max())
        return Base::makeUnexpected(malformed("too large"));
    if (auto error = Shape(data, decodedByteBudget(data.count())).check()) return Base::makeUnexpected(error);
    plist_t root = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(data.bytes()), static_cast<std::uint32_t>(data.count()),
                   &root);
    Node owned(root);
    if (!root) return Base::makeUnexpected(malformed("not a valid binary property list"));
    return fromNode(root, TextBytes::latin1Fallback);
}

Base::Expected<Data, Base::Error> writeBinary(const PropertyListValue& value) {
    auto root = toNode(value, true);
    if (!root) return Base::makeUnexpected(root.error());
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root->get(), &bytes, &length);
    if (!bytes) return Base::makeUnexpected(unsupported("the writer failed"));
    Data out(bytes, length);
    plist_to_bin_free(bytes);
    return out;
}

}  // namespace Foundation::plist_detail
