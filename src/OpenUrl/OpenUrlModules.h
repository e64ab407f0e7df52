#pragma once
// Installs the open-URL layer: the runner behind every router and the screen
// builders of application and component tasks.

namespace plexora {

void registerOpenUrlModules();

}  // namespace plexora
