#pragma once
// How one call to the core goes under the fault service: the plan the test
// set for it, the way each fault answers, and the count. The wrappers that
// send every call through here are generated from the service interfaces
// (scripts/faulty-services.py).

#include "support/FaultyCore.h"

#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/Services.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

namespace faults {

struct CallName {
    const char* interface;
    const char* method;
    std::string qualified() const { return std::string(interface) + "::" + method; }
};

// A call may be made on any thread (a service answers on a queue of its
// own, which calls on): the plans, counts and held answers are read and
// written under one lock.
struct FaultyCore::State {
    struct Plan {
        Fault fault = Fault::none;
        std::optional<Base::Error> error;
        std::any garbage;
    };
    mutable std::mutex mutex;
    std::map<std::string, Plan> plans;
    std::map<std::string, int> counts;
    // The write key each call carried (its own, or its form's), in order.
    std::map<std::string, std::vector<std::string>> keys;
    std::vector<Base::UniqueFunction<void()>> late;
    // Write requests held on their way, in the order they were made.
    std::vector<Base::UniqueFunction<void()>> heldRequests;
    // Answers never given: kept so that nothing answers for them either.
    std::vector<std::shared_ptr<void>> stalled;
    // Puts each service back as it was (on the installing thread only).
    std::vector<std::function<void()>> restore;

    // The names a call answers to: "Interface::method", "method", and the
    // short names that group several calls.
    std::vector<std::string> namesOf(const CallName& call) const;
    Plan planFor(const CallName& call) const;
    void count(const CallName& call);
    void noteKey(const CallName& call, const std::string& key);
    void hold(Base::UniqueFunction<void()> answer) {
        std::lock_guard lock(mutex);
        late.push_back(std::move(answer));
    }
    void holdRequest(Base::UniqueFunction<void()> request) {
        std::lock_guard lock(mutex);
        heldRequests.push_back(std::move(request));
    }
    void keepUnanswered(std::shared_ptr<void> answer) {
        std::lock_guard lock(mutex);
        stalled.push_back(std::move(answer));
    }
};

namespace detail {

using State = FaultyCore::State;
using RIRavaRodidirov::CompletionHandler;
using RIRavaRodidirov::Result;

Base::Error unreadableAnswer();
inline Base::Error coreTimedOut() {
    return faults::coreTimedOut();
}

void installWrappers(const std::shared_ptr<State>& state);
std::vector<CallName> wrappedCalls();
std::vector<CallName> writeCalls();

inline void count(const std::shared_ptr<State>& state, const CallName& call) {
    state->count(call);
}

// A write's key is its last optional text (the calls name it `writeKey`
// and put it last), or its form's.
struct KeySeen {
    std::optional<std::string> key;
    bool named = false;
};
inline void seeKey(KeySeen& seen, const std::optional<std::string>& key) {
    seen = {key, true};
}
template <class Argument>
void seeKey(KeySeen& seen, const Argument& argument) {
    if constexpr (requires { argument.writeKey; }) seen = {argument.writeKey, true};
}

// Work a call's fault needs before it goes out, and the key it carries;
// nothing else for most calls.
template <class... Arguments>
void before(const std::shared_ptr<State>& state, const CallName& call, Arguments&... arguments) {
    KeySeen seen;
    (seeKey(seen, arguments), ...);
    if (seen.named) state->noteKey(call, seen.key.value_or(""));
}
// A slow upload reports its progress on the way.
void before(const std::shared_ptr<State>& state, const CallName& call,
            const RIRavaRodidirov::FormUploadRequest& request,
            std::weak_ptr<RIRavaRodidirov::FormUploadResponseProtocol>& delegate);

// One call answered through its delegate (a form's scripts), as its plan
// says: `forward` asks the service with the delegate it should answer. A
// failure or garbage ends the run with the error (or runs it with the given
// change set); "stall" starts the run and never ends it; "twice" says the
// whole run again after its end; "late" holds all of it until releaseLate;
// "slow" says each part after slowAnswerAfter; "madeThenTimedOut" (and
// "madeThenGarbled") runs it and ends it with the core's time-out, its
// changes dropped.
void routeResponder(
    const std::shared_ptr<State>& state, const CallName& call, const RIRavaRodidirov::FieldAccessPath& path,
    std::weak_ptr<RIRavaRodidirov::FormOnUserInputResponseProtocol> delegate,
    const std::function<void(std::weak_ptr<RIRavaRodidirov::FormOnUserInputResponseProtocol>)>& forward);

// A call made at once by the one who passes it, never kept: the routes below take each
// wrapper's call through this, so their bodies are made once per answered type rather than
// once per call, which keeps the generated wrappers cheap to compile.
template <class Signature>
class CallNow;
template <class R, class... A>
class CallNow<R(A...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, CallNow>>>
    CallNow(F&& f)  // implicit: a wrapper passes its lambda as it is
        : m_object(static_cast<void*>(std::addressof(f))), m_call([](void* object, A... arguments) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<A>(arguments)...);
          }) {}
    R operator()(A... arguments) const { return m_call(m_object, std::forward<A>(arguments)...); }

private:
    void* m_object;
    R (*m_call)(void*, A...);
};

// A write's request as a call that owns its arguments, to be held and made later.
template <class Signature>
using Kept = Base::UniqueFunction<Signature>;
template <class Signature>
using Keep = std::optional<CallNow<Kept<Signature>()>>;

// One call with a completion handler, as its plan says.
template <class T>
void route(const std::shared_ptr<State>& state, const CallName& call, CompletionHandler<T> handler,
           CallNow<void(CompletionHandler<T>)> forward,
           Keep<void(CompletionHandler<T>)> keep = std::nullopt) {
    state->count(call);
    const auto plan = state->planFor(call);
    switch (plan.fault) {
        case Fault::none:
            forward(std::move(handler));
            return;
        case Fault::held:
            if (!keep) return forward(std::move(handler));
            state->holdRequest([request = (*keep)(), handler = std::move(handler)]() mutable {
                request(std::move(handler));
            });
            return;
        case Fault::fail:
            handler(Base::makeUnexpected(plan.error.value_or(unreadableAnswer())));
            return;
        case Fault::stall:
            state->keepUnanswered(std::make_shared<CompletionHandler<T>>(std::move(handler)));
            return;
        case Fault::twice: {
            auto shared = std::make_shared<CompletionHandler<T>>(std::move(handler));
            forward(CompletionHandler<T>([shared](Result<T> result) {
                Result<T> again = result;
                (*shared)(std::move(result));
                (*shared)(std::move(again));
            }));
            return;
        }
        case Fault::late: {
            auto shared = std::make_shared<CompletionHandler<T>>(std::move(handler));
            forward(CompletionHandler<T>(
                Base::weakCallback(std::weak_ptr<State>(state), [shared](State& held, Result<T> result) {
                    held.hold(
                        [shared, result = std::move(result)]() mutable { (*shared)(std::move(result)); });
                })));
            return;
        }
        case Fault::garbage:
            if (const auto* given = std::any_cast<Result<T>>(&plan.garbage)) {
                handler(*given);
            } else {
                handler(Base::makeUnexpected(unreadableAnswer()));
            }
            return;
        case Fault::madeThenTimedOut: {
            auto shared = std::make_shared<CompletionHandler<T>>(std::move(handler));
            forward(CompletionHandler<T>(
                [shared](Result<T>) { (*shared)(Result<T>(Base::makeUnexpected(coreTimedOut()))); }));
            return;
        }
        case Fault::madeThenGarbled: {
            auto shared = std::make_shared<CompletionHandler<T>>(std::move(handler));
            const auto* given = std::any_cast<Result<T>>(&plan.garbage);
            auto answer = given ? *given : Result<T>(Base::makeUnexpected(unreadableAnswer()));
            forward(CompletionHandler<T>([shared, answer](Result<T>) { (*shared)(answer); }));
            return;
        }
        case Fault::slow: {
            auto shared = std::make_shared<CompletionHandler<T>>(std::move(handler));
            forward(CompletionHandler<T>([weak = std::weak_ptr<State>(state), shared](Result<T> result) {
                Dispatch::DispatchQueue::main().asyncAfter(
                    slowAnswerAfter,
                    Base::weakCallback(weak, [shared, result = std::move(result)](State&) mutable {
                        (*shared)(std::move(result));
                    }));
            }));
            return;
        }
    }
}

// One call answered by a promise, as its plan says. A promise settles once,
// so "twice" sends the call on twice, as a network that repeats a request
// does: the service hears it twice and each answer settles the caller's
// promise, the first one winning. "slow" answers after slowAnswerAfter;
// "madeThenTimedOut" asks the service and answers the core's time-out;
// "madeThenGarbled" asks it and answers the planned garbage.
template <class T>
Promises::Promise<T> routePromise(const std::shared_ptr<State>& state, const CallName& call,
                                  CallNow<Promises::Promise<T>()> ask,
                                  Keep<Promises::Promise<T>()> keep = std::nullopt) {
    state->count(call);
    const auto plan = state->planFor(call);
    switch (plan.fault) {
        case Fault::none:
            return ask();
        case Fault::held: {
            if (!keep) return ask();
            auto pending = Promises::Promise<T>::pending();
            state->holdRequest([request = (*keep)(), resolver = pending.resolver]() mutable {
                request().tap([resolver](const Result<T>& result) { resolver.resolve(result); });
            });
            return pending.promise;
        }
        case Fault::twice: {
            auto pending = Promises::Promise<T>::pending();
            for (int sent = 0; sent < 2; ++sent)
                ask().tap(
                    [resolver = pending.resolver](const Result<T>& result) { resolver.resolve(result); });
            return pending.promise;
        }
        case Fault::fail:
            return Promises::Promise<T>::error(plan.error.value_or(unreadableAnswer()));
        case Fault::stall: {
            auto pending = Promises::Promise<T>::pending();
            state->keepUnanswered(std::make_shared<Promises::Resolver<T>>(pending.resolver));
            return pending.promise;
        }
        case Fault::late: {
            auto pending = Promises::Promise<T>::pending();
            ask().tap(Base::weakCallback(std::weak_ptr<State>(state),
                                         [resolver = pending.resolver](State& held, const Result<T>& result) {
                                             held.hold([resolver, result] { resolver.resolve(result); });
                                         }));
            return pending.promise;
        }
        case Fault::garbage: {
            auto pending = Promises::Promise<T>::pending();
            const auto* given = std::any_cast<Result<T>>(&plan.garbage);
            pending.resolver.resolve(given ? *given : Result<T>(Base::makeUnexpected(unreadableAnswer())));
            return pending.promise;
        }
        case Fault::madeThenTimedOut: {
            auto pending = Promises::Promise<T>::pending();
            ask().tap([resolver = pending.resolver](const Result<T>&) {
                resolver.resolve(Result<T>(Base::makeUnexpected(coreTimedOut())));
            });
            return pending.promise;
        }
        case Fault::madeThenGarbled: {
            auto pending = Promises::Promise<T>::pending();
            const auto* given = std::any_cast<Result<T>>(&plan.garbage);
            auto answer = given ? *given : Result<T>(Base::makeUnexpected(unreadableAnswer()));
            ask().tap([resolver = pending.resolver, answer](const Result<T>&) { resolver.resolve(answer); });
            return pending.promise;
        }
        case Fault::slow: {
            auto pending = Promises::Promise<T>::pending();
            ask().tap(
                [weak = std::weak_ptr<State>(state), resolver = pending.resolver](const Result<T>& result) {
                    Dispatch::DispatchQueue::main().asyncAfter(
                        slowAnswerAfter,
                        Base::weakCallback(weak, [resolver, result](State&) { resolver.resolve(result); }));
                });
            return pending.promise;
        }
    }
    return ask();
}

}  // namespace detail
}  // namespace faults
