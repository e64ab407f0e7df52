#pragma once
// A child screen's bar title with an optional second line under it (a row
// count, a chosen record); without one the plain title shows.

#include <optional>
#include <string>

namespace UIKit {
class UIViewController;
}

namespace plexora {

void setTwoLineTitle(UIKit::UIViewController& screen, const std::string& title,
                     const std::optional<std::string>& subTitle);

}  // namespace plexora
