#pragma once
// The two distance units a map works in; the raw values are the stored ones.

#include <optional>

namespace plexora {

enum class MapDistanceUnit : int { Mile = 0, KiloMeter = 1 };

// None for any other raw value.
std::optional<MapDistanceUnit> mapDistanceUnit(int rawValue);

}  // namespace plexora
