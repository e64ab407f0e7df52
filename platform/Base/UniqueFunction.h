/*
 * Hides a callable's type behind a heap-allocated Model reached through Concept, so the wrapper is
 * one owning pointer whatever it holds. Moving hands over that pointer and leaves the source
 * empty; the callable itself does not move.
 */
#pragma once
// A move-only callable wrapper: std::function needs copyable targets, and many
// completion handlers own move-only state (promises, unique buffers).

#include <memory>
#include <type_traits>
#include <utility>

namespace Base {

template <typename Signature>
class UniqueFunction;

template <typename R, typename... Args>
class UniqueFunction<R(Args...)> {
public:
    UniqueFunction() noexcept = default;
    UniqueFunction(std::nullptr_t) noexcept {}

    // Excluding UniqueFunction keeps a move from wrapping one wrapper in another. Invocability is
    // tested on F& because call() runs the stored callable as an lvalue.
    template <typename F,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, UniqueFunction> &&
                                          std::is_invocable_r_v<R, F&, Args...>>>
    UniqueFunction(F&& f) : m_callable(std::make_unique<Model<std::decay_t<F>>>(std::forward<F>(f))) {}

    UniqueFunction(UniqueFunction&&) noexcept = default;
    UniqueFunction& operator=(UniqueFunction&&) noexcept = default;
    UniqueFunction(const UniqueFunction&) = delete;
    UniqueFunction& operator=(const UniqueFunction&) = delete;

    explicit operator bool() const noexcept { return m_callable != nullptr; }

    // Call only when non-empty: unlike std::function, there is no check that throws.
    R operator()(Args... args) { return m_callable->call(std::forward<Args>(args)...); }

private:
    struct Concept {
        virtual ~Concept() = default;
        virtual R call(Args... args) = 0;
    };
    template <typename F>
    struct Model final : Concept {
        explicit Model(F&& f) : fn(std::move(f)) {}
        // Instantiated only when an lvalue is wrapped, so move-only callables still compile.
        explicit Model(const F& f) : fn(f) {}
        R call(Args... args) override { return fn(std::forward<Args>(args)...); }
        F fn;
    };
    std::unique_ptr<Concept> m_callable;
};

}  // namespace Base
