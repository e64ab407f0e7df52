#pragma once
// A search by criteria is a list of them, in order; an empty list is plain
// paging.

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <vector>

namespace RIRavaRodidirov {

using IntegrationSearchCriteriaList = std::vector<IntegrationSearchCriteria>;

}  // namespace RIRavaRodidirov
