#pragma once
// Work made ahead of need that nothing waits for.

#include "Dispatch/DispatchQueue.h"

#include <string>

namespace Dispatch {

// Runs work on a thread of its own at the idle scheduling priority: it gets
// only a core no other thread of the system wants, and it is no background
// work of the main run loop (pumping the loop until idle does not wait for
// it). Whoever needs what it makes first makes it, or waits for that alone.
// Under manual stepping it is queued on the background queue instead, for
// the test to run.
void runAtIdlePriority(std::string label, DispatchQueue::Work work);

}  // namespace Dispatch
