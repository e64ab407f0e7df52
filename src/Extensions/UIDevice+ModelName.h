#pragma once
// The marketing name of the device the library runs on.

#include <optional>
#include <string>

namespace plexora {

// Worked out once per process from the hardware identifier; a simulator
// ("i386", "x86_64") is named from "SIMULATOR_MODEL_IDENTIFIER".
const std::string& modelName();
// The name of a hardware identifier: the table's name, "Simulator <name>" on
// a simulator (from simulatorModelIdentifier, else "iOS"), else the
// identifier itself.
std::string modelName(const std::string& identifier, const std::optional<std::string>& simulatorModelIdentifier);

}  // namespace plexora
