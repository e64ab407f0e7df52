#pragma once
// Private: the engine calendar configured like a Foundation::Calendar.

#include "Foundation/Calendar.h"

#include <unicode/calendar.h>

#include <memory>

namespace Foundation {

struct CalendarEngine {
    static std::unique_ptr<icu::Calendar> make(const Calendar& calendar);
};

}  // namespace Foundation
