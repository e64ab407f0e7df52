#pragma once
// A point in time, in seconds since 1970 (UTC), like the platform's Date.

#include "Foundation/Clock.h"

#include <compare>

namespace Foundation {

struct Date {
    TimeInterval timeIntervalSince1970 = 0;

    // The current time of the process clock.
    static Date now();
    static Date fromReferenceDate(TimeInterval sinceReferenceDate);
    static constexpr TimeInterval referenceDateOffset = 978307200.0;  // 2001-01-01 since 1970

    TimeInterval timeIntervalSinceReferenceDate() const { return timeIntervalSince1970 - referenceDateOffset; }
    TimeInterval timeIntervalSince(const Date& other) const {
        return timeIntervalSince1970 - other.timeIntervalSince1970;
    }
    Date addingTimeInterval(TimeInterval seconds) const { return Date{timeIntervalSince1970 + seconds}; }

    auto operator<=>(const Date&) const = default;
};

}  // namespace Foundation
