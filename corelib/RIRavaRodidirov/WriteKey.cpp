#include "RIRavaRodidirov/WriteKey.h"

#include <cstdint>
#include <map>
#include <mutex>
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

namespace writeattempts {

namespace {

struct Open {
    std::mutex mutex;
    std::map<std::string, std::string> keys;
};

Open& open() {
    static auto* held = new Open;
    return *held;
}

}  // namespace

std::string keyFor(const std::string& write) {
    auto& attempts = open();
    std::lock_guard lock(attempts.mutex);
    auto [at, made] = attempts.keys.try_emplace(write);
    if (made) at->second = makeWriteKey();
    return at->second;
}

bool settle(const std::string& write, const std::string& key) {
    auto& attempts = open();
    std::lock_guard lock(attempts.mutex);
    const auto at = attempts.keys.find(write);
    if (at == attempts.keys.end() || at->second != key) return false;
    attempts.keys.erase(at);
    return true;
}

}  // namespace writeattempts

}  // namespace RIRavaRodidirov
