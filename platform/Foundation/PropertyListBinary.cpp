// Binary property lists ("bplist00"). A shared object decodes again at every
// reference, so a walk over the object table goes first: every offset, count
// and reference checked against the buffer, each object measured once (its
// decoded bytes, shared children counted per reference, and its nesting), and a
// list that would expand past the budget or nest too deep refused before
// decoding. libplist is not used here: its writer shares equal data values only
// when their node addresses happen to hash alike (the same value written two
// ways), and its dates keep neither the sign of a fraction nor its precision.

#include "Foundation/PropertyListInternal.h"
#include "Foundation/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Foundation::plist_detail {

namespace {

// What one value costs beyond its payload once decoded (or written as XML:
// its tags and line), and what each level of nesting adds to each of its
// lines once written (an opening and a closing line, one tab each).
constexpr std::uint64_t kValueOverhead = 32;
constexpr std::uint64_t kIndentPerLevel = 2;

// Takes n up to 8, since a ninth byte would push the first one out of the 64 bits. The bytes 01 2C
// give 1 * 256 + 44 = 300.
std::uint64_t bigEndian(const std::uint8_t* p, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// The walk is a recursion: measure() calls payload() for an object not seen yet, payload() calls
// references() for a container, and that calls measure() for each child. Results are kept in
// m_measured, so a shared object is parsed once but charged at each reference.
class Shape {
public:
    Shape(const Data& data, std::uint64_t budget)
        : m_data(data.bytes()), m_size(data.count()), m_budget(budget) {}

    // Empty when the list may be decoded.
    Base::Error check() {
        // The size goes first, so that the compare stays in the buffer and the subtraction of the
        // 32-byte trailer cannot wrap. Seven characters are compared, which leaves the last digit
        // of the header free.
        if (m_size < 8 + 32 || std::memcmp(m_data, "bplist0", 7) != 0)
            return malformed("not a binary property list");
        const std::uint8_t* trailer = m_data + m_size - 32;
        // Bytes 6 and 7 of the trailer hold the two widths, followed by three eight-byte numbers:
        // object count, top object and table offset. The six bytes before them are not looked at.
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        const std::uint64_t objectCount = bigEndian(trailer + 8, 8);
        const std::uint64_t top = bigEndian(trailer + 16, 8);
        const std::uint64_t tableOffset = bigEndian(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return malformed("bad trailer sizes");
        const std::uint64_t limit = m_size - 32;
        // The order matters: tableOffset is held to the limit before it is subtracted, and
        // dividing the room left avoids a product that could overflow. With a limit of 100, a
        // table at 90 and two-byte offsets, at most 10 / 2 = 5 objects fit.
        if (objectCount == 0 || top >= objectCount || tableOffset < 8 || tableOffset > limit ||
            objectCount > (limit - tableOffset) / m_offsetSize)
            return malformed("bad trailer");
        m_offsets.resize(objectCount);
        for (std::uint64_t i = 0; i < objectCount; ++i) {
            const std::uint64_t offset = bigEndian(m_data + tableOffset + i * m_offsetSize, m_offsetSize);
            // Each object starts after the header and before the table, so payload() and key() may
            // read its marker byte without a check of their own.
            if (offset < 8 || offset >= tableOffset) return malformed("object offset out of range");
            m_offsets[i] = offset;
        }
        // Must be set before the walk starts, because has() measures against it.
        m_tableOffset = tableOffset;
        // Sized like m_offsets, so one range check on an index serves both. It must not grow
        // during the walk, which holds a reference into it.
        m_measured.assign(objectCount, Measure{});
        std::uint64_t cost = 0;
        std::uint64_t values = 0;
        int height = 0;
        // The walk starts from the top object at depth 0. An object that nothing reachable refers
        // to has its offset checked but not its content; the reader never gets to it either.
        if (auto error = measure(top, 0, cost, values, height)) return error;
        return nullptr;
    }

private:
    // "visiting" marks the objects on the current path. If A holds B and B holds A, the walk meets
    // A again while it is still visiting, and refuses the list instead of recursing forever.
    enum class State : std::uint8_t { unseen, visiting, done };
    // An object's decoded bytes and how deep it nests below itself.
    // Its cost counts its descendants' indentation from its own depth; the
    // indentation of its own depth is charged where it is reached, once per
    // value below it (a shared object deep down writes every line deeper).
    struct Measure {
        State state = State::unseen;
        // For an array holding one integer this is 32 for the array, 32 for the integer and 2 for
        // its indentation, 66 in all.
        std::uint64_t cost = 0;
        // Counts the object itself as well, so that array has 2.
        std::uint64_t values = 1;
        // 0 for a scalar and 1 for an empty container; otherwise one more than the tallest child.
        int height = 0;
    };

    // Bytes [pos, pos + n) lie before the offset table.
    bool has(std::uint64_t pos, std::uint64_t n) const {
        // Compares n with the room left instead of adding it to pos, as a huge n could wrap the
        // sum. With the table at 50 and pos at 48, two bytes pass and three do not.
        return pos <= m_tableOffset && n <= m_tableOffset - pos;
    }

    // The length of a marker's payload, from its low nibble or a following integer.
    bool count(std::uint8_t marker, std::uint64_t& pos, std::uint64_t& out) const {
        // A nibble of 0 to 14 is the length itself, and 15 says that an integer object follows.
        // The bytes 5F 10 14 mean text of 0x14 = 20 characters, and pos then moves two bytes on to
        // the first of them.
        out = marker & 0x0F;
        if (out != 0x0F) return true;
        if (!has(pos, 1)) return false;
        const std::uint8_t intMarker = m_data[pos];
        if ((intMarker & 0xF0) != 0x10) return false;
        const std::uint64_t width = 1ull << (intMarker & 0x0F);
        // Lengths of 1, 2, 4 or 8 bytes pass; a wider one would not fit the result.
        if (width > 8 || !has(pos + 1, width)) return false;
        out = bigEndian(m_data + pos + 1, width);
        pos += 1 + width;
        return true;
    }

    // Tests before it adds, so the sum cannot wrap and stays unchanged on failure. Reaching the
    // budget exactly is allowed: with a budget of 100 and 60 spent, 40 passes and 41 does not.
    // measure() uses it for the count of values too.
    Base::Error charge(std::uint64_t& cost, std::uint64_t amount) const {
        if (amount > m_budget || cost > m_budget - amount) return malformed("expands past the size budget");
        cost += amount;
        return nullptr;
    }

    // The object at `index`, reached at `depth` (one below the caller's
    // object, or the top): its cost and its values' count are added.
    Base::Error measure(std::uint64_t index, int depth, std::uint64_t& cost, std::uint64_t& values,
                        int& height) {
        // Tested before going further down, which bounds the recursion here and, for an accepted
        // list, in the reader.
        if (depth > kMaxDepth) return malformed("nesting too deep");
        Measure& known = m_measured[index];
        if (known.state == State::visiting) return malformed("object refers to itself");
        if (known.state == State::unseen) {
            // Set before the children are walked, or a cycle would go unnoticed. After an error
            // the state stays at visiting, which does no harm because the error ends the whole
            // walk.
            known.state = State::visiting;
            // The object is measured from zero, not into the caller's totals, so that the stored
            // result can be charged again at other references.
            std::uint64_t own = 0;
            std::uint64_t below = 0;
            int belowHeight = 0;
            if (auto error = payload(m_offsets[index], depth, own, below, belowHeight)) return error;
            m_measured[index] = Measure{State::done, own, below + 1, belowHeight};
        }
        // A shared object reached again deeper down nests deeper there too.
        height = m_measured[index].height;
        // The depth test at the start sees the object alone, not what hangs below it. An object of
        // height 10 first met at depth 3 passes, but met again at depth 505 it would reach 515,
        // past 512.
        if (depth + height > kMaxDepth) return malformed("nesting too deep");
        if (auto error = charge(values, m_measured[index].values)) return error;
        if (auto error = charge(cost, m_measured[index].cost)) return error;
        // Every line of it one level further in than its own values' lines.
        if (depth == 0) return nullptr;
        // Each level that passes the object up adds 2 per value, so an integer inside two arrays
        // ends up with 4. The division keeps the product within the budget before it is formed.
        if (m_measured[index].values > m_budget / kIndentPerLevel)
            return malformed("expands past the size budget");
        return charge(cost, m_measured[index].values * kIndentPerLevel);
    }

    // Walks n references from pos, which the caller has already checked to lie before the table.
    // The totals grow with each child, so a list that expands too far stops at the child that
    // passes the budget.
    Base::Error references(std::uint64_t pos, std::uint64_t n, int depth, std::uint64_t& cost,
                           std::uint64_t& values, int& height) {
        height = 1;
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint64_t child = bigEndian(m_data + pos + i * m_refSize, m_refSize);
            // Must come before measure(), which uses the index on both vectors unchecked.
            if (child >= m_offsets.size()) return malformed("reference out of range");
            int childHeight = 0;
            if (auto error = measure(child, depth + 1, cost, values, childHeight)) return error;
            height = std::max(height, childHeight + 1);
        }
        return nullptr;
    }

    // Checks one object by its marker and adds its own cost. For a container the children's cost,
    // values and height come in through references(); a scalar leaves values and height at the
    // caller's zero.
    Base::Error payload(std::uint64_t pos, int depth, std::uint64_t& cost, std::uint64_t& values,
                        int& height) {
        if (auto error = charge(cost, kValueOverhead)) return error;
        const std::uint8_t marker = m_data[pos++];
        const std::uint8_t low = marker & 0x0F;
        std::uint64_t n = 0;
        switch (marker >> 4) {
            case 0x0:
                // Null (0x00) passes here, as its shape is sound, but the reader refuses it when
                // it decodes the value.
                if (marker == 0x00 || marker == 0x08 || marker == 0x09) return nullptr;
                return malformed("unknown marker");
            case 0x1:
                // The nibble is the power of two of the width: 0x12 is followed by 4 bytes, 0x14
                // by 16.
                if (low > 4 || !has(pos, 1ull << low)) return malformed("bad integer");
                return nullptr;
            case 0x2:
                if ((low != 2 && low != 3) || !has(pos, 1ull << low)) return malformed("bad real");
                return nullptr;
            case 0x3: {
                if (marker != 0x33 || !has(pos, 8)) return malformed("bad date");
                const std::uint64_t bits = bigEndian(m_data + pos, 8);
                double seconds;
                std::memcpy(&seconds, &bits, 8);
                // The decoder keeps dates in 32 bits of seconds.
                if (!std::isfinite(seconds) || seconds <= static_cast<double>(INT32_MIN) ||
                    seconds >= static_cast<double>(INT32_MAX) + 1.0)
                    return malformed("a date outside 1933 to 2069");
                return nullptr;
            }
            case 0x4:
                // Written as base64 in lines: under twice its bytes.
                if (!count(marker, pos, n) || !has(pos, n)) return malformed("data past the end");
                return charge(cost, 2 * n);
            case 0x5:
            case 0x7:
                if (!count(marker, pos, n) || !has(pos, n)) return malformed("data past the end");
                return charge(cost, n);
            case 0x6:
                // n is limited before it is doubled, so that a forged length cannot wrap n * 2
                // into a small number that has() would accept.
                if (!count(marker, pos, n) || n > m_size / 2 || !has(pos, n * 2))
                    return malformed("text past the end");
                // One UTF-16 unit takes at most three bytes in UTF-8; a surrogate pair takes four
                // for its two units.
                return charge(cost, n * 3);
            case 0x8:
                // The nibble holds the width less one: 0x80 has one byte, 0x87 has eight.
                if (low + 1u > 8 || !has(pos, low + 1u)) return malformed("bad reference");
                return nullptr;
            case 0xA:
            case 0xB:
            case 0xC:
                if (!count(marker, pos, n) || n > m_size / m_refSize || !has(pos, n * m_refSize))
                    return malformed("array past the end");
                return references(pos, n, depth, cost, values, height);
            case 0xD:
                // A dictionary of n entries has 2 * n references, first the keys and then the
                // values in the same order. The division again guards the product.
                if (!count(marker, pos, n) || n > m_size / (2 * m_refSize) || !has(pos, 2 * n * m_refSize))
                    return malformed("dictionary past the end");
                if (auto error = references(pos, 2 * n, depth, cost, values, height)) return error;
                // Runs after references(), which has proved that each key's index is in range and
                // its payload lies before the table. key() relies on both.
                for (std::uint64_t i = 0; i < n; ++i)
                    if (auto error = key(bigEndian(m_data + pos + i * m_refSize, m_refSize))) return error;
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
        // count() is called again to move pos to the text; the bytes it announces were checked
        // when the key was measured as an object.
        if ((kind != 0x5 && kind != 0x6) || !count(marker, pos, n))
            return malformed("a key that is not text");
        const std::uint8_t* bytes = m_data + pos;
        if (kind == 0x5) {
            if (std::memchr(bytes, 0, n)) return malformed("a key holding a NUL character");
            return nullptr;
        }
        // Compares whole units, not neighbouring bytes: 01 00 00 41 has two zeros in a row, but
        // they belong to U+0100 and U+0041.
        for (std::uint64_t i = 0; i < n; ++i)
            if (bytes[2 * i] == 0 && bytes[2 * i + 1] == 0) return malformed("a key holding a NUL character");
        return nullptr;
    }

    // Points into the caller's Data, which must outlive the walk.
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::uint64_t m_budget;
    std::uint8_t m_offsetSize = 0;
    std::uint8_t m_refSize = 0;
    std::uint64_t m_tableOffset = 0;
    std::vector<std::uint64_t> m_offsets;
    std::vector<Measure> m_measured;
};

// Decodes a list the shape walk accepted, so every offset, count and
// reference is in range and the nesting is bounded.
class BinaryListReader {
public:
    // Reads the trailer again without checks, so it must be given the same data that
    // Shape::check() accepted. The pointer is borrowed here too.
    explicit BinaryListReader(const Data& data) : m_data(data.bytes()) {
        const std::uint8_t* trailer = m_data + data.count() - 32;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        m_top = bigEndian(trailer + 16, 8);
        m_tableOffset = bigEndian(trailer + 24, 8);
    }

    Base::Expected<PropertyListValue, Base::Error> top() { return value(m_top); }

private:
    using Result = Base::Expected<PropertyListValue, Base::Error>;

    // Looks the offset up in the table itself, so the reader keeps no list of its own.
    std::uint64_t offset(std::uint64_t index) const {
        return bigEndian(m_data + m_tableOffset + index * m_offsetSize, m_offsetSize);
    }
    // The same steps as Shape::count() without its tests; both must move pos alike, or the reader
    // would use bytes that were not checked.
    std::uint64_t count(std::uint8_t marker, std::uint64_t& pos) const {
        std::uint64_t n = marker & 0x0F;
        if (n != 0x0F) return n;
        const std::size_t width = std::size_t{1} << (m_data[pos] & 0x0F);
        n = bigEndian(m_data + pos + 1, width);
        pos += 1 + width;
        return n;
    }
    std::string_view bytes(std::uint64_t pos, std::uint64_t n) const {
        return {reinterpret_cast<const char*>(m_data + pos), static_cast<std::size_t>(n)};
    }
    // Serves both keys and values, and starts from the index because it reads the marker again.
    // Markers other than 0x6 are taken as one byte per character.
    std::string text(std::uint64_t index) const {
        std::uint64_t pos = offset(index);
        const std::uint8_t marker = m_data[pos++];
        const std::uint64_t n = count(marker, pos);
        if ((marker >> 4) != 0x6) return readableText(bytes(pos, n));
        // n counts UTF-16 units, not bytes or characters. The bytes 20 AC make the single unit
        // U+20AC.
        std::u16string units(static_cast<std::size_t>(n), u'\0');
        for (std::uint64_t i = 0; i < n; ++i)
            units[static_cast<std::size_t>(i)] = static_cast<char16_t>(bigEndian(m_data + pos + 2 * i, 2));
        return Strings::fromUtf16(units);
    }
    std::uint64_t ref(std::uint64_t pos, std::uint64_t i) const {
        return bigEndian(m_data + pos + i * m_refSize, m_refSize);
    }

    // Recurses once per level of nesting, which the walk has limited, and decodes a shared object
    // anew for each reference to it.
    Result value(std::uint64_t index) {
        std::uint64_t pos = offset(index);
        const std::uint8_t marker = m_data[pos++];
        const std::uint8_t low = marker & 0x0F;
        switch (marker >> 4) {
            case 0x0:
                if (marker == 0x08 || marker == 0x09) return PropertyListValue(marker == 0x09);
                return Base::makeUnexpected(malformed("a value of unknown type"));
            case 0x1: {
                const std::size_t width = std::size_t{1} << low;
                if (width < 16) {
                    const std::uint64_t bits = bigEndian(m_data + pos, width);
                    // Widths of 1, 2 and 4 bytes are zero-extended and eight bytes are signed: a
                    // single FF reads as 255, eight of them as -1.
                    return PropertyListValue(static_cast<std::int64_t>(bits));
                }
                // Sixteen bytes: a number past 2^63 or a sign-extended one.
                const std::uint64_t high = bigEndian(m_data + pos, 8), bits = bigEndian(m_data + pos + 8, 8);
                const bool negative = static_cast<std::int64_t>(bits) < 0;
                // The upper half must merely repeat the sign of the lower one. For 2^63 the upper
                // half is 0 while the lower half looks negative, so the number is refused instead
                // of turning into a negative one.
                if (high != (negative ? ~std::uint64_t{0} : 0))
                    return Base::makeUnexpected(malformed("integer out of range"));
                return PropertyListValue(static_cast<std::int64_t>(bits));
            }
            case 0x2: {
                if (low == 2) {
                    const auto bits = static_cast<std::uint32_t>(bigEndian(m_data + pos, 4));
                    float real;
                    std::memcpy(&real, &bits, 4);
                    return PropertyListValue(static_cast<double>(real));
                }
                const std::uint64_t bits = bigEndian(m_data + pos, 8);
                double real;
                std::memcpy(&real, &bits, 8);
                return PropertyListValue(real);
            }
            case 0x3: {
                const std::uint64_t bits = bigEndian(m_data + pos, 8);
                double seconds;
                std::memcpy(&seconds, &bits, 8);
                return PropertyListValue(Date::fromReferenceDate(seconds));
            }
            case 0x4: {
                const std::uint64_t n = count(marker, pos);
                return PropertyListValue(Data(m_data + pos, static_cast<std::size_t>(n)));
            }
            case 0x5:
            case 0x6:
            case 0x7:
                return PropertyListValue(text(index));
            case 0x8: {
                const std::uint64_t uid = bigEndian(m_data + pos, low + 1u);
                // The number is stored as a signed integer, so one with the top bit set has no
                // place there.
                if (uid > static_cast<std::uint64_t>(INT64_MAX))
                    return Base::makeUnexpected(malformed("bad reference"));
                return PropertyListValue(
                    PropertyListValue::Dictionary{{kUIDKey, static_cast<std::int64_t>(uid)}});
            }
            case 0xA:
            case 0xB:
            case 0xC: {
                const std::uint64_t n = count(marker, pos);
                PropertyListValue::Array items;
                items.reserve(static_cast<std::size_t>(n));
                for (std::uint64_t i = 0; i < n; ++i) {
                    auto item = value(ref(pos, i));
                    // The first child that fails ends the decoding, and its error is passed up
                    // unchanged.
                    if (!item) return item;
                    items.push_back(std::move(*item));
                }
                return PropertyListValue(std::move(items));
            }
            case 0xD: {
                const std::uint64_t n = count(marker, pos);
                PropertyListValue::Dictionary dictionary;
                for (std::uint64_t i = 0; i < n; ++i) {
                    // The values follow the n keys: with n = 2, references 0 and 1 are keys, and 2
                    // and 3 are their values.
                    auto item = value(ref(pos, n + i));
                    if (!item) return item;
                    dictionary.set(text(ref(pos, i)), std::move(*item));
                }
                return PropertyListValue(std::move(dictionary));
            }
            default:
                return Base::makeUnexpected(malformed("unknown marker"));
        }
    }

    const std::uint8_t* m_data;
    std::uint8_t m_offsetSize = 0;
    std::uint8_t m_refSize = 0;
    std::uint64_t m_top = 0;
    std::uint64_t m_tableOffset = 0;
};

// Shared objects are keyed by their encoded bytes: each distinct scalar, text or
// data is written once, arrays and dictionaries once per occurrence, so the
// same value always gives the same bytes.
class BinaryListWriter {
public:
    // The whole tree is collected first, because the width of a reference depends on the final
    // number of objects. The collected objects stay in the writer, so each instance serves one
    // call.
    Base::Expected<Data, Base::Error> write(const PropertyListValue& root) {
        auto top = add(root, 0);
        if (!top) return Base::makeUnexpected(top.error());
        // The width is that of the largest index, not of the count: 256 objects still fit one
        // byte, 257 need two. add() has stored at least one object by now, so the subtraction
        // cannot wrap.
        const std::uint8_t refSize = width(m_objects.size() - 1);
        std::vector<std::uint8_t> out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
        std::vector<std::uint64_t> offsets;
        offsets.reserve(m_objects.size());
        for (const auto& object : m_objects) {
            offsets.push_back(out.size());
            // A marker of 0 means that the bytes are complete. Containers are encoded here, now
            // that the width of their references is known.
            if (object.marker == 0) {
                out.insert(out.end(), object.bytes.begin(), object.bytes.end());
                continue;
            }
            const std::size_t refs = object.refs.size();
            // refs holds keys and values together, while the stored count is that of the entries.
            appendCount(out, object.marker, object.marker == kDictionary ? refs / 2 : refs);
            for (const auto item : object.refs) appendBE(out, item, refSize);
        }
        const std::uint64_t tableOffset = out.size();
        // Offsets only grow, so the last one decides the width for the table: with a last offset
        // of 300, each entry takes two bytes.
        const std::uint8_t offsetSize = width(offsets.back());
        for (const auto offset : offsets) appendBE(out, offset, offsetSize);
        // Starts the 32-byte trailer: six zeros, the two widths and three eight-byte numbers, in
        // the order Shape::check() reads them.
        out.insert(out.end(), 6, 0);
        out.push_back(offsetSize);
        out.push_back(refSize);
        appendBE(out, m_objects.size(), 8);
        appendBE(out, *top, 8);
        appendBE(out, tableOffset, 8);
        return Data(std::move(out));
    }

private:
    using Index = Base::Expected<std::uint64_t, Base::Error>;
    static constexpr std::uint8_t kArray = 0xA0;
    static constexpr std::uint8_t kDictionary = 0xD0;

    // A scalar's whole encoding, or a container's marker and references.
    struct Object {
        std::vector<std::uint8_t> bytes;
        // 0 for a scalar, whose encoding is in bytes; otherwise bytes stays empty and refs is
        // used.
        std::uint8_t marker = 0;
        std::vector<std::uint64_t> refs;
    };

    // Rounds up to a power of two, since an integer marker can express no other width: 70000 needs
    // three bytes and gets four.
    static std::uint8_t width(std::uint64_t value) {
        if (value <= 0xFF) return 1;
        if (value <= 0xFFFF) return 2;
        if (value <= 0xFFFFFFFF) return 4;
        return 8;
    }
    static void appendBE(std::vector<std::uint8_t>& out, std::uint64_t value, std::uint8_t size) {
        for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    // One, two and four bytes read as unsigned, eight as signed: a negative number takes eight.
    static void appendInteger(std::vector<std::uint8_t>& out, std::uint64_t bits) {
        // The integer 300 becomes 11 01 2C. For -1 the bits are all ones, so the width comes out
        // as 8 without a test of the sign.
        const std::uint8_t size = width(bits);
        out.push_back(static_cast<std::uint8_t>(0x10 | (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3)));
        appendBE(out, bits, size);
    }
    static void appendCount(std::vector<std::uint8_t>& out, std::uint8_t marker, std::uint64_t count) {
        // 15 is the escape value, so a length of exactly 15 already needs the long form: 15 bytes
        // of data start with 4F 10 0F.
        if (count < 15) {
            out.push_back(static_cast<std::uint8_t>(marker | count));
            return;
        }
        out.push_back(static_cast<std::uint8_t>(marker | 0x0F));
        appendInteger(out, count);
    }
    // Serves reals and dates, which differ in the marker alone. The bits are kept as they are, so
    // no precision is lost.
    static std::vector<std::uint8_t> real(std::uint8_t marker, double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        std::vector<std::uint8_t> out = {marker};
        appendBE(out, bits, 8);
        return out;
    }
    // ASCII as single bytes, anything else as UTF-16 (checked to be UTF-8 first).
    static std::vector<std::uint8_t> text(std::string_view utf8) {
        std::vector<std::uint8_t> out;
        if (std::all_of(utf8.begin(), utf8.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            appendCount(out, 0x50, utf8.size());
            out.insert(out.end(), utf8.begin(), utf8.end());
            return out;
        }
        const std::u16string units = Strings::toUtf16(utf8);
        // The length is in units: "é" becomes 61 00 E9, while a character outside the 16-bit range
        // counts as two.
        appendCount(out, 0x60, units.size());
        for (const char16_t unit : units) appendBE(out, unit, 2);
        return out;
    }

    // Returns the index of an equal encoding if there is one, else stores this one under the next
    // index. The map's key is copied before the bytes are moved. The marker is part of the key, so
    // the text "A" (51 41) and the data byte 41 (41 41) stay apart.
    std::uint64_t share(std::vector<std::uint8_t> bytes) {
        const auto [found, added] =
            m_shared.emplace(std::string(bytes.begin(), bytes.end()), m_objects.size());
        if (added) m_objects.push_back(Object{std::move(bytes), 0, {}});
        return found->second;
    }

    Index add(const PropertyListValue& value, int depth) {
        if (depth > kMaxDepth) return Base::makeUnexpected(unsupported("nesting too deep"));
        std::vector<std::uint8_t> bytes;
        switch (value.type()) {
            case PropertyListValue::Type::null:
                return Base::makeUnexpected(unsupported("null"));
            case PropertyListValue::Type::boolean:
                return share({static_cast<std::uint8_t>(*value.asBool() ? 0x09 : 0x08)});
            case PropertyListValue::Type::integer:
                appendInteger(bytes, static_cast<std::uint64_t>(*value.asInteger()));
                return share(std::move(bytes));
            case PropertyListValue::Type::real:
                return share(real(0x23, *value.asReal()));
            case PropertyListValue::Type::date: {
                const auto parts = dateParts(*value.asDate());
                if (!parts) return Base::makeUnexpected(unsupported("a date outside 1933 to 2069"));
                // 10 seconds and 500000 micro are stored as 10.5.
                return share(real(0x33, static_cast<double>(parts->seconds) + parts->micro / 1e6));
            }
            case PropertyListValue::Type::string:
                if (auto error = unstorableText(*value.asString(), false)) return Base::makeUnexpected(error);
                return share(text(*value.asString()));
            case PropertyListValue::Type::data: {
                const Data& data = *value.asData();
                appendCount(bytes, 0x40, data.count());
                bytes.insert(bytes.end(), data.bytes(), data.bytes() + data.count());
                return share(std::move(bytes));
            }
            case PropertyListValue::Type::array: {
                // The container takes its index before its children, so the root is object 0. It
                // is held by index and not by reference, because adding children may move the
                // vector's storage.
                const std::uint64_t index = container(kArray);
                std::vector<std::uint64_t> refs;
                refs.reserve(value.asArray()->size());
                for (const auto& item : *value.asArray()) {
                    auto child = add(item, depth + 1);
                    if (!child) return child;
                    refs.push_back(*child);
                }
                m_objects[index].refs = std::move(refs);
                return index;
            }
            case PropertyListValue::Type::dictionary: {
                const auto& dictionary = *value.asDictionary();
                // A keyed reference is written as a scalar and shared like one: the number 300
                // becomes 81 01 2C.
                if (auto uid = keyedReference(dictionary)) {
                    const std::uint8_t size = width(*uid);
                    bytes.push_back(static_cast<std::uint8_t>(0x80 | (size - 1)));
                    appendBE(bytes, *uid, size);
                    return share(std::move(bytes));
                }
                const std::uint64_t index = container(kDictionary);
                // Kept apart while the entries are walked, because the format wants the references
                // to keys first. The objects themselves are stored key by key, each followed by
                // its value if that is new.
                std::vector<std::uint64_t> keys, values;
                for (auto entry : dictionary) {
                    if (auto error = unstorableText(entry.key, true)) return Base::makeUnexpected(error);
                    keys.push_back(share(text(entry.key)));
                    auto child = add(entry.value, depth + 1);
                    if (!child) {
                        // Replaces the plain error with one that names the key, as a bare "null"
                        // would not tell where in the list it sits.
                        if (entry.value.isNull())
                            return Base::makeUnexpected(unsupported("null under key \"" + entry.key + "\""));
                        return child;
                    }
                    values.push_back(*child);
                }
                // Now 2 * n references, which write() halves again for the count.
                keys.insert(keys.end(), values.begin(), values.end());
                m_objects[index].refs = std::move(keys);
                return index;
            }
        }
        return Base::makeUnexpected(unsupported("unknown value"));
    }

    std::uint64_t container(std::uint8_t marker) {
        m_objects.push_back(Object{{}, marker, {}});
        return m_objects.size() - 1;
    }

    // The position here is the object's index in the file, so entries are never removed or
    // reordered.
    std::vector<Object> m_objects;
    std::unordered_map<std::string, std::uint64_t> m_shared;
};

}  // namespace

Base::Expected<PropertyListValue, Base::Error> readBinary(const Data& data) {
    if (data.count() >= std::numeric_limits<std::uint32_t>::max())
        return Base::makeUnexpected(malformed("too large"));
    // Must come before the reader, which tests no offset, length or reference itself. A list of
    // 1000 bytes may expand to 8388608 + 64000 = 8452608 bytes.
    if (auto error = Shape(data, decodedByteBudget(data.count())).check()) return Base::makeUnexpected(error);
    return BinaryListReader(data).top();
}

Base::Expected<Data, Base::Error> writeBinary(const PropertyListValue& value) {
    return BinaryListWriter().write(value);
}

}  // namespace Foundation::plist_detail
