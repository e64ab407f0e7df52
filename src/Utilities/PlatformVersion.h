#pragma once
// The simulated device's system version, for the code that differs by it.

namespace plexora {

// Whether PlatformSettings' system version is at least `major`.
bool isSystemVersionAtLeast(int major);

}  // namespace plexora
