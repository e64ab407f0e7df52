#pragma once
// How long the main thread left a task posted to it waiting, at the longest,
// while the watch lives: the longest stretch it was kept from its loop. A
// thread of the watch's own posts a task every few milliseconds.

#include "Foundation/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace plx::test {

class MainThreadWatch {
public:
    MainThreadWatch() : m_ticks([this] { tick(); }) {}
    ~MainThreadWatch() { stop(); }
    MainThreadWatch(const MainThreadWatch&) = delete;
    MainThreadWatch& operator=(const MainThreadWatch&) = delete;
    // Ends the watch: what was posted runs, and the longest wait is told.
    std::chrono::steady_clock::duration longest() {
        stop();
        Foundation::RunLoop::main().runUntilIdle();
        std::lock_guard lock(m_seen->mutex);
        return m_seen->longest;
    }

private:
    struct Seen {
        std::mutex mutex;
        std::chrono::steady_clock::duration longest{};
    };
    void tick() {
        std::unique_lock lock(m_mutex);
        while (!m_stopped) {
            Foundation::RunLoop::main().perform([seen = m_seen, posted = std::chrono::steady_clock::now()] {
                const auto waited = std::chrono::steady_clock::now() - posted;
                std::lock_guard held(seen->mutex);
                seen->longest = std::max(seen->longest, waited);
            });
            m_changed.wait_for(lock, std::chrono::milliseconds(5), [this] { return m_stopped; });
        }
    }
    void stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
        if (m_ticks.joinable()) m_ticks.join();
    }
    std::shared_ptr<Seen> m_seen = std::make_shared<Seen>();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopped = false;
    std::thread m_ticks;
};

}  // namespace plx::test
