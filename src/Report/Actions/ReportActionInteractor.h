#pragma once
// The data work of report actions, shared by every report interactor: each
// operation sends the records' IDs (in order) with the report it holds to the
// core's report service and answers a promise. An interactor without a
// report rejects with "No report exists" and sends nothing.

#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
// Whole: a callback taking one by value is checked for being callable with it.
#include "RIRavaRodidirov/Report/DeleteResponse.h"

#include "Base/Expected.h"
#include "Base/UniqueFunction.h"
#include "Foundation/Forward.h"

#include <string>

#include <optional>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class ReportActionInteractor {
public:
    virtual ~ReportActionInteractor();
    // The report the actions act on.
    virtual const std::optional<RIRavaRodidirov::ListReport>& actionReport() const = 0;

    // A delete or a duplicate names its records by ID and is one attempt
    // with one key (WriteKey.h) until an answer says what happened: asked
    // again for the same records, from any screen, it is answered as the
    // first was and made once. After a time-out the promise has rejected;
    // the write's own answer, when it still comes, goes to `lateAnswer`.
    Promises::Promise<RIRavaRodidirov::Reports::DeleteResponse> deleteRecords(
        const std::vector<RIRavaRodidirov::Reports::Record>& records,
        Base::UniqueFunction<void(RIRavaRodidirov::Reports::DeleteResponse)> lateAnswer = nullptr);
    // Those of the records the store still holds, each asked of it by its
    // ID: a record past the pages read is found as well as one in them.
    Promises::Promise<std::vector<std::string>> recordsStillHeld(const std::vector<std::string>& recordIDs);
    // Any successful answer fulfils; a copy the service says it could not
    // make rejects, so the user is not told of copies that do not exist.
    Promises::Promise<Base::Unit> duplicateRecords(
        const std::vector<RIRavaRodidirov::Reports::Record>& records,
        Base::UniqueFunction<void(bool)> lateAnswer = nullptr);
    Promises::Promise<RIRavaRodidirov::Reports::CustomActionResponse> performAction(
        const RIRavaRodidirov::Reports::CustomAction& action,
        const std::vector<RIRavaRodidirov::Reports::Record>& records);
    // Switches the given report's notifications; the report as it now is.
    Promises::Promise<RIRavaRodidirov::ListReport> toggleNotificationEnabled(
        const RIRavaRodidirov::ListReport& report);
    // Starts saving the report's records for offline use; progress goes to
    // the delegate. None when there is no report to save.
    std::shared_ptr<RIRavaRodidirov::Downloader> storeOfflineData(
        const RIRavaRodidirov::Component& component,
        std::weak_ptr<RIRavaRodidirov::ProgressUpdateDelegate> progessDelegate, int totalRecords);
    // Drops the offline copy of the report.
    Promises::Promise<Base::Unit> removeOfflineData(const RIRavaRodidirov::ComponentProtocol& component);
    // Lists the report on the watch, or takes it off; false when the list
    // could not be written.
    bool enableAppleWatchPreview(bool enabled, const RIRavaRodidirov::ComponentProtocol& component);

    // --- Export and audit ----------------------------------------------------------------------
    // The report's records (every record its query matches, or these: an
    // empty list is none) as a file of the configuration's type, saved in
    // the core's cache under the configuration's file name; the file's URL.
    // A password on a type that cannot protect itself makes a ".zip".
    Promises::Promise<Foundation::URL> exportAllRecords(
        const RIRavaRodidirov::Reports::ExportConfiguration& exportConfig);
    Promises::Promise<Foundation::URL> exportRecords(
        const std::vector<RIRavaRodidirov::Reports::Record>& records,
        const RIRavaRodidirov::Reports::ExportConfiguration& exportConfig);
    // Tells the server the records were printed or exported; its answer.
    Promises::Promise<bool> auditLog(RIRavaRodidirov::Reports::AuditActionType action,
                                     const std::vector<RIRavaRodidirov::Reports::Record>& records);
    // The first record's custom summary as a PDF saved as "<fileName>.pdf".
    Promises::Promise<Foundation::URL> exportCustomRecordSummary(
        const std::vector<RIRavaRodidirov::Reports::Record>& records, const std::string& fileName,
        RIRavaRodidirov::Reports::AuditActionType actionType);
    // How export and audit describe the report: its query items, and the
    // open-URL query string when the host or the component retains it.
    RIRavaRodidirov::ReportAPIConfiguration exportDescription() const;

protected:
    // An embedding host that sends the report's query string again.
    virtual bool retainsQueryOfHost() const { return false; }
};

}  // namespace plexora
