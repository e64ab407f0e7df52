#pragma once
// Asks the offline store for the applications that have stored entries.

#include "OfflineRecords/OfflineAppListProtocols.h"

namespace plexora {

class OfflineAppListInteractor final : public OfflineAppListInteractorInputDelegate {
public:
    OfflineAppListInteractor();
    ~OfflineAppListInteractor() override;

    Promises::Promise<std::optional<RIRavaRodidirov::AppList>> fetchOfflineAppList() override;
};

}  // namespace plexora
