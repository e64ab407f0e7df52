/*
 * Prints the message to stderr, then aborts without running destructors or exit handlers.
 */
#include "Base/Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace Base {

void fatal(std::string_view message) {
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "fatal error: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace Base
