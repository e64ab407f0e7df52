/*
 * Builds dates from the current clock or from seconds since the reference date.
 */
#include "Foundation/Date.h"

namespace Foundation {

Date Date::now() { return Date{currentClock()->now()}; }

Date Date::fromReferenceDate(TimeInterval sinceReferenceDate) {
    return Date{sinceReferenceDate + referenceDateOffset};
}

}  // namespace Foundation
