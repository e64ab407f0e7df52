/*
 * Switches the background between the highlight colour and clear, then hands the state on to
 * TintButton.
 */
#include "Alert/AlertButton.h"

#include "Constants/HelperColorConstants.h"

namespace plexora {

AlertButton::~AlertButton() = default;

void AlertButton::setHighlighted(bool highlighted) {
    setBackgroundColor(highlighted ? HelperColorConstants::alertButtonHighlightColor() : UIKit::UIColor::clear());
    TintButton::setHighlighted(highlighted);
}

}  // namespace plexora
