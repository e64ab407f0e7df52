/*
 * Chooses the form layout from device and width class together, since large phones in landscape
 * also report a regular width.
 */
#include "Extensions/UITraitCollection+FormViewMode.h"

#include "Extensions/UIDevice+Idiom.h"

#include "UIKit/UITraitCollection.h"

namespace plexora {

FormViewMode formViewMode(const UIKit::UITraitCollection& traits) {
    return isPadIdiom() && traits.horizontalSizeClass == UIKit::UIUserInterfaceSizeClass::regular
               ? FormViewMode::regular
               : FormViewMode::compact;
}

}  // namespace plexora
