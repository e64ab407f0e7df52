#pragma once
// The core library's services as interfaces, so that the host and tests can
// install their own. Callers reach them through shared(): every call made that
// way completes exactly once, on the main queue — with the implementation's
// answer, or with a time-out error when none arrives in time (ServiceLocator).

#include "RIRavaRodidirov/Environment.h"

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Base/UniqueFunction.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace RIRavaRodidirov {

class Application;
class ApplicationProtocol;
class Component;
class ComponentProtocol;
class Form;
struct AppList;
struct FormInfo;
struct OfflineRecord;
struct OfflineReport;
struct SubmitResponse;
class SectionList;
struct OfflineReportQueryItem;
namespace Reports {
struct ChildReport;
}

template <class T>
using Result = Base::Expected<T, Base::Error>;
template <class T>
using CompletionHandler = Base::UniqueFunction<void(Result<T>)>;

// Weight key ("regular", "semibold", "bold", "light") to the font file's URL.
using FontURLDictionary = std::map<std::string, std::string>;

class KQAPIService {
public:
    virtual ~KQAPIService();

    // The application's section list from the server; with shouldCacheResponse
    // the answer is kept for KQCacheService.
    virtual void fetchSectionList(const Application& application,
                                  const OptionalEnvironmentInfo& environmentInfo,
                                  CompletionHandler<SectionList> completionHandler,
                                  bool shouldCacheResponse) = 0;
    // Components by link name, in the order asked; unknown names are left out.
    virtual void fetchComponents(const Application& application,
                                 const std::vector<std::string>& componentLinkNames,
                                 const OptionalEnvironmentInfo& environmentInfo,
                                 CompletionHandler<std::vector<Component>> completionHandler) = 0;
    // The font files of a font family; none when the server knows no such font.
    virtual void fetchFontDetails(const std::string& fontName,
                                  CompletionHandler<std::optional<FontURLDictionary>> completionHandler) = 0;

    // The bytes of an image at a public address. The application's names go
    // along only when the caller gives them; without a network client the
    // stand-in answers a failure.
    virtual void downloadImage(const std::string& urlString, const std::string& appOwnerName,
                               const std::string& appLinkName,
                               CompletionHandler<std::vector<std::uint8_t>> completionHandler);

    // The installed service, guarded (once, main queue, time-out).
    static KQAPIService& shared();
};

class KQCacheService {
public:
    virtual ~KQCacheService();
    // The cached section list of an application and environment, or none.
    virtual std::optional<SectionList> fetchSectionListFromCache(
        const ApplicationProtocol& application, const OptionalEnvironmentInfo& environmentInfo) = 0;
    // The applications of the cached application list (of a workspace, or
    // of all); none when no list is cached.
    virtual std::optional<std::vector<Application>> fetchAppListFromCache(
        const std::optional<std::string>& workSpaceName);

    static KQCacheService& shared();
};

class OfflineServices {
public:
    virtual ~OfflineServices();
    // The section list saved for offline use, or none.
    virtual Promises::Promise<std::optional<SectionList>> sectionListAvailableInOffline(
        const Application& application) = 0;
    // Whether the component's records can be entered and kept offline.
    virtual bool isOfflineEnabled(const ComponentProtocol& component) = 0;
    // A range of the offline copy of a list report (the first page when no
    // query item is given); fails when the report has no offline copy.
    virtual Promises::Promise<Reports::ChildReport> fetchListReportFromOffline(
        const ComponentProtocol& component, const std::optional<OfflineReportQueryItem>& queryItems);
    // Form entries kept on the device until they can be sent: a new entry, a
    // stored entry sent again with its edited form, and a stored entry edited.
    virtual Promises::Promise<SubmitResponse> submitForm(const Form& form);
    virtual Promises::Promise<SubmitResponse> submitFailedEntry(const OfflineRecord& offlineRecord,
                                                                const Form& form);
    virtual Promises::Promise<SubmitResponse> updateForm(const Form& form,
                                                         const OfflineRecord& offlineRecord);

    // The stored entries themselves (OfflineEntries.h; LocalBackend+Offline.cpp):
    // the applications that have some (none when there are none), an
    // application's count, its forms with their counts in listing order, a
    // form's report, and the deletion of one entry. By default no entries
    // are kept: the lists are empty and reads fail.
    virtual Promises::Promise<std::optional<AppList>> applicationsAvailableInOffline();
    virtual Promises::Promise<int> fetchOfflineEntriesCount(const Application& application);
    virtual Promises::Promise<std::vector<std::pair<FormInfo, int>>> fetchAvailableOfflineForms(
        const Application& application);
    virtual Promises::Promise<OfflineReport> fetchOfflineReport(const FormInfo& formInfo);
    virtual Promises::Promise<bool> deleteOfflinRecord(const OfflineRecord& record,
                                                       const OfflineReport& report);
    // A stored entry's form as it was kept, to be edited; without a store, an
    // error naming the entry.
    virtual Promises::Promise<Form> fetchOfflineEntryForm(const FormInfo& formInfo,
                                                          const OfflineRecord& record);

    static OfflineServices& shared();
};

}  // namespace RIRavaRodidirov
