#pragma once
// How every report presenter runs report actions: a chosen action either
// needs a choice first (records to pick, the rest of an overflow list) or is
// performed on records; a performed action is confirmed where it asks, runs
// through the router (forms, detail screen) or the interactor (delete,
// duplicate, custom actions) under a loader, and a change of data is
// followed by a refresh of the report one second after the answer, on the
// main queue where the interactor's report is read and written.

#include "Report/Actions/ReportActionRouter.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "Dispatcher/ModuleProtocols.h"
#include "PluginController/Views/ProgressiveLoadingProtocol.h"

#include "RIRavaRodidirov/Report/OfflineDownload.h"

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"

#include <functional>

#include <memory>
#include <optional>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class ReportActionInteractor;

class ReportActionPresenter : public virtual ReportPresenterProperties,
                              public FormModuleDelegate,
                              public RIRavaRodidirov::ProgressUpdateDelegate {
public:
    ~ReportActionPresenter() override;

    // --- What the adopter provides ---------------------------------------------------------
    virtual ReportActionRouter* actionRouter() const = 0;
    virtual ReportActionInteractor* actionInteractor() const = 0;
    virtual void showActionLoader(const std::optional<std::string>& message) = 0;
    // The listing picks records for the action; other screens ignore it.
    virtual void prepareForSelectionMode(const ReportAction&) {}
    virtual void resetViewToNormalState() {}
    // Every action of the header, and of a record's footer, before limits.
    virtual std::vector<ReportAction> headerActionsFor(
        const std::optional<RIRavaRodidirov::Reports::Record>&) {
        return {};
    }
    virtual std::vector<ReportAction> footerActionsFor(
        const std::optional<RIRavaRodidirov::Reports::Record>&) {
        return {};
    }
    // Takes the action loader down and then runs `then`; false (and nothing
    // runs) without a screen.
    virtual bool hideActionLoader(std::function<void()>) { return false; }
    // The screen's download progress card; none without a screen.
    virtual ProgressiveLoadingProtocol* progressiveLoader() const { return nullptr; }
    // Hears of a report's notifications switched on or off (the shell).
    virtual std::shared_ptr<SectionListNotificationProtocol> notificationDelegate() const { return nullptr; }

    // --- Entries ------------------------------------------------------------------------------
    // An action named by a button, without or with a record.
    void chooseReportAction(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                            const std::optional<RIRavaRodidirov::Reports::Record>& record,
                            const ActionAnchor& anchor = {});
    // An action on known records (none: the report as a whole).
    void performReportAction(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                             const std::vector<RIRavaRodidirov::Reports::Record>& records,
                             const ActionAnchor& anchor = {});
    // The permitted actions of a record at a row position.
    std::vector<ReportAction> reportAction(RIRavaRodidirov::Reports::MenuPosition position,
                                           const RIRavaRodidirov::Reports::Record& record) const;

    // A blueprint transition tapped on a record: runs at once (the core's
    // transitions carry no question), then the report refreshes.
    void didTapTransition(const RIRavaRodidirov::Reports::Transition& transition,
                          const RIRavaRodidirov::Reports::BlueprintInfo& blueprint,
                          const RIRavaRodidirov::Reports::Record& record);

    // A record's file value was tapped: the file alone or the record's
    // gallery, by the column's download permission.
    void previewFileInFilePath(const std::string& localPath, const RIRavaRodidirov::Column& column,
                               const std::optional<RIRavaRodidirov::Reports::Record>& record);

    // --- The forms it opens -----------------------------------------------------------------
    void formSubmissionCompleted(bool executesTasksOnDismissal) override;

    // --- Saving for offline use ---------------------------------------------------------------
    // The card's pause control: the download waits while the user is asked
    // whether to stop it.
    void didPauseReportDownload();
    const std::shared_ptr<RIRavaRodidirov::Downloader>& offlineDownloader() const {
        return m_offlineDownloader;
    }
    void didUpdateProgress(int downloaded, int total) override;
    void didFinishDownload(const Base::Error& error) override;

protected:
    // After the server answered an action: the report again, 1.0 s later.
    void refreshReportAfterAction(const ReportServiceOperations& after);
    // Leaves out of a report's actions what its offline state forbids:
    // export always; removing a copy the device does not hold; and while the
    // device's copy shows, the report's menu items, saving or removing the
    // copy and the notification switch.
    void dropOfflineForbidden(std::vector<ReportAction>& actions) const;
    // A report without records keeps only its add items of the menu items,
    // and neither export nor saving or removing the offline copy.
    static void dropForEmptyReport(std::vector<ReportAction>& actions);

private:
    struct PrintRun;
    void printNext(const std::shared_ptr<PrintRun>& run);
    void performDelete(const std::vector<RIRavaRodidirov::Reports::Record>& records,
                       const ReportAction& action);
    void performDuplicate(const std::vector<RIRavaRodidirov::Reports::Record>& records,
                          const ReportAction& action);
    // A delete's or a duplicate's failure said; a time-out said as such.
    void editEndedWith(const Base::Error& error);
    // An export's, a PDF's or a print's failure said on the loader's card.
    void tellExportFailed();
    void performCustomAction(const RIRavaRodidirov::Reports::CustomAction& customAction,
                             const std::vector<RIRavaRodidirov::Reports::Record>& records);
    void performCopyLink();
    void performNotificationSwitch();
    void performOfflineRemoval(const ReportAction& action);
    void performWatchChange(const ReportAction& action);
    void performSaveOffline(const ReportAction& action);
    // Export and print.
    void performExport(const std::vector<RIRavaRodidirov::Reports::Record>& records,
                       const ReportAction& action, const ActionAnchor& anchor);
    void performLinkExport(const ReportAction& action);
    void performPDF(const std::vector<RIRavaRodidirov::Reports::Record>& records, const ReportAction& action);
    void performPrint(const std::vector<RIRavaRodidirov::Reports::Record>& records);
    void handleExportPreview(Promises::Promise<Foundation::URL> fileURL, const std::string& fileName);
    void chooseExportRecords(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                             const ActionAnchor& anchor);
    void showOverflow(std::size_t displayedActionCount, RIRavaRodidirov::Reports::MenuPosition position,
                      const std::vector<RIRavaRodidirov::Reports::Record>& records,
                      const ActionAnchor& anchor);
    std::shared_ptr<ReportActionPresenter> strongSelf();
    class EditedRecordsRelay;

public:
    // The records' detail pages rendered one after another (each screen
    // built after the previous one answered) and stacked top to bottom in
    // the records' order; the handler gets the picture (none when no page
    // could be drawn) once every record answered or failed.
    void print(const std::vector<RIRavaRodidirov::Reports::Record>& records,
               const RIRavaRodidirov::ListReport& report,
               std::function<void(std::shared_ptr<UIKit::UIImage>)> snapshotHandler);

private:
    // Kept after a cancel until a new download replaces it.
    std::shared_ptr<RIRavaRodidirov::Downloader> m_offlineDownloader;
    // The delegate of the edit or bulk edit opened last: its submission
    // edits records shown. A form cancelled says nothing, so the mark goes
    // with the form it was made for instead of waiting for the next submit.
    std::shared_ptr<FormModuleDelegate> m_editedRecordsRelay;
    // Set while that delegate passes its form's submission on.
    bool m_submittingEdit = false;
};

}  // namespace plexora
