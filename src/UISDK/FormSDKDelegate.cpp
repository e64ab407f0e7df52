/*
 * Defines the delegate interface's virtual destructor, which adds no behaviour.
 */
#include "UISDK/FormSDKDelegate.h"

namespace plexora {

FormSDKDelegate::~FormSDKDelegate() = default;

}  // namespace plexora
