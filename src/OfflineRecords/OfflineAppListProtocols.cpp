/*
 * Implements the lookups on the application list's counts, which are stored under a key built from
 * owner and link name.
 */
#include "OfflineRecords/OfflineAppListProtocols.h"

#include <numeric>

namespace plexora {

std::string OfflineAppList::applicationKey(const RIRavaRodidirov::Application& application) {
    return application.appOwnerName + "-" + application.appLinkName;
}

int OfflineAppList::recordCountFor(const RIRavaRodidirov::Application& application) const {
    // Uses find rather than the index operator, which would insert missing keys and cannot be
    // called on a const map.
    const auto found = recordCount.find(applicationKey(application));
    return found == recordCount.end() ? 0 : found->second;
}

int OfflineAppList::totalEntriesCount() const {
    // Counts of 2 and 3 give 5; an empty map gives the starting value 0.
    return std::accumulate(recordCount.begin(), recordCount.end(), 0,
                           [](int sum, const auto& entry) { return sum + entry.second; });
}

OfflinePresenterDelegate::~OfflinePresenterDelegate() = default;
OfflineAppListViewHandling::~OfflineAppListViewHandling() = default;
OfflineAppListInteractorInputDelegate::~OfflineAppListInteractorInputDelegate() = default;
OfflineAppListRouterDelegate::~OfflineAppListRouterDelegate() = default;

OfflineDBCache::OfflineDBCache() = default;
OfflineDBCache::~OfflineDBCache() = default;

}  // namespace plexora
