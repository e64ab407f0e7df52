/*
 * Defines construction and destruction out of line, with the router's header included.
 */
#include "Dispatcher/OpenUrlManagerProtocol.h"

#include "Alert/URLRouterProtocol.h"

namespace plexora {

OpenUrlManagerProtocol::OpenUrlManagerProtocol() = default;
OpenUrlManagerProtocol::~OpenUrlManagerProtocol() = default;

}  // namespace plexora
