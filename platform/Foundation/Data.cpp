/*
 * Holds a byte buffer and converts it to and from base64 text. Encoding takes three bytes at a
 * time and pads the remainder. Decoding gathers six bits per digit in an accumulator, emits bytes
 * as they fill, and checks digit and padding counts once the input is consumed.
 */
#include "Foundation/Data.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Foundation {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

Data::Data(const void* bytes, std::size_t count) {
    if (count > 0) {
        const auto* p = static_cast<const std::uint8_t*>(bytes);
        m_bytes.assign(p, p + count);
    }
}

Data Data::fromString(std::string_view text) { return Data(text.data(), text.size()); }

std::string Data::base64EncodedString() const {
    std::string out;
    // Rounds up to whole groups of three, giving the exact output length: 4 bytes need 6 / 3 * 4 =
    // 8 characters.
    out.reserve((m_bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= m_bytes.size(); i += 3) {
        std::uint32_t n = (m_bytes[i] << 16) | (m_bytes[i + 1] << 8) | m_bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    std::size_t rest = m_bytes.size() - i;
    // One byte spans two digits, the second holding its low two bits followed by zeros: byte 77
    // gives 19 and 16, so "TQ==".
    if (rest == 1) {
        std::uint32_t n = m_bytes[i] << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t n = (m_bytes[i] << 16) | (m_bytes[i + 1] << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<Data> Data::fromBase64(std::string_view base64) {
    std::vector<std::uint8_t> out;
    out.reserve(base64.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    std::size_t digits = 0;
    std::size_t padding = 0;
    for (char c : base64) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int d = base64Digit(c);
        // Nothing but padding and whitespace may follow padding.
        if (d < 0 || padding > 0) return std::nullopt;
        // Older bits shift out of the top harmlessly, since at most 12 are pending here. For "TQ",
        // acc becomes 19 * 64 + 16 = 1232 with 12 bits; shifting right by 4 yields 77.
        acc = (acc << 6) | static_cast<std::uint32_t>(d);
        bits += 6;
        ++digits;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // A lone digit in the last group cannot carry a byte; padding must fill
    // the group exactly when present.
    if (digits % 4 == 1) return std::nullopt;
    if (padding > 0 && (digits + padding) % 4 != 0) return std::nullopt;
    // Four padding characters after a full group pass the modulo test above, as in "QUJD====" (4 +
    // 4 = 8), so the count needs its own limit.
    if (padding > 2) return std::nullopt;
    return Data(std::move(out));
}

void Data::append(const Data& other) { m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end()); }

void Data::append(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    m_bytes.insert(m_bytes.end(), p, p + count);
}

Data Data::subdata(std::size_t location, std::size_t length) const {
    if (location >= m_bytes.size()) return {};
    // Clamps against the bytes remaining, because location + length could wrap for a huge length.
    // With 10 bytes, location 8 and length 5 end at 10.
    std::size_t end = location + std::min(length, m_bytes.size() - location);
    return Data(std::vector<std::uint8_t>(m_bytes.begin() + static_cast<std::ptrdiff_t>(location),
                                          m_bytes.begin() + static_cast<std::ptrdiff_t>(end)));
}

std::string Data::toString() const { return std::string(m_bytes.begin(), m_bytes.end()); }

}  // namespace Foundation
