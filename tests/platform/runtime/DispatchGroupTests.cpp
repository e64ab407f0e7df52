/*
 * Checks that a group counts tasks in and out, and that its notification and its wait both hang on
 * that count reaching zero. Notifications travel through the main queue, so the tests pump before
 * looking for them. Some tests use real threads, and one steps its queue by hand to fix the order.
 */
#include "Dispatch/DispatchGroup.h"

#include "Dispatch/DispatchQueue.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using Dispatch::DispatchGroup;
using Dispatch::DispatchQueue;

namespace {

class DispatchGroupTest : public RuntimeFixture {};

TEST_F(DispatchGroupTest, NotifyRunsOnItsQueueOnceEveryTaskHasLeft) {
    DispatchGroup group;
    std::vector<std::string> log;
    group.enter();
    group.enter();
    group.notify(DispatchQueue::main(), [&] { log.push_back("notified"); });

    group.leave();
    pump();
    EXPECT_TRUE(log.empty());
    group.leave();
    EXPECT_TRUE(log.empty());  // dispatched, not called inline
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"notified"}));

    // An empty group notifies straight away (still through the queue), and can be reused.
    group.notify(DispatchQueue::main(), [&] { log.push_back("empty"); });
    pump();
    EXPECT_EQ(log.back(), "empty");
}

TEST_F(DispatchGroupTest, WaitOnMainKeepsTheMainLoopRunning) {
    DispatchGroup group;
    std::atomic<int> done{0};
    for (int i = 0; i < 4; ++i) {
        group.enter();
        // The block holds a copy of the group, and leaving through a copy counts for the original,
        // so copies share one count.
        DispatchQueue::global().async([&, group]() mutable {
            ++done;
            // The completion comes back through the main queue, as screens do.
            DispatchQueue::main().async([group]() mutable { group.leave(); });
        });
    }
    // The leaves are queued on main, the very thread that waits here: if waiting did not run that
    // queue, the count would never reach zero.
    EXPECT_TRUE(group.wait());
    EXPECT_EQ(done.load(), 4);
}

TEST_F(DispatchGroupTest, WaitWithAZeroTimeoutReportsAnUnfinishedGroup) {
    DispatchGroup group;
    EXPECT_TRUE(group.wait(0));
    group.enter();
    EXPECT_FALSE(group.wait(0));
    group.leave();
    EXPECT_TRUE(group.wait(0));
}

TEST_F(DispatchGroupTest, SteppedTasksLeaveWhenTheTestRunsThem) {
    stepQueues();
    auto queue = DispatchQueue::create("stepped");
    DispatchGroup group;
    bool notified = false;
    group.async(*queue, [] {});
    group.notify(DispatchQueue::main(), [&] { notified = true; });
    // The task is still held on the stepped queue, so pumping main cannot finish the group;
    // draining that queue does.
    pump();
    EXPECT_FALSE(notified);
    queue->drain();
    pump();
    EXPECT_TRUE(notified);
}

TEST_F(DispatchGroupTest, UnbalancedLeaveIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DispatchGroup group;
    EXPECT_DEATH(group.leave(), "without a matching enter");
}

}  // namespace
