/*
 * Turns a report action into a call to the shared report service and hands its answer back as a
 * promise. Operations on records first read actionReport(), reject at once when it or its
 * component is absent, then build the report info and the record IDs the call needs. Delete,
 * duplicate and custom action go through keyedWrite with an identity from editOf; notification,
 * export and audit calls go through guardedPromise. Exported bytes pass through saved(), which
 * writes them to the cache and answers the file's URL. The class holds no data of its own, so a
 * call sees the report its subclass holds at that moment.
 */
#include "Report/Actions/ReportActionInteractor.h"

#include "Report/ReportLoading/ReportServicePromises.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/OfflineDownload.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Report/Cacher.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/ExportConfiguration.h"
#include "RIRavaRodidirov/ReportService.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "WatchApp/ReportWatchManager.h"

#include "Foundation/Data.h"
#include "Foundation/URL.h"
#include "Promise/Promise.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

ReportActionInteractor::~ReportActionInteractor() = default;

namespace {

Base::Error noReportExists() {
    return Base::makeError<Base::GenericError>(std::string("No report exists"));
}

// Keeps the records' order and any duplicates, so the ID at index i belongs to the record at index
// i.
std::vector<std::string> recordIDsOf(const std::vector<RR::Reports::Record>& records) {
    std::vector<std::string> ids;
    ids.reserve(records.size());
    for (const auto& record : records) ids.push_back(record.recordID);
    return ids;
}

// What one edit of records writes: its kind, its report and its records;
// `body` what it sends besides.
RR::WriteIdentity editOf(const char* kind, const RR::Reports::ReportInfo& info,
                         const std::vector<std::string>& ids, const RR::WriteBody& body = {}) {
    // An absent owner or app name becomes an empty string, so the report part has its three fields
    // in a fixed order with the IDs after them. The order of the IDs is part of what goes in:
    // deleting 7 and 9 is described differently from deleting 9 and 7.
    return RR::WriteIdentity(
        kind,
        RR::WriteBody{info.appOwner.value_or(""), info.appLinkName.value_or(""), info.linkName}.add(ids),
        body);
}

// Adapts a callback that wants only a value to a handler that takes a result: a failed result is
// dropped without a word. The callback sits behind a shared_ptr, so copies of the returned lambda
// share it instead of having to copy it.
template <class T>
RR::CompletionHandler<T> lateValue(Base::UniqueFunction<void(T)> lateAnswer) {
    auto late = std::make_shared<Base::UniqueFunction<void(T)>>(std::move(lateAnswer));
    return [late](RR::Result<T> result) {
        // The callback defaults to null in deleteRecords and duplicateRecords, so it is tested
        // before it is called.
        if (result && *late) (*late)(std::move(*result));
    };
}

}  // namespace

// keyedWrite supplies the key, and the lambda passes it on to the service with the IDs. The lambda
// captures this method's locals by reference, so it must be run before the method returns.
Promises::Promise<RR::Reports::DeleteResponse> ReportActionInteractor::deleteRecords(
    const std::vector<RR::Reports::Record>& records,
    Base::UniqueFunction<void(RR::Reports::DeleteResponse)> lateAnswer) {
    using P = Promises::Promise<RR::Reports::DeleteResponse>;
    const auto& report = actionReport();
    if (!report || !report->component) return P::error(noReportExists());
    const auto info = RR::Reports::reportInfo(*report->component);
    const auto ids = recordIDsOf(records);
    return RR::keyedWrite<RR::Reports::DeleteResponse>(
        editOf("delete", info, ids), lateValue(std::move(lateAnswer)),
        [&](const std::string& key, auto handler) {
            RR::KQReportService::shared()->deleteRecords(ids, info, std::move(handler), key);
        });
}

// Sends one count request per ID, each narrowed to that ID, and answers once the counts are in.
// IDs a, b and c with counts 1, 0 and 1 give a and c; an empty result means that none of them is
// held any more.
Promises::Promise<std::vector<std::string>> ReportActionInteractor::recordsStillHeld(
    const std::vector<std::string>& recordIDs) {
    const auto& report = actionReport();
    if (!report || !report->component)
        return Promises::Promise<std::vector<std::string>>::error(noReportExists());
    std::vector<Promises::Promise<int>> counts;
    counts.reserve(recordIDs.size());
    for (const auto& id : recordIDs) {
        RR::ReportAPIConfiguration asked;
        asked.recordID = id;
        counts.push_back(ReportServicePromises::fetchTotalRecordsCount(*report->component, asked));
    }
    // counted[i] is read as the answer for recordIDs[i], so the requests have to be pushed in the
    // order of the IDs. The IDs are captured by copy because the caller's list may be gone when
    // the counts arrive.
    return Promises::when(counts).then([recordIDs](const std::vector<int>& counted) {
        std::vector<std::string> held;
        for (std::size_t i = 0; i < counted.size() && i < recordIDs.size(); ++i)
            if (counted[i] > 0) held.push_back(recordIDs[i]);
        return held;
    });
}

// The promise turns the service's false into a rejection, but lateAnswer gets the plain bool. A
// late false therefore reaches the callback, which has to test it.
Promises::Promise<Base::Unit> ReportActionInteractor::duplicateRecords(
    const std::vector<RR::Reports::Record>& records, Base::UniqueFunction<void(bool)> lateAnswer) {
    const auto& report = actionReport();
    if (!report || !report->component) return Promises::Promise<Base::Unit>::error(noReportExists());
    const auto info = RR::Reports::reportInfo(*report->component);
    const auto ids = recordIDsOf(records);
    return RR::keyedWrite<bool>(editOf("duplicate", info, ids), lateValue(std::move(lateAnswer)),
                                [&](const std::string& key, auto handler) {
                                    RR::KQReportService::shared()->duplicateRecords(ids, info,
                                                                                    std::move(handler), key);
                                })
        .then([](bool made) -> Promises::Promise<Base::Unit> {
            if (!made) {
                return Promises::Promise<Base::Unit>::error(
                    Base::makeError<Base::GenericError>(std::string("The records could not be duplicated.")));
            }
            return Promises::Promise<Base::Unit>::value(Base::Unit{});
        });
}

// The action's link name goes into the identity's body, so two different actions on the same
// records are two different writes. No late callback is given here, unlike delete and duplicate.
Promises::Promise<RR::Reports::CustomActionResponse> ReportActionInteractor::performAction(
    const RR::Reports::CustomAction& action, const std::vector<RR::Reports::Record>& records) {
    const auto& report = actionReport();
    if (!report || !report->component)
        return Promises::Promise<RR::Reports::CustomActionResponse>::error(noReportExists());
    const auto info = RR::Reports::reportInfo(*report->component);
    const auto ids = recordIDsOf(records);
    const auto linkName = action.linkName;
    return RR::keyedWrite<RR::Reports::CustomActionResponse>(
        editOf("custom action", info, ids, RR::WriteBody{linkName}), nullptr,
        [&](const std::string& key, auto handler) {
            RR::KQReportService::shared()->performCustomAction(linkName, ids, info, std::move(handler), key);
        });
}

// Works on the report passed in and not on actionReport(). It answers a changed copy, so the
// caller has to store that copy for the switch to show.
Promises::Promise<RR::ListReport> ReportActionInteractor::toggleNotificationEnabled(
    const RR::ListReport& report) {
    using P = Promises::Promise<RR::ListReport>;
    if (!report.component || !report.baseReport) return P::error(noReportExists());
    // The target is the opposite of the present flag: a report with notifications on asks for
    // false, and the copy gets false only after the service has answered true.
    const bool enable = !report.baseReport->notificationEnabled;
    const auto info = RR::Reports::reportInfo(*report.component);
    return RR::guardedPromise<bool>([&](auto handler) {
               RR::KQReportService::shared()->pushNotification(enable, info, std::move(handler));
           })
        .then([report, enable](bool switched) -> P {
            if (!switched) {
                return P::error(Base::makeError<Base::GenericError>(
                    std::string("The report's notifications could not be switched.")));
            }
            auto updated = report;
            updated.baseReport->notificationEnabled = enable;
            return P::value(std::move(updated));
        });
}

// actionReport() only decides whether a download may start; what is downloaded is the component
// passed in. The caller has to keep the returned downloader to be able to pause, resume or cancel
// it.
std::shared_ptr<RR::Downloader> ReportActionInteractor::storeOfflineData(
    const RR::Component& component, std::weak_ptr<RR::ProgressUpdateDelegate> progessDelegate,
    int totalRecords) {
    if (!actionReport()) return nullptr;
    return RR::OfflineReportDownloader::start(component, std::move(progessDelegate), totalRecords);
}

Promises::Promise<Base::Unit> ReportActionInteractor::removeOfflineData(
    const RR::ComponentProtocol& component) {
    using P = Promises::Promise<Base::Unit>;
    auto backend = RR::ServiceLocator::defaultBackend();
    if (!backend)
        return P::error(Base::makeError<Base::GenericError>(std::string("No offline store is configured.")));
    // Bridges a callback to a promise: the callback settles it through its own copy of the
    // resolver, so it still works after `settled` has gone out of scope and the promise has been
    // moved to the caller.
    auto settled = P::pending();
    backend->keepReportOffline(component, false,
                               [resolver = settled.resolver](RR::Result<Base::Unit> removed) {
                                   resolver.resolve(std::move(removed));
                               });
    return std::move(settled.promise);
}

bool ReportActionInteractor::enableAppleWatchPreview(bool enabled, const RR::ComponentProtocol& component) {
    ReportWatchManager manager;
    return enabled ? manager.saveToWatch(component) : manager.removeFromWatch(component);
}

// --- Export and audit ----------------------------------------------------------------------

RR::ReportAPIConfiguration ReportActionInteractor::exportDescription() const {
    RR::ReportAPIConfiguration configuration;
    const auto& report = actionReport();
    if (!report) return configuration;
    configuration.queryItems = report->queryItems;
    const auto info = report->component ? report->component->openUrlInfo() : std::nullopt;
    // Either the host or the component can ask for the query string, but the string itself comes
    // from the open-URL info. A host that retains it while the component has no such info leaves
    // queryString as it was constructed.
    const bool retained = retainsQueryOfHost() || (info && info->isToRetainQuery);
    if (retained && info) configuration.queryString = info->queryString;
    return configuration;
}

namespace {

// The second half of the three exports. It is chained to the download, so a download that fails
// skips it and rejects with its own error. The file name is moved into the lambda, which runs
// after the caller's locals are gone.
Promises::Promise<Foundation::URL> saved(Promises::Promise<Foundation::Data> bytes, std::string fileName) {
    return bytes.then([fileName = std::move(fileName)](const Foundation::Data& data) {
        // No bytes is no file: it is not saved and previewed as one.
        if (data.count() == 0) {
            return Promises::Promise<Foundation::URL>::error(
                Base::makeError<Base::GenericError>(std::string("The server's file is empty.")));
        }
        auto url = RR::Cacher::shared().save(data, fileName);
        // A file that could not be written rejects with the cache's error, so no URL is given for
        // it.
        if (!url) return Promises::Promise<Foundation::URL>::error(url.error());
        return Promises::Promise<Foundation::URL>::value(*url);
    });
}

// The file step: "zip" when a password guards a type that cannot guard itself.
std::string exportFileName(const RR::Reports::ExportConfiguration& exportConfig) {
    // With the file name "Sales", a password and a type whose nativePreview() is false, the result
    // is "Sales.zip". Without a password, or with a type that previews natively, the type's own
    // value is the extension.
    const auto& type = exportConfig.exportType;
    const bool zipped = exportConfig.password && !type.nativePreview();
    return exportConfig.fileName + "." + (zipped ? std::string("zip") : type.value());
}

}  // namespace

// Differs from exportRecords only in the option it sends, which names no records and leaves the
// choice to the description's query.
Promises::Promise<Foundation::URL> ReportActionInteractor::exportAllRecords(
    const RR::Reports::ExportConfiguration& exportConfig) {
    const auto& report = actionReport();
    if (!report || !report->component) return Promises::Promise<Foundation::URL>::error(noReportExists());
    const auto info = RR::Reports::reportInfo(*report->component);
    const auto description = exportDescription();
    const auto option = RR::Reports::ExportActionType::allRecords();
    auto bytes = RR::guardedPromise<Foundation::Data>([&](auto handler) {
        RR::KQReportService::shared()->exportReport(info, option, description, exportConfig,
                                                    std::move(handler));
    });
    return saved(std::move(bytes), exportFileName(exportConfig));
}

// Callers that mean the whole report have to use exportAllRecords; performExport in the presenter
// makes that choice.
Promises::Promise<Foundation::URL> ReportActionInteractor::exportRecords(
    const std::vector<RR::Reports::Record>& records, const RR::Reports::ExportConfiguration& exportConfig) {
    const auto& report = actionReport();
    if (!report || !report->component) return Promises::Promise<Foundation::URL>::error(noReportExists());
    const auto info = RR::Reports::reportInfo(*report->component);
    const auto description = exportDescription();
    // An empty list stays a selection of none.
    const auto option = RR::Reports::ExportActionType::records(recordIDsOf(records));
    auto bytes = RR::guardedPromise<Foundation::Data>([&](auto handler) {
        RR::KQReportService::shared()->exportReport(info, option, description, exportConfig,
                                                    std::move(handler));
    });
    return saved(std::move(bytes), exportFileName(exportConfig));
}

// Sends the whole records and not just their IDs. A false answer fulfils the promise, so the
// caller has to test it; in toggleNotificationEnabled a false rejects.
Promises::Promise<bool> ReportActionInteractor::auditLog(RR::Reports::AuditActionType action,
                                                         const std::vector<RR::Reports::Record>& records) {
    const auto& report = actionReport();
    if (!report || !report->component) return Promises::Promise<bool>::error(noReportExists());
    const auto info = RR::Reports::reportInfo(*report->component);
    const auto description = exportDescription();
    return RR::guardedPromise<bool>([&](auto handler) {
        RR::KQReportService::shared()->auditLog(action, info, records, description, std::move(handler));
    });
}

// Uses the first record only: given records 4, 5 and 6, the file is the summary of 4. The empty
// list is refused before front() is called, since front() on an empty vector is undefined.
Promises::Promise<Foundation::URL> ReportActionInteractor::exportCustomRecordSummary(
    const std::vector<RR::Reports::Record>& records, const std::string& fileName,
    RR::Reports::AuditActionType actionType) {
    const auto& report = actionReport();
    if (!report || !report->component) return Promises::Promise<Foundation::URL>::error(noReportExists());
    // A report with no record chosen is not a missing report: say what is missing.
    if (records.empty()) {
        return Promises::Promise<Foundation::URL>::error(
            Base::makeError<Base::GenericError>(KQLocalizedString("commonerror.norecordsfound")));
    }
    const auto info = RR::Reports::reportInfo(*report->component);
    const auto recordID = records.front().recordID;
    const auto hasTemplate = report->meta.hasPrintTemplate;
    auto bytes = RR::guardedPromise<Foundation::Data>([&](auto handler) {
        RR::KQReportService::shared()->exportCustomRecordSummary(recordID, info, hasTemplate, actionType,
                                                                 std::move(handler));
    });
    return saved(std::move(bytes), fileName + ".pdf");
}

}  // namespace plexora
