#pragma once
// Where the host and tests install the core library's services. Unset
// services fall back to the default LocalBackend.

#include "Foundation/Clock.h"

#include <filesystem>
#include <memory>

namespace RIRavaRodidirov {

class KQAPIService;
class KQCacheService;
class OfflineServices;
class LocalBackend;

class ServiceLocator {
public:
    static void setAPIService(std::shared_ptr<KQAPIService> service);
    static void setCacheService(std::shared_ptr<KQCacheService> service);
    static void setOfflineServices(std::shared_ptr<OfflineServices> services);
    // Installs one backend for all three services and the report service.
    static void setBackend(const std::shared_ptr<LocalBackend>& backend);
    // Drops every installed service and the default backend.
    static void reset();

    // The installed implementations, unguarded.
    static std::shared_ptr<KQAPIService> apiService();
    static std::shared_ptr<KQCacheService> cacheService();
    static std::shared_ptr<OfflineServices> offlineServices();

    // The default backend serves the sample application from sampleAppFolder
    // and keeps what it writes under dataFolder. Without folders it knows no
    // application and every fetch fails with a clear error.
    static void setDefaultBackendFolders(std::filesystem::path sampleAppFolder,
                                         std::filesystem::path dataFolder);
    static std::shared_ptr<LocalBackend> defaultBackend();

    // How long a guarded call waits for its answer before it fails (seconds).
    static void setRequestTimeout(Foundation::TimeInterval seconds);
    static Foundation::TimeInterval requestTimeout();
};

}  // namespace RIRavaRodidirov
