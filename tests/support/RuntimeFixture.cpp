#include "support/RuntimeFixture.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

void RuntimeFixture::SetUp() {
    Foundation::setMainThread();
    m_clock = std::make_shared<Foundation::ManualClock>();
    Foundation::setCurrentClock(m_clock);
    Foundation::RunLoop::main().invalidateAllTimers();
}

void RuntimeFixture::TearDown() {
    settle();
    Dispatch::DispatchQueue::setManualStepping(false);
    Foundation::RunLoop::main().runUntilIdle();
    Foundation::RunLoop::main().invalidateAllTimers();
    Foundation::setCurrentClock(nullptr);
}

std::size_t RuntimeFixture::pump() { return Foundation::RunLoop::main().runUntilIdle(); }

void RuntimeFixture::advance(Foundation::TimeInterval seconds) { Foundation::RunLoop::main().advance(seconds); }

std::size_t RuntimeFixture::settle() {
    std::size_t total = 0;
    for (;;) {
        const std::size_t ran = pump() + Dispatch::DispatchQueue::drainAllStepped();
        if (ran == 0) return total;
        total += ran;
    }
}

void RuntimeFixture::stepQueues(bool on) { Dispatch::DispatchQueue::setManualStepping(on); }
