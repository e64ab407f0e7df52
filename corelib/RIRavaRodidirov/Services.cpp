#include "RIRavaRodidirov/Services.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/OfflineEntries.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"

#include <atomic>
#include <mutex>

namespace RIRavaRodidirov {
namespace {

using PlexoraError::CommonError;

Base::Error timedOutError() {
    return Base::makeError<CommonError>(CommonError::Case::connection, CommonError::timedOutDetail,
                                        std::string("The request timed out."));
}

Base::Error abandonedError() {
    return Base::makeError<CommonError>(CommonError::Case::request, CommonError::abandonedDetail,
                                        std::string("The request ended without an answer."));
}

// One answer for one call: the first of the implementation's answer, its
// abandonment and the time-out wins; the handler then runs on the main queue.
template <class T>
class Delivery {
public:
    explicit Delivery(CompletionHandler<T> handler) : m_handler(std::move(handler)) {}

    void offer(Result<T> result) {
        if (m_claimed.exchange(true)) return;
        CompletionHandler<T> handler;
        {
            std::lock_guard lock(m_mutex);
            handler = std::move(m_handler);
        }
        Dispatch::DispatchQueue::main().async(
            [handler = std::move(handler), result = std::move(result)]() mutable {
                handler(std::move(result));
            });
    }

private:
    std::atomic<bool> m_claimed{false};
    std::mutex m_mutex;
    CompletionHandler<T> m_handler;
};

// Answers for an implementation that drops the handler without calling it.
template <class T>
struct AbandonGuard {
    explicit AbandonGuard(std::shared_ptr<Delivery<T>> d) : delivery(std::move(d)) {}
    AbandonGuard(const AbandonGuard&) = delete;
    AbandonGuard& operator=(const AbandonGuard&) = delete;
    ~AbandonGuard() { delivery->offer(Result<T>(Base::makeUnexpected(abandonedError()))); }
    std::shared_ptr<Delivery<T>> delivery;
};

void scheduleTimeout(Base::UniqueFunction<void()> onTimeout) {
    const auto timeout = ServiceLocator::requestTimeout();
    if (timeout <= 0) return;
    Dispatch::DispatchQueue::main().asyncAfter(timeout, std::move(onTimeout));
}

template <class T>
CompletionHandler<T> guarded(CompletionHandler<T> handler) {
    auto delivery = std::make_shared<Delivery<T>>(std::move(handler));
    scheduleTimeout([delivery] { delivery->offer(Result<T>(Base::makeUnexpected(timedOutError()))); });
    auto guard = std::make_unique<AbandonGuard<T>>(delivery);
    return [guard = std::move(guard)](Result<T> result) { guard->delivery->offer(std::move(result)); };
}

class GuardedAPIService final : public KQAPIService {
public:
    void fetchSectionList(const Application& application, const OptionalEnvironmentInfo& environmentInfo,
                          CompletionHandler<SectionList> completionHandler,
                          bool shouldCacheResponse) override {
        ServiceLocator::apiService()->fetchSectionList(
            application, environmentInfo, guarded(std::move(completionHandler)), shouldCacheResponse);
    }
    void fetchComponents(const Application& application, const std::vector<std::string>& componentLinkNames,
                         const OptionalEnvironmentInfo& environmentInfo,
                         CompletionHandler<std::vector<Component>> completionHandler) override {
        ServiceLocator::apiService()->fetchComponents(application, componentLinkNames, environmentInfo,
                                                      guarded(std::move(completionHandler)));
    }
    void fetchFontDetails(const std::string& fontName,
                          CompletionHandler<std::optional<FontURLDictionary>> completionHandler) override {
        ServiceLocator::apiService()->fetchFontDetails(fontName, guarded(std::move(completionHandler)));
    }
    void downloadImage(const std::string& urlString, const std::string& appOwnerName,
                       const std::string& appLinkName,
                       CompletionHandler<std::vector<std::uint8_t>> completionHandler) override {
        ServiceLocator::apiService()->downloadImage(urlString, appOwnerName, appLinkName,
                                                    guarded(std::move(completionHandler)));
    }
};

class ForwardingCacheService final : public KQCacheService {
public:
    std::optional<SectionList> fetchSectionListFromCache(
        const ApplicationProtocol& application, const OptionalEnvironmentInfo& environmentInfo) override {
        return ServiceLocator::cacheService()->fetchSectionListFromCache(application, environmentInfo);
    }
    std::optional<std::vector<Application>> fetchAppListFromCache(
        const std::optional<std::string>& workSpaceName) override {
        return ServiceLocator::cacheService()->fetchAppListFromCache(workSpaceName);
    }
};

class GuardedOfflineServices final : public OfflineServices {
public:
    Promises::Promise<std::optional<SectionList>> sectionListAvailableInOffline(
        const Application& application) override {
        using P = Promises::Promise<std::optional<SectionList>>;
        auto pending = P::pending();
        auto settled = std::make_shared<std::atomic<bool>>(false);
        auto resolver = pending.resolver;
        scheduleTimeout([settled, resolver] {
            if (!settled->exchange(true)) resolver.reject(timedOutError());
        });
        ServiceLocator::offlineServices()
            ->sectionListAvailableInOffline(application)
            .tap([settled, resolver](const P::Result& result) {
                if (!settled->exchange(true)) resolver.resolve(result);
            });
        return pending.promise;
    }
    bool isOfflineEnabled(const ComponentProtocol& component) override {
        return ServiceLocator::offlineServices()->isOfflineEnabled(component);
    }
    Promises::Promise<Reports::ChildReport> fetchListReportFromOffline(
        const ComponentProtocol& component,
        const std::optional<OfflineReportQueryItem>& queryItems) override {
        return ServiceLocator::offlineServices()->fetchListReportFromOffline(component, queryItems);
    }
    Promises::Promise<SubmitResponse> submitForm(const Form& form) override {
        return ServiceLocator::offlineServices()->submitForm(form);
    }
    Promises::Promise<SubmitResponse> submitFailedEntry(const OfflineRecord& offlineRecord,
                                                        const Form& form) override {
        return ServiceLocator::offlineServices()->submitFailedEntry(offlineRecord, form);
    }
    Promises::Promise<SubmitResponse> updateForm(const Form& form,
                                                 const OfflineRecord& offlineRecord) override {
        return ServiceLocator::offlineServices()->updateForm(form, offlineRecord);
    }
    Promises::Promise<std::optional<AppList>> applicationsAvailableInOffline() override {
        return ServiceLocator::offlineServices()->applicationsAvailableInOffline();
    }
    Promises::Promise<int> fetchOfflineEntriesCount(const Application& application) override {
        return ServiceLocator::offlineServices()->fetchOfflineEntriesCount(application);
    }
    Promises::Promise<std::vector<std::pair<FormInfo, int>>> fetchAvailableOfflineForms(
        const Application& application) override {
        return ServiceLocator::offlineServices()->fetchAvailableOfflineForms(application);
    }
    Promises::Promise<OfflineReport> fetchOfflineReport(const FormInfo& formInfo) override {
        return ServiceLocator::offlineServices()->fetchOfflineReport(formInfo);
    }
    Promises::Promise<bool> deleteOfflinRecord(const OfflineRecord& record,
                                               const OfflineReport& report) override {
        return ServiceLocator::offlineServices()->deleteOfflinRecord(record, report);
    }
};

}  // namespace

KQAPIService::~KQAPIService() = default;
KQCacheService::~KQCacheService() = default;

std::optional<std::vector<Application>> KQCacheService::fetchAppListFromCache(
    const std::optional<std::string>&) {
    return std::nullopt;
}
OfflineServices::~OfflineServices() = default;

Promises::Promise<Reports::ChildReport> OfflineServices::fetchListReportFromOffline(
    const ComponentProtocol&, const std::optional<OfflineReportQueryItem>&) {
    return Promises::Promise<Reports::ChildReport>::error(
        Base::makeError<Base::GenericError>(std::string("No offline copy of this report is kept.")));
}

void KQAPIService::downloadImage(const std::string&, const std::string&, const std::string&,
                                 CompletionHandler<std::vector<std::uint8_t>> completionHandler) {
    completionHandler(Base::makeUnexpected(Base::makeError<Base::GenericError>(
        std::string("Images at other addresses cannot be downloaded here."))));
}

KQAPIService& KQAPIService::shared() {
    static GuardedAPIService service;
    return service;
}

KQCacheService& KQCacheService::shared() {
    static ForwardingCacheService service;
    return service;
}

OfflineServices& OfflineServices::shared() {
    static GuardedOfflineServices services;
    return services;
}

}  // namespace RIRavaRodidirov
