/*
 * Defines construction and destruction of the task runner out of line.
 */
#include "Dispatcher/OpenUrlManager.h"

namespace plexora {

OpenUrlManager::OpenUrlManager() = default;
OpenUrlManager::~OpenUrlManager() = default;

}  // namespace plexora
