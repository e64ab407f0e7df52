#pragma once
// A callback bound to an object held weakly (usage at the end). Under clang the branch a call does
// not take must depend on the call's arguments, or clang checks it: the object is made to.
#if defined(__clang__)
namespace Base::weakcallback_detail {
template <typename... Dependent, typename T>
T& dependent(T& value) {
    return value;
}
}  // namespace Base::weakcallback_detail
#define PLX_WEAK_CALLBACK_OBJECT(object) \
    ::Base::weakcallback_detail::dependent<decltype(arguments)...>(object)
#else
#define PLX_WEAK_CALLBACK_OBJECT(object) object
#endif
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Base {

template <typename Target = void, typename Held, typename Action>
auto weakCallback(std::weak_ptr<Held> target, Action action) {
    using Object = std::conditional_t<std::is_void_v<Target>, Held, Target>;
    static_assert(std::is_base_of_v<Held, Object>,
                  "weakCallback: Target must derive from the weakly held type");
    return [target = std::move(target), action = std::move(action)](auto&&... arguments) mutable {
        auto held = target.lock();
        if (!held) return;
        auto& object = static_cast<Object&>(*held);
        if constexpr (std::is_invocable_v<Action&, Object&, decltype(arguments)...>) {
            std::invoke(action, object, std::forward<decltype(arguments)>(arguments)...);
        } else if constexpr (std::is_invocable_v<Action&, const std::shared_ptr<Object>&,
                                                 decltype(arguments)...>) {
            std::invoke(action, std::shared_ptr<Object>(held, &object),
                        std::forward<decltype(arguments)>(arguments)...);
        } else {
            std::invoke(action, PLX_WEAK_CALLBACK_OBJECT(object));
        }
    };
}

// A target whose type was erased (a selector's `std::weak_ptr<void>`): the action takes its address.
template <typename Action>
auto weakCallback(std::weak_ptr<void> target, Action action) {
    return [target = std::move(target), action = std::move(action)](auto&&...) mutable {
        if (auto held = target.lock()) std::invoke(action, held.get());
    };
}

}  // namespace Base

// A callback bound to an object held weakly: while the object lives the call
// runs with it (kept alive for the call), once it is gone the call does
// nothing. Replaces the hand-written lock-and-return at the top of lambdas.
//
//   view->animate(0.25, Base::weakCallback<PaneController>(weakController(),
//                                                          [](PaneController& self) { self.close(); }));
//   center.addObserver(name, Base::weakCallback(weakSelf, &Badge::refresh));
//
// The action is a member function or a callable taking the object first
// (or, where it hands the object on, `const std::shared_ptr<Type>&`).
// Arguments the call brings are passed on when the action takes them, and
// dropped when it takes only the object (animation completions, notifications).
// `Target` names a derived type when the weak reference is to a base, as
// view controllers keep theirs; the object must be of that type.
