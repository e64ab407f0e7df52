// Reader of binary property lists ("bplist00"): a header, the objects, a
// table of object offsets and a 32-byte trailer. Every offset, count and
// reference is checked against the buffer before use.

#include "Foundation/PropertyListInternal.h"
#include "Foundation/StringUtils.h"

#include <cstring>
#include <vector>

namespace Foundation::plist_detail {

namespace {

using Result = Base::Expected<PropertyListValue, Base::Error>;

// A budget on decoded values: shared references can make a small file
// expand exponentially.
constexpr std::uint64_t kMaxDecodedValues = 1u << 22;

class BinaryReader {
public:
    explicit BinaryReader(const Data& data) : m_data(data.bytes()), m_size(data.count()) {}

    Result document() {
        if (m_size < 8 + 32 || std::memcmp(m_data, "bplist0", 7) != 0) return error("not a binary property list");
        const std::uint8_t* trailer = m_data + m_size - 32;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        std::uint64_t objectCount = be(trailer + 8, 8);
        std::uint64_t top = be(trailer + 16, 8);
        std::uint64_t tableOffset = be(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8) return error("bad trailer sizes");
        std::uint64_t limit = m_size - 32;
        if (objectCount == 0 || top >= objectCount || tableOffset < 8 || tableOffset > limit ||
            objectCount > (limit - tableOffset) / m_offsetSize)
            return error("bad trailer");
        m_offsets.resize(objectCount);
        for (std::uint64_t i = 0; i < objectCount; ++i) {
            std::uint64_t offset = be(m_data + tableOffset + i * m_offsetSize, m_offsetSize);
            if (offset < 8 || offset >= tableOffset) return error("object offset out of range");
            m_offsets[i] = offset;
        }
        m_visiting.assign(objectCount, false);
        return object(top, 0);
    }

private:
    Result error(const std::string& message) { return Base::makeUnexpected(malformed(message)); }

    static std::uint64_t be(const std::uint8_t* p, std::size_t n) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
        return v;
    }

    // Bytes [pos, pos + n) lie before the offset table.
    bool has(std::uint64_t pos, std::uint64_t n) const { return pos <= m_size - 32 && n <= m_size - 32 - pos; }

    // The length of a marker's payload, from its low nibble or a following integer.
    bool count(std::uint8_t marker, std::uint64_t& pos, std::uint64_t& out) {
        out = marker & 0x0F;
        if (out != 0x0F) return true;
        if (!has(pos, 1)) return false;
        std::uint8_t intMarker = m_data[pos];
        if ((intMarker & 0xF0) != 0x10) return false;
        std::uint64_t width = 1ull << (intMarker & 0x0F);
        if (width > 8 || !has(pos + 1, width)) return false;
        out = be(m_data + pos + 1, width);
        pos += 1 + width;
        return true;
    }

    Result object(std::uint64_t index, int depth) {
        if (depth > kMaxDepth) return error("nesting too deep");
        if (++m_decoded > kMaxDecodedValues) return error("too many values");
        if (m_visiting[index]) return error("object refers to itself");
        m_visiting[index] = true;
        Result result = parse(m_offsets[index], depth);
        m_visiting[index] = false;
        return result;
    }

    Result parse(std::uint64_t pos, int depth) {
        std::uint8_t marker = m_data[pos++];
        std::uint8_t low = marker & 0x0F;
        switch (marker >> 4) {
            case 0x0:
                if (marker == 0x00) return PropertyListValue();
                if (marker == 0x08) return PropertyListValue(false);
                if (marker == 0x09) return PropertyListValue(true);
                return error("unknown marker");
            case 0x1: {
                if (low > 4) return error("bad integer width");
                std::uint64_t width = 1ull << low;
                if (!has(pos, width)) return error("integer past the end");
                // 16-byte integers keep their low 8 bytes.
                std::uint64_t v = be(m_data + pos + (width == 16 ? 8 : 0), width == 16 ? 8 : width);
                return PropertyListValue(static_cast<std::int64_t>(v));
            }
            case 0x2: {
                if (low == 2 && has(pos, 4)) {
                    std::uint32_t bits = static_cast<std::uint32_t>(be(m_data + pos, 4));
                    float f;
                    std::memcpy(&f, &bits, 4);
                    return PropertyListValue(static_cast<double>(f));
                }
                if (low == 3 && has(pos, 8)) return PropertyListValue(readDouble(pos));
                return error("bad real");
            }
            case 0x3:
                if (marker != 0x33 || !has(pos, 8)) return error("bad date");
                return PropertyListValue(Date::fromReferenceDate(readDouble(pos)));
            case 0x4: {
                std::uint64_t n;
                if (!count(marker, pos, n) || !has(pos, n)) return error("data past the end");
                return PropertyListValue(Data(m_data + pos, n));
            }
            case 0x5: {
                std::uint64_t n;
                if (!count(marker, pos, n) || !has(pos, n)) return error("string past the end");
                // Single-byte strings are ASCII; read any high byte as Latin-1.
                std::string s;
                s.reserve(n);
                for (std::uint64_t i = 0; i < n; ++i) appendUtf8(s, m_data[pos + i]);
                return PropertyListValue(std::move(s));
            }
            case 0x6: {
                std::uint64_t n;
                if (!count(marker, pos, n) || n > (m_size / 2) || !has(pos, n * 2)) return error("string past the end");
                std::u16string units(n, u'\0');
                for (std::uint64_t i = 0; i < n; ++i) units[i] = static_cast<char16_t>(be(m_data + pos + 2 * i, 2));
                return PropertyListValue(Strings::fromUtf16(units));
            }
            case 0x7: {
                std::uint64_t n;
                if (!count(marker, pos, n) || !has(pos, n)) return error("string past the end");
                return PropertyListValue(std::string(reinterpret_cast<const char*>(m_data + pos), n));
            }
            case 0x8: {
                // A keyed-archive reference, shown as XML shows it.
                std::uint64_t width = low + 1u;
                if (width > 8 || !has(pos, width)) return error("bad reference");
                PropertyListValue::Dictionary uid;
                uid.set("CF$UID", PropertyListValue(static_cast<std::int64_t>(be(m_data + pos, width))));
                return PropertyListValue(std::move(uid));
            }
            case 0xA:
            case 0xB:
            case 0xC: {
                std::uint64_t n;
                if (!count(marker, pos, n) || n > m_size / m_refSize || !has(pos, n * m_refSize))
                    return error("array past the end");
                PropertyListValue::Array items;
                items.reserve(n);
                for (std::uint64_t i = 0; i < n; ++i) {
                    Result item = reference(pos + i * m_refSize, depth);
                    if (!item) return item;
                    items.push_back(std::move(*item));
                }
                return PropertyListValue(std::move(items));
            }
            case 0xD: {
                std::uint64_t n;
                if (!count(marker, pos, n) || n > m_size / (2 * m_refSize) || !has(pos, 2 * n * m_refSize))
                    return error("dictionary past the end");
                PropertyListValue::Dictionary dict;
                for (std::uint64_t i = 0; i < n; ++i) {
                    Result key = reference(pos + i * m_refSize, depth);
                    if (!key) return key;
                    if (!key->isString()) return error("dictionary key is not a string");
                    Result item = reference(pos + (n + i) * m_refSize, depth);
                    if (!item) return item;
                    dict.set(*key->asString(), std::move(*item));
                }
                return PropertyListValue(std::move(dict));
            }
            default: return error("unknown marker");
        }
    }

    Result reference(std::uint64_t pos, int depth) {
        std::uint64_t index = be(m_data + pos, m_refSize);
        if (index >= m_offsets.size()) return error("reference out of range");
        return object(index, depth + 1);
    }

    double readDouble(std::uint64_t pos) const {
        std::uint64_t bits = be(m_data + pos, 8);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::uint8_t m_offsetSize = 0;
    std::uint8_t m_refSize = 0;
    std::vector<std::uint64_t> m_offsets;
    std::vector<bool> m_visiting;
    std::uint64_t m_decoded = 0;
};

}  // namespace

Base::Expected<PropertyListValue, Base::Error> readBinary(const Data& data) { return BinaryReader(data).document(); }

}  // namespace Foundation::plist_detail
