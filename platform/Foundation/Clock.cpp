/*
 * Keeps one process-wide clock in a mutex-guarded slot and supplies the real and hand-driven
 * clocks that can fill it. Readers take a shared copy from the slot, so a clock they hold outlives
 * its replacement. The manual clock stores uptime plus a wall offset and derives wall time by
 * adding them.
 */
#include "Foundation/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace Foundation {

Clock::~Clock() = default;

TimeInterval SystemClock::uptime() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

TimeInterval SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock(TimeInterval wallStart) : m_wallOffset(wallStart) {}

TimeInterval ManualClock::uptime() const { return m_uptime.load(); }
TimeInterval ManualClock::now() const { return m_wallOffset.load() + m_uptime.load(); }
void ManualClock::advance(TimeInterval seconds) {
    if (seconds > 0) m_uptime.store(m_uptime.load() + seconds);
}
void ManualClock::advanceTo(TimeInterval uptime) {
    if (uptime > m_uptime.load()) m_uptime.store(uptime);
}
// Stores the difference, so later advances still move wall time: at uptime 5, setting 100 stores
// 95, and advancing by 2 then reads 102.
void ManualClock::setNow(TimeInterval wallSeconds) { m_wallOffset.store(wallSeconds - m_uptime.load()); }

namespace {
std::mutex g_clockMutex;
std::shared_ptr<Clock>& clockSlot() {
    // Allocated once and never destroyed, so the slot outlasts static destructors.
    static auto& clock = *new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
    return clock;
}
}  // namespace

std::shared_ptr<Clock> currentClock() {
    std::lock_guard lock(g_clockMutex);
    return clockSlot();
}

void setCurrentClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(g_clockMutex);
    // Null reinstalls a system clock, so the slot is never empty.
    clockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

ManualClock* manualClock() {
    std::lock_guard lock(g_clockMutex);
    return dynamic_cast<ManualClock*>(clockSlot().get());
}

}  // namespace Foundation
