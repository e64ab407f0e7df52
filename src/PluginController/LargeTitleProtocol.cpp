/*
 * Gives the marker class its virtual destructor, defined outside the header.
 */
#include "PluginController/LargeTitleProtocol.h"

namespace plexora {

LargeTitleProtocol::~LargeTitleProtocol() = default;

}  // namespace plexora
