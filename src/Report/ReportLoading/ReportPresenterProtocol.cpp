/*
 * Supplies the shared defaults and state-based answers that report presenters, interactors and
 * routers build on. Interactor calls have empty default bodies, so a kind of report overrides just
 * those it supports. Presenter questions such as offline access or watch availability are worked
 * out anew from the component, the held report and the device at each call. Router defaults find
 * the controller to present from and pass link tasks on to the shared URL router.
 */
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "Presentation/DraggableTransitionDelegate.h"
#include "Report/DetailView/SummaryLayouts/CustomSummaryStore.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryStore.h"
#include "Report/ReportLoading/ReportRouterAlert.h"
#include "Report/ReportLoading/ReportURLRouter.h"

#include "SectionList/Utils/ApplicationUtil.h"
#include "WatchApp/ReportWatchManager.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/PropertyListSerialization.h"
#include "Promise/Promise.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIViewController.h"
#include "WatchConnectivity/WCSession.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using Foundation::PropertyListValue;

// Every call makes a new pair, so two callers don't share summary data through it.
SummaryStores SummaryStores::fresh() {
    return {std::make_shared<DatablockSummaryStore>(), std::make_shared<CustomSummaryStore>()};
}

OnlineReportLoadInteractorProtocol::~OnlineReportLoadInteractorProtocol() = default;
// Does nothing unless overridden: the request is dropped and no answer follows.
void OnlineReportLoadInteractorProtocol::fetchOnlineRecord(const std::string&,
                                                           const std::optional<RR::Reports::ReportHierarchy>&,
                                                           const RR::ComponentProtocol&, bool) {}
void OnlineReportLoadInteractorProtocol::loadMoreOnlineRecords() {}

OfflineReportLoadInteractorProtocol::~OfflineReportLoadInteractorProtocol() = default;
void OfflineReportLoadInteractorProtocol::fetchOfflineReport(const RR::ComponentProtocol&) {}
void OfflineReportLoadInteractorProtocol::refreshOfflineReport(const ReportServiceOperations&) {}
void OfflineReportLoadInteractorProtocol::loadMoreOfflineRecords() {}

SummaryStores ReportLoadInteractor::summaryStores() const {
    return {};
}
// An interactor that doesn't override this refuses to load for a detail view.
bool ReportLoadInteractor::loadsForDetailView(std::weak_ptr<ReportDataLoadOutputProtocol>) {
    return false;
}

ReportLoadingView::~ReportLoadingView() = default;
ReportRouterProtocol::~ReportRouterProtocol() = default;
ReportModuleUpdateDelegate::~ReportModuleUpdateDelegate() = default;
ReportPresenterProtocol::~ReportPresenterProtocol() = default;

void ReportRouterProtocol::showAlert(const std::string& message, std::function<void()> dismissed) {
    // When there is no controller to present from, the alert is not shown and dismissed is not
    // called, so steps waiting on it don't run either.
    if (auto* from = presentingController())
        from->present(makeReportRouterAlert(message, std::move(dismissed)), true);
}

Promises::Promise<OpenUrlManagerStatus> ReportRouterProtocol::execute(
    const std::vector<RR::OpenUrlTask>& openUrlTasks,
    const std::shared_ptr<ReportRouterProtocol>& parentRouterProtocol,
    const std::shared_ptr<ReportModuleUpdateDelegate>& moduleDelegate,
    std::optional<OpenUrlState> openUrlState) {
    return ReportURLRouter::executeForReport(*this, openUrlTasks, parentRouterProtocol, moduleDelegate,
                                             openUrlState);
}

UIKit::UIViewController* ReportRouterProtocol::presentingController() const {
    auto* screen = viewController();
    if (!screen) return nullptr;
    // UIKit lets a controller present one other at a time, so a router that opts in presents from
    // the controller already on top of its screen.
    if (auto presented = screen->presentedViewController(); presented && presentsFromPresentedController())
        return presented.get();
    // Beside a side sheet the screen still takes touches; what they open
    // goes over the sheet.
    return &presentingOverSheets(*screen);
}

ReportAction::Permissions ReportPresenterProtocol::actionPermissions() const {
    ReportAction::Permissions permissions;
    const auto* embed = embedProperties();
    // Without embed properties the switches are not consulted and the default permissions stand.
    if (!embed) return permissions;
    const auto& report = embed->reportEmbedProperties();
    namespace S = ReportEmbedSwitches;
    permissions.add = report.isShown(S::add);
    permissions.edit = report.isShown(S::edit);
    permissions.delete_ = report.isShown(S::delete_);
    permissions.duplicate = report.isShown(S::duplicate);
    permissions.bulkEdit = report.isShown(S::editBulk);
    permissions.bulkDelete = report.isShown(S::deleteBulk);
    permissions.bulkDuplicate = report.isShown(S::duplicateBulk);
    permissions.print = report.isShown(S::print);
    permissions.export_ = report.isShown(S::export_);
    return permissions;
}

namespace {

// Production, or no known environment.
bool passesProductionTest() {
    auto environment = ApplicationUtil::environmentForTopMostApplication();
    return !environment || *environment == RR::Environment::production;
}

// Null if the value is no dictionary, the key is missing or the entry is no string, so callers can
// skip odd entries with one check. The pointer reaches into value and lives no longer than it.
const std::string* textOf(const PropertyListValue& value, const char* key) {
    const auto* dictionary = value.asDictionary();
    const auto* entry = dictionary ? dictionary->find(key) : nullptr;
    return entry ? entry->asString() : nullptr;
}

}  // namespace

// Held as an assignable function, so the source of the answer can be replaced; an empty one counts
// as not installed in appleWatchAvailable.
std::function<bool()> ReportPresenterProperties::watchAppInstalled = [] {
    return WatchConnectivity::WCSession::default_().isWatchAppInstalled();
};

void ReportPresenterProperties::refreshReport(const ReportServiceOperations& after,
                                              bool shouldCacheResponse) {
    auto interactor = reportInteractor();
    if (!interactor) return;
    // Offline access is decided at this moment, so two refreshes in a row may use different
    // sources if the network changed between them. The caching choice applies to the online way
    // alone.
    if (accessingOfflineReport()) {
        interactor->refreshOfflineReport(after);
    } else {
        interactor->refreshOnlineReport(after, shouldCacheResponse);
    }
}

bool ReportPresenterProperties::offlineReportAvailable() const {
    // Outside production the saved reports are not looked at, so a copy saved there doesn't count.
    return passesProductionTest() && RR::OfflineReports::isReportSavedInOffline(component());
}

bool ReportPresenterProperties::accessingOfflineReport() const {
    // A saved copy is used just when there is no network; with a connection the online report wins
    // even if a copy exists.
    return offlineReportAvailable() && !RR::isNetworkAvailable();
}

bool ReportPresenterProperties::offlinePrintAvailable() const {
    // Needs a loaded report, and one with a custom summary is ruled out.
    const auto& report = state().report;
    return report && !report->meta.hasCustomSummary;
}

bool ReportPresenterProperties::isCommentsEnabled() const {
    const auto& report = state().report;
    return report && report->meta.isCommentsEnabled();
}

bool ReportPresenterProperties::savedToAppleWatch() const {
    return isAvailableOnWatch(component());
}

bool ReportPresenterProperties::appleWatchAvailable() const {
    // Both answers are fetched before they are combined, so the watch is asked about even when the
    // environment test fails.
    const bool production = passesProductionTest();
    const bool installed = watchAppInstalled && watchAppInstalled();
    return production && installed;
}

// Searches the property list by application link name, then by report link name below it. For
// application "crm" and report "Leads", an entry "Leads" under another application doesn't count.
// A missing or malformed file reads as not on the watch.
bool ReportPresenterProperties::isAvailableOnWatch(const RR::ComponentProtocol& component,
                                                   const std::string& plistFileName) {
    ReportWatchManager manager(plistFileName);
    const auto& path = manager.reportPlistPath();
    if (!path) return false;
    auto read = Foundation::PropertyListSerialization::read(*path);
    if (!read || !read.value().isDictionary()) return false;
    const auto* applications = read.value().asDictionary()->find("applications");
    if (!applications || !applications->asArray()) return false;
    for (const auto& application : *applications->asArray()) {
        const auto* linkName = textOf(application, "linkName");
        // Names must match exactly, including case.
        if (!linkName || *linkName != component.appLinkName()) continue;
        // The dictionary can't be null here, because textOf found a link name in it.
        const auto* components = application.asDictionary()->find("components");
        // Goes on rather than giving up, so a later entry for the same application is still
        // searched.
        if (!components || !components->asArray()) continue;
        for (const auto& entry : *components->asArray()) {
            const auto* reportName = textOf(entry, "linkName");
            if (reportName && *reportName == component.linkName()) return true;
        }
    }
    return false;
}

}  // namespace plexora
