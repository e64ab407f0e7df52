#pragma once
// A byte buffer value, like the platform's Data.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class Data {
public:
    Data() = default;
    explicit Data(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    Data(const void* bytes, std::size_t count);
    // The bytes of the text as they stand (UTF-8 for the system's strings).
    static Data fromString(std::string_view text);

    // Base64 with padding, no line breaks.
    std::string base64EncodedString() const;
    // Null when the text is not base64. Whitespace (line breaks of wrapped
    // encodings) is skipped; padding may be left out.
    static std::optional<Data> fromBase64(std::string_view base64);

    std::size_t count() const { return m_bytes.size(); }
    bool isEmpty() const { return m_bytes.empty(); }
    const std::uint8_t* bytes() const { return m_bytes.data(); }
    const std::vector<std::uint8_t>& vector() const { return m_bytes; }
    std::vector<std::uint8_t>& mutableVector() { return m_bytes; }
    std::uint8_t operator[](std::size_t i) const { return m_bytes[i]; }

    void append(const Data& other);
    void append(const void* bytes, std::size_t count);
    // Bytes [location, location + length) clamped to the buffer.
    Data subdata(std::size_t location, std::size_t length) const;
    // The bytes read as text, unchecked.
    std::string toString() const;

    bool operator==(const Data&) const = default;

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace Foundation
