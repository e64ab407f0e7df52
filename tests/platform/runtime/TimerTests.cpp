/*
 * Follows timers from scheduling through firing, rescheduling and invalidation to release, with
 * time moved by advance or by the clock itself. The run loop owns a scheduled timer, so tests hold
 * a weak pointer where they check its release and a shared one where they use the timer later.
 */
#include "Foundation/Timer.h"

#include "Foundation/RunLoop.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Foundation::RunLoop;
using Foundation::Timer;

namespace {

class TimerTest : public RuntimeFixture {};

TEST_F(TimerTest, OneShotFiresOnceAtItsDeadlineAndIsThenReleased) {
    int fired = 0;
    auto captured = std::make_shared<int>(0);
    // The block copies captured, which keeps its use count above 1 until the block is destroyed.
    std::weak_ptr<Timer> weak = Timer::scheduledTimer(8.0, false, [&, captured](Timer&) { ++fired; });
    ASSERT_FALSE(weak.expired());  // the run loop keeps it alive
    EXPECT_DOUBLE_EQ(weak.lock()->fireDate().timeIntervalSince1970, clock().now() + 8.0);

    advance(7.9);
    EXPECT_EQ(fired, 0);
    advance(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(captured.use_count(), 1);  // the block and what it captured are gone

    advance(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, RepeatingTimerReschedulesFromItsPreviousDeadline) {
    std::vector<double> fireTimes;
    auto timer = Timer::scheduledTimer(2, true, [&](Timer&) { fireTimes.push_back(clock().uptime()); });

    advance(0.5);
    advance(6.0);  // 6.5
    EXPECT_EQ(fireTimes, (std::vector<double>{2, 4, 6}));
    EXPECT_DOUBLE_EQ(timer->fireUptime(), 8.0);
    EXPECT_TRUE(timer->isValid());

    // Time jumped without the loop: missed fires are skipped, not replayed.
    clock().advance(5);  // 11.5
    // At 11.5 the deadlines at 8 and 10 have both passed, yet there is one fire. The next deadline
    // is 12, still a multiple of the interval, not 13.5.
    pump();
    EXPECT_EQ(fireTimes.size(), 4u);
    EXPECT_DOUBLE_EQ(timer->fireUptime(), 12.0);
}

TEST_F(TimerTest, InvalidationInsideAFireStopsItAndOthersDueAtTheSameTime) {
    std::vector<std::string> log;
    std::shared_ptr<Timer> second;
    std::weak_ptr<Timer> repeating = Timer::scheduledTimer(1, true, [&](Timer& self) {
        log.push_back("repeating");
        // The second fire comes at uptime 2, after second has been assigned; at the first fire it
        // is still null.
        if (log.size() == 2) {
            self.invalidate();
            second->invalidate();
        }
    });
    advance(1);
    // Made at uptime 1, so it is due at 2 along with the repeating timer, which was rescheduled
    // earlier and therefore fires first and can cancel it.
    second = Timer::scheduledTimer(1, false, [&](Timer&) { log.push_back("second"); });

    advance(5);
    EXPECT_EQ(log, (std::vector<std::string>{"repeating", "repeating"}));
    EXPECT_TRUE(repeating.expired());
    EXPECT_FALSE(second->isValid());
    EXPECT_EQ(RunLoop::main().scheduledTimerCount(), 0u);
}

TEST_F(TimerTest, FireByHandRunsNowAndEndsAOneShotTimer) {
    int fired = 0;
    auto oneShot = Timer::scheduledTimer(5, false, [&](Timer&) { ++fired; });
    // Adding 10 instead of 1 lets the sum tell the timers apart: 11 is one fire of each, 21 one
    // more of this timer.
    auto repeating = Timer::scheduledTimer(5, true, [&](Timer&) { fired += 10; });

    oneShot->fire();
    repeating->fire();
    EXPECT_EQ(fired, 11);
    EXPECT_FALSE(oneShot->isValid());
    EXPECT_TRUE(repeating->isValid());
    EXPECT_DOUBLE_EQ(repeating->fireUptime(), 5.0);  // schedule unchanged

    advance(5);
    EXPECT_EQ(fired, 21);
    oneShot->fire();  // an invalid timer does nothing
    EXPECT_EQ(fired, 21);
}

TEST_F(TimerTest, UnscheduledTimerStartsWhenAddedToTheLoop) {
    int fired = 0;
    auto timer = Timer::make(3, false, [&](Timer&) { ++fired; });
    advance(5);
    EXPECT_EQ(fired, 0);

    // The interval counts from here, not from make: added at 5, the timer stays quiet at 7.5 and
    // fires at 8.
    RunLoop::main().add(timer);
    advance(2.5);
    EXPECT_EQ(fired, 0);
    advance(0.5);
    EXPECT_EQ(fired, 1);
}

}  // namespace
