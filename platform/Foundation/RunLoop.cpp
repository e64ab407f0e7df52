/*
 * Runs queued tasks and due timers on the thread that pumps the loop, while other threads post
 * under one mutex and signal `wake`. runReady() is the core: it takes one item at a time under the
 * lock and runs it with the lock released. The public run methods differ in how they wait between
 * passes: for background work, for stop(), for a condition or timeout, or by moving a manual clock
 * from deadline to deadline. At process exit another thread can end the loop, after which its
 * thread parks in place of running more.
 */
#include "Foundation/RunLoop.h"

#include "Base/Fatal.h"
#include "Foundation/Thread.h"
#include "Foundation/Timer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <mutex>

#include <pthread.h>
#include <utility>
#include <vector>

namespace Foundation {

namespace {
using TimerKey = std::pair<TimeInterval, std::uint64_t>;  // deadline, scheduling order
using SteadyClock = std::chrono::steady_clock;

// A waiting loop re-checks its condition at least this often, so a condition
// changed by another thread without wakeUp() is still seen.
constexpr auto kPollInterval = std::chrono::milliseconds(10);
}  // namespace

// The mutex guards every field here, and also the scheduling fields that the loop writes into its
// timers.
struct RunLoop::Impl {
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Base::UniqueFunction<void()>> tasks;
    // The key sorts by deadline and then by sequence, so begin() is the next timer to fire. The
    // sequence also keeps keys unique: two timers due at 5.0 with sequences 3 and 4 both fit, and
    // 3 fires first.
    std::map<TimerKey, std::shared_ptr<Timer>> timers;
    std::uint64_t nextSequence = 0;
    // Counts events that leave no task behind, such as a new timer or wakeUp(). A sleeper compares
    // it with the value it saw before waiting.
    std::uint64_t wakeGeneration = 0;
    // While this is above zero, runUntilIdle() keeps waiting even with an empty queue.
    std::size_t backgroundWork = 0;
    bool stopRequested = false;
    // The exit from another thread: how many tasks and timers the loop's thread is inside
    // (a task may pump the loop), and whether that thread now waits for the process's end.
    bool endedForTheExit = false;
    int running = 0;
    bool parked = false;
    std::condition_variable runningChanged;

    // Once the exit has ended the loop, its thread runs nothing more: the exit frees what
    // a task would read. It waits here until the process is gone.
    void parkIfEndedForTheExit() {
        std::unique_lock lock(mutex);
        if (!endedForTheExit) return;
        parked = true;
        runningChanged.notify_all();
        // The predicate never holds, so this call doesn't return. Waiting releases the mutex,
        // which the exiting thread needs to see `parked` and go on.
        runningChanged.wait(lock, [] { return false; });
    }

    // Counts a task or timer under way on the loop's thread while it runs.
    class Running {
    public:
        explicit Running(Impl& impl) : m_impl(impl) {
            std::lock_guard lock(m_impl.mutex);
            ++m_impl.running;
        }
        // As a destructor this also runs when a task throws, so the count can't stay too high.
        ~Running() {
            std::lock_guard lock(m_impl.mutex);
            --m_impl.running;
            m_impl.runningChanged.notify_all();
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        Impl& m_impl;
    };

    // Infinity when no timer is scheduled.
    TimeInterval nextDeadlineLocked() const {
        return timers.empty() ? std::numeric_limits<TimeInterval>::infinity() : timers.begin()->first.first;
    }

    // The task is moved out so that the caller can run it after the lock is gone; an empty queue
    // gives an empty function.
    Base::UniqueFunction<void()> popTask() {
        std::lock_guard lock(mutex);
        if (tasks.empty()) return nullptr;
        auto task = std::move(tasks.front());
        tasks.pop_front();
        return task;
    }

    // The caller must hold the mutex. The deadline and sequence stored in the timer must match its
    // key in the map, because add() and removeTimer() look it up by them. A fresh sequence puts a
    // rescheduled timer behind others with the same deadline.
    void insertLocked(std::shared_ptr<Timer> timer, TimeInterval deadline) {
        timer->m_deadline.store(deadline);
        timer->m_sequence = nextSequence++;
        timer->m_scheduled = true;
        TimerKey key{deadline, timer->m_sequence};
        timers.emplace(key, std::move(timer));
    }

    // Takes the earliest timer due at `now` off the schedule (a repeating one
    // goes back on at its next deadline) and hands it out to be fired.
    std::shared_ptr<Timer> takeDueTimer(TimeInterval now) {
        std::lock_guard lock(mutex);
        if (timers.empty() || timers.begin()->first.first > now) return nullptr;
        auto node = timers.extract(timers.begin());
        std::shared_ptr<Timer> timer = std::move(node.mapped());
        timer->m_scheduled = false;
        // A repeating timer goes back on the schedule before it fires, so removing it from within
        // its own callback finds it in the map.
        if (timer->m_repeats) {
            const TimeInterval deadline = node.key().first;
            const TimeInterval interval = timer->m_interval;
            TimeInterval next = deadline + interval;
            // Missed firings collapse into one and the timer keeps its original rhythm. With
            // deadline 10, interval 2 and now 15, 12 has already passed, so floor(5 / 2) + 1 = 3
            // intervals give 16.
            if (next <= now) next = deadline + interval * (std::floor((now - deadline) / interval) + 1);
            insertLocked(timer, next);
        }
        return timer;
    }
};

RunLoop::RunLoop() : m_impl(std::make_unique<Impl>()) {}
RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main() {
    // Never destroyed: worker threads and late promise settlements may still
    // post here while static objects are torn down.
    static RunLoop* const loop = [] {
        detail::claimMainThreadIfUnset();
        auto* made = new RunLoop();
        // A fork taken while another thread posts here gets
        // the queue whole, not a lock held by a thread the fork lacks.
        static std::mutex* const guarded = &made->m_impl->mutex;
        // The handlers are plain function pointers and can't capture, hence the static pointer to
        // the mutex. The lock is taken before the fork and released in both parent and child.
        pthread_atfork([] { guarded->lock(); }, [] { guarded->unlock(); }, [] { guarded->unlock(); });
        return made;
    }();
    return *loop;
}

void RunLoop::perform(Base::UniqueFunction<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->tasks.push_back(std::move(task));
    }
    m_impl->wake.notify_all();
}

void RunLoop::add(std::shared_ptr<Timer> timer) {
    if (!timer || !timer->isValid()) return;
    // The deadline counts from now, so adding a timer that is already scheduled restarts its wait.
    const TimeInterval deadline = currentClock()->uptime() + timer->m_interval;
    std::shared_ptr<Timer> replaced;
    {
        std::lock_guard lock(m_impl->mutex);
        // The old entry is erased first; otherwise the same timer would be in the map twice and
        // the stale entry could no longer be found by its key.
        if (timer->m_scheduled) {
            auto it = m_impl->timers.find({timer->m_deadline.load(), timer->m_sequence});
            if (it != m_impl->timers.end()) {
                replaced = std::move(it->second);
                m_impl->timers.erase(it);
            }
        }
        m_impl->insertLocked(std::move(timer), deadline);
        // A new timer posts no task, so this count is what makes a loop asleep in run() wake and
        // work out its sleep again.
        ++m_impl->wakeGeneration;
    }
    m_impl->wake.notify_all();
}

void RunLoop::removeTimer(const Timer& timer) {
    std::shared_ptr<Timer> removed;  // released after the lock
    std::lock_guard lock(m_impl->mutex);
    // A timer that has fired for the last time or was already removed is left alone, so removing
    // twice is harmless.
    if (!timer.m_scheduled) return;
    auto it = m_impl->timers.find({timer.m_deadline.load(), timer.m_sequence});
    if (it == m_impl->timers.end()) return;
    removed = std::move(it->second);
    m_impl->timers.erase(it);
    removed->m_scheduled = false;
}

namespace {
// How long a blocked loop may sleep before its next timer falls due. Under a
// manual clock timers wait for advance(), so only tasks can wake the loop.
std::optional<SteadyClock::time_point> timerWakeTime(TimeInterval deadline) {
    if (std::isinf(deadline)) return std::nullopt;
    const std::shared_ptr<Clock> clock = currentClock();
    if (dynamic_cast<ManualClock*>(clock.get())) return std::nullopt;
    // An overdue timer gives a wait of zero rather than a time in the past.
    const TimeInterval wait = std::max(0.0, deadline - clock->uptime());
    return SteadyClock::now() +
           std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(wait));
}
}  // namespace

// True means that the caller should pump again, not that a task is there: the wait also ends after
// the poll interval or when a timer falls due.
bool RunLoop::awaitBackgroundWork() {
    std::unique_lock lock(m_impl->mutex);
    if (!m_impl->tasks.empty()) return true;
    if (m_impl->backgroundWork == 0) return false;
    const TimeInterval deadline = m_impl->nextDeadlineLocked();
    lock.unlock();
    auto wakeAt = SteadyClock::now() + kPollInterval;
    if (const auto timerWake = timerWakeTime(deadline)) wakeAt = std::min(wakeAt, *timerWake);
    lock.lock();
    // The predicate is tested before sleeping, so a task posted while the lock was released above
    // is not missed.
    m_impl->wake.wait_until(lock, wakeAt,
                            [&] { return !m_impl->tasks.empty() || m_impl->backgroundWork == 0; });
    return true;
}

// After each item the loop starts again from the top, so tasks go before timers, and what a timer
// posts runs before the next timer fires.
std::size_t RunLoop::runReady() {
    std::size_t ran = 0;
    for (;;) {
        m_impl->parkIfEndedForTheExit();
        if (auto task = m_impl->popTask()) {
            const Impl::Running running(*m_impl);
            task();
            // Destroys the task, with whatever it captured, while it still counts as running and
            // no lock is held.
            task = nullptr;
            ++ran;
            continue;
        }
        // The clock is read anew on each pass, since a slow task may have made more timers due.
        if (auto timer = m_impl->takeDueTimer(currentClock()->uptime())) {
            const Impl::Running running(*m_impl);
            timer->fire();
            timer = nullptr;
            ++ran;
            continue;
        }
        return ran;
    }
}

void RunLoop::endForTheExit(std::chrono::milliseconds bound) {
    std::unique_lock lock(m_impl->mutex);
    m_impl->endedForTheExit = true;
    // Wakes a loop asleep in run(), whose next runReady() then parks.
    ++m_impl->wakeGeneration;
    m_impl->wake.notify_all();
    // `parked` is needed besides the count: a task that pumps the loop from inside parks there, so
    // `running` would never fall to 0. When the bound passes, the exit goes on regardless.
    m_impl->runningChanged.wait_for(lock, bound, [&] { return m_impl->running == 0 || m_impl->parked; });
}

std::size_t RunLoop::runUntilIdle() {
    std::size_t ran = 0;
    do {
        ran += runReady();
    } while (awaitBackgroundWork());
    return ran;
}

void RunLoop::advance(TimeInterval seconds) {
    const std::shared_ptr<Clock> clock = currentClock();
    auto* manual = dynamic_cast<ManualClock*>(clock.get());
    if (!manual) {
        Base::fatal("RunLoop::advance moves a ManualClock; install one with setCurrentClock first");
    }
    // A negative amount counts as zero, so time never moves back.
    const TimeInterval end = manual->uptime() + (seconds > 0 ? seconds : 0);
    // Work that is already ready runs first, as it may schedule timers that belong within this
    // span.
    runUntilIdle();
    for (;;) {
        // The deadline is looked up again each time because firing changes the schedule. From 0,
        // advance(10) with a timer repeating every 3 fires it at 3, 6 and 9, sees 12 as too late
        // and ends at 10.
        const auto next = nextTimerDeadline();
        if (!next || *next > end) break;
        manual->advanceTo(*next);
        runUntilIdle();
    }
    manual->advanceTo(end);
    runUntilIdle();
}

void RunLoop::run() {
    for (;;) {
        runReady();
        std::unique_lock lock(m_impl->mutex);
        if (m_impl->stopRequested) {
            // The request is used up here, so run() can be called again later. A stop() made
            // before run() still lets one pass of ready work through.
            m_impl->stopRequested = false;
            return;
        }
        if (!m_impl->tasks.empty()) continue;
        const TimeInterval deadline = m_impl->nextDeadlineLocked();
        lock.unlock();
        const auto timerWake = timerWakeTime(deadline);
        lock.lock();
        const std::uint64_t generation = m_impl->wakeGeneration;
        auto woken = [&] {
            return m_impl->stopRequested || !m_impl->tasks.empty() || m_impl->wakeGeneration != generation;
        };
        if (timerWake) {
            m_impl->wake.wait_until(lock, *timerWake, woken);
        } else {
            // With no timer to wait for, or under a manual clock, the sleep has no time limit.
            m_impl->wake.wait(lock, woken);
        }
    }
}

void RunLoop::stop() {
    {
        std::lock_guard lock(m_impl->mutex);
        // The flag is read between passes of run(), so a task under way is finished first.
        // runUntil() doesn't look at it.
        m_impl->stopRequested = true;
    }
    m_impl->wake.notify_all();
}

bool RunLoop::runUntil(const std::function<bool()>& done, TimeInterval timeoutSeconds) {
    const bool forever = timeoutSeconds < 0;
    // The timeout is measured on the steady clock, even when timers follow a manual one.
    const auto giveUp =
        SteadyClock::now() +
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(forever ? 0 : timeoutSeconds));
    for (;;) {
        runReady();
        // The condition is tested after a pass and before the timeout, so a timeout of 0 still
        // runs ready work and can succeed. It is called without the lock and may use the loop.
        if (done()) return true;
        const auto now = SteadyClock::now();
        if (!forever && now >= giveUp) return false;
        std::unique_lock lock(m_impl->mutex);
        if (!m_impl->tasks.empty()) continue;
        const TimeInterval deadline = m_impl->nextDeadlineLocked();
        lock.unlock();
        auto wakeAt = now + kPollInterval;
        if (const auto timerWake = timerWakeTime(deadline)) wakeAt = std::min(wakeAt, *timerWake);
        // The sleep ends at the earliest of the poll interval, the next timer and the timeout.
        if (!forever) wakeAt = std::min(wakeAt, giveUp);
        lock.lock();
        const std::uint64_t generation = m_impl->wakeGeneration;
        m_impl->wake.wait_until(lock, wakeAt, [&] {
            return !m_impl->tasks.empty() || m_impl->wakeGeneration != generation;
        });
    }
}

void RunLoop::backgroundWorkBegan() {
    std::lock_guard lock(m_impl->mutex);
    ++m_impl->backgroundWork;
}

void RunLoop::backgroundWorkEnded() {
    {
        std::lock_guard lock(m_impl->mutex);
        if (m_impl->backgroundWork == 0) Base::fatal("RunLoop::backgroundWorkEnded without a matching begin");
        // Waiters look for a count of zero, so earlier ends needn't wake them.
        if (--m_impl->backgroundWork != 0) return;
    }
    m_impl->wake.notify_all();
}

std::size_t RunLoop::backgroundWorkCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->backgroundWork;
}

void RunLoop::wakeUp() {
    {
        std::lock_guard lock(m_impl->mutex);
        // Notifying alone isn't enough: the waits test a predicate and would go back to sleep if
        // no state had changed.
        ++m_impl->wakeGeneration;
    }
    m_impl->wake.notify_all();
}

std::size_t RunLoop::pendingTaskCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->tasks.size();
}

std::size_t RunLoop::scheduledTimerCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->timers.size();
}

std::optional<TimeInterval> RunLoop::nextTimerDeadline() const {
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->timers.empty()) return std::nullopt;
    return m_impl->timers.begin()->first.first;
}

void RunLoop::invalidateAllTimers() {
    std::map<TimerKey, std::shared_ptr<Timer>> dropped;
    {
        std::lock_guard lock(m_impl->mutex);
        dropped.swap(m_impl->timers);
        // Clearing the flag under the lock makes a later removeTimer() return early. The timers
        // are invalidated only after the lock is released, because the mutex isn't recursive and a
        // call back into the loop would otherwise deadlock.
        for (auto& [key, timer] : dropped) timer->m_scheduled = false;
    }
    for (auto& [key, timer] : dropped) timer->invalidate();
}

}  // namespace Foundation
