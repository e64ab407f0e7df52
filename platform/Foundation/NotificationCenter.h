#pragma once
// In-process notifications. Posting is synchronous: every matching observer
// runs on the posting thread before post returns, unless it was registered
// with a queue, in which case its block is handed to that queue.
//
// Objects. A notification's object is an AnyObject: a shared handle that
// remembers the type it was made from, so receivers can ask for it back
// (`note.object.as<NSUserActivity>()`). Observers filter by object identity
// (ObjectIdentity): the address of the most-derived object, so the same
// object seen through different base classes matches. A filter does not keep
// its object alive.
//
// Observers. A block observer lives until removeObserver(token) (the token is
// a plain handle: dropping it does not end the observation; ScopedObserver
// does). A target observer holds its target weakly and ends by itself when
// the target dies. Removing an observer takes effect at once: once
// removeObserver returns it is not called again, not even later in a post
// that is running (a call already under way on another thread finishes).
// Observers added during a post are not called by that post. Thread-safe.

#include "Base/UniqueFunction.h"
#include "Foundation/PropertyListValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

namespace Foundation {

// The address that identifies an object: the most-derived object for
// polymorphic types. Null means "any object" where a filter is expected.
class ObjectIdentity {
public:
    constexpr ObjectIdentity() = default;
    constexpr ObjectIdentity(std::nullptr_t) {}
    template <typename T>
    ObjectIdentity(const T* object) : m_address(mostDerived(object)) {}
    template <typename T>
    ObjectIdentity(const std::shared_ptr<T>& object) : m_address(mostDerived(object.get())) {}
    template <typename T>
    ObjectIdentity(const std::weak_ptr<T>& object) : ObjectIdentity(object.lock()) {}

    const void* address() const { return m_address; }
    explicit operator bool() const { return m_address != nullptr; }
    bool operator==(const ObjectIdentity&) const = default;

private:
    template <typename T>
    static const void* mostDerived(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return object ? dynamic_cast<const void*>(object) : nullptr;
        } else {
            return static_cast<const void*>(object);
        }
    }
    const void* m_address = nullptr;
};

// A shared handle to an object of any type that can give back a typed
// pointer: to the stored type itself or, for class types, to any public
// unambiguous base of it. A polymorphic object also gives its derived classes,
// as a dynamic cast would: the type it was posted through does not matter.
class AnyObject {
public:
    AnyObject() = default;
    AnyObject(std::nullptr_t) {}
    template <typename T>
    AnyObject(std::shared_ptr<T> object)
        : m_identity(object),
          m_type(&typeid(T)),
          m_thrower(&throwAs<std::remove_cv_t<T>>),
          m_downcast(downcasterFor<std::remove_cv_t<T>>()),
          m_object(std::const_pointer_cast<void>(std::static_pointer_cast<const void>(std::move(object)))) {}
    // A value copied into a new shared object, e.g. AnyObject::of(std::string("text")).
    template <typename T>
    static AnyObject of(T value) {
        return AnyObject(std::make_shared<T>(std::move(value)));
    }

    explicit operator bool() const { return m_object != nullptr; }
    ObjectIdentity identity() const { return m_identity; }
    const std::type_info* type() const { return m_type; }

    // Null when the object is not a T (or the handle is empty).
    template <typename T>
    std::shared_ptr<T> as() const {
        void* raw = cast(
            typeid(std::remove_cv_t<T>),
            [](void (*thrower)(void*), void* p) -> void* {
                try {
                    thrower(p);
                } catch (std::remove_cv_t<T>* typed) {
                    return typed;
                } catch (...) {
                }
                return nullptr;
            },
            std::is_class_v<T>);
        return raw ? std::shared_ptr<T>(m_object, static_cast<T*>(raw)) : nullptr;
    }
    template <typename T>
    bool is() const {
        return as<T>() != nullptr;
    }

    // Same object, whichever base each handle was made through.
    bool operator==(const AnyObject& other) const {
        return m_object == other.m_object || (m_identity && m_identity == other.m_identity);
    }

private:
    template <typename T>
    static void throwAs(void* p) {
        throw static_cast<T*>(p);
    }
    using Downcast = void* (*)(void*, const std::type_info&);
    template <typename T>
    static void* downcastTo(void* p, const std::type_info& wanted) {
        return dynamicCast(p, typeid(T), wanted);
    }
    template <typename T>
    static constexpr Downcast downcasterFor() {
        if constexpr (std::is_polymorphic_v<T>)
            return &downcastTo<T>;
        else
            return nullptr;
    }
    // dynamic_cast from a pointer to `from` to the class `to`, with both only known at run time.
    static void* dynamicCast(void* p, const std::type_info& from, const std::type_info& to);
    void* cast(const std::type_info& wanted, void* (*viaThrow)(void (*)(void*), void*),
               bool wantsClass) const;

    ObjectIdentity m_identity;
    const std::type_info* m_type = nullptr;
    void (*m_thrower)(void*) = nullptr;
    Downcast m_downcast = nullptr;
    std::shared_ptr<void> m_object;
};

// A user-information value: a property-list value or a shared object
// (a view controller, a rect, a cell).
using UserInfoValue = std::variant<PropertyListValue, AnyObject>;
using UserInfo = OrderedDictionary<UserInfoValue>;

struct Notification {
    // A notification name: a thin wrapper so names do not mix with other text.
    struct Name {
        std::string rawValue;
        Name() = default;
        explicit Name(std::string raw) : rawValue(std::move(raw)) {}
        explicit Name(const char* raw) : rawValue(raw) {}
        bool operator==(const Name&) const = default;
    };

    Name name;
    AnyObject object;
    UserInfo userInfo;

    // Convenience lookups into userInfo; null when missing or of another kind.
    const PropertyListValue* value(std::string_view key) const;
    template <typename T>
    std::shared_ptr<T> objectValue(std::string_view key) const {
        const UserInfoValue* v = userInfo.find(key);
        const AnyObject* o = v ? std::get_if<AnyObject>(v) : nullptr;
        return o ? o->template as<T>() : nullptr;
    }
};

// Identifies one block observation for removal.
class ObserverToken {
public:
    ObserverToken() = default;
    explicit operator bool() const { return m_id != 0; }
    std::uint64_t id() const { return m_id; }
    bool operator==(const ObserverToken&) const = default;

private:
    friend class NotificationCenter;
    explicit ObserverToken(std::uint64_t id) : m_id(id) {}
    std::uint64_t m_id = 0;
};

class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;
    // Runs a delivery on some queue; used for observers registered with one.
    using Executor = std::function<void(Base::UniqueFunction<void()>)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();
    static NotificationCenter& default_() { return defaultCenter(); }

    // An empty name observes every name; a null object every sender.
    ObserverToken addObserver(const Notification::Name& name, ObjectIdentity object, Block block);
    // The block runs on the queue (anything with async(UniqueFunction<void()>),
    // e.g. Dispatch::DispatchQueue); a null queue means the posting thread.
    template <typename Queue>
    ObserverToken addObserver(const Notification::Name& name, ObjectIdentity object, Queue* queue, Block block) {
        if (!queue) return addObserver(name, object, std::move(block));
        return addObserverOn(name, object,
                             [queue](Base::UniqueFunction<void()> work) { queue->async(std::move(work)); },
                             std::move(block));
    }
    ObserverToken addObserverOn(const Notification::Name& name, ObjectIdentity object, Executor executor,
                                Block block);

    // A target observer: `action` is a member function of T taking the
    // notification (or any callable taking T& and the notification).
    template <typename T, typename Action>
    void addObserver(const std::weak_ptr<T>& target, const Notification::Name& name, ObjectIdentity object,
                     Action action) {
        addTargetObserver(ObjectIdentity(target), name, object,
                          [target, action](const Notification& note) -> bool {
                              auto strong = target.lock();
                              if (!strong) return false;
                              std::invoke(action, *strong, note);
                              return true;
                          });
    }
    template <typename T, typename Action>
    void addObserver(const std::shared_ptr<T>& target, const Notification::Name& name, ObjectIdentity object,
                     Action action) {
        addObserver(std::weak_ptr<T>(target), name, object, std::move(action));
    }

    void removeObserver(const ObserverToken& token);
    // Every target observation of this observer.
    void removeObserver(ObjectIdentity observer);
    // The target observations of this observer for the name (empty: any) and
    // object (null: any).
    void removeObserver(ObjectIdentity observer, const Notification::Name& name, ObjectIdentity object = nullptr);

    void post(const Notification& notification);
    void post(const Notification::Name& name, AnyObject object = nullptr, UserInfo userInfo = {});

    // Live observations; for tests of teardown.
    std::size_t observerCount() const;
    // Ends every observation; for tests.
    void removeAllObservers();

private:
    // Returns false when the target is gone, which ends the observation.
    using TargetCall = std::function<bool(const Notification&)>;
    void addTargetObserver(ObjectIdentity target, const Notification::Name& name, ObjectIdentity object,
                           TargetCall call);

    struct State;
    std::shared_ptr<State> m_state;
};

// Ends a block observation when destroyed.
class ScopedObserver {
public:
    ScopedObserver() = default;
    ScopedObserver(NotificationCenter& center, ObserverToken token) : m_center(&center), m_token(token) {}
    ScopedObserver(ScopedObserver&& other) noexcept { *this = std::move(other); }
    ScopedObserver& operator=(ScopedObserver&& other) noexcept;
    ScopedObserver(const ScopedObserver&) = delete;
    ScopedObserver& operator=(const ScopedObserver&) = delete;
    ~ScopedObserver();
    void reset();
    const ObserverToken& token() const { return m_token; }

private:
    NotificationCenter* m_center = nullptr;
    ObserverToken m_token;
};

}  // namespace Foundation
