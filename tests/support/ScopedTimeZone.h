#pragma once
// The device's zone for a test's scope: set on each call, the process's own
// zone again when the scope ends, whatever ended it.

#include "Foundation/TimeZone.h"

namespace testsupport {

class ScopedTimeZone {
public:
    ScopedTimeZone() = default;
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
    ~ScopedTimeZone() { Foundation::TimeZone::setCurrent(std::nullopt); }
    void set(const char* zone) { Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(zone)); }
};

}  // namespace testsupport
