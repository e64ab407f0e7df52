#pragma once
// Pins the process locale, zone and clock so results do not depend on the machine.

#include "Foundation/Clock.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <memory>

class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousClock = Foundation::currentClock();
        m_clock = std::make_shared<Foundation::ManualClock>();
        Foundation::setCurrentClock(m_clock);
        Foundation::Locale::setCurrent(Foundation::Locale("en_US"));
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::utc());
    }
    void TearDown() override {
        Foundation::Locale::setCurrent(std::nullopt);
        Foundation::TimeZone::setCurrent(std::nullopt);
        Foundation::setCurrentClock(m_previousClock);
    }

    std::shared_ptr<Foundation::ManualClock> m_clock;

private:
    std::shared_ptr<Foundation::Clock> m_previousClock;
};
