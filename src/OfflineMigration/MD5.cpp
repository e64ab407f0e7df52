// The MD5 digest that the legacy model offers on texts.
#include "OfflineMigration/KQOfflineMigrations.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace plexora {

namespace {

// Left-rotation amounts by step, four per group of sixteen. They all lie between 4 and 23, which
// rotate depends on.
constexpr std::array<std::uint32_t, 64> shifts = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// c must stay within 1 to 31, because at 0 the right shift would be by the full 32 bits, which is
// undefined.
std::uint32_t rotate(std::uint32_t x, std::uint32_t c) {
    return (x << c) | (x >> (32 - c));
}

}  // namespace

std::string MD5(const std::string& text) {
    // Computed once, on the first call. Entry i is the whole part of |sin(i + 1)| times 2^32, in
    // radians, so entry 0 is 0xd76aa478.
    static const auto constants = [] {
        std::array<std::uint32_t, 64> k{};
        for (std::size_t i = 0; i < 64; ++i) {
            k[i] = static_cast<std::uint32_t>(
                std::floor(std::fabs(std::sin(static_cast<double>(i + 1))) * 4294967296.0));
        }
        return k;
    }();
    std::vector<std::uint8_t> message(text.begin(), text.end());
    const std::uint64_t bitLength = static_cast<std::uint64_t>(message.size()) * 8;
    // The marker byte is added even when the length already fits. A 3-byte text grows to 4, is
    // zero-filled to 56 and ends at 64, while a 56-byte text needs a second chunk and ends at 128.
    message.push_back(0x80);
    while (message.size() % 64 != 56) message.push_back(0);
    // The length is that of the unpadded text, in bits, lowest byte first.
    for (int i = 0; i < 8; ++i) message.push_back(static_cast<std::uint8_t>(bitLength >> (8 * i)));

    std::uint32_t a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
    for (std::size_t chunk = 0; chunk < message.size(); chunk += 64) {
        std::uint32_t m[16];
        for (int i = 0; i < 16; ++i) {
            const auto* p = &message[chunk + static_cast<std::size_t>(i) * 4];
            m[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                   (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        }
        std::uint32_t a = a0, b = b0, c = c0, d = d0;
        for (std::uint32_t i = 0; i < 64; ++i) {
            std::uint32_t f, g;
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // The sum must take in the old a before the next line overwrites it. Unsigned overflow
            // wraps, as the digest requires.
            f = f + a + constants[i] + m[g];
            a = d;
            d = c;
            c = b;
            b = b + rotate(f, shifts[i]);
        }
        a0 += a;
        b0 += b;
        c0 += c;
        d0 += d;
    }
    static const char* hex = "0123456789abcdef";
    std::string digest;
    // Words are written lowest byte first, so 0x67452301 would print as 01234567.
    for (std::uint32_t word : {a0, b0, c0, d0}) {
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(word >> (8 * i));
            digest += hex[byte >> 4];
            digest += hex[byte & 0xf];
        }
    }
    return digest;
}

}  // namespace plexora
