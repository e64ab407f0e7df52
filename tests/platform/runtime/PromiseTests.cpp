/*
 * Checks how promises settle, how their continuations are scheduled and how outcomes travel down a
 * chain. Settling takes effect at once, so result() can be read straight after a resolver call,
 * while callbacks are only queued and need pump(), runNext() or wait() to run. Most tests
 * therefore build a chain, settle its source, pump, then compare a log or the final result.
 * Callbacks capture locals by reference, so the queues have to be drained before the test body
 * ends.
 */
#include "Promise/Promise.h"

#include "Dispatch/DispatchQueue.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using Dispatch::DispatchQueue;
using Promises::Promise;
using Promises::Resolver;

namespace {

Base::Error failure(const std::string& message) { return Base::makeError<Base::GenericError>(message); }

std::string messageOf(const Base::Error& error) { return error ? error->localizedDescription() : "<none>"; }

class PromiseTest : public RuntimeFixture {};

// Both promises are settled before a callback is attached, yet "registered" comes first in the
// log: callers can rely on a continuation not running inside the call that adds it.
TEST_F(PromiseTest, ContinuationOfASettledPromiseIsStillDispatched) {
    std::vector<std::string> log;
    Promise<int>::value(1).done([&](int v) { log.push_back("then " + std::to_string(v)); });
    Promise<int>::error(failure("x")).catch_([&](const Base::Error&) { log.push_back("catch"); });
    log.push_back("registered");
    EXPECT_EQ(log, (std::vector<std::string>{"registered"}));

    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"registered", "then 1", "catch"}));
}

// Follows 21 through two hops: map doubles it to 42 on the background queue, then done receives it
// on the main queue. Stepping holds background work until runNext(), so the state between the hops
// can be seen.
TEST_F(PromiseTest, ContinuationsRunOnTheirQueue) {
    stepQueues();
    auto background = DispatchQueue::create("bg");
    auto [promise, resolver] = Promise<int>::pending();
    DispatchQueue* mapQueue = nullptr;
    DispatchQueue* doneQueue = nullptr;
    int seen = 0;
    promise
        .map(*background,
             [&](int v) {
                 mapQueue = DispatchQueue::current();
                 return v * 2;
             })
        .done([&](int v) {
            doneQueue = DispatchQueue::current();
            seen = v;
        });
    resolver.fulfill(21);

    pump();
    EXPECT_EQ(mapQueue, nullptr);  // waiting on the stepped background queue
    // Runs the map step only. Its result queues the done step on the main queue, which is why seen
    // is still 0 until the second pump.
    ASSERT_TRUE(background->runNext());
    EXPECT_EQ(mapQueue, background.get());
    EXPECT_EQ(seen, 0);
    pump();
    EXPECT_EQ(doneQueue, &DispatchQueue::main());
    EXPECT_EQ(seen, 42);
}

// The first settlement wins, whether it is a value or an error. Later calls on the resolver are
// ignored without failing.
TEST_F(PromiseTest, SettlesExactlyOnce) {
    auto [promise, resolver] = Promise<std::string>::pending();
    resolver.fulfill("first");
    resolver.fulfill("second");
    resolver.reject(failure("late"));
    EXPECT_EQ(promise.result()->value(), "first");

    auto [rejected, rejecter] = Promise<void>::pending();
    rejecter.reject(failure("first"));
    rejecter.fulfill();
    EXPECT_EQ(messageOf(rejected.result()->error()), "first");
}

// Which of the values 0 to 7 wins depends on thread timing, so only the outcome and the number of
// calls are checked. Three continuations run once each and give 3; delivering all eight attempts
// would give 24.
TEST_F(PromiseTest, RacingResolversOnManyThreadsSettleOnce) {
    auto [promise, resolver] = Promise<int>::pending();
    std::atomic<int> calls{0};
    for (int i = 0; i < 3; ++i) promise.done([&](int) { ++calls; });
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([resolver = resolver, i] { resolver.fulfill(i); });
    // Joining first makes sure the promise is settled and its callbacks are queued before the
    // pump.
    for (auto& t : threads) t.join();
    pump();
    EXPECT_EQ(calls.load(), 3);
    EXPECT_TRUE(promise.isFulfilled());
}

// Continuations 0 to 4 are added while the promise is pending and 5 to 7 after it is fulfilled but
// before the pump. Both groups must share one order.
TEST_F(PromiseTest, ContinuationsOfOnePromiseRunInRegistrationOrder) {
    auto [promise, resolver] = Promise<int>::pending();
    std::vector<int> order;
    // The index is captured by value because the callbacks run in pump(), after the loop variable
    // is gone.
    for (int i = 0; i < 5; ++i) promise.done([&order, i](int) { order.push_back(i); });
    resolver.fulfill(0);
    for (int i = 5; i < 8; ++i) promise.done([&order, i](int) { order.push_back(i); });
    pump();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// The first then returns a pending promise, so the chain stops after "then 2" until that promise
// is fulfilled. The second then returns a rejected promise, whose error passes over map and lands
// in catch_.
TEST_F(PromiseTest, ThenFollowsTheReturnedPromiseAndErrorsSkipToCatch) {
    std::vector<std::string> log;
    auto [inner, innerResolver] = Promise<std::string>::pending();
    Promise<int>::value(2)
        .then([&, inner = inner](int v) {
            log.push_back("then " + std::to_string(v));
            return inner;
        })
        .then([&](const std::string& s) -> Promise<int> {
            log.push_back("got " + s);
            return Promise<int>::error(failure("boom"));
        })
        .map([&](int) {
            log.push_back("skipped");
            return 0;
        })
        .catch_([&](const Base::Error& e) { log.push_back("catch " + messageOf(e)); })
        .finally([&] { log.push_back("finally"); });

    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"then 2"}));  // waits for the inner promise
    innerResolver.fulfill("x");
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"then 2", "got x", "catch boom", "finally"}));
}

// With no error to handle, catch_ is skipped and the fulfilled outcome still reaches finally.
TEST_F(PromiseTest, FinallyRunsAfterAValueWentPastCatch) {
    std::vector<std::string> log;
    Promise<void>::value()
        .catch_([&](const Base::Error&) { log.push_back("catch"); })
        .finally([&] { log.push_back("finally"); });
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"finally"}));
}

// A recover callback may return a plain value or a promise. If that promise is rejected, its error
// replaces the old one, so "c" becomes "re-c".
TEST_F(PromiseTest, RecoverReplacesAnErrorWithAValueOrAnotherPromise) {
    auto byValue = Promise<int>::error(failure("a")).recover([](const Base::Error&) { return 7; });
    auto byPromise =
        Promise<int>::error(failure("b")).recover([](const Base::Error&) { return Promise<int>::value(8); });
    auto stillFailing = Promise<int>::error(failure("c")).recover([](const Base::Error& e) {
        return Promise<int>::error(failure("re-" + messageOf(e)));
    });
    int calls = 0;
    // A fulfilled source bypasses the callback: 9 comes through and the call count stays 0.
    auto untouched = Promise<int>::value(9).recover([&](const Base::Error&) {
        ++calls;
        return 0;
    });
    pump();
    EXPECT_EQ(byValue.result()->value(), 7);
    EXPECT_EQ(byPromise.result()->value(), 8);
    EXPECT_EQ(messageOf(stillFailing.result()->error()), "re-c");
    EXPECT_EQ(untouched.result()->value(), 9);
    EXPECT_EQ(calls, 0);
}

// ensure, get and tap pass the outcome on unchanged, whichever it is.
TEST_F(PromiseTest, SideEffectsPassTheOutcomeOn) {
    // For a value all three callbacks run. For an error get is skipped, while ensure and tap still
    // run and the error arrives unchanged at the end.
    for (const bool succeed : {true, false}) {
        SCOPED_TRACE(succeed ? "fulfilled" : "rejected");
        std::vector<std::string> log;
        auto source = succeed ? Promise<int>::value(5) : Promise<int>::error(failure("no"));
        auto end = source.ensure([&] { log.push_back("ensure"); })
                       .get([&](int v) { log.push_back("get " + std::to_string(v)); })
                       .tap([&](const Promise<int>::Result& r) {
                           log.push_back(r.hasValue() ? "tap value" : "tap " + messageOf(r.error()));
                       });
        pump();
        if (succeed) {
            EXPECT_EQ(log, (std::vector<std::string>{"ensure", "get 5", "tap value"}));
            EXPECT_EQ(end.result()->value(), 5);
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"ensure", "tap no"}));
            EXPECT_EQ(messageOf(end.result()->error()), "no");
        }
    }
}

// Inputs are settled as c, b, a, yet the result is 1, 2, 3: a value's place comes from the input
// list, not from the time it arrived.
TEST_F(PromiseTest, WhenKeepsInputOrderAndRejectsWithTheFirstError) {
    auto [a, ra] = Promise<int>::pending();
    auto [b, rb] = Promise<int>::pending();
    auto [c, rc] = Promise<int>::pending();
    auto all = Promises::when(std::vector<Promise<int>>{a, b, c});
    rc.fulfill(3);
    rb.fulfill(2);
    EXPECT_TRUE(all.isPending());
    ra.fulfill(1);
    EXPECT_EQ(all.wait().value(), (std::vector<int>{1, 2, 3}));

    auto [x, rx] = Promise<void>::pending();
    auto [y, ry] = Promise<void>::pending();
    auto both = Promises::when(std::vector<Promise<void>>{x, y});
    // y is rejected before x, so its error is reported although x stands first in the list.
    ry.reject(failure("y failed"));
    rx.reject(failure("x failed"));
    EXPECT_EQ(messageOf(both.wait().error()), "y failed");

    // An empty list has nothing to wait for and must be fulfilled by itself, or wait() would have
    // no settlement to return on.
    EXPECT_TRUE(Promises::when(std::vector<Promise<int>>{}).wait().value().empty());
    EXPECT_TRUE(Promises::when(std::vector<Promise<void>>{}).wait().hasValue());

    auto tuple = Promises::when(Promise<int>::value(1), Promise<std::string>::value("two"));
    EXPECT_EQ(tuple.wait().value(), std::make_tuple(1, std::string("two")));
}

// One rejection leaves the race open as long as another input can still deliver a value.
TEST_F(PromiseTest, RaceTakesTheFirstValueAndFailsOnlyWhenAllFail) {
    auto [a, ra] = Promise<int>::pending();
    auto [b, rb] = Promise<int>::pending();
    auto first = Promises::race(std::vector<Promise<int>>{a, b});
    ra.reject(failure("a failed"));
    EXPECT_TRUE(first.isPending());
    rb.fulfill(2);
    EXPECT_EQ(first.wait().value(), 2);

    auto allFail = Promises::anyOf(
        std::vector<Promise<void>>{Promise<void>::error(failure("1")), Promise<void>::error(failure("2"))});
    EXPECT_FALSE(allFail.wait().hasValue());

    // With no inputs no value can ever arrive, so an empty race is rejected with its own error
    // type, unlike an empty when().
    auto none = Promises::race(std::vector<Promise<int>>{});
    EXPECT_NE(Base::errorAs<Promises::EmptyRaceError>(none.wait().error()), nullptr);
}

TEST_F(PromiseTest, DroppingEveryResolverRejectsInsteadOfHangingForever) {
    // The callback takes its resolver by value and drops it on return. That was the last one, so
    // the promise is already rejected without a pump.
    auto promise = Promise<int>([](Resolver<int>) {});
    ASSERT_TRUE(promise.isRejected());
    EXPECT_NE(Base::errorAs<Promises::AbandonedPromiseError>(promise.result()->error()), nullptr);

    auto kept = Promise<int>::pending();
    auto copy = kept.resolver;
    // Assignment releases the old resolver while the copy still refers to the same promise, so
    // this must not count as dropping the last one.
    kept.resolver = copy;
    EXPECT_TRUE(kept.promise.isPending());  // a resolver is still held
}

// The fulfilling block is queued on the main queue, the same thread that wait() occupies. Unless
// wait() ran that queue itself, the block could not run and the wait would not end.
TEST_F(PromiseTest, WaitOnMainPumpsTheLoopUntilBackgroundWorkSettles) {
    auto promise = Promise<std::string>([](Resolver<std::string> resolver) {
        DispatchQueue::global().async([resolver] {
            DispatchQueue::main().async([resolver] { resolver.fulfill("done"); });
        });
    });
    EXPECT_EQ(promise.wait().value(), "done");

    std::string fromWorker;
    // The promise is settled by now, so a wait on another thread returns its value without the
    // main queue being pumped. The join makes fromWorker ready to read.
    std::thread([&, promise = promise] { fromWorker = promise.wait().value(); }).join();
    EXPECT_EQ(fromWorker, "done");
}

// The callback returns a reference into the holder, but the mapped promise keeps its own string.
// Renaming the holder afterwards must not change the settled value.
TEST_F(PromiseTest, ContinuationsReturningReferencesCarryCopies) {
    struct Holder {
        std::string name = "kept";
        const std::string& get() const { return name; }
    };
    auto holder = std::make_shared<Holder>();
    auto promise = Promise<std::shared_ptr<Holder>>::value(holder).map(
        [](const std::shared_ptr<Holder>& h) -> const std::string& { return h->get(); });
    pump();
    holder->name = "changed";
    EXPECT_EQ(promise.result()->value(), "kept");
}

// resolve() settles either way depending on what the Expected holds: 3 fulfils, an unexpected
// error rejects.
TEST_F(PromiseTest, ResolveTakesAnExpected) {
    auto [ok, rok] = Promise<int>::pending();
    rok.resolve(Base::Expected<int, Base::Error>(3));
    auto [bad, rbad] = Promise<void>::pending();
    rbad.resolve(Base::makeUnexpected(failure("bad")));
    EXPECT_EQ(ok.result()->value(), 3);
    EXPECT_EQ(messageOf(bad.result()->error()), "bad");
}

}  // namespace
