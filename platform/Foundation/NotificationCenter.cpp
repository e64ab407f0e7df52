#include "Foundation/NotificationCenter.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace Foundation {

void* AnyObject::dynamicCast(void* p, const std::type_info& from, const std::type_info& to) {
    // What the compiler emits for dynamic_cast<To*>(static_cast<From*>(p)); -1: no hint
    // about where To sits in From.
    return abi::__dynamic_cast(p, static_cast<const abi::__class_type_info*>(&from),
                               static_cast<const abi::__class_type_info*>(&to), -1);
}

void* AnyObject::cast(const std::type_info& wanted, void* (*viaThrow)(void (*)(void*), void*),
                      bool wantsClass) const {
    if (!m_object) return nullptr;
    if (*m_type == wanted) return m_object.get();
    if (void* base = viaThrow(m_thrower, m_object.get())) return base;
    return wantsClass && m_downcast ? m_downcast(m_object.get(), wanted) : nullptr;
}

const PropertyListValue* Notification::value(std::string_view key) const {
    const UserInfoValue* v = userInfo.find(key);
    return v ? std::get_if<PropertyListValue>(v) : nullptr;
}

namespace {

struct Entry {
    std::uint64_t id = 0;
    std::string name;             // empty: every name
    const void* object = nullptr;  // null: every sender
    const void* target = nullptr;  // null for block observers
    NotificationCenter::Block block;
    NotificationCenter::Executor executor;
    std::function<bool(const Notification&)> targetCall;
    std::atomic<bool> active{true};
};

}  // namespace

struct NotificationCenter::State {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
    std::uint64_t nextId = 1;

    ObserverToken add(std::shared_ptr<Entry> entry) {
        std::lock_guard lock(mutex);
        entry->id = nextId++;
        entries.push_back(entry);
        return ObserverToken(entry->id);
    }

    template <typename Pred>
    void removeIf(Pred pred) {
        std::lock_guard lock(mutex);
        auto keep = std::remove_if(entries.begin(), entries.end(), [&](const std::shared_ptr<Entry>& e) {
            if (!pred(*e)) return false;
            e->active = false;
            return true;
        });
        entries.erase(keep, entries.end());
    }
};

NotificationCenter::NotificationCenter() : m_state(std::make_shared<State>()) {}
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: observers may outlive static destruction order.
    static auto* center = new NotificationCenter();
    return *center;
}

ObserverToken NotificationCenter::addObserver(const Notification::Name& name, ObjectIdentity object, Block block) {
    auto entry = std::make_shared<Entry>();
    entry->name = name.rawValue;
    entry->object = object.address();
    entry->block = std::move(block);
    return m_state->add(std::move(entry));
}

ObserverToken NotificationCenter::addObserverOn(const Notification::Name& name, ObjectIdentity object,
                                                Executor executor, Block block) {
    auto entry = std::make_shared<Entry>();
    entry->name = name.rawValue;
    entry->object = object.address();
    entry->block = std::move(block);
    entry->executor = std::move(executor);
    return m_state->add(std::move(entry));
}

void NotificationCenter::addTargetObserver(ObjectIdentity target, const Notification::Name& name,
                                           ObjectIdentity object, TargetCall call) {
    auto entry = std::make_shared<Entry>();
    entry->name = name.rawValue;
    entry->object = object.address();
    entry->target = target.address();
    entry->targetCall = std::move(call);
    m_state->add(std::move(entry));
}

void NotificationCenter::removeObserver(const ObserverToken& token) {
    if (!token) return;
    m_state->removeIf([&](const Entry& e) { return e.id == token.id(); });
}

void NotificationCenter::removeObserver(ObjectIdentity observer) {
    if (!observer) return;
    m_state->removeIf([&](const Entry& e) { return e.target == observer.address(); });
}

void NotificationCenter::removeObserver(ObjectIdentity observer, const Notification::Name& name,
                                        ObjectIdentity object) {
    if (!observer) return;
    m_state->removeIf([&](const Entry& e) {
        return e.target == observer.address() && (name.rawValue.empty() || e.name == name.rawValue) &&
               (!object || e.object == object.address());
    });
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::shared_ptr<Entry>> matching;
    const void* sender = notification.object.identity().address();
    {
        std::lock_guard lock(m_state->mutex);
        for (const auto& e : m_state->entries) {
            if (!e->name.empty() && e->name != notification.name.rawValue) continue;
            if (e->object && e->object != sender) continue;
            matching.push_back(e);
        }
    }
    for (const auto& e : matching) {
        if (!e->active) continue;
        if (e->targetCall) {
            if (!e->targetCall(notification)) {
                const Entry* dead = e.get();
                m_state->removeIf([dead](const Entry& other) { return &other == dead; });
            }
        } else if (e->executor) {
            e->executor([e, notification]() {
                if (e->active) e->block(notification);
            });
        } else {
            e->block(notification);
        }
    }
}

void NotificationCenter::post(const Notification::Name& name, AnyObject object, UserInfo userInfo) {
    post(Notification{name, std::move(object), std::move(userInfo)});
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->entries.size();
}

void NotificationCenter::removeAllObservers() {
    m_state->removeIf([](const Entry&) { return true; });
}

ScopedObserver& ScopedObserver::operator=(ScopedObserver&& other) noexcept {
    if (this != &other) {
        reset();
        m_center = other.m_center;
        m_token = other.m_token;
        other.m_center = nullptr;
        other.m_token = ObserverToken();
    }
    return *this;
}

ScopedObserver::~ScopedObserver() { reset(); }

void ScopedObserver::reset() {
    if (m_center) m_center->removeObserver(m_token);
    m_center = nullptr;
    m_token = ObserverToken();
}

}  // namespace Foundation
