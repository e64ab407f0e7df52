#pragma once
// Merges a workflow's answer (on-user-input, geocoding, add-row or delete-row
// script) into the form the user is filling in, so that the interactor's copy
// carries the workflow's effects before the screen is updated.

#include "RIRavaRodidirov/Forward.h"

#include <string>
#include <unordered_map>

namespace plexora {

// Applies the change set entry by entry, in order, copying from its altered
// form the state each task names, then the form-level tasks. Entries that
// cannot be applied are skipped. Rows whose entry ids are keys of
// `subFormDeletedRows` (deleted on the device) are never brought back.
void combine(RIRavaRodidirov::Form& form, const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
             const std::unordered_map<std::string, std::string>& subFormDeletedRows);

}  // namespace plexora
