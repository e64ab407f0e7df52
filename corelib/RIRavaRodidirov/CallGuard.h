#pragma once
// The guard a call into the core's services goes through: its answer arrives
// exactly once, on the main thread — the implementation's answer, or a
// time-out error ("The request timed out.") when none comes within
// ServiceLocator::requestTimeout(), or an error when the implementation drops
// the handler without answering. A second or late answer is dropped, so a
// screen waiting on a call always ends in an answer it can show.
//
// The answer goes through the main queue (Handing::queued, the services'
// own contract), or, for a call site that took the core's answer as it came
// before it was guarded, at once when given on the main thread and posted
// only from another (Handing::asGiven).

#include "RIRavaRodidirov/Services.h"

#include "Foundation/Thread.h"
#include "Promise/Promise.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace RIRavaRodidirov {

enum class Handing { queued, asGiven };

namespace callguard {
Base::Error timedOutError();
Base::Error abandonedError();
// Runs the block on the main queue once the request time-out has passed
// (never when the time-out is off).
void afterTimeout(Base::UniqueFunction<void()> block);
// While held (local work under way whose answers will follow, such as a
// large seed), a time-out that ends waits one more time-out instead of
// failing its call: the answer comes once the work is done.
void holdTimeouts();
void releaseTimeouts();
void onMain(Base::UniqueFunction<void()> block);

// One answer for one call: the first offer wins.
template <class T>
class Delivery {
public:
    explicit Delivery(CompletionHandler<T> handler, Handing handing = Handing::queued)
        : m_handing(handing), m_handler(std::move(handler)) {}

    void offer(Result<T> result) {
        if (m_claimed.exchange(true)) return;
        CompletionHandler<T> handler;
        {
            std::lock_guard lock(m_mutex);
            handler = std::move(m_handler);
        }
        if (m_handing == Handing::asGiven && Foundation::isMainThread()) {
            handler(std::move(result));
            return;
        }
        onMain([handler = std::move(handler), result = std::move(result)]() mutable {
            handler(std::move(result));
        });
    }

private:
    const Handing m_handing;
    std::atomic<bool> m_claimed{false};
    std::mutex m_mutex;
    CompletionHandler<T> m_handler;
};

// Answers for an implementation that drops the handler without calling it.
template <class T>
struct AbandonGuard {
    explicit AbandonGuard(std::shared_ptr<Delivery<T>> d) : delivery(std::move(d)) {}
    AbandonGuard(const AbandonGuard&) = delete;
    AbandonGuard& operator=(const AbandonGuard&) = delete;
    ~AbandonGuard() { delivery->offer(Result<T>(Base::makeUnexpected(abandonedError()))); }
    std::shared_ptr<Delivery<T>> delivery;
};
}  // namespace callguard

template <class T>
CompletionHandler<T> guarded(CompletionHandler<T> handler, Handing handing = Handing::queued) {
    auto delivery = std::make_shared<callguard::Delivery<T>>(std::move(handler), handing);
    callguard::afterTimeout(
        [delivery] { delivery->offer(Result<T>(Base::makeUnexpected(callguard::timedOutError()))); });
    auto guard = std::make_unique<callguard::AbandonGuard<T>>(delivery);
    return [guard = std::move(guard)](Result<T> result) { guard->delivery->offer(std::move(result)); };
}

// A promise that settles with the call's answer or the time-out error.
template <class T>
Promises::Promise<T> guarded(Promises::Promise<T> call, Handing handing = Handing::queued) {
    auto pending = Promises::Promise<T>::pending();
    auto delivery = std::make_shared<callguard::Delivery<T>>(
        [resolver = pending.resolver](Result<T> result) { resolver.resolve(std::move(result)); }, handing);
    callguard::afterTimeout(
        [delivery] { delivery->offer(Result<T>(Base::makeUnexpected(callguard::timedOutError()))); });
    call.tap([delivery](const typename Promises::Promise<T>::Result& result) { delivery->offer(result); });
    return pending.promise;
}

}  // namespace RIRavaRodidirov
