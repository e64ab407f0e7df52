#pragma once
// Dispatch queues over a small shared pool of worker threads.
//
// Serial queues run one block at a time in order. Concurrent queues run
// readers together; a barrier waits for the blocks before it, runs alone and
// holds the ones after it back, in order, so a writer is never starved.
// The main queue posts to Foundation::RunLoop::main().
//
// sync() runs the block on the calling thread once the queue lets it in.
// sync() onto a queue the caller is already running on (directly or through an
// outer sync) is a fatal error instead of a deadlock.
//
// Manual stepping (tests): with setManualStepping(true), async work on non-main
// queues is only queued; runNext()/drain()/drainAllStepped() run it on the
// caller's thread, and a sync onto such a queue runs inline at once. Work
// queued before stepping began is not held back.
//
// Every async block on a non-main queue that is not held back counts as
// background work of the main run loop from the moment it is queued until it
// has run, so pumping the main loop until idle waits for it.
//
// An exception that escapes an async block on a worker thread is caught
// there and reported (see setUncaughtExceptionReporter); the queue goes on
// with its next block. One that escapes a sync block reaches the caller.
//
// Once-only initialisation needs no API here: a function-local static is
// initialised exactly once, thread-safely, on first use.

#include "Base/UniqueFunction.h"
#include "Foundation/Clock.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Dispatch {

using Foundation::TimeInterval;

enum class DispatchQoS { background, utility, default_, userInitiated, userInteractive, unspecified };

class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
public:
    using Work = Base::UniqueFunction<void()>;
    enum class Attributes { serial, concurrent };

    // The queue of the main thread (its blocks run in RunLoop::main()).
    static DispatchQueue& main();
    // Process-wide concurrent queues, one per quality of service.
    static DispatchQueue& global(DispatchQoS qos = DispatchQoS::default_);
    static std::shared_ptr<DispatchQueue> create(std::string label, DispatchQoS qos = DispatchQoS::default_,
                                                 Attributes attributes = Attributes::serial);

    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;
    ~DispatchQueue();

    void async(Work work);
    void asyncBarrier(Work work);
    void sync(const std::function<void()>& work);
    void syncBarrier(const std::function<void()>& work);
    // Fires a timer on the main run loop after delay seconds, then dispatches
    // work to this queue: deterministic under the manual clock.
    void asyncAfter(TimeInterval delay, Work work);

    template <class F>
    auto syncValue(F&& f) -> std::invoke_result_t<F&> {
        return syncReturning(std::forward<F>(f), false);
    }
    template <class F>
    auto syncBarrierValue(F&& f) -> std::invoke_result_t<F&> {
        return syncReturning(std::forward<F>(f), true);
    }

    const std::string& label() const { return m_label; }
    DispatchQoS qos() const { return m_qos; }
    bool isConcurrent() const { return m_attributes == Attributes::concurrent; }
    bool isMain() const;

    // The queue whose block the calling thread is running (main on the main
    // thread outside any other queue's block), else null.
    static DispatchQueue* current();

    // Where escaped exceptions go: the queue's label and what was thrown. The
    // default (also after setting null) writes one line to standard error.
    using UncaughtExceptionReporter = std::function<void(const std::string& label, const std::string& what)>;
    static void setUncaughtExceptionReporter(UncaughtExceptionReporter reporter);

    // Manual stepping of non-main queues, process-wide.
    static void setManualStepping(bool on);
    static bool isManualStepping();
    // Runs the first queued block on the caller's thread; false when none.
    bool runNext();
    // Runs queued blocks until none is left; returns how many ran.
    std::size_t drain();
    std::size_t pendingCount() const;
    // Runs every stepped queue until all are empty; returns how many blocks ran.
    static std::size_t drainAllStepped();

private:
    struct Impl;
    DispatchQueue(std::string label, DispatchQoS qos, Attributes attributes, bool isMain);
    void syncImpl(const std::function<void()>& work, bool barrier);
    void enqueue(Work work, bool barrier);

    template <class F>
    auto syncReturning(F&& f, bool barrier) -> std::invoke_result_t<F&> {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<R>) {
            syncImpl([&f] { f(); }, barrier);
        } else {
            std::optional<R> result;
            syncImpl([&f, &result] { result.emplace(f()); }, barrier);
            return std::move(*result);
        }
    }

    std::string m_label;
    DispatchQoS m_qos;
    Attributes m_attributes;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Dispatch
