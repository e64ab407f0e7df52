#pragma once
// The main run loop: a FIFO of tasks posted from any thread and the timers of
// the process, fired in deadline order (ties in scheduling order) against the
// process clock's uptime. Under a ManualClock nothing moves until a test pumps
// (runUntilIdle) or advances time (advance); the host blocks in run().
//
// Idle means idle: blocks queued or running on background queues (Dispatch
// counts them as background work) may still post here, so runUntilIdle() and
// advance() wait for them before they return or move the clock.
//
// Tasks and timers may post tasks, schedule or invalidate timers and pump the
// loop again from inside a task: nothing is run while a lock is held.

#include "Base/UniqueFunction.h"
#include "Foundation/Clock.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace Foundation {

class Timer;

class RunLoop {
public:
    // The loop of the main thread; made on first use and never destroyed.
    static RunLoop& main();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    ~RunLoop();

    // Thread-safe: queue a task to run on the loop's thread, in posting order.
    void perform(Base::UniqueFunction<void()> task);

    // Install a timer (kept alive by the loop until invalidated or, when it
    // does not repeat, fired). Timer::scheduledTimer does this for you.
    void add(std::shared_ptr<Timer> timer);

    // Runs ready tasks and the timers due at the current time until nothing is
    // ready and no background work is in flight; time does not move. Returns
    // how many tasks and timers ran.
    std::size_t runUntilIdle();

    // Manual clock only (fatal otherwise): moves time forward to each due
    // timer in turn, firing it and running what it posts, then to the end.
    void advance(TimeInterval seconds);

    // For the real host: run until stop(), sleeping until a task arrives or the
    // next timer falls due.
    void run();
    void stop();
    // Runs the loop until done() holds (true) or timeoutSeconds of real time
    // pass (false). A negative timeout waits for ever.
    bool runUntil(const std::function<bool()>& done, TimeInterval timeoutSeconds);
    // Wakes a thread blocked in run()/runUntil() so it re-checks its condition.
    void wakeUp();

    // Thread-safe: work that will run on another thread and may post here has
    // begun or ended. Every begin is matched by one end.
    void backgroundWorkBegan();
    void backgroundWorkEnded();
    std::size_t backgroundWorkCount() const;

    // The process's exit, from a thread other than the loop's: waits up to `bound` for the
    // task or timer the loop's thread is running; from then on that thread, should it come
    // back into the loop, waits there for the process to end, running nothing the exit frees.
    void endForTheExit(std::chrono::milliseconds bound);

    // Inspection for tests and the host.
    std::size_t pendingTaskCount() const;
    std::size_t scheduledTimerCount() const;
    // Uptime deadline of the earliest scheduled timer.
    std::optional<TimeInterval> nextTimerDeadline() const;

    // Test teardown: drop every scheduled timer so none leaks into the next test.
    void invalidateAllTimers();

private:
    friend class Timer;
    RunLoop();
    void removeTimer(const Timer& timer);
    // Runs what is ready now, without waiting for background work.
    std::size_t runReady();
    // Blocks until a task is posted or no background work is left; false at
    // once when neither a task nor background work is pending.
    bool awaitBackgroundWork();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Foundation
