#include "OMLKit/ComponentHeightProperty.h"

#include <cstdlib>
#include <sstream>

namespace OMLKit {

ComponentHeightProperty ComponentHeightProperty::fixed(double points) {
    std::ostringstream text;
    text << points;
    return ComponentHeightProperty{text.str()};
}

std::optional<double> ComponentHeightProperty::fixedHeight() const {
    if (!height || *height == automatic) return std::nullopt;
    // Like NSString.floatValue: leading spaces, then the longest number.
    return std::strtod(height->c_str(), nullptr);
}

}  // namespace OMLKit
