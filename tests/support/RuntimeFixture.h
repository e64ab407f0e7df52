#pragma once
// Base fixture for tests that touch the run loop, timers, queues or promises:
// a fresh ManualClock, the test thread as the main thread, and a teardown that
// leaves nothing queued or scheduled for the next test.

#include "Foundation/Clock.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the main run loop until idle without moving time.
    std::size_t pump();
    // Moves the manual clock forward, firing due timers in order.
    void advance(Foundation::TimeInterval seconds);
    // Pumps the main loop and drains stepped queues until both are quiet.
    std::size_t settle();
    // Queues non-main async work until a test runs it (runNext/drain/settle).
    void stepQueues(bool on = true);

    Foundation::ManualClock& clock() { return *m_clock; }

private:
    std::shared_ptr<Foundation::ManualClock> m_clock;
};
