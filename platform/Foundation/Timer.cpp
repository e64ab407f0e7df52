#include "Foundation/Timer.h"

#include "Foundation/RunLoop.h"

#include <algorithm>
#include <utility>

namespace Foundation {

namespace {
// A repeating timer with no interval would fire for ever at one instant.
constexpr TimeInterval kMinimumRepeatInterval = 0.0001;
}

Timer::Timer(TimeInterval interval, bool repeats, Block block)
    : m_interval(repeats ? std::max(interval, kMinimumRepeatInterval) : std::max(interval, 0.0)),
      m_repeats(repeats),
      m_block(std::move(block)) {}

Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::make(TimeInterval interval, bool repeats, Block block) {
    return std::shared_ptr<Timer>(new Timer(interval, repeats, std::move(block)));
}

std::shared_ptr<Timer> Timer::scheduledTimer(TimeInterval interval, bool repeats, Block block) {
    auto timer = make(interval, repeats, std::move(block));
    RunLoop::main().add(timer);
    return timer;
}

void Timer::invalidate() {
    if (!m_valid.exchange(false)) return;
    RunLoop::main().removeTimer(*this);
    // Released now, not when the last handle goes: the block often captures
    // the object that holds the timer.
    Block released = std::move(m_block);
    m_block = nullptr;
}

bool Timer::isValid() const { return m_valid.load(); }

void Timer::fire() {
    if (!isValid()) return;
    // Keep this timer and its block alive even if the block invalidates it or
    // drops the last handle to it.
    const std::shared_ptr<Timer> keepAlive = weak_from_this().lock();
    Block block = std::move(m_block);
    m_block = nullptr;
    if (block) block(*this);
    if (!m_repeats) {
        invalidate();
    } else if (isValid()) {
        m_block = std::move(block);
    }
}

Date Timer::fireDate() const {
    const auto clock = currentClock();
    return Date{clock->now() + (m_deadline.load() - clock->uptime())};
}

TimeInterval Timer::fireUptime() const { return m_deadline.load(); }

}  // namespace Foundation
