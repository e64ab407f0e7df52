#pragma once
// The process clock. Everything that reads time (timers, Date::now, animations)
// reads it here, so tests can install a ManualClock and move time by hand.

#include <atomic>
#include <memory>

namespace Foundation {

using TimeInterval = double;  // seconds

class Clock {
public:
    virtual ~Clock();
    // Monotonic seconds; timers are scheduled against this.
    virtual TimeInterval uptime() const = 0;
    // Wall-clock seconds since 1970-01-01T00:00:00Z.
    virtual TimeInterval now() const = 0;
};

class SystemClock final : public Clock {
public:
    TimeInterval uptime() const override;
    TimeInterval now() const override;
};

// Time stands still until advanced. Uptime and wall time move together.
// Reads are safe from any thread while the test thread moves time.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimeInterval wallStart = 1767225600.0 /* 2026-01-01T00:00:00Z */);
    TimeInterval uptime() const override;
    TimeInterval now() const override;
    // Prefer RunLoop::advance, which also fires the timers that fall due.
    void advance(TimeInterval seconds);
    // Moves uptime to exactly this value when it lies ahead (never backwards).
    void advanceTo(TimeInterval uptime);
    void setNow(TimeInterval wallSeconds);

private:
    std::atomic<TimeInterval> m_uptime{0};
    std::atomic<TimeInterval> m_wallOffset;
};

std::shared_ptr<Clock> currentClock();
void setCurrentClock(std::shared_ptr<Clock> clock);
// The current clock when it is a ManualClock, else null.
ManualClock* manualClock();

}  // namespace Foundation
