/*
 * Counts entered tasks under one mutex and, when the count falls to zero, wakes blocked waiters
 * and hands the stored notifications to their queues. Work is dispatched after the mutex is
 * released, so it may use the same group again. The group can be refilled once empty.
 */
#include "Dispatch/DispatchGroup.h"

#include "Base/Fatal.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace Dispatch {

struct DispatchGroup::State {
    struct Notification {
        std::shared_ptr<DispatchQueue> queue;
        DispatchQueue::Work work;
    };
    std::mutex mutex;
    std::condition_variable emptied;
    std::size_t count = 0;
    std::vector<Notification> notifications;
};

DispatchGroup::DispatchGroup() : m_state(std::make_shared<State>()) {}
DispatchGroup::~DispatchGroup() = default;

void DispatchGroup::enter() {
    std::lock_guard lock(m_state->mutex);
    ++m_state->count;
}

void DispatchGroup::leave() {
    std::vector<State::Notification> due;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->count == 0) Base::fatal("DispatchGroup.leave() without a matching enter()");
        // With two tasks entered, the first leave takes the count to 1 and returns here; the
        // second reaches 0 and goes on.
        if (--m_state->count != 0) return;
        // Taking the list under the lock dispatches each notification once, even if the group
        // fills and empties again.
        due.swap(m_state->notifications);
    }
    m_state->emptied.notify_all();
    Foundation::RunLoop::main().wakeUp();  // a main-thread wait() is pumping the loop
    for (auto& notification : due) notification.queue->async(std::move(notification.work));
}

void DispatchGroup::notify(DispatchQueue& queue, DispatchQueue::Work work) {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->count != 0) {
            // The shared pointer keeps the queue alive until the last leave.
            m_state->notifications.push_back({queue.shared_from_this(), std::move(work)});
            return;
        }
    }
    queue.async(std::move(work));
}

bool DispatchGroup::wait(TimeInterval timeout) {
    // Takes the lock itself, as the run loop calls it with none held; the predicate below runs
    // with the lock already held.
    auto isEmpty = [state = m_state] {
        std::lock_guard lock(state->mutex);
        return state->count == 0;
    };
    if (Foundation::isMainThread()) return Foundation::RunLoop::main().runUntil(isEmpty, timeout);
    std::unique_lock lock(m_state->mutex);
    auto empty = [this] { return m_state->count == 0; };
    if (timeout < 0) {
        m_state->emptied.wait(lock, empty);
        return true;
    }
    return m_state->emptied.wait_for(lock, std::chrono::duration<double>(timeout), empty);
}

void DispatchGroup::async(DispatchQueue& queue, DispatchQueue::Work work) {
    // Entered before the work is queued, so a wait() or notify() straight after this call counts
    // it.
    enter();
    queue.async([group = *this, work = std::move(work)]() mutable {
        // Leaves even when the work throws, so waiters are not stranded.
        struct Leave {
            DispatchGroup& group;
            ~Leave() { group.leave(); }
        } leave{group};
        work();
    });
}

}  // namespace Dispatch
