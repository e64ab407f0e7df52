#pragma once
// The guard a call into the core's services goes through: its answer arrives
// exactly once, on the main thread — the implementation's answer, or a
// time-out error ("The request timed out.") when none comes within
// ServiceLocator::requestTimeout(), or an error when the implementation drops
// the handler without answering. A second answer is dropped, so a screen
// waiting on a call always ends in an answer it can show. A late answer (one
// after the time-out) is dropped too, except for a write (guardedWrite): the
// write may have been stored, and the screen takes its real answer after the
// time-out's.
//
// The answer goes through the main queue (Handing::queued, the services'
// own contract), or, for a call site that took the core's answer as it came
// before it was guarded, at once when given on the main thread and posted
// only from another (Handing::asGiven).
//
// A call asked through guardedCall whose service answers only after local
// work (a large seed) waits for that work instead of timing out; every other
// call keeps its own time-out.

#include "RIRavaRodidirov/Services.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Foundation/Thread.h"
#include "Promise/Promise.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace RIRavaRodidirov {

class KQApprovalService;
class KQFormAPIService;
class KQNotificationAPIService;
class KQPageAPIService;
class KQRecordCommentsService;
class KQReportService;
class NetworkClient;
class OfflineFormServices;

enum class Handing { queued, asGiven };

// What a call does with an answer that arrives after its time-out.
enum class LateAnswer { dropped, taken };

namespace callguard {
Base::Error timedOutError();
Base::Error abandonedError();
// The guard's own time-out error.
bool isTimedOut(const Base::Error& error);
// Whether a write's failure says what happened to it: a time-out (the
// guard's or the core's), a dropped connection, an answer that never came
// or one that could not be read leaves it unknown, and the write may have
// been made.
bool saysWhatHappened(const Base::Error& error);
// What a write's answer says of its attempt (WriteKey.h). An answer that
// refuses what the write holds (a submit's field errors, a draft's refusal)
// is a refusal as written, not a write made.
template <class T>
writeattempts::Outcome outcomeOf(const Result<T>& result) {
    if (result) {
        if constexpr (requires(const T& answer) { answer.failure() != nullptr; })
            if (result->failure()) return writeattempts::Outcome::refusedAsWritten;
        return writeattempts::Outcome::made;
    }
    return saysWhatHappened(result.error()) ? writeattempts::Outcome::refused
                                            : writeattempts::Outcome::unknown;
}

// When one call stops waiting: it fails with the time-out error once the
// request time-out has passed, unless local work its answer waits for (a
// large seed) is under way; then it waits one more time-out.
// A call that shows it is still moving (an upload's progress) waits one
// more time-out from its last sign.
class Deadline {
public:
    bool waitsForLocalWork() const { return m_localWork.load() > 0; }
    void moved() { ++m_moves; }
    int moves() const { return m_moves.load(); }

private:
    friend class LocalWork;
    std::atomic<int> m_localWork{0};
    std::atomic<int> m_moves{0};
};

// Runs the block on the main queue once the request time-out has passed
// while no local work holds the deadline (never when the time-out is off).
void afterTimeout(std::shared_ptr<Deadline> deadline, Base::UniqueFunction<void()> block);

// The guarded call whose service is being asked on this thread, for as long
// as it lives: work the service starts for its answer can hold its deadline.
class Asking {
public:
    explicit Asking(std::shared_ptr<Deadline> deadline);
    ~Asking();
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;

private:
    std::shared_ptr<Deadline> m_previous;
};

// Local work one call's answer waits for: while held, only that call's
// time-out waits for it. Made while the call's service is being asked;
// empty outside a guarded call, so an unguarded caller waits as before.
class LocalWork {
public:
    LocalWork() = default;
    static LocalWork forCallBeingAsked();
    LocalWork(LocalWork&& other) noexcept : m_deadline(std::move(other.m_deadline)) {}
    LocalWork& operator=(LocalWork&& other) noexcept;
    LocalWork(const LocalWork&) = delete;
    LocalWork& operator=(const LocalWork&) = delete;
    ~LocalWork() { release(); }

    // Runs the answer as the same call being asked again: work it starts
    // next (the following report's seed) holds the same deadline.
    void answer(Base::UniqueFunction<void()> block);

private:
    explicit LocalWork(std::shared_ptr<Deadline> deadline);
    void release();
    std::shared_ptr<Deadline> m_deadline;
};

void onMain(Base::UniqueFunction<void()> block);

// The guard in front of an installed service (its shared()): every call it
// forwards answers once, on the main thread, or with the time-out's error.
// Written from the interfaces (scripts/guarded-services.py), one for each
// that has calls answered later.
template <class Service>
std::shared_ptr<Service> boundary();
template <>
std::shared_ptr<KQApprovalService> boundary<KQApprovalService>();
template <>
std::shared_ptr<KQFormAPIService> boundary<KQFormAPIService>();
template <>
std::shared_ptr<KQNotificationAPIService> boundary<KQNotificationAPIService>();
template <>
std::shared_ptr<KQPageAPIService> boundary<KQPageAPIService>();
template <>
std::shared_ptr<KQRecordCommentsService> boundary<KQRecordCommentsService>();
template <>
std::shared_ptr<KQReportService> boundary<KQReportService>();
template <>
std::shared_ptr<NetworkClient> boundary<NetworkClient>();
template <>
std::shared_ptr<OfflineFormServices> boundary<OfflineFormServices>();

// Every call answered later of every interface, and how it is guarded: by
// the boundary or by the guard Services.cpp writes by hand.
enum class GuardedBy { boundary, hand };
struct GuardedCall {
    const char* interface;
    const char* method;
    GuardedBy by;
    LateAnswer late;
};
std::vector<GuardedCall> guardedCalls();

// Where an offer comes from: the call's own answer, its time-out, or the
// implementation dropping the handler.
enum class Offer { answer, timeout, abandoned };

// One answer for one call: the first offer wins. A call that takes a late
// answer gets, after its time-out, the implementation's own answer too.
template <class T>
class Delivery {
public:
    explicit Delivery(CompletionHandler<T> handler, Handing handing = Handing::queued,
                      LateAnswer late = LateAnswer::dropped)
        : m_handing(handing),
          m_late(late),
          m_handler(std::make_shared<CompletionHandler<T>>(std::move(handler))) {}

    void offer(Result<T> result, Offer from = Offer::answer) {
        // A guard behind this one gave up in time: that is this call's time-out too.
        if (from == Offer::answer && !result && isTimedOut(result.error())) from = Offer::timeout;
        int open = unanswered;
        const int next = from == Offer::timeout && m_late == LateAnswer::taken ? timedOut : answered;
        if (!m_state.compare_exchange_strong(open, next)) {
            if (open != timedOut || from != Offer::answer) return;
            if (!m_state.compare_exchange_strong(open, answered)) return;
        }
        std::shared_ptr<CompletionHandler<T>> handler;
        {
            std::lock_guard lock(m_mutex);
            handler = next == timedOut ? m_handler : std::move(m_handler);
        }
        // A dropped handler is answered for later: it is dropped inside the
        // service's own work (a destructor, a list being cleared).
        if (m_handing == Handing::asGiven && from != Offer::abandoned && Foundation::isMainThread()) {
            (*handler)(std::move(result));
            return;
        }
        onMain([handler = std::move(handler), result = std::move(result)]() mutable {
            (*handler)(std::move(result));
        });
    }

private:
    static constexpr int unanswered = 0, timedOut = 1, answered = 2;
    const Handing m_handing;
    const LateAnswer m_late;
    std::atomic<int> m_state{unanswered};
    std::mutex m_mutex;
    std::shared_ptr<CompletionHandler<T>> m_handler;
};

// Answers for an implementation that drops the handler without calling it.
template <class T>
struct AbandonGuard {
    explicit AbandonGuard(std::shared_ptr<Delivery<T>> d) : delivery(std::move(d)) {}
    AbandonGuard(const AbandonGuard&) = delete;
    AbandonGuard& operator=(const AbandonGuard&) = delete;
    ~AbandonGuard() { delivery->offer(Result<T>(Base::makeUnexpected(abandonedError())), Offer::abandoned); }
    std::shared_ptr<Delivery<T>> delivery;
};

template <class T>
CompletionHandler<T> guardedUntil(const std::shared_ptr<Deadline>& deadline, CompletionHandler<T> handler,
                                  Handing handing, LateAnswer late = LateAnswer::dropped) {
    auto delivery = std::make_shared<Delivery<T>>(std::move(handler), handing, late);
    afterTimeout(deadline, [delivery] {
        delivery->offer(Result<T>(Base::makeUnexpected(timedOutError())), Offer::timeout);
    });
    auto guard = std::make_unique<AbandonGuard<T>>(delivery);
    return [guard = std::move(guard)](Result<T> result) { guard->delivery->offer(std::move(result)); };
}

// The deadline a call at the boundary keeps: that of the guarded call being
// asked on this thread, when a caller's own guard asks through it (both wait
// for the same local work), else a new one.
std::shared_ptr<Deadline> deadlineForCall();

// The boundary's road for one call: the answer guarded, the service asked
// while the call's deadline is the one being asked (local work holds it).
template <class T, class Call>
void boundaryCall(const std::shared_ptr<Deadline>& deadline, CompletionHandler<T> handler, LateAnswer late,
                  Call&& call) {
    auto guardedHandler = guardedUntil(deadline, std::move(handler), Handing::asGiven, late);
    Asking asking(deadline);
    std::forward<Call>(call)(std::move(guardedHandler));
}
template <class T>
Promises::Promise<T> guardedUntil(const std::shared_ptr<Deadline>& deadline, Promises::Promise<T> call,
                                  Handing handing, CompletionHandler<T> lateAnswer);

// Where a promise write's answer after the time-out goes: its promise has
// settled with the time-out, so the caller names a handler while it asks
// (LateAnswerTo) and the boundary hands the late answer there.
template <class T>
std::shared_ptr<CompletionHandler<T>>& lateAnswerBeingAsked() {
    thread_local std::shared_ptr<CompletionHandler<T>> handler;
    return handler;
}
template <class T>
class LateAnswerTo {
public:
    explicit LateAnswerTo(std::shared_ptr<CompletionHandler<T>> handler)
        : m_previous(std::exchange(lateAnswerBeingAsked<T>(), std::move(handler))) {}
    ~LateAnswerTo() { lateAnswerBeingAsked<T>() = std::move(m_previous); }
    LateAnswerTo(const LateAnswerTo&) = delete;
    LateAnswerTo& operator=(const LateAnswerTo&) = delete;

private:
    std::shared_ptr<CompletionHandler<T>> m_previous;
};

template <class T, class Call>
Promises::Promise<T> boundaryPromise(LateAnswer late, Call&& call) {
    auto deadline = deadlineForCall();
    // Taken here, so the service's own calls do not take it too.
    auto lateHandler = std::exchange(lateAnswerBeingAsked<T>(), nullptr);
    auto asked = [&] {
        Asking asking(deadline);
        return std::forward<Call>(call)();
    }();
    lateAnswerBeingAsked<T>() = lateHandler;
    CompletionHandler<T> lateAnswer;
    if (late == LateAnswer::taken && lateHandler)
        lateAnswer = [lateHandler](Result<T> result) { (*lateHandler)(std::move(result)); };
    return guardedUntil<T>(deadline, std::move(asked), Handing::asGiven, std::move(lateAnswer));
}
}  // namespace callguard

template <class T>
CompletionHandler<T> guarded(CompletionHandler<T> handler, Handing handing = Handing::queued) {
    return callguard::guardedUntil(std::make_shared<callguard::Deadline>(), std::move(handler), handing);
}

// The guard of a write a person started: the time-out's error first, and
// the write's own answer when it still comes.
template <class T>
CompletionHandler<T> guardedWrite(CompletionHandler<T> handler, Handing handing = Handing::queued) {
    return callguard::guardedUntil(std::make_shared<callguard::Deadline>(), std::move(handler), handing,
                                   LateAnswer::taken);
}

// Asks a service through `call` with the guarded handler: a service that
// answers only after local work (a large seed) keeps this call waiting for
// it, and no other.
template <class T, class Call>
void guardedCall(CompletionHandler<T> handler, Handing handing, Call&& call) {
    auto deadline = std::make_shared<callguard::Deadline>();
    auto guardedHandler = callguard::guardedUntil(deadline, std::move(handler), handing);
    callguard::Asking asking(std::move(deadline));
    std::forward<Call>(call)(std::move(guardedHandler));
}

// The same, settling a promise with the answer as it comes.
template <class T, class Call>
Promises::Promise<T> guardedPromise(Call&& call) {
    return Promises::Promise<T>([&](Promises::Resolver<T> resolver) {
        guardedCall<T>([resolver](Result<T> result) { resolver.resolve(std::move(result)); },
                       Handing::asGiven, std::forward<Call>(call));
    });
}

// A promise that settles with the call's answer or the time-out error. A
// write's promise settles once; its answer after the time-out goes to
// `lateAnswer` when one is given.
template <class T>
Promises::Promise<T> callguard::guardedUntil(const std::shared_ptr<Deadline>& deadline,
                                             Promises::Promise<T> call, Handing handing,
                                             CompletionHandler<T> lateAnswer) {
    auto pending = Promises::Promise<T>::pending();
    const bool takesLate = static_cast<bool>(lateAnswer);
    auto late = std::make_shared<CompletionHandler<T>>(std::move(lateAnswer));
    auto settled = std::make_shared<std::atomic<bool>>(false);
    auto delivery = std::make_shared<callguard::Delivery<T>>(
        [resolver = pending.resolver, late, settled](Result<T> result) {
            if (!settled->exchange(true)) return resolver.resolve(std::move(result));
            if (*late) (*late)(std::move(result));
        },
        handing, takesLate ? LateAnswer::taken : LateAnswer::dropped);
    callguard::afterTimeout(deadline, [delivery] {
        delivery->offer(Result<T>(Base::makeUnexpected(callguard::timedOutError())),
                        callguard::Offer::timeout);
    });
    call.tap([delivery](const typename Promises::Promise<T>::Result& result) { delivery->offer(result); });
    return pending.promise;
}

template <class T>
Promises::Promise<T> guarded(Promises::Promise<T> call, Handing handing = Handing::queued,
                             CompletionHandler<T> lateAnswer = nullptr) {
    return callguard::guardedUntil<T>(std::make_shared<callguard::Deadline>(), std::move(call), handing,
                                      std::move(lateAnswer));
}

// A write a person started, asked through a promise: the promise settles
// with the answer or the time-out's error, and the write's own answer after
// the time-out, when it still comes, goes to `lateAnswer` (once, from
// whichever guard held it).
template <class T, class Call>
Promises::Promise<T> guardedWritePromise(CompletionHandler<T> lateAnswer, Handing handing, Call&& call) {
    auto late = std::make_shared<CompletionHandler<T>>(std::move(lateAnswer));
    auto asked = [&] {
        callguard::LateAnswerTo<T> to(late);
        return std::forward<Call>(call)();
    }();
    return guarded<T>(std::move(asked), handing,
                      CompletionHandler<T>([late](Result<T> result) { (*late)(std::move(result)); }));
}

// An attempt of a write a person started (WriteKey.h), asked through a
// completion handler with the attempt's key: the promise settles with the
// answer or the time-out's error. An answer that says what happened (a
// value, or an error saysWhatHappened) ends the attempt; the write's
// own answer after the time-out reaches `lateAnswer` when it is a value and
// the attempt is still open (a retry's answer may have ended it), once.
template <class T, class Ask>
Promises::Promise<T> keyedWrite(const WriteIdentity& write, CompletionHandler<T> lateAnswer, Ask&& ask) {
    const auto key = writeattempts::keyFor(write);
    auto pending = Promises::Promise<T>::pending();
    auto answered = std::make_shared<bool>(false);
    auto late = std::make_shared<CompletionHandler<T>>(std::move(lateAnswer));
    std::forward<Ask>(ask)(
        key, guardedWrite<T>(
                 [write, key, answered, late, resolver = pending.resolver](Result<T> result) {
                     const bool ended = writeattempts::settle(write, key, callguard::outcomeOf(result));
                     if (!std::exchange(*answered, true)) return resolver.resolve(std::move(result));
                     if (result && ended && *late) (*late)(std::move(result));
                 },
                 Handing::asGiven));
    return pending.promise;
}

}  // namespace RIRavaRodidirov
