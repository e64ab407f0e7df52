/*
 * Holds the untyped machinery behind promises: a shared core that settles once, keeps its outcome
 * and hands it to subscribers. Combinators such as whenAll, raceAll and passThroughOn make a new
 * core and subscribe to the given ones, with closures that keep the new core alive until it is
 * settled. Subscribers with a queue are run through it; those without run inline, on the thread
 * that settles the core or, if it is already settled, on the one that subscribes. Callbacks run
 * with the core's mutex released.
 */
#include "Promise/Promise.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Promises {

std::string AbandonedPromiseError::localizedDescription() const {
    return "The promise was abandoned: every resolver was released before it was fulfilled or rejected.";
}

std::string EmptyRaceError::localizedDescription() const { return "race() was given no promises."; }

namespace detail {

class PromiseCore : public std::enable_shared_from_this<PromiseCore> {
public:
    struct Subscriber {
        std::shared_ptr<Dispatch::DispatchQueue> queue;  // null: run inline
        Callback callback;
    };

    // Guards the fields below. The outcome may be read without it once settled has been seen as
    // true, because it no longer changes.
    std::mutex mutex;
    std::condition_variable settledChanged;
    bool settled = false;
    std::size_t mainThreadWaiters = 0;
    Outcome outcome;  // immutable once settled
    std::vector<Subscriber> subscribers;

    // The first call wins; later ones return false and their outcome is dropped. A rejection
    // without an error gets a generic one, so handlers have an error to read.
    bool settle(Outcome result) {
        if (!result.fulfilled && !result.error) {
            result.error = Base::makeError<Base::GenericError>("The promise was rejected without an error.");
        }
        std::vector<Subscriber> due;
        bool wakeMain = false;
        {
            std::lock_guard lock(mutex);
            if (settled) return false;
            outcome = std::move(result);
            settled = true;
            // Subscribers are taken out under the lock but called after it is released. A callback
            // may subscribe to this same core or settle it again, which would deadlock on the held
            // mutex.
            due.swap(subscribers);
            // Read under the same lock that sets settled. A main-thread waiter registers before it
            // tests settled, so either it sees the result or it is counted here and woken.
            wakeMain = mainThreadWaiters != 0;
        }
        settledChanged.notify_all();
        if (wakeMain) Foundation::RunLoop::main().wakeUp();
        for (auto& subscriber : due) deliver(std::move(subscriber));
        return true;
    }

    void add(Subscriber subscriber) {
        {
            std::lock_guard lock(mutex);
            if (!settled) {
                subscribers.push_back(std::move(subscriber));
                return;
            }
        }
        deliver(std::move(subscriber));
    }

    void deliver(Subscriber subscriber) {
        if (!subscriber.queue) {
            subscriber.callback(outcome);
            return;
        }
        // The closure holds the core, so the outcome is still there when the queue gets to it.
        // This needs a core owned by a shared_ptr, as makeCore provides.
        subscriber.queue->async([self = shared_from_this(), callback = std::move(subscriber.callback)]() mutable {
            callback(self->outcome);
        });
    }
};

// Shared by the resolvers of one promise. When the last reference goes, the destructor rejects the
// core as abandoned, which does nothing if it has already settled.
class Seal {
public:
    explicit Seal(CorePtr core) : m_core(std::move(core)) {}
    ~Seal() { m_core->settle({false, nullptr, Base::makeError<AbandonedPromiseError>()}); }
    Seal(const Seal&) = delete;
    Seal& operator=(const Seal&) = delete;
    const CorePtr& core() const { return m_core; }

private:
    CorePtr m_core;
};

CorePtr makeCore() { return std::make_shared<PromiseCore>(); }

CorePtr makeSettledCore(Outcome outcome) {
    auto core = makeCore();
    core->settle(std::move(outcome));
    return core;
}

bool fulfill(const CorePtr& core, Slot value) { return core->settle({true, std::move(value), nullptr}); }

bool reject(const CorePtr& core, Base::Error error) { return core->settle({false, nullptr, std::move(error)}); }

bool settle(const CorePtr& core, const Outcome& outcome) { return core->settle(outcome); }

// The subscriber keeps the queue alive until delivery, so the queue itself must be owned by a
// shared_ptr.
void subscribe(const CorePtr& core, Dispatch::DispatchQueue& queue, Callback callback) {
    core->add({queue.shared_from_this(), std::move(callback)});
}

void subscribeInline(const CorePtr& core, Callback callback) { core->add({nullptr, std::move(callback)}); }

// The closure holds the target, which therefore lives at least until the source settles or is
// dropped.
void pipe(const CorePtr& source, const CorePtr& target) {
    subscribeInline(source, [target](const Outcome& outcome) { target->settle(outcome); });
}

std::optional<Outcome> peek(const CorePtr& core) {
    std::lock_guard lock(core->mutex);
    if (!core->settled) return std::nullopt;
    return core->outcome;
}

Outcome wait(const CorePtr& core) {
    // The main thread runs its loop instead of blocking, because handlers go to the main queue by
    // default and a promise that depends on one could otherwise never settle.
    if (Foundation::isMainThread()) {
        {
            std::lock_guard lock(core->mutex);
            // A count rather than a flag, since work run by the loop may itself wait on the same
            // core.
            ++core->mainThreadWaiters;
        }
        Foundation::RunLoop::main().runUntil(
            [&core] {
                std::lock_guard lock(core->mutex);
                return core->settled;
            },
            -1);
        std::lock_guard lock(core->mutex);
        --core->mainThreadWaiters;
        return core->outcome;
    }
    std::unique_lock lock(core->mutex);
    // The predicate covers a core that settled before the wait as well as spurious wakeups.
    core->settledChanged.wait(lock, [&core] { return core->settled; });
    return core->outcome;
}

Dispatch::DispatchQueue& defaultQueue() { return Dispatch::DispatchQueue::main(); }

Slot unitSlot() {
    // Never destroyed, so the shared unit value stays usable by code that runs during program
    // exit.
    static const auto& unit = *new const Slot(std::make_shared<const Base::Unit>());
    return unit;
}

SealPtr makeSeal(CorePtr core) { return std::make_shared<Seal>(std::move(core)); }

const CorePtr& sealedCore(const SealPtr& seal) { return seal->core(); }

CorePtr whenAll(const std::vector<CorePtr>& cores, Base::UniqueFunction<Slot(const std::vector<Slot>&)> build) {
    auto result = makeCore();
    if (cores.empty()) {
        fulfill(result, build({}));
        return result;
    }
    struct Gather {
        std::mutex mutex;
        std::vector<Slot> values;
        std::size_t remaining;
        Base::UniqueFunction<Slot(const std::vector<Slot>&)> build;
    };
    auto gather = std::make_shared<Gather>();
    gather->values.resize(cores.size());
    // Set before the loop below, because a core that is already settled runs its subscriber at
    // once.
    gather->remaining = cores.size();
    gather->build = std::move(build);
    for (std::size_t i = 0; i < cores.size(); ++i) {
        subscribeInline(cores[i], [gather, result, i](const Outcome& outcome) {
            if (!outcome.fulfilled) {
                // The first rejection settles the result. It does not lower the count, so zero is
                // never reached and build does not run.
                result->settle(outcome);
                return;
            }
            {
                std::lock_guard lock(gather->mutex);
                // Stored by position, so values keep the order of the input. If three cores fulfil
                // in the order 2, 0, 1, the count goes 3, 2, 1, 0 and the callback of core 1 runs
                // build.
                gather->values[i] = outcome.value;
                if (--gather->remaining != 0) return;
            }
            // Runs without the lock: the last callback gets here after all values were written,
            // and no other one touches them any more.
            fulfill(result, gather->build(gather->values));
        });
    }
    return result;
}

CorePtr raceAll(const std::vector<CorePtr>& cores) {
    auto result = makeCore();
    if (cores.empty()) {
        reject(result, Base::makeError<EmptyRaceError>());
        return result;
    }
    auto remaining = std::make_shared<std::atomic<std::size_t>>(cores.size());
    for (const auto& core : cores) {
        subscribeInline(core, [remaining, result](const Outcome& outcome) {
            if (outcome.fulfilled) {
                // The first fulfilment wins, even after rejections. fetch_sub returns the count
                // before the subtraction, so 1 marks the last of the inputs to be rejected. Three
                // rejections give the third error; two rejections and a fulfilment give the value.
                result->settle(outcome);
            } else if (remaining->fetch_sub(1) == 1) {
                result->settle(outcome);
            }
        });
    }
    return result;
}

Finalizer catchOn(const CorePtr& core, Dispatch::DispatchQueue& queue,
                  Base::UniqueFunction<void(const Base::Error&)> handler) {
    auto finished = makeCore();
    subscribe(core, queue, [handler = std::move(handler), finished](const Outcome& outcome) mutable {
        if (!outcome.fulfilled) handler(outcome.error);
        // Fulfilled after success and failure alike, and after the handler has returned, so what
        // finallyOn adds runs later than the handler.
        fulfill(finished, unitSlot());
    });
    return Finalizer(std::move(finished));
}

CorePtr passThroughOn(const CorePtr& core, Dispatch::DispatchQueue& queue, Callback sideEffect) {
    auto next = makeCore();
    subscribe(core, queue, [sideEffect = std::move(sideEffect), next](const Outcome& outcome) mutable {
        // Runs before the outcome is passed on, so whoever follows next sees its effects. The
        // outcome itself goes on unchanged.
        sideEffect(outcome);
        next->settle(outcome);
    });
    return next;
}

}  // namespace detail

Promise<void> when(const std::vector<Promise<void>>& promises) {
    std::vector<detail::CorePtr> cores;
    cores.reserve(promises.size());
    for (const auto& p : promises) cores.push_back(detail::Access::core(p));
    // Void promises carry no values worth gathering, so the result is the shared unit slot
    // whatever the inputs held.
    return detail::Access::wrap<void>(
        detail::whenAll(cores, [](const std::vector<detail::Slot>&) { return detail::unitSlot(); }));
}

void Finalizer::finallyOn(Dispatch::DispatchQueue& queue, Base::UniqueFunction<void()> f) {
    detail::subscribe(m_core, queue, [f = std::move(f)](const detail::Outcome&) mutable { f(); });
}

}  // namespace Promises
