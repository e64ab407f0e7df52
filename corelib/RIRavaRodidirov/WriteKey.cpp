#include "RIRavaRodidirov/WriteKey.h"

#include <cstdint>
#include <random>

namespace RIRavaRodidirov {

std::string makeWriteKey() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device source;
    std::string key;
    key.reserve(32);
    for (int word = 0; word < 4; ++word) {
        const std::uint32_t bits = source();
        for (int shift = 28; shift >= 0; shift -= 4) key.push_back(digits[(bits >> shift) & 0xF]);
    }
    return key;
}

}  // namespace RIRavaRodidirov
