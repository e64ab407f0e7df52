#pragma once
// Work made ahead of need that nothing waits for.

#include "Dispatch/DispatchQueue.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Dispatch {

// Runs steps in order on a thread of its own at the idle scheduling
// priority: it gets only a core no other thread of the system wants, and it
// is no background work of the main run loop (pumping the loop until idle
// does not wait for it). Whoever needs what it makes first makes it (see
// MadeOnFirstUse), and never waits for the idle thread's making: that thread
// may go without a core for as long as a busier program keeps it. Under
// manual stepping the steps are queued on the background queue instead, as
// one block, for the test to run.
//
// The thread is the library's, never detached: endIdleWork() ends it, and so
// does the process's exit, from whichever thread it comes: before any static
// object made by a finished step is destroyed (returning from main, or exit()
// on the process's first thread, before any static object at all). Keep each
// step short: an end waits for the step under way. What a step makes and
// keeps in a function-local static must outlive that wait: keep it for the
// process (MadeOnFirstUse, or a static pointer to an object never deleted).
void runAtIdlePriority(std::string label, std::vector<DispatchQueue::Work> steps);
void runAtIdlePriority(std::string label, DispatchQueue::Work work);

// Lets each idle run finish the step under way, runs none of its later
// steps, and returns once none of their threads runs (steps queued under
// manual stepping do nothing when run). Work started after it runs as usual.
void endIdleWork();

// Whether the process's exit has begun ending the library's threads. Long work
// on a queue (a store's seed, its keys) stops at its next part: the exit waits
// only a while for a block under way, and what a part commits stands as after
// a kill.
bool exitUnderWay();

// A step of work made ahead of need finished on a thread of the host's (the
// start's pieces on the main queue): what it made and keeps in function-local
// statics is destroyed by the exit only after the library's threads, and the
// main loop, are ended, as after each idle step.
void workAheadStepDone();

// What the caller's thread has made so far and another library keeps in its
// own function-local statics (objects the library cannot keep for the process
// itself) is destroyed by the exit only after the library's threads and the
// main loop are ended, as after an idle step.
void keptPastTheExitsEnd();

// A value made once per process by whichever thread asks first. A thread
// that finds it not yet made makes it itself, even while another thread is
// making it: a function-local static or call_once would have it wait for
// that thread, which may be the idle one. The first value made is kept, the
// others dropped, and every caller gets the kept one. Making must have no
// effect beside its value. The value is kept for the process, never destroyed:
// an exit from another thread may come while a thread still reads it.
template <class T>
class MadeOnFirstUse {
public:
    explicit MadeOnFirstUse(std::function<T()> make) : m_make(std::move(make)) {}
    MadeOnFirstUse(const MadeOnFirstUse&) = delete;
    MadeOnFirstUse& operator=(const MadeOnFirstUse&) = delete;

    const T& get() {
        if (const T* made = m_made.load(std::memory_order_acquire)) return *made;
        auto mine = std::make_unique<const T>(m_make());
        const T* kept = nullptr;
        if (m_made.compare_exchange_strong(kept, mine.get(), std::memory_order_acq_rel))
            return *mine.release();
        return *kept;
    }
    bool isMade() const { return m_made.load(std::memory_order_acquire) != nullptr; }

private:
    std::function<T()> m_make;
    std::atomic<const T*> m_made{nullptr};
};

}  // namespace Dispatch
