#pragma once
// Names under which the host application asks the form screen to save its
// state for restoration, or to throw the saved state away.

#include "Foundation/NotificationCenter.h"

namespace plexora {

// "FormStateRestorationEncode"
const Foundation::Notification::Name& formStateRestorationEncode();
// "FormStateRestorationRemoveEncodedData"
const Foundation::Notification::Name& formStateRestorationRemoveEncodedData();

}  // namespace plexora
