// Where this checkout's source tree lives, for tests, benchmarks and the default bundle root.
// Kept out of compile definitions so that objects stay identical across checkouts and a
// compiler cache keyed by relative paths can serve them.
#pragma once

#include <string>

namespace plx::build {

// The source tree's root and its resources folder (bundle and sample application).
const std::string& sourceDir();
const std::string& resourcesDir();

}  // namespace plx::build
