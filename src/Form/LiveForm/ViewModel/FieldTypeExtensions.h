#pragma once
// The view layer's readings of core kinds: the cell identifier of each field
// kind and the sub-field view kind of each core sub-field kind.

#include <string>

#include "RIRavaRodidirov/Form/CoreTypes.h"

namespace plexora {

// The reuse identifier of a field kind ("singleLine", ..., "lumo", "unknown").
std::string cellIdentitifer(RIRavaRodidirov::FieldType type);

}  // namespace plexora
