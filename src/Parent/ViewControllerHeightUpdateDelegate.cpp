#include "Parent/ViewControllerHeightUpdateDelegate.h"

namespace plexora {

ViewControllerHeightUpdateDelegate::~ViewControllerHeightUpdateDelegate() = default;

}  // namespace plexora
