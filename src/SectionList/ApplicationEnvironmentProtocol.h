#pragma once
// What a shell answers about the environment the user selected in it. The
// shells' open-URL handler protocol refines this one; the top-most lookups of
// ApplicationUtil only need this part.

#include "RIRavaRodidirov/Environment.h"

#include <optional>
#include <string>

namespace plexora {

class ApplicationEnvironmentProtocol {
public:
    virtual ~ApplicationEnvironmentProtocol();
    // The environment selected in the shell, or none.
    virtual std::optional<RIRavaRodidirov::Environment> getSelectedEnvironment() const = 0;
    // The user id selected with it, or none.
    virtual std::optional<std::string> getSelectedUserID() const = 0;
};

}  // namespace plexora
