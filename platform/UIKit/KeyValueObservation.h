#pragma once
// Observing a property: every set reports the old and the new value to each
// observer, until its token is invalidated or destroyed.
//
//   Observable<CGSize> contentSize;
//   auto token = contentSize.observe([](const CGSize& old, const CGSize& now) { … });

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace UIKit {

class KeyValueObservationAccess;

namespace detail {
// The untyped core: observers called with pointers to the old and new values.
class ObserverList {
public:
    using Call = std::function<void(const void* oldValue, const void* newValue)>;
    ObserverList();
    ~ObserverList();
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    int add(Call call);
    void remove(int id);
    void notify(const void* oldValue, const void* newValue) const;
    size_t count() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    friend class ::UIKit::KeyValueObservationAccess;
};
}  // namespace detail

// Ends its observation when invalidated or destroyed.
class NSKeyValueObservation {
public:
    NSKeyValueObservation() = default;
    NSKeyValueObservation(std::weak_ptr<void> list, int id, void (*remove)(const std::shared_ptr<void>&, int))
        : m_list(std::move(list)), m_id(id), m_remove(remove) {}
    NSKeyValueObservation(NSKeyValueObservation&& other) noexcept { *this = std::move(other); }
    NSKeyValueObservation& operator=(NSKeyValueObservation&& other) noexcept;
    NSKeyValueObservation(const NSKeyValueObservation&) = delete;
    NSKeyValueObservation& operator=(const NSKeyValueObservation&) = delete;
    ~NSKeyValueObservation();
    void invalidate();
    bool isValid() const { return m_id != 0 && !m_list.expired(); }

private:
    std::weak_ptr<void> m_list;
    int m_id = 0;
    void (*m_remove)(const std::shared_ptr<void>&, int) = nullptr;
};

class KeyValueObservationAccess {
public:
    static NSKeyValueObservation observe(detail::ObserverList& list, detail::ObserverList::Call call);
};

template <typename T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T value) : m_value(std::move(value)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& get() const { return m_value; }
    operator const T&() const { return m_value; }
    // Reports to observers on every set, also when the value is unchanged.
    void set(T value) {
        T old = std::exchange(m_value, std::move(value));
        m_observers.notify(&old, &m_value);
    }
    Observable& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    [[nodiscard]] NSKeyValueObservation observe(std::function<void(const T& oldValue, const T& newValue)> callback) {
        return KeyValueObservationAccess::observe(
            m_observers, [callback = std::move(callback)](const void* o, const void* n) {
                callback(*static_cast<const T*>(o), *static_cast<const T*>(n));
            });
    }
    size_t observerCount() const { return m_observers.count(); }

private:
    T m_value{};
    detail::ObserverList m_observers;
};

}  // namespace UIKit
