#pragma once
// The simulated device's system version, for the code that differs by it.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

// Whether PlatformSettings' system version is at least `major`.
bool isSystemVersionAtLeast(int major);

// A spinner laid out by constraints, in the system version's style: medium
// from 13 on, gray before.
std::shared_ptr<UIKit::UIActivityIndicatorView> versionedActivityIndicator();

}  // namespace plexora
