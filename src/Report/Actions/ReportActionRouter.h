#pragma once
// The report routers' share of report actions: action choosers,
// confirmations (delete, duplicate, custom actions, given texts), the add,
// edit and bulk-edit forms and the record detail screen. Choosers and
// confirmations anchor at the tapped bar button or view on tablets and are
// centred alerts otherwise; without a presenting screen nothing shows.

#include "Placeholder/ModuleArguments.h"
#include "Report/ExportSettings/ExportViewModel.h"
#include "Report/ReportAction.h"
#include "Report/ReportEnums.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Foundation/URL.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class DraggableTransitionDelegate;
class FormModuleDelegate;
struct FilePreviewRequest;
class ReportLoadInteractor;
class URLRouterProtocol;

// What a record detail screen starts from.
struct DetailViewRequest {
    RIRavaRodidirov::Reports::Record record;
    RIRavaRodidirov::ListReport report;
    RIRavaRodidirov::Reports::RecordList records;
    std::vector<RIRavaRodidirov::Reports::Group> groups;
    std::optional<int> totalRecordsCount;
    std::shared_ptr<ReportLoadInteractor> interactor;
    // The caches of a screen without a report interactor (the kanban
    // board); otherwise the interactor's.
    SummaryStores stores;
    // The listing's count failed: the detail says so where it shows the total.
    bool totalCountFailed = false;
};

class ReportActionRouter {
public:
    using ConfirmAction = std::function<void(bool)>;
    virtual ~ReportActionRouter();

    // The screen choosers, confirmations and forms are presented from.
    virtual UIKit::UIViewController* actionPresentingController() const = 0;
    // The screen a record's detail opens from. A report router answers its
    // own screen, not the sheet a calendar presents.
    virtual UIKit::UIViewController* detailPresentingController() const {
        return actionPresentingController();
    }
    // Anchors a popover (on a tablet) at the bar button or the view's bounds.
    static void anchorPopover(UIKit::UIViewController& presented, const ActionAnchor& anchor);

    // One entry per action (its title) and a cancel entry; nothing for no
    // actions. On a tablet it is a popover at the anchor (arrows up or down),
    // else a centred alert. `onRecord` says the actions are one record's: a
    // bar button then lets the arrow point anywhere, and a row of a grid
    // wider than the grid's visible part anchors at that visible part.
    void showActionChooser(const std::vector<ReportAction>& actions,
                           const std::optional<std::string>& message, const ActionAnchor& anchor,
                           std::function<void(const ReportAction&)> chosen, bool onRecord = false);
    // The calendar's and the map's routers: on a tablet their records'
    // choosers are centred alerts whatever the anchor and a record's detail
    // is a popover, and that detail neither pages nor counts.
    virtual bool isCalendarOrMapScreen() const { return false; }
    // How a detail screen opened from here pages and counts.
    virtual DetailViewConfiguration detailViewConfiguration() const;
    // Screens whose detail shows the opened record alone (a calendar's event).
    virtual bool detailShowsTheRecordAlone() const { return false; }
    // The tablet listing shows a record as a draggable side sheet through
    // this delegate; none where the detail goes elsewhere.
    virtual std::shared_ptr<DraggableTransitionDelegate> detailSideSheetDelegate() const { return nullptr; }
    // Asks before a delete or duplicate of records: the report's question, or
    // the single-record one outside a bulk selection.
    void getConfirmation(const ReportAction& action,
                         const std::vector<RIRavaRodidirov::Reports::Record>& records,
                         const RIRavaRodidirov::ListReport& report, bool isBulkSelectionAction,
                         const ActionAnchor& anchor, ConfirmAction confirmAction);
    // Whether a running offline download should stop.
    void getConfirmationToCancelDownload(ConfirmAction confirmAction);
    void getConfirmation(const std::string& text, const ReportAction& action, ConfirmAction confirmAction);
    // A custom action's own question, filled for one record or with the
    // count of several; without one the action runs at once.
    void getCustomActionSingleRecordConfirmation(const RIRavaRodidirov::Reports::CustomAction& customAction,
                                                 const RIRavaRodidirov::Reports::Record& record,
                                                 ConfirmAction confirmAction);
    void getCustomActionMultiRecordConfirmation(const RIRavaRodidirov::Reports::CustomAction& customAction,
                                                const std::vector<RIRavaRodidirov::Reports::Record>& records,
                                                ConfirmAction confirmAction);

    // The export settings sheet (a popover at the anchor on a tablet); the
    // confirmed settings go to the completion, a cancel calls nothing.
    void getExportType(const std::vector<RIRavaRodidirov::Reports::Record>& records,
                       const RIRavaRodidirov::ListReport& report, const ActionAnchor& anchor,
                       std::function<void(const ExportViewModel&)> completion);
    // All records or selected ones; a cancel calls nothing.
    void showSelectionMenuOptions(const ReportAction& action, const RIRavaRodidirov::ListReport& report,
                                  std::function<void(ReportSelectionMenuOption)> completion);
    // A record detail screen that is not shown (a print renders it).
    std::shared_ptr<UIKit::UIViewController> detailView(const DetailViewRequest& request);

    void presentAddEntriesForm(const RIRavaRodidirov::ListReport& report,
                               std::weak_ptr<FormModuleDelegate> moduleDelegate,
                               std::weak_ptr<URLRouterProtocol> parentRouter);
    // The add form with field values from a query string of "name=value"
    // pairs joined by "&" (a calendar's pressed day and group).
    void presentAddEntriesForm(const RIRavaRodidirov::ListReport& report,
                               const std::optional<std::string>& queryString,
                               std::weak_ptr<FormModuleDelegate> moduleDelegate);
    // The add form of a map or a kanban board: the form of the report's base
    // report in the report's application (the given component's where the
    // report names none), and the screen that opens it over the report in a
    // navigation stack, staying after a submit.
    static RIRavaRodidirov::Component addFormComponent(const RIRavaRodidirov::ListReport& report,
                                                       const RIRavaRodidirov::Component& fallback);
    static std::shared_ptr<UIKit::UIViewController> addFormScreen(const RIRavaRodidirov::Component& form,
                                                                  const std::string& reportLinkName,
                                                                  std::weak_ptr<FormModuleDelegate> delegate);
    // The report's form holding the record's values.
    void presentEditForm(const RIRavaRodidirov::Reports::Record& record,
                         const RIRavaRodidirov::ListReport& report,
                         std::weak_ptr<FormModuleDelegate> moduleDelegate,
                         std::weak_ptr<URLRouterProtocol> parentRouter);
    // The field selection for a bulk edit of the records.
    void presentBulkEditForm(const std::vector<RIRavaRodidirov::Reports::Record>& records,
                             const RIRavaRodidirov::ListReport& report, const ActionAnchor& anchor,
                             std::weak_ptr<FormModuleDelegate> moduleDelegate);
    // Pushes the record's detail screen (onto the navigation stack the
    // screen presents, if any), a popover at the source view on a tablet
    // calendar or map, a side sheet on the tablet listing; presents it
    // without a navigation stack otherwise.
    void presentDetailView(const DetailViewRequest& request,
                           const std::shared_ptr<UIKit::UIView>& sourceView = nullptr);

    // Full-screen previews of local files; without download permission the
    // viewer offers no share action.
    void previewFileInFilePath(const Foundation::URL& url, const std::string& fileName,
                               bool downloadPermission, bool disableDarkMode);
    void previewFilesInFilePaths(const std::vector<Foundation::URL>& urls,
                                 const std::vector<std::string>& fileNames,
                                 const Foundation::URL& currentFilePath, bool disableDarkMode,
                                 bool downloadPermission = true);
    void previewFile(const FilePreviewRequest& request);

private:
    void presentDetailSideSheet(const DetailViewRequest& request, UIKit::UIViewController& from,
                                const std::shared_ptr<DraggableTransitionDelegate>& sheetDelegate);
    void presentAction(const std::shared_ptr<UIKit::UIViewController>& screen);
};

}  // namespace plexora
