#pragma once
// The seven week days, Sunday first, with raw values 1 to 7.

#include <optional>
#include <vector>

#include "RIRavaRodidirov/Form/CoreTypes.h"

namespace plexora {

enum class Day : unsigned char { sunday = 1, monday, tuesday, wednesday, thursday, friday, saturday };

std::optional<Day> dayFromRawValue(int raw);
// The core's week days as days, in order; values beyond the seven are dropped.
std::vector<Day> toDays(const std::vector<RIRavaRodidirov::WeekDay>& weekDays);

}  // namespace plexora
