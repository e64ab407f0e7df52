#pragma once
// Programmer errors: stop loudly with a message instead of failing later.

#include <string_view>

namespace Base {

[[noreturn]] void fatal(std::string_view message);

// A check that stays on in optimised builds.
inline void precondition(bool condition, std::string_view message) {
    if (!condition) fatal(message);
}

}  // namespace Base
