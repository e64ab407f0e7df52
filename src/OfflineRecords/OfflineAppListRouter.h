#pragma once
// Builds the offline entries module for a state and plugs it into the
// offline banner's actions.

#include "OfflineRecords/OfflineAppListProtocols.h"

#include <memory>

namespace plexora {

class OfflineAppListController;

class OfflineAppListRouter final : public OfflineAppListRouterDelegate {
public:
    // The application list wired to its presenter and interactor; the
    // caller wraps it in a navigation controller and presents it.
    static std::shared_ptr<OfflineAppListController> createModule(OfflineScreenState state);
};

// Makes the offline banner's actions open this module.
void registerOfflineRecordsModules();

}  // namespace plexora
