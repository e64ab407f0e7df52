#pragma once
// A child screen's bar title with an optional second line under it (a row
// count, a chosen record); without one the plain title shows.

#include "UIKit/Forward.h"

#include <optional>
#include <string>

namespace plexora {

void setTwoLineTitle(UIKit::UIViewController& screen, const std::string& title,
                     const std::optional<std::string>& subTitle);

}  // namespace plexora
