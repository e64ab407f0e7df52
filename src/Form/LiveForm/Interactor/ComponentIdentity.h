#pragma once
// Whether two components are the same component: equal application owner,
// application link name and link name, as exact texts. A form takes part by
// its own three names.

#include "RIRavaRodidirov/Forward.h"

namespace plexora {

bool isEqual(const RIRavaRodidirov::ComponentProtocol& lhs, const RIRavaRodidirov::ComponentProtocol& rhs);
bool isEqual(const RIRavaRodidirov::ComponentProtocol& component, const RIRavaRodidirov::Form& form);

}  // namespace plexora
