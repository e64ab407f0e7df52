#pragma once
// Registers the notification list and the one-notification screen with the
// module registry.

namespace plexora {

void registerNotificationModules();

}  // namespace plexora
