/*
 * Supplies the defaults a host gets when it overrides nothing optional.
 */
#include "UISDK/KQUIServiceDelegate.h"

namespace plexora {

KQUIServiceDelegate::~KQUIServiceDelegate() = default;

bool KQUIServiceDelegate::shouldShowNotificationBellIconInSlidingPaneView() const { return false; }

}  // namespace plexora
