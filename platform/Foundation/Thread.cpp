/*
 * Keeps the main thread's id in one atomic, so testing, setting and claiming it need no lock.
 */
#include "Foundation/Thread.h"

#include <atomic>
#include <thread>

namespace Foundation {

namespace {
std::atomic<std::thread::id> g_mainThread{};
}

bool isMainThread() { return g_mainThread.load() == std::this_thread::get_id(); }

void setMainThread() { g_mainThread.store(std::this_thread::get_id()); }

namespace detail {
void claimMainThreadIfUnset() {
    std::thread::id unset{};
    // Swaps only while the id is still the default one, so later claims change nothing.
    g_mainThread.compare_exchange_strong(unset, std::this_thread::get_id());
}
}  // namespace detail

}  // namespace Foundation
