#pragma once
// Registers the live form's router in the module registry and gives the form
// view models the application's translations. A form asked for without a
// component is the recording placeholder, as before the form screen was
// built.

namespace plexora {

void registerFormModule();

}  // namespace plexora
