/*
 * Forwards the request to the shared offline service and returns its promise unchanged, so a
 * missing list or an error reaches the caller as it came.
 */
#include "OfflineRecords/OfflineAppListInteractor.h"

#include "RIRavaRodidirov/Services.h"

#include "Promise/Promise.h"

namespace plexora {

OfflineAppListInteractor::OfflineAppListInteractor() = default;
OfflineAppListInteractor::~OfflineAppListInteractor() = default;

Promises::Promise<std::optional<RIRavaRodidirov::AppList>> OfflineAppListInteractor::fetchOfflineAppList() {
    return RIRavaRodidirov::OfflineServices::shared().applicationsAvailableInOffline();
}

}  // namespace plexora
