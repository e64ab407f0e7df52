#include "Constants/MapsColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

const UIKit::UIColor& MapsColorConstants::horizontalSeparatorViewBGColor() {
    static const UIKit::UIColor colour =
        namedColor("clr_map_icon_separator", UIKit::UIColor::black().withAlphaComponent(0.1));
    return colour;
}

const std::optional<UIKit::UIColor>& MapsColorConstants::viewBGColor() {
    return ColorConstants::white();
}

}  // namespace plexora
