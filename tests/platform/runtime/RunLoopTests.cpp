/*
 * Drives the main run loop on a clock the tests move by hand and checks what runs, in which order
 * and at what time. Closures are queued with perform and timers with Timer::scheduledTimer; pump
 * then runs what is due at the present time, while advance also moves the clock. Two tests post
 * from a worker thread while the test's own thread runs the loop.
 */
#include "Foundation/RunLoop.h"

#include "Foundation/Clock.h"
#include "Foundation/Thread.h"
#include "Foundation/Timer.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using Foundation::RunLoop;
using Foundation::Timer;

namespace {

class RunLoopTest : public RuntimeFixture {};

TEST_F(RunLoopTest, TasksRunInPostingOrderIncludingTasksPostedByTasks) {
    std::vector<std::string> order;
    auto& loop = RunLoop::main();
    loop.perform([&] {
        order.push_back("a");
        loop.perform([&] { order.push_back("c"); });
        // A nested pump inside a task must not run later tasks out of order.
        loop.runUntilIdle();
        order.push_back("a-end");
    });
    loop.perform([&] { order.push_back("b"); });

    pump();
    // When pump starts, the queue holds a and b, so c lands behind b. The nested runUntilIdle runs
    // both before a can finish, which puts a-end last.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a-end"}));
    EXPECT_EQ(pump(), 0u);
}

TEST_F(RunLoopTest, PumpingRunsDueTimersButNeverMovesTime) {
    int fired = 0;
    Timer::scheduledTimer(0, false, [&](Timer&) { ++fired; });
    Timer::scheduledTimer(1, false, [&](Timer&) { ++fired; });

    RunLoop::main().perform([] {});
    EXPECT_EQ(pump(), 2u);  // the task and the due timer
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clock().uptime(), 0.0);
    EXPECT_EQ(RunLoop::main().scheduledTimerCount(), 1u);
}

TEST_F(RunLoopTest, AdvanceStepsToEachDeadlineAndRunsWhatEachTimerPosts) {
    std::vector<std::string> log;
    auto note = [&](const std::string& what) {
        // Uptime is logged in whole tenths of a second, so 1.5 s reads as 15.
        log.push_back(what + "@" + std::to_string(static_cast<int>(clock().uptime() * 10)));
    };
    Timer::scheduledTimer(3, false, [&](Timer&) { note("t3"); });
    Timer::scheduledTimer(1, false, [&](Timer&) {
        note("t1");
        RunLoop::main().perform([&] { note("task-from-t1"); });
        // Scheduled while firing at 1s: due at 1.5s, before the 3s timer.
        Timer::scheduledTimer(0.5, false, [&](Timer&) { note("t1.5"); });
    });

    // The clock halts at 1 for t1 and its task, then at 1.5 for the timer made there, and ends at
    // 2, short of t3.
    advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"t1@10", "task-from-t1@10", "t1.5@15"}));
    EXPECT_EQ(clock().uptime(), 2.0);

    advance(1);
    EXPECT_EQ(log.back(), "t3@30");
}

TEST_F(RunLoopTest, TimersDueTogetherFireInSchedulingOrder) {
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) Timer::scheduledTimer(2, false, [&order, i](Timer&) { order.push_back(i); });
    // Scheduled last but due first: the deadline decides before the scheduling order does.
    Timer::scheduledTimer(1, false, [&order](Timer&) { order.push_back(-1); });

    advance(2);
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
}

TEST_F(RunLoopTest, AdvanceWithoutManualClockIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The clock is taken away only in the child process of the death test, so the fixture's clock
    // stays in place here.
    EXPECT_DEATH(
        {
            Foundation::setCurrentClock(nullptr);
            RunLoop::main().advance(1);
        },
        "ManualClock");
}

TEST_F(RunLoopTest, RunUntilReturnsOnceWorkFromAnotherThreadArrives) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        RunLoop::main().perform([&] { done = true; });
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }, -1));
    // A std::thread destroyed while still joinable terminates the program.
    worker.join();

    EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 0));
}

TEST_F(RunLoopTest, RunBlocksUntilStopped) {
    std::vector<int> seen;
    std::thread worker([&] {
        RunLoop::main().perform([&] { seen.push_back(1); });
        RunLoop::main().perform([&] {
            seen.push_back(2);
            // Stopping from a task means run is already active, however late or early the worker
            // posts.
            RunLoop::main().stop();
        });
    });
    RunLoop::main().run();
    worker.join();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(RunLoopTest, OnlyTheDesignatedThreadIsMain) {
    EXPECT_TRUE(Foundation::isMainThread());
    // Starts as true so that the check passes only if the thread really wrote false.
    bool workerIsMain = true;
    std::thread([&] { workerIsMain = Foundation::isMainThread(); }).join();
    EXPECT_FALSE(workerIsMain);
}

}  // namespace
