#pragma once
// The data work of report actions, shared by every report interactor: each
// operation sends the records' IDs (in order) with the report it holds to the
// core's report service and answers a promise. An interactor without a
// report rejects with "No report exists" and sends nothing.

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Base/Expected.h"

#include <optional>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace RIRavaRodidirov::Reports {
struct CustomAction;
struct CustomActionResponse;
struct DeleteResponse;
struct Record;
}  // namespace RIRavaRodidirov::Reports

namespace RIRavaRodidirov {
class Downloader;
class ProgressUpdateDelegate;
}  // namespace RIRavaRodidirov

namespace plexora {

class ReportActionInteractor {
public:
    virtual ~ReportActionInteractor();
    // The report the actions act on.
    virtual const std::optional<RIRavaRodidirov::ListReport>& actionReport() const = 0;

    Promises::Promise<RIRavaRodidirov::Reports::DeleteResponse> deleteRecords(
        const std::vector<RIRavaRodidirov::Reports::Record>& records);
    // Any successful answer fulfils; a copy the service says it could not
    // make rejects, so the user is not told of copies that do not exist.
    Promises::Promise<Base::Unit> duplicateRecords(
        const std::vector<RIRavaRodidirov::Reports::Record>& records);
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
};

}  // namespace plexora
