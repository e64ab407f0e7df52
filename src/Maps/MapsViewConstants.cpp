/*
 * Parses the default pin colour on the first call and returns that same object afterwards.
 */
#include "Maps/MapsViewConstants.h"

#include "Extensions/UIColor+Utilities.h"

#include "UIKit/UIColor.h"

namespace plexora {

const std::optional<UIKit::UIColor>& MapsViewConstants::mapDefaultIconColor() {
    static const std::optional<UIKit::UIColor> colour = hexString("#0076ff", 1);
    return colour;
}

}  // namespace plexora
