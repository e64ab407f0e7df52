#include "ToolTip/PopUpType.h"

namespace plexora {

std::optional<PopUpType> popUpType(int rawValue) {
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return PopUpType(rawValue);
}

std::optional<PopUpAdjustType> popUpAdjustType(int rawValue) {
    if (rawValue < 0 || rawValue > 3) return std::nullopt;
    return PopUpAdjustType(rawValue);
}

std::optional<PopUpAppearanceType> popUpAppearanceType(int rawValue) {
    if (rawValue < 0 || rawValue > 1) return std::nullopt;
    return PopUpAppearanceType(rawValue);
}

}  // namespace plexora
