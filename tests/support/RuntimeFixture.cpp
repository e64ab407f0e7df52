/*
 * Puts process-wide runtime state (main thread, clock, timers, exception reporter, sandbox root)
 * into a known condition before a test and resets it after. Teardown drains work while the manual
 * clock and the reporter are still installed, so late blocks run under the test's own conditions.
 * Settling alternates between the main loop and the stepped queues, since work on one side can
 * hand work to the other.
 */
#include "support/RuntimeFixture.h"

#include "Dispatch/DispatchQueue.h"
#include "Dispatch/IdleWork.h"
#include "Foundation/FileManager.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include <cstdlib>
#include <string_view>

bool RuntimeFixture::realThreads() {
    // Read once per process: a later change to the variable is not seen, and unset or any other
    // value gives false.
    static const bool real = [] {
        const char* mode = std::getenv("PLX_TEST_THREADS");
        return mode && std::string_view(mode) == "real";
    }();
    return real;
}

void RuntimeFixture::SetUp() {
    // A test that clears the sandbox root gets the program's back afterwards,
    // never the user's own.
    m_sandboxRoot = Foundation::FileManager::sandboxRoot();
    Foundation::setMainThread();
    m_clock = std::make_shared<Foundation::ManualClock>();
    Foundation::setCurrentClock(m_clock);
    Foundation::RunLoop::main().invalidateAllTimers();
    Dispatch::DispatchQueue::setUncaughtExceptionReporter(
        [](const std::string& label, const std::string& what) {
            ADD_FAILURE() << "a block on queue '" << label << "' threw: " << what;
        });
}

void RuntimeFixture::TearDown() {
    // What a start ahead of need still makes reads the settings reset below.
    Dispatch::endIdleWork();
    settle();
    Dispatch::DispatchQueue::setManualStepping(false);
    Foundation::RunLoop::main().runUntilIdle();
    Foundation::RunLoop::main().invalidateAllTimers();
    Foundation::setCurrentClock(nullptr);
    Dispatch::DispatchQueue::setUncaughtExceptionReporter(nullptr);
    Foundation::FileManager::setSandboxRoot(m_sandboxRoot);
}

std::size_t RuntimeFixture::pump() { return Foundation::RunLoop::main().runUntilIdle(); }

void RuntimeFixture::advance(Foundation::TimeInterval seconds) { Foundation::RunLoop::main().advance(seconds); }

std::size_t RuntimeFixture::settle() {
    std::size_t total = 0;
    for (;;) {
        const std::size_t ran = pump() + Dispatch::DispatchQueue::drainAllStepped();
        // Only a round in which neither side ran anything ends the loop: rounds of 3, 2 and 0
        // blocks answer 5.
        if (ran == 0) return total;
        total += ran;
    }
}

void RuntimeFixture::stepQueues(bool on) {
    if (realThreads()) return;
    Dispatch::DispatchQueue::setManualStepping(on);
}
