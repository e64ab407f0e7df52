#pragma once
// A timer on the main run loop. A repeating timer reschedules from its
// previous deadline (missed fires are skipped, not replayed in a burst).

#include "Foundation/Clock.h"
#include "Foundation/Date.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace Foundation {

class RunLoop;

class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;

    // Creates the timer and schedules it on RunLoop::main(), due interval
    // seconds from now.
    static std::shared_ptr<Timer> scheduledTimer(TimeInterval interval, bool repeats, Block block);
    // Creates a timer that is not scheduled yet; RunLoop::add schedules it.
    static std::shared_ptr<Timer> make(TimeInterval interval, bool repeats, Block block);

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    // Stops the timer for good and releases its block; safe inside its own
    // fire. Call it on the main thread, where the block runs.
    void invalidate();
    bool isValid() const;
    // Runs the block now without changing the schedule; a one-shot timer is
    // then invalidated.
    void fire();

    TimeInterval timeInterval() const { return m_interval; }
    bool repeats() const { return m_repeats; }
    // When the timer next fires, as wall time and as process uptime.
    Date fireDate() const;
    TimeInterval fireUptime() const;

private:
    friend class RunLoop;
    Timer(TimeInterval interval, bool repeats, Block block);

    const TimeInterval m_interval;
    const bool m_repeats;
    std::atomic<bool> m_valid{true};
    std::atomic<double> m_deadline{0};
    std::uint64_t m_sequence = 0;  // guarded by the run loop
    bool m_scheduled = false;      // guarded by the run loop
    Block m_block;                 // main thread only
};

}  // namespace Foundation
