/*
 * Asks the current device for its interface idiom on each call.
 */
#include "Extensions/UIDevice+Idiom.h"

#include "UIKit/UIDevice.h"

namespace plexora {

bool isPadIdiom() {
    return UIKit::UIDevice::current().userInterfaceIdiom() == UIKit::UIUserInterfaceIdiom::pad;
}

}  // namespace plexora
