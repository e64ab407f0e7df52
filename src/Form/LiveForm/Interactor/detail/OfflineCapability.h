#pragma once
// Whether a held form may be handed back without asking the server or the
// offline store: the form and its fields can be filled in offline, and none
// of its lookups reads from this very form.

#include "RIRavaRodidirov/Forward.h"

namespace plexora::detail {

bool isOfflineCapable(const RIRavaRodidirov::Form& form);
bool isOfflineCapable(const RIRavaRodidirov::FieldProtocol& field);
bool isSelfLookup(const RIRavaRodidirov::Form& form);

}  // namespace plexora::detail
