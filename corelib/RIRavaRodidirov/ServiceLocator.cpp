/*
 * Keeps one process-wide set of installed services behind a single mutex and hands out shared
 * pointers to them. A getter returns the installed service, or else a LocalBackend built on first
 * need from the configured folders, so asking before anything is installed still yields an object.
 * Changing the folders or resetting drops that backend, and the next getter builds a fresh one.
 * The page, report, comment, notification and approval services hold their own shared pointers,
 * which are set and cleared outside the mutex.
 */
#include "RIRavaRodidirov/ServiceLocator.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/ReportService.h"

#include <mutex>

namespace RIRavaRodidirov {
namespace {

struct Registry {
    std::mutex mutex;
    std::shared_ptr<KQAPIService> api;
    std::shared_ptr<KQCacheService> cache;
    std::shared_ptr<OfflineServices> offline;
    std::shared_ptr<LocalBackend> defaultBackend;
    std::filesystem::path sampleAppFolder;
    std::filesystem::path dataFolder;
    Foundation::TimeInterval timeout = 60.0;
};

// Built on first use, so services can be installed even from another file's static initialiser.
Registry& registry() {
    static Registry r;
    return r;
}

// Caller holds the registry's lock.
std::shared_ptr<LocalBackend> defaultBackendLocked(Registry& r) {
    // The constructor runs under the registry's lock, and std::mutex is not recursive: a
    // LocalBackend constructor that called ServiceLocator would deadlock.
    if (!r.defaultBackend) r.defaultBackend = std::make_shared<LocalBackend>(r.sampleAppFolder, r.dataFolder);
    return r.defaultBackend;
}

}  // namespace

void ServiceLocator::setAPIService(std::shared_ptr<KQAPIService> service) {
    std::lock_guard lock(registry().mutex);
    registry().api = std::move(service);
}

void ServiceLocator::setCacheService(std::shared_ptr<KQCacheService> service) {
    std::lock_guard lock(registry().mutex);
    registry().cache = std::move(service);
}

void ServiceLocator::setOfflineServices(std::shared_ptr<OfflineServices> services) {
    std::lock_guard lock(registry().mutex);
    registry().offline = std::move(services);
}

void ServiceLocator::setBackend(const std::shared_ptr<LocalBackend>& backend) {
    {
        // The inner scope releases the lock before the setShared calls, so they may use
        // ServiceLocator themselves. The three slots change together, but another thread can
        // briefly see the new backend here and the earlier one in a shared service.
        std::lock_guard lock(registry().mutex);
        registry().api = backend;
        registry().cache = backend;
        registry().offline = backend;
    }
    KQReportService::setShared(backend);
    KQPageAPIService::setShared(backend);
    KQRecordCommentsService::setShared(backend);
    KQNotificationAPIService::setShared(backend);
    KQApprovalService::setShared(backend);
}

// The folders survive a reset, so the next default backend is built from the same ones.
void ServiceLocator::reset() {
    KQReportService::setShared(nullptr);
    KQPageAPIService::setShared(nullptr);
    KQRecordCommentsService::setShared(nullptr);
    KQNotificationAPIService::setShared(nullptr);
    KQApprovalService::setShared(nullptr);
    std::lock_guard lock(registry().mutex);
    auto& r = registry();
    r.api.reset();
    r.cache.reset();
    r.offline.reset();
    r.defaultBackend.reset();
    r.timeout = 60.0;
}

std::shared_ptr<KQAPIService> ServiceLocator::apiService() {
    std::lock_guard lock(registry().mutex);
    auto& r = registry();
    // The caller gets its own reference, which keeps the service alive even if another thread
    // replaces it meanwhile.
    return r.api ? r.api : defaultBackendLocked(r);
}

std::shared_ptr<KQCacheService> ServiceLocator::cacheService() {
    std::lock_guard lock(registry().mutex);
    auto& r = registry();
    return r.cache ? r.cache : defaultBackendLocked(r);
}

std::shared_ptr<OfflineServices> ServiceLocator::offlineServices() {
    std::lock_guard lock(registry().mutex);
    auto& r = registry();
    return r.offline ? r.offline : defaultBackendLocked(r);
}

void ServiceLocator::setDefaultBackendFolders(std::filesystem::path sampleAppFolder,
                                              std::filesystem::path dataFolder) {
    std::lock_guard lock(registry().mutex);
    auto& r = registry();
    r.sampleAppFolder = std::move(sampleAppFolder);
    r.dataFolder = std::move(dataFolder);
    // Pointers already handed out keep the old folders; only a backend built from now on sees the
    // new ones.
    r.defaultBackend.reset();
}

std::shared_ptr<LocalBackend> ServiceLocator::defaultBackend() {
    std::lock_guard lock(registry().mutex);
    return defaultBackendLocked(registry());
}

// Zero or a negative value switches the time-out off, since afterTimeout then sets no timer.
void ServiceLocator::setRequestTimeout(Foundation::TimeInterval seconds) {
    std::lock_guard lock(registry().mutex);
    registry().timeout = seconds;
}

Foundation::TimeInterval ServiceLocator::requestTimeout() {
    std::lock_guard lock(registry().mutex);
    return registry().timeout;
}

}  // namespace RIRavaRodidirov
