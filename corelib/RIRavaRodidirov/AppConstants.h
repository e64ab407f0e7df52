#pragma once
// The workspace and application the host signed in to, when it named one.

#include <optional>
#include <string>

namespace RIRavaRodidirov {

class AppConstants {
public:
    static std::optional<std::string> workSpaceName();
    static std::optional<std::string> appLinkName();
    static void setWorkSpaceName(std::optional<std::string> name);
    static void setAppLinkName(std::optional<std::string> name);
};

}  // namespace RIRavaRodidirov
