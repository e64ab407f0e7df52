#include "UISDK/UserActivityHandler.h"

namespace plexora {

UserActivityHandler::UserActivityHandler() = default;
UserActivityHandler::~UserActivityHandler() = default;

}  // namespace plexora
