/*
 * Converts environments to and from their names and tests for production; both directions share
 * the names in rawValue.
 */
#include "RIRavaRodidirov/Environment.h"

namespace RIRavaRodidirov {

std::string_view rawValue(Environment environment) {
    switch (environment) {
    case Environment::stage: return "stage";
    case Environment::development: return "development";
    case Environment::production: return "production";
    }
    return "production";
}

std::optional<Environment> environmentFromRaw(std::string_view raw) {
    for (auto e : {Environment::stage, Environment::development, Environment::production}) {
        // The match is exact, so "Stage" gives none.
        if (rawValue(e) == raw) return e;
    }
    return std::nullopt;
}

bool isProduction(const OptionalEnvironmentInfo& info) {
    // The emptiness test comes first so that an absent info is never dereferenced.
    return !info || info->environment == Environment::production;
}

}  // namespace RIRavaRodidirov
