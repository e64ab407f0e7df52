#pragma once
// The weekday rule of the date pickers: whether a day of a month falls on a
// weekday the field allows.

#include "Form/LiveForm/ViewModel/Day.h"
#include "Foundation/Date.h"

#include <vector>

namespace plexora {

class PickerUtil {
public:
    PickerUtil() = delete;
    // Day `day` of the month that `date` lies in, in the current calendar;
    // false when no such day can be made. An empty list allows nothing.
    static bool allow(int day, const std::vector<Day>& allowedDays, Foundation::Date date);

private:
    static bool allow(Foundation::Date date, const std::vector<Day>& allowedDays);
};

}  // namespace plexora
