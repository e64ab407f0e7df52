#pragma once
// Tracks a set of tasks: notify() runs once every entered task has left.

#include "Dispatch/DispatchQueue.h"

#include <memory>

namespace Dispatch {

// A reference type: copies share the same group, so a copy can be captured
// by the work that leaves it.
class DispatchGroup {
public:
    DispatchGroup();
    ~DispatchGroup();

    void enter();
    // A leave() without a matching enter() is fatal.
    void leave();
    // Dispatches work to queue once the group is empty (at once if it is now).
    void notify(DispatchQueue& queue, DispatchQueue::Work work);
    // Blocks until the group is empty or timeout seconds of real time pass
    // (timeout < 0: for ever). On the main thread the main run loop keeps
    // running while waiting, so work posted to the main queue can finish.
    bool wait(TimeInterval timeout = -1);
    // enter(), run work on queue, leave().
    void async(DispatchQueue& queue, DispatchQueue::Work work);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace Dispatch
