#pragma once
// The server environment an application runs in, and the pair of environment
// and optional user id that screens pass around.

#include <optional>
#include <string>
#include <string_view>

namespace RIRavaRodidirov {

enum class Environment { stage, development, production };

// "stage", "development" or "production".
std::string_view rawValue(Environment environment);
std::optional<Environment> environmentFromRaw(std::string_view raw);

struct EnvironmentInfo {
    Environment environment = Environment::production;
    std::optional<std::string> userID;

    bool operator==(const EnvironmentInfo&) const = default;
};

using OptionalEnvironmentInfo = std::optional<EnvironmentInfo>;

// No environment counts as production.
bool isProduction(const OptionalEnvironmentInfo& info);

}  // namespace RIRavaRodidirov
