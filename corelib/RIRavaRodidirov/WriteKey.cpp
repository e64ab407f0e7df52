#include "RIRavaRodidirov/WriteKey.h"

#include "Foundation/Date.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <utility>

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

std::string entryWriteKey(const std::string& entry, long long turn, const std::string& attempt) {
    return entry + '.' + std::to_string(turn) + '.' + attempt;
}

std::string entryOfWriteKey(const std::string& key) {
    const auto dot = key.find('.');
    return dot == std::string::npos ? std::string() : key.substr(0, dot);
}

long long turnOfWriteKey(const std::string& key) {
    const auto dot = key.find('.');
    if (dot == std::string::npos) return 0;
    return std::strtoll(key.c_str() + dot + 1, nullptr, 10);
}

namespace writeattempts {

namespace {

struct Attempt {
    std::string key;
    double made = 0;
    // An answer of it said nothing of what happened.
    bool unknown = false;
};

struct Open {
    std::mutex mutex;
    std::map<std::string, Attempt> attempts;
    // Turns only grow, so a later attempt has the greater: each is past the
    // one before and past every turn a store told (heardTurn), and at least
    // the system's clock in microseconds (not the process clock, which a
    // host may set back to the same start each run). A clock set back, or
    // another process's behind, never takes a turn below one already made.
    long long lastTurn = 0;
    std::function<long long()> wallClock;
    // Each entry's latest attempt: only that one is asked again with its
    // key, so what a person sends last is the entry's latest turn.
    std::map<std::string, std::string> latestOfEntry;

    void forgetOld(double now) {
        std::erase_if(attempts, [now](const auto& open) { return now - open.second.made > attemptLifetime; });
        if (latestOfEntry.size() >= mostOpenAttempts) latestOfEntry.clear();
        while (attempts.size() >= mostOpenAttempts) {
            auto oldest = attempts.begin();
            for (auto at = attempts.begin(); at != attempts.end(); ++at)
                if (at->second.made < oldest->second.made) oldest = at;
            attempts.erase(oldest);
        }
    }
};

Open& open() {
    static auto* held = new Open;
    return *held;
}

}  // namespace

std::string keyFor(const WriteIdentity& write, const std::string& entry) {
    auto& table = open();
    std::lock_guard lock(table.mutex);
    const double now = Foundation::Date::now().timeIntervalSince1970;
    if (auto at = table.attempts.find(write.text());
        at != table.attempts.end() && now - at->second.made <= attemptLifetime &&
        entryOfWriteKey(at->second.key) == entry &&
        (entry.empty() || table.latestOfEntry[entry] == at->second.key))
        return at->second.key;
    table.forgetOld(now);
    auto& made = table.attempts[write.text()];
    const long long wall = table.wallClock ? table.wallClock()
                                           : std::chrono::duration_cast<std::chrono::microseconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count();
    table.lastTurn = std::max(table.lastTurn + 1, wall);
    made = Attempt{entryWriteKey(entry, table.lastTurn, makeWriteKey()), now};
    if (!entry.empty()) table.latestOfEntry[entry] = made.key;
    return made.key;
}

bool settle(const WriteIdentity& write, const std::string& key, Outcome outcome) {
    auto& table = open();
    std::lock_guard lock(table.mutex);
    const auto at = table.attempts.find(write.text());
    if (at == table.attempts.end() || at->second.key != key) return false;
    switch (outcome) {
        case Outcome::made:
            break;
        case Outcome::refused:
            if (at->second.unknown) return false;
            break;
        case Outcome::refusedAsWritten:
            break;
        case Outcome::unknown:
            at->second.unknown = true;
            return false;
    }
    table.attempts.erase(at);
    return true;
}

std::size_t openCount() {
    auto& table = open();
    std::lock_guard lock(table.mutex);
    return table.attempts.size();
}

void heardTurn(long long turn) {
    auto& table = open();
    std::lock_guard lock(table.mutex);
    table.lastTurn = std::max(table.lastTurn, turn);
}

void setWallClock(std::function<long long()> clock) {
    auto& table = open();
    std::lock_guard lock(table.mutex);
    table.wallClock = std::move(clock);
}

}  // namespace writeattempts

}  // namespace RIRavaRodidirov
