/*
 * Puts a thin layer between callers and the installed services: each shared() returns a stateless
 * wrapper that asks ServiceLocator for the current implementation on every call and passes the
 * call on. Calls answered by a completion handler or promise go through guarded(), while direct
 * return values are forwarded as they are. The callguard functions below supply the time-out
 * errors, the timer and the per-thread deadline, which lets nested calls and local work count
 * towards the call that started them. The interfaces' default answers come last.
 */
#include "RIRavaRodidirov/Services.h"
#include "RIRavaRodidirov/CallGuard.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"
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
#include <utility>

namespace RIRavaRodidirov {
namespace {

using PlexoraError::CommonError;
using PlexoraError::NetworkError;

// The implementation is looked up per call, so a service installed later is used from the next
// call on. The pointer returned by the locator lives only until the call returns; a service that
// answers later must keep alive whatever it still needs.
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

// These reads return their value directly on the caller's thread, so there is no pending answer to
// time out or to move to the main queue.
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

// Every call that answers by a promise is guarded; the stored entries'
// calls answer as given on the main thread, as the store answers them.
class GuardedOfflineServices final : public OfflineServices {
public:
    Promises::Promise<std::optional<SectionList>> sectionListAvailableInOffline(
        const Application& application) override {
        return guarded(ServiceLocator::offlineServices()->sectionListAvailableInOffline(application));
    }
    // Answers at once with a plain bool, so it bypasses the guard.
    bool isOfflineEnabled(const ComponentProtocol& component) override {
        return ServiceLocator::offlineServices()->isOfflineEnabled(component);
    }
    Promises::Promise<Reports::ChildReport> fetchListReportFromOffline(
        const ComponentProtocol& component,
        const std::optional<OfflineReportQueryItem>& queryItems) override {
        return guarded(ServiceLocator::offlineServices()->fetchListReportFromOffline(component, queryItems),
                       Handing::asGiven);
    }
    Promises::Promise<SubmitResponse> submitForm(const Form& form) override {
        return guarded(ServiceLocator::offlineServices()->submitForm(form));
    }
    Promises::Promise<SubmitResponse> submitFailedEntry(const OfflineRecord& offlineRecord,
                                                        const Form& form) override {
        return guarded(ServiceLocator::offlineServices()->submitFailedEntry(offlineRecord, form));
    }
    Promises::Promise<SubmitResponse> updateForm(const Form& form,
                                                 const OfflineRecord& offlineRecord) override {
        return guarded(ServiceLocator::offlineServices()->updateForm(form, offlineRecord));
    }
    Promises::Promise<std::optional<AppList>> applicationsAvailableInOffline() override {
        return guarded(ServiceLocator::offlineServices()->applicationsAvailableInOffline(), Handing::asGiven);
    }
    Promises::Promise<int> fetchOfflineEntriesCount(const Application& application) override {
        return guarded(ServiceLocator::offlineServices()->fetchOfflineEntriesCount(application),
                       Handing::asGiven);
    }
    Promises::Promise<std::vector<std::pair<FormInfo, int>>> fetchAvailableOfflineForms(
        const Application& application) override {
        return guarded(ServiceLocator::offlineServices()->fetchAvailableOfflineForms(application),
                       Handing::asGiven);
    }
    Promises::Promise<OfflineReport> fetchOfflineReport(const FormInfo& formInfo) override {
        return guarded(ServiceLocator::offlineServices()->fetchOfflineReport(formInfo), Handing::asGiven);
    }
    Promises::Promise<bool> deleteOfflinRecord(const OfflineRecord& record,
                                               const OfflineReport& report) override {
        return guarded(ServiceLocator::offlineServices()->deleteOfflinRecord(record, report),
                       Handing::asGiven);
    }
    Promises::Promise<Form> fetchOfflineEntryForm(const FormInfo& formInfo,
                                                  const OfflineRecord& record) override {
        return guarded(ServiceLocator::offlineServices()->fetchOfflineEntryForm(formInfo, record));
    }
};

}  // namespace

namespace callguard {

// The case and the detail together identify this error; isTimedOut compares both, so change them
// in step.
Base::Error timedOutError() {
    return Base::makeError<CommonError>(CommonError::Case::connection, CommonError::timedOutDetail,
                                        std::string("The request timed out."));
}

// Uses the request case, not connection, so isTimedOut is false for it; saysWhatHappened
// recognises it by its detail.
Base::Error abandonedError() {
    return Base::makeError<CommonError>(CommonError::Case::request, CommonError::abandonedDetail,
                                        std::string("The request ended without an answer."));
}

bool isTimedOut(const Base::Error& error) {
    const auto* common = Base::errorAs<CommonError>(error);
    return common && common->errorCase() == CommonError::Case::connection &&
           common->detail() == CommonError::timedOutDetail;
}

// True when the error itself settles the outcome, false when the request may have taken effect all
// the same. The timed-out error is a connection case and gives false, the abandoned error gives
// false by its detail, while the data error of fetchOfflineEntryForm gives true.
bool saysWhatHappened(const Base::Error& error) {
    if (Base::errorAs<NetworkError>(error)) return false;
    // An answer that could not be read may be the answer of a write made.
    if (const auto* response = Base::errorAs<PlexoraError::ResponseError>(error);
        response && response->errorCase() == PlexoraError::ResponseError::Case::decodingFailed)
        return false;
    const auto* common = Base::errorAs<CommonError>(error);
    // Error types not ruled out above, such as GenericError, count as definite answers.
    if (!common) return true;
    if (common->errorCase() == CommonError::Case::connection) return false;
    return !(common->errorCase() == CommonError::Case::request &&
             common->detail() == CommonError::abandonedDetail);
}

// Runs block on the main queue once a whole time-out has passed with no move of the deadline and
// no local work pending at its end. With 60 seconds and a move at second 50, the timer fires at
// 60, sees the changed count and starts again, so block runs at 120 at the earliest. Nothing here
// cancels the timer when an answer arrives, so block must cope with a call already answered.
void afterTimeout(std::shared_ptr<Deadline> deadline, Base::UniqueFunction<void()> block) {
    const auto timeout = ServiceLocator::requestTimeout();
    // No timer means block is destroyed without running. The value is read again at each restart,
    // so switching the time-out off also ends a wait that would have been renewed.
    if (timeout <= 0) return;
    // Read before the capture below moves the deadline away.
    const int moves = deadline->moves();
    Dispatch::DispatchQueue::main().asyncAfter(
        timeout, [deadline = std::move(deadline), block = std::move(block), moves]() mutable {
            if (deadline->waitsForLocalWork() || deadline->moves() != moves)
                return afterTimeout(std::move(deadline), std::move(block));
            block();
        });
}

namespace {
// The deadline of the guarded call whose service this thread is asking.
thread_local std::shared_ptr<Deadline> beingAsked;
}  // namespace

// A call made while a service is being asked joins the outer call's deadline; otherwise it gets
// one of its own.
std::shared_ptr<Deadline> deadlineForCall() {
    return beingAsked ? beingAsked : std::make_shared<Deadline>();
}

// Sets the thread's deadline for the lifetime of this object and remembers the one before, so
// nested scopes unwind in order. It must be destroyed on the thread that created it, because
// beingAsked is thread-local. A null deadline makes calls inside the scope start their own.
Asking::Asking(std::shared_ptr<Deadline> deadline)
    : m_previous(std::exchange(beingAsked, std::move(deadline))) {}

Asking::~Asking() {
    beingAsked = std::move(m_previous);
}

// Each object with a deadline holds one count on it until release. A null deadline is allowed and
// makes the object do nothing.
LocalWork::LocalWork(std::shared_ptr<Deadline> deadline) : m_deadline(std::move(deadline)) {
    if (m_deadline) ++m_deadline->m_localWork;
}

// Must be called on the thread where the service is being asked, before the work moves elsewhere;
// on another thread beingAsked is not that call's deadline.
LocalWork LocalWork::forCallBeingAsked() {
    return LocalWork(beingAsked);
}

LocalWork& LocalWork::operator=(LocalWork&& other) noexcept {
    if (this != &other) {
        // Gives back this object's own count first. The moved-in count changes hands without being
        // raised, and the move leaves other empty, so its destruction does not lower it a second
        // time.
        release();
        m_deadline = std::move(other.m_deadline);
    }
    return *this;
}

// Makes the deadline current again while block runs, possibly on a different thread, so that
// guarded calls made inside it continue the original call instead of starting a new one. The count
// stays held afterwards.
void LocalWork::answer(Base::UniqueFunction<void()> block) {
    Asking asking(m_deadline);
    block();
}

void LocalWork::release() {
    if (m_deadline) --m_deadline->m_localWork;
    // Emptying the pointer makes a second release harmless.
    m_deadline.reset();
}

// Queued even when the caller is already on the main thread, so block runs after the current
// main-queue work and not inside the caller.
void onMain(Base::UniqueFunction<void()> block) {
    Dispatch::DispatchQueue::main().async(std::move(block));
}

}  // namespace callguard

KQAPIService::~KQAPIService() = default;
KQCacheService::~KQCacheService() = default;

// Default for caches that keep no application list; none differs from an empty list, which would
// mean a cached list without entries.
std::optional<std::vector<Application>> KQCacheService::fetchAppListFromCache(
    const std::optional<std::string>&) {
    return std::nullopt;
}
OfflineServices::~OfflineServices() = default;

// The promise is already failed when returned, so callers handle a missing copy on the same path
// as any other failure.
Promises::Promise<Reports::ChildReport> OfflineServices::fetchListReportFromOffline(
    const ComponentProtocol&, const std::optional<OfflineReportQueryItem>&) {
    return Promises::Promise<Reports::ChildReport>::error(
        Base::makeError<Base::GenericError>(std::string("No offline copy of this report is kept.")));
}

Promises::Promise<Form> OfflineServices::fetchOfflineEntryForm(const FormInfo&, const OfflineRecord& record) {
    return Promises::Promise<Form>::error(
        Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail,
                                     "No offline record \"" + record.id + "\"."));
}

// Calls the handler before returning, on the caller's thread; callers going through shared() get
// the answer by way of guarded() instead.
void KQAPIService::downloadImage(const std::string&, const std::string&, const std::string&,
                                 CompletionHandler<std::vector<std::uint8_t>> completionHandler) {
    completionHandler(Base::makeUnexpected(Base::makeError<Base::GenericError>(
        std::string("Images at other addresses cannot be downloaded here."))));
}

// The static wrapper holds no service itself, so the reference can be kept across setBackend and
// reset.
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
