#pragma once
// How the parts of a report screen module talk: the load interactor
// protocols, the views and routers as the shared presenter behaviour needs
// them, the module's outward delegate, and the report presenter with its
// shared properties and action permissions.

#include "Report/ReportAction.h"
#include "Report/ReportEnums.h"

#include "Dispatcher/ModuleProtocols.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "PluginController/LoaderCompletionType.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class CustomSummaryStore;
class DatablockSummaryStore;

// The record summary caches of one load of a report, which the record
// detail screen pages with.
struct SummaryStores {
    std::shared_ptr<DatablockSummaryStore> datablock;
    std::shared_ptr<CustomSummaryStore> custom;
    // Empty caches, for a new load.
    static SummaryStores fresh();
};

class OnlineReportLoadInteractorProtocol {
public:
    virtual ~OnlineReportLoadInteractorProtocol();
    virtual void fetchOnlineReport(const RIRavaRodidirov::ComponentProtocol& component,
                                   bool shouldCacheResponse) = 0;
    virtual void fetchOnlineRecord(const std::string& recordID,
                                   const std::optional<RIRavaRodidirov::Reports::ReportHierarchy>& hierarchy,
                                   const RIRavaRodidirov::ComponentProtocol& component,
                                   bool shouldCacheResponse);
    virtual void refreshOnlineReport(const ReportServiceOperations& after, bool shouldCacheResponse) = 0;
    virtual void loadMoreOnlineRecords();
    virtual Promises::Promise<int> getAbsoluteRecordCount() = 0;
};

class OfflineReportLoadInteractorProtocol {
public:
    virtual ~OfflineReportLoadInteractorProtocol();
    virtual void fetchOfflineReport(const RIRavaRodidirov::ComponentProtocol& component);
    virtual void refreshOfflineReport(const ReportServiceOperations& after);
    virtual void loadMoreOfflineRecords();
};

// A report interactor: both kinds of load, and which report screen it serves
// (the shared behaviour treats calendar, map and kanban column loads apart).
class ReportDataLoadOutputProtocol;

class ReportLoadInteractor : public OnlineReportLoadInteractorProtocol,
                             public OfflineReportLoadInteractorProtocol {
public:
    enum class Kind : std::uint8_t { listing, detail, calendar, maps, kanban, kanbanReportList };
    virtual Kind interactorKind() const = 0;
    // The caches of the current load; none where the screen keeps none.
    virtual SummaryStores summaryStores() const;
    // An interactor whose records a listing fetch cannot bring (a kanban
    // column) loads for a record page opened over it and hands the page
    // every later answer; false where the page loads through a listing.
    virtual bool loadsForDetailView(std::weak_ptr<ReportDataLoadOutputProtocol> detail);
};

// The report screen as the shared presenter behaviour drives it.
class ReportLoadingView {
public:
    virtual ~ReportLoadingView();
    // Hides every loader the screen shows.
    virtual void hideAllLoaders() = 0;
    // Ends the action loader with a message and the ending of its type, then
    // runs the completion.
    virtual void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                                 std::function<void()> completion) = 0;
};

class ReportModuleUpdateDelegate;
class URLRouterProtocol;

// The report router as the shared presenter behaviour uses it.
class ReportRouterProtocol {
public:
    virtual ~ReportRouterProtocol();
    virtual UIKit::UIViewController* viewController() const = 0;
    // Presents an alert with the message and a "ui.label.done" button from
    // the presenting controller; nothing without one.
    virtual void showAlert(const std::string& message, std::function<void()> dismissed);
    // Runs the screen's tasks through the report routers' open-URL handling
    // (`ReportURLRouter::executeForReport`).
    virtual Promises::Promise<OpenUrlManagerStatus> execute(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
        const std::shared_ptr<ReportRouterProtocol>& parentRouterProtocol,
        const std::shared_ptr<ReportModuleUpdateDelegate>& moduleDelegate,
        std::optional<OpenUrlState> openUrlState);
    // Calendar and map routers present from the sheet they show, if any.
    virtual bool presentsFromPresentedController() const { return false; }
    // The enclosing screen's own open-URL router, where this router stands
    // for one: a child's tasks then run with that router as their parent.
    virtual std::shared_ptr<URLRouterProtocol> urlRouter() const { return nullptr; }
    UIKit::UIViewController* presentingController() const;
};

// The report module's outward delegate (the embedding page element), with
// the operations the report foundation calls on it.
class ReportModuleUpdateDelegate : public ReportModuleDelegate {
public:
    ~ReportModuleUpdateDelegate() override;
    virtual bool executeOpenURLTaskInParent(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) = 0;
    virtual void reportUpdated(const ReportServiceOperations& after,
                               const std::optional<RIRavaRodidirov::Component>& component) = 0;
};

// What a report presenter holds of its loaded report.
struct ReportPresenterState {
    std::optional<RIRavaRodidirov::Reports::ChildReport> report;
    RIRavaRodidirov::Reports::RecordList records;
    std::vector<RIRavaRodidirov::Reports::Group> groups;
    std::optional<int> totalRecordsCount;
    // No total because the count failed (not because it is still counted).
    bool totalCountFailed = false;
    bool loadMoreStarted = false;
};

class ReportPresenterProtocol : public std::enable_shared_from_this<ReportPresenterProtocol> {
public:
    virtual ~ReportPresenterProtocol();

    virtual std::shared_ptr<ReportLoadingView> reportView() const = 0;
    virtual std::shared_ptr<ReportLoadInteractor> reportInteractor() const = 0;
    virtual std::shared_ptr<ReportRouterProtocol> reportRouter() const = 0;
    virtual std::shared_ptr<ReportRouterProtocol> parentRouter() const { return nullptr; }
    virtual ReportPresenterState& state() = 0;
    const ReportPresenterState& state() const { return const_cast<ReportPresenterProtocol*>(this)->state(); }
    virtual const RIRavaRodidirov::Component& component() const = 0;
    virtual const OMLKit::EmbedProperties* embedProperties() const { return nullptr; }
    virtual std::shared_ptr<ReportModuleUpdateDelegate> delegate() const { return nullptr; }
    // The kind of report this presenter shows; none takes any kind.
    virtual std::optional<RIRavaRodidirov::Reports::ChildReport::Kind> reportKind() const {
        return std::nullopt;
    }
    // The record detail presenter answers its current record.
    virtual bool isDetailViewPresenter() const { return false; }
    virtual std::optional<RIRavaRodidirov::Reports::Record> currentRecord() const { return std::nullopt; }

    ReportAction::Permissions actionPermissions() const;
};

// Offline, print, watch and comment availability of a report presenter.
class ReportPresenterProperties : public virtual ReportPresenterProtocol {
public:
    bool offlinePrintAvailable() const;
    bool offlineReportAvailable() const;
    bool accessingOfflineReport() const;
    bool savedToAppleWatch() const;
    bool appleWatchAvailable() const;
    bool isCommentsEnabled() const;

    // Whether the paired watch has the watch app; the watch session installs it.
    static std::function<bool()> watchAppInstalled;
    // The plist of reports shown on the watch, under the Documents folder.
    static bool isAvailableOnWatch(const RIRavaRodidirov::ComponentProtocol& component,
                                   const std::string& plistFileName = "AppleWatchReports.plist");

protected:
    // Loads the report again after the operation: the device's copy while
    // the screen shows the offline report, else the server's. Nothing
    // without an interactor.
    void refreshReport(const ReportServiceOperations& after, bool shouldCacheResponse);
};

// Embed parameters that switch record operations of an embedded report off.
namespace ReportEmbedSwitches {
inline constexpr const char* add = "kq_MobileViewAddRecord";
inline constexpr const char* edit = "kq_MobileViewEditRecord";
inline constexpr const char* delete_ = "kq_MobileViewDeleteRecord";
inline constexpr const char* duplicate = "kq_MobileViewDuplicateRecord";
inline constexpr const char* editBulk = "kq_MobileViewEditBulkRecord";
inline constexpr const char* deleteBulk = "kq_MobileViewDeleteBulkRecord";
inline constexpr const char* duplicateBulk = "kq_MobileViewDuplicateBulkRecord";
inline constexpr const char* print = "kq_MobileViewPrint";
inline constexpr const char* export_ = "kq_MobileViewExport";
}  // namespace ReportEmbedSwitches

}  // namespace plexora
