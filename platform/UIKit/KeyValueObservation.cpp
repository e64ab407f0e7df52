/*
 * Keeps callbacks under integer ids in a shared state and hands out move-only tokens that hold
 * this state weakly. A set on an observed property reaches notify, which calls a copy of the list
 * in the order of registration. A token ends its observation by passing its id back through a
 * plain function pointer, so it needs no access to the list's type and may outlive the list.
 */
#include "UIKit/KeyValueObservation.h"

#include <algorithm>

namespace UIKit {

struct detail::ObserverList::State {
    std::vector<std::pair<int, Call>> observers;
    // Ids start at 1 and are not reused after a removal; 0 in a token means it observes nothing.
    int next = 1;
};

detail::ObserverList::ObserverList() : m_state(std::make_shared<State>()) {}
detail::ObserverList::~ObserverList() = default;

int detail::ObserverList::add(Call call) {
    const int id = m_state->next++;
    m_state->observers.emplace_back(id, std::move(call));
    return id;
}

void detail::ObserverList::remove(int id) {
    auto& list = m_state->observers;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& e) { return e.first == id; }), list.end());
}

void detail::ObserverList::notify(const void* oldValue, const void* newValue) const {
    // Observers may end their own observation from inside the callback.
    auto state = m_state;
    // The copy keeps the iteration and the running callback valid while the list changes. An
    // observer added during the call first hears the next change, and one removed before its turn
    // is skipped by the check below.
    auto snapshot = state->observers;
    for (auto& [id, call] : snapshot) {
        const bool live = std::any_of(state->observers.begin(), state->observers.end(),
                                      [id = id](auto& e) { return e.first == id; });
        if (live) call(oldValue, newValue);
    }
}

size_t detail::ObserverList::count() const { return m_state->observers.size(); }

NSKeyValueObservation KeyValueObservationAccess::observe(detail::ObserverList& list, detail::ObserverList::Call call) {
    const int id = list.add(std::move(call));
    std::weak_ptr<void> weak = std::static_pointer_cast<void>(list.m_state);
    return NSKeyValueObservation(weak, id, [](const std::shared_ptr<void>& state, int observerId) {
        auto& observers = std::static_pointer_cast<detail::ObserverList::State>(state)->observers;
        observers.erase(std::remove_if(observers.begin(), observers.end(),
                                       [&](auto& e) { return e.first == observerId; }),
                        observers.end());
    });
}

NSKeyValueObservation& NSKeyValueObservation::operator=(NSKeyValueObservation&& other) noexcept {
    if (this != &other) {
        invalidate();
        m_list = std::move(other.m_list);
        // Zeroing the source's id makes its later destruction a no-op, so the observation ends
        // once, with the new holder.
        m_id = std::exchange(other.m_id, 0);
        m_remove = other.m_remove;
    }
    return *this;
}

NSKeyValueObservation::~NSKeyValueObservation() { invalidate(); }

void NSKeyValueObservation::invalidate() {
    if (m_id == 0) return;
    if (auto list = m_list.lock(); list && m_remove) m_remove(list, m_id);
    m_id = 0;
    m_list.reset();
}

}  // namespace UIKit
