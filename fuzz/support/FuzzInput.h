#pragma once
// Reading a harness's input as the pieces a parser takes: small numbers from its first bytes,
// then texts split at a separator byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plxfuzz {

class FuzzInput {
public:
    explicit FuzzInput(std::string_view input) : m_rest(input) {}

    // The next byte (0 when none is left).
    std::uint8_t byte() {
        if (m_rest.empty()) return 0;
        const auto value = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return value;
    }
    // The next four bytes, little-endian.
    std::int32_t int32() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t(byte()) << shift;
        return static_cast<std::int32_t>(value);
    }
    // The text up to the next separator (or the end).
    std::string text(char separator = '\x1f') {
        const auto at = m_rest.find(separator);
        std::string piece(m_rest.substr(0, at));
        m_rest = at == std::string_view::npos ? std::string_view() : m_rest.substr(at + 1);
        return piece;
    }
    // Every text left, split at the separator.
    std::vector<std::string> texts(char separator = '\x1f') {
        std::vector<std::string> pieces;
        while (!m_rest.empty()) pieces.push_back(text(separator));
        return pieces;
    }
    std::string_view rest() const { return m_rest; }
    bool empty() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

}  // namespace plxfuzz
