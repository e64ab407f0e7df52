/*
 * Holds the interface's destructor, so deletion through the base works.
 */
#include "PluginController/AppControllerProtocol.h"

namespace plexora {

AppControllerProtocol::~AppControllerProtocol() = default;

}  // namespace plexora
