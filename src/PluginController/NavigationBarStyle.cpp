/*
 * Holds the virtual destructors that let dynamic_cast recognise both markers.
 */
#include "PluginController/NavigationBarStyle.h"

namespace plexora {

PlainBarDetailNavigation::~PlainBarDetailNavigation() = default;
PlainBarScreen::~PlainBarScreen() = default;

}  // namespace plexora
