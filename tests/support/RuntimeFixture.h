#pragma once
// Base fixture for tests that touch the run loop, timers, queues or promises:
// a fresh ManualClock, the test thread as the main thread, and a teardown that
// leaves nothing queued or scheduled for the next test.
//
// Real-threads mode: with PLX_TEST_THREADS=real in the environment,
// stepQueues() leaves every queue on the worker threads, so the same tests run
// their background work concurrently (for the thread sanitizer). pump() and
// settle() still end with nothing in flight, because the main loop waits for
// background work before it counts as idle.
//
// An exception that escapes a queued block fails the running test.

#include "Foundation/Clock.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

class RuntimeFixture : public ::testing::Test {
public:
    // Whether queues stay on real threads (PLX_TEST_THREADS=real).
    static bool realThreads();

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the main run loop until idle without moving time.
    std::size_t pump();
    // Moves the manual clock forward, firing due timers in order.
    void advance(Foundation::TimeInterval seconds);
    // Pumps the main loop and drains stepped queues until both are quiet.
    std::size_t settle();
    // Queues non-main async work until a test runs it (runNext/drain/settle);
    // a no-op in real-threads mode.
    void stepQueues(bool on = true);

    Foundation::ManualClock& clock() { return *m_clock; }

private:
    std::shared_ptr<Foundation::ManualClock> m_clock;
    std::string m_sandboxRoot;
};
