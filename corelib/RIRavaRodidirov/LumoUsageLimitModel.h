#pragma once
// The assistant's usage against its limit, shown when a form action is refused.

#include <string>

namespace RIRavaRodidirov {

struct LumoUsageLimitModel {
    // Percentage of the limit used; 100 or more means exhausted.
    int usagePercentage = 0;
    std::string message;
    // Where the user can raise the limit.
    std::string urlString;

    bool operator==(const LumoUsageLimitModel&) const = default;
};

}  // namespace RIRavaRodidirov
