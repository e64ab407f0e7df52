#pragma once
// Registers the shells' routers in the module registry. A shell asked for
// without a section list is a PlaceholderShellViewController, as before the
// shells were built.

namespace plexora {

void registerShellModules();

}  // namespace plexora
