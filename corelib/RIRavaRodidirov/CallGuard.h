#pragma once
// The guard a call into the core's services goes through: its answer arrives
// exactly once, on the main queue — the implementation's answer, or a
// time-out error ("The request timed out.") when none comes within
// ServiceLocator::requestTimeout(), or an error when the implementation drops
// the handler without answering. A second or late answer is dropped, so a
// screen waiting on a call always ends in an answer it can show.

#include "RIRavaRodidirov/Services.h"

#include "Promise/Promise.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace RIRavaRodidirov {

namespace callguard {
Base::Error timedOutError();
Base::Error abandonedError();
// Runs the block on the main queue once the request time-out has passed
// (never when the time-out is off).
void afterTimeout(Base::UniqueFunction<void()> block);
void onMain(Base::UniqueFunction<void()> block);

// One answer for one call: the first offer wins.
template <class T>
class Delivery {
public:
    explicit Delivery(CompletionHandler<T> handler) : m_handler(std::move(handler)) {}

    void offer(Result<T> result) {
        if (m_claimed.exchange(true)) return;
        CompletionHandler<T> handler;
        {
            std::lock_guard lock(m_mutex);
            handler = std::move(m_handler);
        }
        onMain([handler = std::move(handler), result = std::move(result)]() mutable {
            handler(std::move(result));
        });
    }

private:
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
CompletionHandler<T> guarded(CompletionHandler<T> handler) {
    auto delivery = std::make_shared<callguard::Delivery<T>>(std::move(handler));
    callguard::afterTimeout(
        [delivery] { delivery->offer(Result<T>(Base::makeUnexpected(callguard::timedOutError()))); });
    auto guard = std::make_unique<callguard::AbandonGuard<T>>(delivery);
    return [guard = std::move(guard)](Result<T> result) { guard->delivery->offer(std::move(result)); };
}

// A promise that settles with the call's answer or the time-out error.
template <class T>
Promises::Promise<T> guarded(Promises::Promise<T> call) {
    auto pending = Promises::Promise<T>::pending();
    auto delivery = std::make_shared<callguard::Delivery<T>>(
        [resolver = pending.resolver](Result<T> result) { resolver.resolve(std::move(result)); });
    callguard::afterTimeout(
        [delivery] { delivery->offer(Result<T>(Base::makeUnexpected(callguard::timedOutError()))); });
    call.tap([delivery](const typename Promises::Promise<T>::Result& result) { delivery->offer(result); });
    return pending.promise;
}

}  // namespace RIRavaRodidirov
