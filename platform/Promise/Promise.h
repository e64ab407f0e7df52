#pragma once
// Promises: a value or an error that arrives later, with continuations that
// run on a given queue (the main queue unless one is passed first).
//
// - A promise settles exactly once; later fulfil/reject calls are ignored.
// - A continuation is always dispatched to its queue, never run inline, even
//   when the promise has already settled.
// - Continuations of one promise run in registration order (per queue).
// - When every Resolver of a pending promise is gone, nothing can settle it
//   any more: it is rejected with AbandonedPromiseError instead of hanging.
//
// Values are shared between continuations, so T must be copyable. The state
// machine lives in Promise.cpp; the templates here only adapt types.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Base/UniqueFunction.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Dispatch {
class DispatchQueue;
}

namespace Promises {

template <class T>
class Promise;
template <class T>
class Resolver;
template <class T>
struct PendingPromise;

// A pending promise whose resolvers were all dropped without settling it.
class AbandonedPromiseError final : public Base::ErrorBase {
public:
    std::string localizedDescription() const override;
};

// race()/anyOf() over no promises at all.
class EmptyRaceError final : public Base::ErrorBase {
public:
    std::string localizedDescription() const override;
};

namespace detail {

class PromiseCore;
class Seal;
using CorePtr = std::shared_ptr<PromiseCore>;
using SealPtr = std::shared_ptr<Seal>;
using Slot = std::shared_ptr<const void>;

// A settled outcome: a value slot when fulfilled, an error when rejected.
struct Outcome {
    bool fulfilled = false;
    Slot value;
    Base::Error error;
};
using Callback = Base::UniqueFunction<void(const Outcome&)>;

CorePtr makeCore();
CorePtr makeSettledCore(Outcome outcome);
// Each returns false when the promise had settled already.
bool fulfill(const CorePtr& core, Slot value);
bool reject(const CorePtr& core, Base::Error error);
bool settle(const CorePtr& core, const Outcome& outcome);
// Dispatches callback to queue once the promise settles.
void subscribe(const CorePtr& core, Dispatch::DispatchQueue& queue, Callback callback);
// Runs callback on the settling thread (at once when settled): plumbing only.
void subscribeInline(const CorePtr& core, Callback callback);
// Settles target with source's outcome once source settles.
void pipe(const CorePtr& source, const CorePtr& target);
std::optional<Outcome> peek(const CorePtr& core);
// Blocks until settled; on the main thread the main run loop keeps running.
Outcome wait(const CorePtr& core);
Dispatch::DispatchQueue& defaultQueue();
Slot unitSlot();

SealPtr makeSeal(CorePtr core);
const CorePtr& sealedCore(const SealPtr& seal);

// Fulfils with build(values in input order) once all fulfil; rejects with the
// first error.
CorePtr whenAll(const std::vector<CorePtr>& cores, Base::UniqueFunction<Slot(const std::vector<Slot>&)> build);
// Fulfils with the first value; rejects with the last error once all reject.
CorePtr raceAll(const std::vector<CorePtr>& cores);

template <class T>
struct Stored {
    using type = T;
};
template <>
struct Stored<void> {
    using type = Base::Unit;
};

template <class T>
const typename Stored<T>::type& valueOf(const Outcome& outcome) {
    return *static_cast<const typename Stored<T>::type*>(outcome.value.get());
}

template <class T, class F>
struct ValueResult {
    using type = std::invoke_result_t<F&, const T&>;
};
template <class F>
struct ValueResult<void, F> {
    using type = std::invoke_result_t<F&>;
};
template <class T, class F>
using ValueResultT = typename ValueResult<T, F>::type;

template <class T, class F>
decltype(auto) invokeWithValue(F& f, const Outcome& outcome) {
    if constexpr (std::is_void_v<T>) {
        return f();
    } else {
        return f(valueOf<T>(outcome));
    }
}

template <class T>
struct IsPromise : std::false_type {};
template <class T>
struct IsPromise<Promise<T>> : std::true_type {
    using value_type = T;
};

// Reaches the core behind a Promise handle, and wraps a core in one.
struct Access {
    template <class T>
    static const CorePtr& core(const Promise<T>& promise) {
        return promise.m_core;
    }
    template <class T>
    static Promise<T> wrap(CorePtr core) {
        return Promise<T>(std::move(core));
    }
};

template <class U>
Slot makeSlot(U&& value) {
    return std::make_shared<const std::decay_t<U>>(std::forward<U>(value));
}

// Runs f and settles next with what it gives: a promise is followed, a plain
// value fulfils, void fulfils a Promise<void>.
template <class R, class Call>
void settleWithResult(const CorePtr& next, Call&& call) {
    using Plain = std::remove_cvref_t<R>;
    if constexpr (IsPromise<Plain>::value) {
        Plain inner = call();
        pipe(Access::core(inner), next);
    } else if constexpr (std::is_void_v<R>) {
        call();
        fulfill(next, unitSlot());
    } else {
        fulfill(next, makeSlot(call()));
    }
}

template <class R>
struct NextPromise {
    using type = Promise<R>;
};
template <class U>
struct NextPromise<Promise<U>> {
    using type = Promise<U>;
};

}  // namespace detail

// What catch_ returns: finally() runs after the handler (or after a value
// went past it).
class Finalizer {
public:
    explicit Finalizer(detail::CorePtr core) : m_core(std::move(core)) {}

    template <class F>
    void finally(F f) {
        finallyOn(detail::defaultQueue(), Base::UniqueFunction<void()>(std::move(f)));
    }
    template <class F>
    void finally(Dispatch::DispatchQueue& queue, F f) {
        finallyOn(queue, Base::UniqueFunction<void()>(std::move(f)));
    }

private:
    void finallyOn(Dispatch::DispatchQueue& queue, Base::UniqueFunction<void()> f);
    detail::CorePtr m_core;
};

namespace detail {
Finalizer catchOn(const CorePtr& core, Dispatch::DispatchQueue& queue,
                  Base::UniqueFunction<void(const Base::Error&)> handler);
// Runs sideEffect with the outcome on queue, then passes the outcome on.
CorePtr passThroughOn(const CorePtr& core, Dispatch::DispatchQueue& queue, Callback sideEffect);
}  // namespace detail

template <class T>
class Resolver {
public:
    using Value = typename detail::Stored<T>::type;

    void fulfill(Value value) const { detail::fulfill(core(), detail::makeSlot(std::move(value))); }
    void fulfill() const
        requires std::is_void_v<T>
    {
        detail::fulfill(core(), detail::unitSlot());
    }
    void reject(Base::Error error) const { detail::reject(core(), std::move(error)); }
    void resolve(Base::Expected<Value, Base::Error> result) const {
        if (result.hasValue()) {
            fulfill(std::move(result).value());
        } else {
            reject(result.error());
        }
    }
    bool isPending() const { return !detail::peek(core()).has_value(); }

private:
    friend class Promise<T>;
    explicit Resolver(detail::SealPtr seal) : m_seal(std::move(seal)) {}
    const detail::CorePtr& core() const { return detail::sealedCore(m_seal); }
    detail::SealPtr m_seal;
};

template <class T>
class Promise {
public:
    using ValueType = T;
    using Value = typename detail::Stored<T>::type;
    using Result = Base::Expected<Value, Base::Error>;

    // Runs body at once with the resolver that settles this promise.
    template <class Body, class = std::enable_if_t<std::is_invocable_v<Body&, Resolver<T>>>>
    explicit Promise(Body body) : m_core(detail::makeCore()) {
        body(Resolver<T>(detail::makeSeal(m_core)));
    }

    static PendingPromise<T> pending();
    static Promise value(Value value)
        requires(!std::is_void_v<T>)
    {
        return Promise(detail::makeSettledCore({true, detail::makeSlot(std::move(value)), nullptr}));
    }
    static Promise value()
        requires std::is_void_v<T>
    {
        return Promise(detail::makeSettledCore({true, detail::unitSlot(), nullptr}));
    }
    static Promise error(Base::Error error) {
        auto core = detail::makeCore();
        detail::reject(core, std::move(error));
        return Promise(std::move(core));
    }

    // f(value) returns Promise<U> (followed), U or void.
    template <class F>
    auto then(F f) {
        return then(detail::defaultQueue(), std::move(f));
    }
    template <class F>
    auto then(Dispatch::DispatchQueue& queue, F f) {
        using R = detail::ValueResultT<T, F>;
        using Next = typename detail::NextPromise<std::remove_cvref_t<R>>::type;
        auto next = detail::makeCore();
        detail::subscribe(m_core, queue, [f = std::move(f), next](const detail::Outcome& o) mutable {
            if (!o.fulfilled) {
                detail::settle(next, o);
                return;
            }
            detail::settleWithResult<R>(next, [&]() -> R { return detail::invokeWithValue<T>(f, o); });
        });
        return Next(std::move(next));
    }

    // f(value) returns a plain U (or void).
    template <class F>
    auto map(F f) {
        return then(std::move(f));
    }
    template <class F>
    auto map(Dispatch::DispatchQueue& queue, F f) {
        return then(queue, std::move(f));
    }

    // Terminal: f(value) returns nothing.
    template <class F>
    Promise<void> done(F f) {
        return done(detail::defaultQueue(), std::move(f));
    }
    template <class F>
    Promise<void> done(Dispatch::DispatchQueue& queue, F f) {
        static_assert(std::is_void_v<detail::ValueResultT<T, F>>, "done() takes a function returning void");
        return then(queue, std::move(f));
    }

    // Side effect with the value; the value passes on.
    template <class F>
    Promise get(F f) {
        return get(detail::defaultQueue(), std::move(f));
    }
    template <class F>
    Promise get(Dispatch::DispatchQueue& queue, F f) {
        return Promise(detail::passThroughOn(m_core, queue, [f = std::move(f)](const detail::Outcome& o) mutable {
            if (o.fulfilled) detail::invokeWithValue<T>(f, o);
        }));
    }

    // Sees the outcome (as a Result); the outcome passes on.
    template <class F>
    Promise tap(F f) {
        return tap(detail::defaultQueue(), std::move(f));
    }
    template <class F>
    Promise tap(Dispatch::DispatchQueue& queue, F f) {
        return Promise(detail::passThroughOn(m_core, queue, [f = std::move(f)](const detail::Outcome& o) mutable {
            const Result result = toResult(o);
            f(result);
        }));
    }

    // Handles an error; a value goes past untouched.
    template <class F>
    Finalizer catch_(F f) {
        return catch_(detail::defaultQueue(), std::move(f));
    }
    template <class F>
    Finalizer catch_(Dispatch::DispatchQueue& queue, F f) {
        return detail::catchOn(m_core, queue, Base::UniqueFunction<void(const Base::Error&)>(std::move(f)));
    }

    // Turns an error into a new outcome: f(error) returns Promise<T> or a value.
    template <class F>
    Promise recover(F f) {
        return recover(detail::defaultQueue(), std::move(f));
    }
    template <class F>
    Promise recover(Dispatch::DispatchQueue& queue, F f) {
        using R = std::invoke_result_t<F&, const Base::Error&>;
        static_assert(std::is_same_v<R, Promise> || std::is_convertible_v<R, Value> ||
                          (std::is_void_v<R> && std::is_void_v<T>),
                      "recover() must give a Promise of the same type or its value");
        auto next = detail::makeCore();
        detail::subscribe(m_core, queue, [f = std::move(f), next](const detail::Outcome& o) mutable {
            if (o.fulfilled) {
                detail::settle(next, o);
                return;
            }
            if constexpr (std::is_same_v<R, Promise> || std::is_void_v<R>) {
                detail::settleWithResult<R>(next, [&]() -> R { return f(o.error); });
            } else {
                detail::fulfill(next, detail::makeSlot(Value(f(o.error))));
            }
        });
        return Promise(std::move(next));
    }

    // Runs f on either outcome; the outcome passes on.
    template <class F>
    Promise ensure(F f) {
        return ensure(detail::defaultQueue(), std::move(f));
    }
    template <class F>
    Promise ensure(Dispatch::DispatchQueue& queue, F f) {
        return Promise(
            detail::passThroughOn(m_core, queue, [f = std::move(f)](const detail::Outcome&) mutable { f(); }));
    }

    // The same outcome without the value, with no queue hop.
    Promise<void> asVoid() const {
        auto next = detail::makeCore();
        detail::subscribeInline(m_core, [next](const detail::Outcome& o) {
            if (o.fulfilled) {
                detail::fulfill(next, detail::unitSlot());
            } else {
                detail::settle(next, o);
            }
        });
        return Promise<void>(std::move(next));
    }

    // Blocks until settled (pumping the main run loop when called on main).
    // Under manual stepping, run the stepped queues first: wait() does not.
    Result wait() const { return toResult(detail::wait(m_core)); }
    // The outcome if settled, without waiting.
    std::optional<Result> result() const {
        auto o = detail::peek(m_core);
        if (!o) return std::nullopt;
        return toResult(*o);
    }
    bool isPending() const { return !detail::peek(m_core).has_value(); }
    bool isFulfilled() const {
        auto o = detail::peek(m_core);
        return o && o->fulfilled;
    }
    bool isRejected() const {
        auto o = detail::peek(m_core);
        return o && !o->fulfilled;
    }

private:
    template <class>
    friend class Promise;
    friend struct detail::Access;

    explicit Promise(detail::CorePtr core) : m_core(std::move(core)) {}

    static Result toResult(const detail::Outcome& o) {
        if (o.fulfilled) return Result(detail::valueOf<T>(o));
        return Result(Base::makeUnexpected(o.error));
    }

    detail::CorePtr m_core;
};

template <class T>
struct PendingPromise {
    Promise<T> promise;
    Resolver<T> resolver;
};

template <class T>
PendingPromise<T> Promise<T>::pending() {
    auto core = detail::makeCore();
    Resolver<T> resolver(detail::makeSeal(core));
    return PendingPromise<T>{Promise(std::move(core)), std::move(resolver)};
}

// All values in input order; rejects with the first error.
template <class T>
Promise<std::vector<T>> when(const std::vector<Promise<T>>& promises) {
    std::vector<detail::CorePtr> cores;
    cores.reserve(promises.size());
    for (const auto& p : promises) cores.push_back(detail::Access::core(p));
    return detail::Access::wrap<std::vector<T>>(detail::whenAll(cores, [](const std::vector<detail::Slot>& slots) {
        std::vector<T> values;
        values.reserve(slots.size());
        for (const auto& s : slots) values.push_back(*static_cast<const T*>(s.get()));
        return detail::makeSlot(std::move(values));
    }));
}
Promise<void> when(const std::vector<Promise<void>>& promises);

// Promises of different types, values as a tuple.
template <class... Ts>
Promise<std::tuple<Ts...>> when(const Promise<Ts>&... promises) {
    static_assert((!std::is_void_v<Ts> && ...), "use asVoid() and the vector form for Promise<void>");
    std::vector<detail::CorePtr> cores{detail::Access::core(promises)...};
    return detail::Access::wrap<std::tuple<Ts...>>(detail::whenAll(cores, [](const std::vector<detail::Slot>& slots) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return detail::makeSlot(std::tuple<Ts...>(*static_cast<const Ts*>(slots[I].get())...));
        }(std::index_sequence_for<Ts...>{});
    }));
}

template <class T>
auto whenFulfilled(const std::vector<Promise<T>>& promises) {
    return when(promises);
}

// The first promise to fulfil wins; rejects (with the last error) only when
// every promise rejects.
template <class T>
Promise<T> race(const std::vector<Promise<T>>& promises) {
    std::vector<detail::CorePtr> cores;
    cores.reserve(promises.size());
    for (const auto& p : promises) cores.push_back(detail::Access::core(p));
    return detail::Access::wrap<T>(detail::raceAll(cores));
}

template <class T>
Promise<T> anyOf(const std::vector<Promise<T>>& promises) {
    return race(promises);
}

}  // namespace Promises
