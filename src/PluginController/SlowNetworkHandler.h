#pragma once
// The texts a loading screen shows when a load takes long.

#include <string>
#include <vector>

namespace plexora {

class SlowNetworkHandler {
public:
    SlowNetworkHandler() = delete;
    // One of the twelve texts, drawn uniformly at each call. The list is
    // localised once, in the language in force at the first call.
    static std::string slowNetworkRandomString();
    // The twelve texts in their fixed order.
    static const std::vector<std::string>& slowNetworkStrings();
};

}  // namespace plexora
