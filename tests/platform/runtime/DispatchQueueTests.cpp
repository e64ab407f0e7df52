#include "Dispatch/DispatchQueue.h"

#include "Dispatch/DispatchGroup.h"
#include "Dispatch/IdleWork.h"
#include "Foundation/RunLoop.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Dispatch::DispatchGroup;
using Dispatch::DispatchQoS;
using Dispatch::DispatchQueue;

namespace {

class DispatchQueueTest : public RuntimeFixture {};

TEST_F(DispatchQueueTest, SerialQueueRunsOneBlockAtATimeInOrder) {
    auto queue = DispatchQueue::create("serial");
    std::vector<int> order;  // unguarded on purpose: the queue is the lock
    std::atomic<int> active{0};
    bool overlapped = false;
    for (int i = 0; i < 200; ++i) {
        queue->async([&, i] {
            if (++active > 1) overlapped = true;
            order.push_back(i);
            --active;
        });
    }
    const auto size = queue->syncValue([&] { return order.size(); });

    EXPECT_EQ(size, 200u);
    EXPECT_FALSE(overlapped);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(order[i], i);
}

TEST_F(DispatchQueueTest, BarrierWaitsForEarlierReadersRunsAloneAndHoldsLaterOnesInOrder) {
    constexpr int kReaders = 4;
    auto queue = DispatchQueue::create("form", DispatchQoS::utility, DispatchQueue::Attributes::concurrent);
    std::latch readersTogether(kReaders);  // only passes if all early readers run at once
    std::atomic<int> active{0};
    std::atomic<bool> barrierDone{false};
    std::atomic<int> violations{0};
    std::mutex logMutex;
    std::vector<std::string> log;
    auto note = [&](std::string what) {
        std::lock_guard lock(logMutex);
        log.push_back(std::move(what));
    };

    for (int i = 0; i < kReaders; ++i) {
        queue->async([&] {
            ++active;
            readersTogether.arrive_and_wait();
            --active;
            note("early");
        });
    }
    queue->asyncBarrier([&] {
        if (active.load() != 0) ++violations;
        note("barrier");
        barrierDone = true;
    });
    for (int i = 0; i < kReaders; ++i) {
        queue->async([&] {
            if (!barrierDone.load()) ++violations;
            note("late");
        });
    }
    queue->syncBarrier([] {});

    EXPECT_EQ(violations.load(), 0);
    ASSERT_EQ(log.size(), 2u * kReaders + 1);
    EXPECT_EQ(log[kReaders], "barrier");
    EXPECT_EQ(std::count(log.begin(), log.begin() + kReaders, "early"), kReaders);
}

TEST_F(DispatchQueueTest, CurrentNamesTheQueueRunningTheBlock) {
    auto outer = DispatchQueue::create("outer");
    auto inner = DispatchQueue::create("inner", DispatchQoS::userInitiated, DispatchQueue::Attributes::concurrent);
    EXPECT_EQ(DispatchQueue::current(), &DispatchQueue::main());

    std::vector<DispatchQueue*> seen;
    outer->sync([&] {
        seen.push_back(DispatchQueue::current());
        inner->sync([&] { seen.push_back(DispatchQueue::current()); });
        seen.push_back(DispatchQueue::current());
    });
    DispatchQueue* onGlobal = nullptr;
    DispatchQueue::global(DispatchQoS::background).sync([&] { onGlobal = DispatchQueue::current(); });
    DispatchQueue* onMainQueue = nullptr;
    outer->sync([&] {
        DispatchQueue::main().async([&] { onMainQueue = DispatchQueue::current(); });
    });
    pump();

    EXPECT_EQ(seen, (std::vector<DispatchQueue*>{outer.get(), inner.get(), outer.get()}));
    EXPECT_EQ(onGlobal, &DispatchQueue::global(DispatchQoS::background));
    EXPECT_EQ(onMainQueue, &DispatchQueue::main());
    EXPECT_EQ(inner->label(), "inner");
    EXPECT_EQ(inner->qos(), DispatchQoS::userInitiated);
}

TEST_F(DispatchQueueTest, SyncOntoMainFromABackgroundThreadWaitsForTheMainLoop) {
    std::atomic<bool> finished{false};
    int answer = 0;
    bool ranOnMain = false;
    DispatchQueue::global().async([&] {
        answer = DispatchQueue::main().syncValue([&] {
            ranOnMain = DispatchQueue::current() == &DispatchQueue::main();
            return 42;
        });
        finished = true;
        Foundation::RunLoop::main().wakeUp();
    });
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return finished.load(); }, -1));
    EXPECT_EQ(answer, 42);
    EXPECT_TRUE(ranOnMain);
}

TEST_F(DispatchQueueTest, BlocksThatWaitOnEachOtherGetThreadsOfTheirOwn) {
    // Every block waits for all the others, so they only finish if the pool
    // gives each one a thread.
    constexpr int kBlocks = 12;
    std::latch all(kBlocks);
    DispatchGroup group;
    for (int i = 0; i < kBlocks; ++i) group.async(DispatchQueue::global(), [&] { all.arrive_and_wait(); });
    EXPECT_TRUE(group.wait());
}

struct DeadlockCase {
    const char* name;
    std::function<void()> run;
};

class DispatchDeadlockTest : public RuntimeFixture, public ::testing::WithParamInterface<DeadlockCase> {};

TEST_P(DispatchDeadlockTest, SyncOntoARunningQueueIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().run(), "deadlock");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchDeadlockTest,
    ::testing::Values(
        DeadlockCase{"MainFromMain", [] { DispatchQueue::main().sync([] {}); }},
        DeadlockCase{"SerialFromItself",
                     [] {
                         auto queue = DispatchQueue::create("q");
                         queue->sync([&] { queue->sync([] {}); });
                     }},
        DeadlockCase{"OuterQueueOfNestedSyncs",
                     [] {
                         auto a = DispatchQueue::create("a");
                         auto b = DispatchQueue::create("b", DispatchQoS::default_,
                                                        DispatchQueue::Attributes::concurrent);
                         a->sync([&] { b->sync([&] { a->syncBarrier([] {}); }); });
                     }},
        DeadlockCase{"SteppedQueueFromItsOwnBlock",
                     [] {
                         DispatchQueue::setManualStepping(true);
                         auto queue = DispatchQueue::create("stepped");
                         queue->async([&] { queue->sync([] {}); });
                         queue->runNext();
                     }}),
    [](const ::testing::TestParamInfo<DeadlockCase>& param) { return std::string(param.param.name); });

TEST_F(DispatchQueueTest, AsyncAfterIsATimerOnTheMainLoopThenADispatch) {
    stepQueues();
    auto background = DispatchQueue::create("bg");
    std::vector<std::string> log;
    DispatchQueue::main().asyncAfter(2, [&] { log.push_back("main"); });
    background->asyncAfter(1, [&] { log.push_back("bg"); });

    advance(1.5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(background->pendingCount(), 1u);  // delivered to the queue, waiting for a step
    EXPECT_TRUE(background->runNext());
    advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"bg", "main"}));
}

TEST_F(DispatchQueueTest, SteppingLetsATestPlaceAnEditBetweenSnapshotAndMerge) {
    stepQueues();
    auto formQueue = DispatchQueue::create("form", DispatchQoS::utility, DispatchQueue::Attributes::concurrent);
    std::vector<std::string> values{"a"};
    std::vector<std::string> snapshot;
    DispatchQueue* mergeRanOn = nullptr;

    formQueue->async([&] { snapshot = values; });
    formQueue->asyncBarrier([&] {
        mergeRanOn = DispatchQueue::current();
        values = snapshot;
        values.push_back("merged");
    });
    EXPECT_EQ(formQueue->pendingCount(), 2u);
    EXPECT_TRUE(snapshot.empty());  // nothing runs until stepped

    ASSERT_TRUE(formQueue->runNext());  // the snapshot
    // A write while the merge is queued runs inline, at once.
    formQueue->syncBarrier([&] { values.push_back("user edit"); });
    EXPECT_EQ(values, (std::vector<std::string>{"a", "user edit"}));

    EXPECT_EQ(formQueue->drain(), 1u);
    EXPECT_EQ(mergeRanOn, formQueue.get());
    // The merge worked from the stale snapshot and dropped the edit: exactly
    // the interleaving a test needs to be able to reproduce.
    EXPECT_EQ(values, (std::vector<std::string>{"a", "merged"}));
    EXPECT_FALSE(formQueue->runNext());
}

TEST_F(DispatchQueueTest, DrainAllSteppedFollowsWorkAcrossQueues) {
    stepQueues();
    auto first = DispatchQueue::create("first");
    auto second = DispatchQueue::create("second");
    std::vector<std::string> log;
    first->async([&] {
        log.push_back("first");
        second->async([&] {
            log.push_back("second");
            first->async([&] { log.push_back("first again"); });
        });
    });
    DispatchQueue::global().async([&] { log.push_back("global"); });

    EXPECT_EQ(DispatchQueue::drainAllStepped(), 4u);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log.back(), "first again");
    EXPECT_EQ(DispatchQueue::drainAllStepped(), 0u);
}

TEST_F(DispatchQueueTest, TurningSteppingOffHandsHeldWorkToThreads) {
    stepQueues();
    auto queue = DispatchQueue::create("held");
    std::atomic<int> ran{0};
    for (int i = 0; i < 3; ++i) queue->async([&] { ++ran; });
    EXPECT_EQ(ran.load(), 0);

    stepQueues(false);
    queue->sync([] {});  // ordered after the held blocks
    EXPECT_EQ(ran.load(), 3);
}

TEST_F(DispatchQueueTest, QueuedWorkKeepsAReleasedQueueAlive) {
    std::atomic<bool> ran{false};
    DispatchGroup group;
    {
        auto queue = DispatchQueue::create("short-lived");
        group.async(*queue, [&] { ran = true; });
    }
    EXPECT_TRUE(group.wait());
    EXPECT_TRUE(ran.load());
}

}  // namespace

// ---- Idle means idle ---------------------------------------------------------

namespace {

// Hands `done` through `hops` blocks on `queue` before running it, so an
// answer takes a while on a real thread without anybody sleeping.
void travel(const std::shared_ptr<DispatchQueue>& queue, int hops, DispatchQueue::Work done) {
    queue->async([queue, hops, done = std::move(done)]() mutable {
        if (hops == 0) {
            done();
        } else {
            travel(queue, hops - 1, std::move(done));
        }
    });
}

constexpr int kHops = 2000;

}  // namespace

TEST_F(DispatchQueueTest, PumpingWaitsForAnswersStillTravellingOnBackgroundQueues) {
    auto database = DispatchQueue::create("database");
    std::string answer;
    travel(database, kHops, [&answer] { DispatchQueue::main().async([&answer] { answer = "sections"; }); });

    pump();
    EXPECT_EQ(answer, "sections");
    EXPECT_EQ(Foundation::RunLoop::main().backgroundWorkCount(), 0u);
}

TEST_F(DispatchQueueTest, TheClockMovesOnlyOnceBackgroundAnswersHaveArrived) {
    // A request that fails by its time-out unless the answer comes first.
    std::vector<std::string> outcome;
    DispatchQueue::main().asyncAfter(60, [&] {
        if (outcome.empty()) outcome.push_back("timed out");
    });
    auto database = DispatchQueue::create("database");
    travel(database, kHops, [&outcome] {
        DispatchQueue::main().async([&outcome] {
            if (outcome.empty()) outcome.push_back("answered");
        });
    });

    advance(61);
    EXPECT_EQ(outcome, (std::vector<std::string>{"answered"}));
}

TEST_F(DispatchQueueTest, WorkHeldForSteppingIsNotWaitedFor) {
    stepQueues();
    auto queue = DispatchQueue::create("held");
    bool ran = false;
    queue->async([&] { ran = true; });

    EXPECT_EQ(pump(), 0u);  // returns: the block waits for the test, not for a thread
    EXPECT_FALSE(ran);
    EXPECT_EQ(settle(), 1u);
    EXPECT_TRUE(ran);
}

// Work made ahead of need runs on a thread of its own at the idle priority,
// and pumping the main loop does not wait for it; what it posts to the main
// queue runs there once it comes. Under stepping it waits for the test.
TEST_F(DispatchQueueTest, IdleWorkRunsAtTheIdlePriorityAndIsNotWaitedFor) {
    std::latch mayFinish(1);
    std::atomic<int> policy{-1};
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> finished{false};
    Dispatch::runAtIdlePriority("ahead", [&] {
        policy = sched_getscheduler(0);
        mayFinish.wait();
        DispatchQueue::main().async([&] { ranOnMain = true; });
        finished = true;
    });
    EXPECT_EQ(pump(), 0u) << "the loop is idle while the work still runs";
    EXPECT_EQ(Foundation::RunLoop::main().backgroundWorkCount(), 0u);
    mayFinish.count_down();
    while (!finished) std::this_thread::yield();
    pump();
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(policy, SCHED_IDLE);

    if (realThreads()) return;
    stepQueues();
    bool held = true;
    Dispatch::runAtIdlePriority("stepped", [&] { held = false; });
    EXPECT_EQ(pump(), 0u);
    EXPECT_TRUE(held);
    EXPECT_EQ(settle(), 1u);
    EXPECT_FALSE(held);
}

// The library's work ahead of need is its own: an end lets the step under way
// finish, and returns only once that thread is done with everything its steps
// held, so nothing it reads is freed under it; no later step runs. A step may
// end its own run.
TEST_F(DispatchQueueTest, AnEndOfIdleWorkWaitsForTheStepUnderWayAndRunsNoneAfter) {
    std::latch stepBegan(1);
    std::latch mayFinish(1);
    std::atomic<bool> firstFinished{false};
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watched = held;
    std::vector<DispatchQueue::Work> steps;
    steps.emplace_back([&, held] {
        stepBegan.count_down();
        mayFinish.wait();
        firstFinished = true;
    });
    held.reset();
    Dispatch::runAtIdlePriority("ending", std::move(steps));
    stepBegan.wait();
    std::thread ender([] { Dispatch::endIdleWork(); });
    mayFinish.count_down();
    ender.join();
    EXPECT_TRUE(firstFinished) << "the end waited for the step under way";
    EXPECT_TRUE(watched.expired()) << "what the steps held is gone before the end returns";

    if (realThreads()) return;
    stepQueues();
    int ran = 0;
    std::vector<DispatchQueue::Work> ending;
    ending.emplace_back([&] {
        ++ran;
        Dispatch::endIdleWork();
    });
    ending.emplace_back([&] { ++ran; });
    Dispatch::runAtIdlePriority("ends itself", std::move(ending));
    std::vector<DispatchQueue::Work> ended;
    ended.emplace_back([&] { ran += 10; });
    Dispatch::runAtIdlePriority("ended before it ran", std::move(ended));
    settle();
    EXPECT_EQ(ran, 1) << "the step that ended the work ran, none after it";
}

// On the one core a process may have, a thread of the idle priority that the
// scheduler picks keeps it until the next tick: there each step waits while
// the thread that started the work runs. The work still runs while that thread
// sleeps in its loop, and still ends when it is ended meanwhile.
TEST_F(DispatchQueueTest, OnItsStartersOneCoreIdleWorkRunsWhileTheStarterSleeps) {
    cpu_set_t every;
    ASSERT_EQ(sched_getaffinity(0, sizeof(every), &every), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    std::atomic<int> ran{0};
    std::atomic<bool> postedRan{false};
    std::vector<DispatchQueue::Work> steps;
    steps.emplace_back([&] { ++ran; });
    steps.emplace_back([&] {
        ++ran;
        DispatchQueue::main().async([&] { postedRan = true; });
    });
    Dispatch::runAtIdlePriority("one core", std::move(steps));
    EXPECT_TRUE(Foundation::RunLoop::main().runUntil([&] { return postedRan.load(); }, 60));
    EXPECT_EQ(ran, 2);

    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watched = held;
    std::vector<DispatchQueue::Work> ended;
    ended.emplace_back([&, held] { ran += 10; });
    held.reset();
    Dispatch::runAtIdlePriority("ended while the main thread works", std::move(ended));
    Dispatch::endIdleWork();
    EXPECT_TRUE(watched.expired()) << "the end returned after the run let go of its steps";
    ASSERT_EQ(sched_setaffinity(0, sizeof(every), &every), 0);
}

// A table the start makes at the idle priority may be half made when an open
// asks for it; the open makes its own instead of waiting for a thread that
// may get no core. The first made is kept, and both callers get that one.
TEST_F(DispatchQueueTest, AValueMadeOnFirstUseIsNeverWaitedForWhileAnotherThreadMakesIt) {
    // A process-wide value, as the library keeps one: made once, and kept.
    static std::latch idleStarted(1);
    static std::latch idleMayFinish(1);
    static std::atomic<int> makings{0};
    static Dispatch::MadeOnFirstUse<std::vector<int>> table([] {
        const int making = ++makings;
        if (making == 1) {
            idleStarted.count_down();
            idleMayFinish.wait();
        }
        return std::vector<int>{making};
    });
    const std::vector<int>* seenByIdle = nullptr;
    std::thread idle([&] {
        sched_param none{};
        (void)pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
        seenByIdle = &table.get();
    });
    idleStarted.wait();
    EXPECT_FALSE(table.isMade());
    // Were get() to wait for the idle thread, this would never return.
    const std::vector<int>& seenByOpen = table.get();
    EXPECT_EQ(seenByOpen, std::vector<int>{2}) << "made by the open itself";
    EXPECT_TRUE(table.isMade());
    idleMayFinish.count_down();
    idle.join();
    EXPECT_EQ(seenByIdle, &seenByOpen) << "the idle thread's later making is dropped";
    EXPECT_EQ(&table.get(), &seenByOpen);
    EXPECT_EQ(makings, 2);
}

// ---- What escapes a block -----------------------------------------------------

TEST_F(DispatchQueueTest, AnExceptionEscapingABlockIsReportedAndTheQueueGoesOn) {
    std::mutex mutex;
    std::vector<std::string> reports;
    DispatchQueue::setUncaughtExceptionReporter([&](const std::string& label, const std::string& what) {
        std::lock_guard lock(mutex);
        reports.push_back(label + ": " + what);
    });
    auto queue = DispatchQueue::create("uploads");
    std::atomic<bool> nextRan{false};
    queue->async([] { throw std::runtime_error("disk full"); });
    queue->async([] { throw 42; });
    queue->async([&] { nextRan = true; });
    DispatchGroup group;
    group.async(*queue, [] { throw std::logic_error("half done"); });

    EXPECT_TRUE(group.wait());  // the group is left even though its work threw
    queue->sync([] {});
    EXPECT_TRUE(nextRan.load());
    std::lock_guard lock(mutex);
    EXPECT_EQ(reports, (std::vector<std::string>{"uploads: disk full",
                                                 "uploads: an exception that is not a std::exception",
                                                 "uploads: half done"}));
}

TEST_F(DispatchQueueTest, AnExceptionFromASyncBlockOnTheMainQueueReachesItsCaller) {
    std::string caught;
    auto caller = DispatchQueue::create("caller");
    caller->async([&caught] {
        try {
            DispatchQueue::main().sync([] { throw std::runtime_error("no window"); });
        } catch (const std::exception& e) {
            caught = e.what();
        }
    });

    pump();  // runs the main block while the caller waits for it
    EXPECT_EQ(caught, "no window");
}
