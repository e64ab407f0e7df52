#pragma once
// Registers the report listing's routers in the module registry: the phone
// listing, and the tablet entry.

namespace plexora {

void registerReportModules();

}  // namespace plexora
