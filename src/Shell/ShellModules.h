#pragma once
// Registers the shells' routers in the module registry. A shell asked for
// without a section list shows the "not available" screen.

namespace plexora {

void registerShellModules();

}  // namespace plexora
