/*
 * Carries out the actions a user picks on a report: finds which ones a menu offers, collects
 * confirmations, calls the interactor and shows the outcome. Control runs from chooseReportAction,
 * which settles the records an action gets, to performReportAction, which hands it to the method
 * for its kind. Changes to records end in refreshReportAfterAction, or in editEndedWith when the
 * request failed. Callbacks that hold a strong pointer keep the presenter alive until they run;
 * weak ones drop the answer once it is gone. Several of them look up the interactor or state()
 * again, as either may have changed while a dialog was open.
 */
#include "Report/Actions/ReportActionPresenter.h"

#include "Extensions/UIView+Image.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Report/Actions/ReportActionInteractor.h"
#include "Report/Actions/ReportLinks.h"
#include "Report/Actions/ReportMetaTexts.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/FilePreview/FilePreviewRequest.h"
#include "Report/ExportSettings/ExportViewModel.h"
#include "Report/ReportLoading/ReportServicePromises.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Utilities/SystemUtilities.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/ExportConfiguration.h"

#include "Base/SharedSelf.h"
#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/URL.h"
#include "Promise/Promise.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIPrintInteractionController.h"

#include <algorithm>
#include <utility>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::MenuItem;
using RR::Reports::MenuPosition;
using RR::Reports::Record;
using Ops = ReportServiceOperations;
using Kind = ReportAction::Kind;

ReportActionPresenter::~ReportActionPresenter() = default;

// Does nothing when there is no router, no URL for the path or no preview request for the column.
// The record goes on as a pointer into the caller's optional, or null when there is none, so it is
// valid only during this call.
void ReportActionPresenter::previewFileInFilePath(const std::string& localPath, const RR::Column& column,
                                                  const std::optional<RR::Reports::Record>& record) {
    auto* router = actionRouter();
    const auto url = localFileURL(localPath);
    if (!router || !url) return;
    if (auto request = filePreviewRequest(*url, column, record ? &*record : nullptr))
        router->previewFile(*request);
}

// Gives callbacks an owning pointer to capture, so the presenter outlives the request or dialog
// they wait for.
std::shared_ptr<ReportActionPresenter> ReportActionPresenter::strongSelf() {
    return Base::sharedSelf(this);
}

// An edit form's delegate: the presenter's answers, its submission marked as
// one that edited records shown.
class ReportActionPresenter::EditedRecordsRelay final : public FormModuleDelegate {
public:
    explicit EditedRecordsRelay(std::weak_ptr<ReportActionPresenter> presenter)
        : m_presenter(std::move(presenter)) {}
    // With the presenter gone the answer is true, so the form still closes after a submission.
    bool dimissOnSubmit() const override {
        auto presenter = m_presenter.lock();
        return !presenter || presenter->dimissOnSubmit();
    }
    bool fireSubmissonCompletedAfterDismissal() const override {
        auto presenter = m_presenter.lock();
        return presenter && presenter->fireSubmissonCompletedAfterDismissal();
    }
    void formLoaded(const Base::Error& error) override {
        if (auto presenter = m_presenter.lock()) presenter->formLoaded(error);
    }
    void formSubmissionCompleted(bool executesTasksOnDismissal) override {
        auto presenter = m_presenter.lock();
        if (!presenter) return;
        // The flag is up only during this call. formSubmissionCompleted copies it into the
        // FormSubmit operation before it returns, so the delayed refresh still knows that records
        // were edited after the flag is down again. An add form has the presenter itself as its
        // delegate and so leaves the flag false.
        presenter->m_submittingEdit = true;
        presenter->formSubmissionCompleted(executesTasksOnDismissal);
        presenter->m_submittingEdit = false;
    }
    bool executeOpenURLTaskInParent(const std::vector<RR::OpenUrlTask>& tasks) override {
        auto presenter = m_presenter.lock();
        return !presenter || presenter->executeOpenURLTaskInParent(tasks);
    }

private:
    // Weak, because the presenter owns this relay through m_editedRecordsRelay; a strong pointer
    // back would form a cycle and neither would be freed.
    std::weak_ptr<ReportActionPresenter> m_presenter;
};

namespace {

// The presenter as the refreshed report's output recognises itself: the whole
// object's address, not this base's, which differs where it is not the first base.
std::shared_ptr<const void> actionPresenterIdentity(const std::shared_ptr<ReportActionPresenter>& self) {
    // The aliasing constructor shares ownership with self but stores the address of the most
    // derived object, which a dynamic_cast to void pointer yields. If this base sat 16 bytes into
    // the object, self.get() would be 16 higher than the address stored here.
    return {self, dynamic_cast<const void*>(self.get())};
}

// The last filter before an action is offered. A menu item is refused when it has no item or its
// kind is not permitted, and the overflow entry passes whatever the permissions are.
bool permitted(const ReportAction& action, const ReportAction::Permissions& permissions) {
    switch (action.kind) {
        case Kind::menuItem:
            return action.item && permissions.permits(action.item->kind);
        case Kind::more:
            return true;
        case Kind::openUrlExport:
            // Not offered from a report's menus, whatever the permissions; performReportAction
            // still runs it when it is called with this kind directly.
            return false;
        case Kind::copyLink:
            return permissions.copyLink;
        case Kind::saveOffline:
        case Kind::removeOffline:
            return permissions.offline;
        case Kind::disableNotifications:
            return permissions.notification;
        case Kind::showOnWatch:
        case Kind::removeFromWatch:
            return permissions.watch;
    }
    return false;
}

// Answers nothing for an action that is not a menu item, and also for a menu item without its
// item, so one test tells callers whether action.item can be read.
std::optional<MenuItem::Kind> itemKind(const ReportAction& action) {
    if (action.kind != Kind::menuItem || !action.item) return std::nullopt;
    return action.item->kind;
}

}  // namespace

// Narrows in steps: the position's menu, then what the report allows for this record and offline
// state, then what the permissions let through. The order of the menu is kept. A missing report,
// data block or position gives an empty list and not an error.
std::vector<ReportAction> ReportActionPresenter::reportAction(MenuPosition position,
                                                              const Record& record) const {
    const auto& loaded = state().report;
    if (!loaded || !loaded->baseReport || loaded->baseReport->dataBlocks.empty()) return {};
    // Only the first data block's menus count. The test for an empty list above has to come first,
    // since front() on an empty vector is undefined.
    const auto& menus = loaded->baseReport->dataBlocks.front().menuActions;
    auto entry = menus.find(position);
    if (entry == menus.end()) return {};
    auto allowed = loaded->baseReport->filterAllowedAction(entry->second, record, accessingOfflineReport());
    const auto permissions = actionPermissions();
    std::vector<ReportAction> kept;
    for (auto& action : ReportActionUtility::reportActions(allowed))
        if (permitted(action, permissions)) kept.push_back(std::move(action));
    return kept;
}

// --- Choosing -------------------------------------------------------------------------------

void ReportActionPresenter::chooseReportAction(const ReportAction& action, MenuPosition position,
                                               const std::optional<Record>& record,
                                               const ActionAnchor& anchor) {
    // Decides which records an action gets. With a record, the action runs on that record; without
    // one, actions that need records first send the listing into selection. Delete from a row thus
    // goes straight on to its confirmation, while delete from a listing's header calls
    // prepareForSelectionMode and is performed later on the picked records.
    if (!state().report) return;
    const auto kind = itemKind(action);
    if (record) {
        if (kind) {
            switch (*kind) {
                case MenuItem::Kind::add:
                    // The add form is opened for a new record, so the record whose menu was used
                    // is not passed on.
                    return performReportAction(action, position, {}, anchor);
                case MenuItem::Kind::bulkEdit: {
                    // A record's own menu (a detail's bar) edits that record
                    // alone, in the one-record edit form.
                    auto one = *action.item;
                    // Changes a copy, so the action held by the menu keeps its bulkEdit kind.
                    one.kind = MenuItem::Kind::edit;
                    return performReportAction(ReportAction::menuItem(one), position, {*record}, anchor);
                }
                case MenuItem::Kind::export_:
                    // ...and exports that record alone.
                    return performReportAction(action, position, {*record}, anchor);
                case MenuItem::Kind::import:
                    // A record's menu never offers it (the detail leaves it out).
                    return;
                default:
                    return performReportAction(action, position, {*record}, anchor);
            }
        }
        // The overflow needs the record to rebuild that record's menu. Copying a link is given
        // none, because performCopyLink finds the shown record through currentRecord().
        if (action.kind == Kind::more) return performReportAction(action, position, {*record}, anchor);
        if (action.kind == Kind::copyLink) return performReportAction(action, position, {}, anchor);
        // The other kinds concern the report as a whole, such as saveOffline or showOnWatch, and
        // do nothing when chosen together with a record.
        return;
    }
    if (kind) {
        switch (*kind) {
            case MenuItem::Kind::customAction:
            case MenuItem::Kind::delete_:
            case MenuItem::Kind::duplicate:
            case MenuItem::Kind::print:
            case MenuItem::Kind::bulkEdit:
                // The records are picked first; the listing performs the action on them.
                prepareForSelectionMode(action);
                return;
            case MenuItem::Kind::add:
                return performReportAction(action, position, {}, anchor);
            case MenuItem::Kind::export_:
                return chooseExportRecords(action, position, anchor);
            default:
                // pdf, edit, view record and import need a record.
                return;
        }
    }
    // A link export is not started by a menu choice. The kinds that go on from here carry no
    // records.
    if (action.kind == Kind::openUrlExport) return;
    performReportAction(action, position, {}, anchor);
}

// --- Performing -----------------------------------------------------------------------------

void ReportActionPresenter::performReportAction(const ReportAction& action, MenuPosition position,
                                                const std::vector<Record>& records,
                                                const ActionAnchor& anchor) {
    if (!state().report) return;
    // A copy, so the report handed to the router below stays the same even if state().report is
    // replaced during the call.
    const RR::ListReport report = *state().report;
    auto* router = actionRouter();
    // A header action in a listing acts on records picked there; a detail
    // screen's header acts on its one record.
    const bool bulk = position == MenuPosition::header && !isDetailViewPresenter();
    auto self = strongSelf();
    std::weak_ptr<FormModuleDelegate> delegate = std::static_pointer_cast<FormModuleDelegate>(self);
    if (action.kind == Kind::more)
        return showOverflow(action.displayedActionCount, position, records, anchor);
    // The kinds that concern the whole report are settled first, since they carry no menu item;
    // the rest falls through to the switch on the item's kind.
    switch (action.kind) {
        case Kind::copyLink:
            return performCopyLink();
        case Kind::disableNotifications:
            return performNotificationSwitch();
        case Kind::removeOffline:
            return performOfflineRemoval(action);
        case Kind::saveOffline:
            return performSaveOffline(action);
        case Kind::showOnWatch:
        case Kind::removeFromWatch:
            return performWatchChange(action);
        default:
            break;
    }
    if (action.kind == Kind::openUrlExport) return performLinkExport(action);
    const auto kind = itemKind(action);
    // Also catches a menu item action without its item. After this test action.item is known to be
    // set, which the custom action case below relies on.
    if (!kind) {
        RR::printOnDebug("Report actions: \"" + action.title() + "\" is not available yet");
        return;
    }
    switch (*kind) {
        case MenuItem::Kind::add:
            if (router) router->presentAddEntriesForm(report, delegate, {});
            return;
        case MenuItem::Kind::edit:
            // Kept in a member because a form may hold its delegate weakly, as the tablet's bulk
            // edit list does; a relay held only by a local would be gone when this method
            // returned. The next edit replaces it.
            m_editedRecordsRelay = std::make_shared<EditedRecordsRelay>(self);
            if (router && !records.empty())
                router->presentEditForm(records.front(), report, m_editedRecordsRelay, {});
            return;
        case MenuItem::Kind::bulkEdit:
            m_editedRecordsRelay = std::make_shared<EditedRecordsRelay>(self);
            if (router) router->presentBulkEditForm(records, report, anchor, m_editedRecordsRelay);
            return;
        case MenuItem::Kind::viewRecord: {
            if (!router || records.empty()) return;
            DetailViewRequest request{records.front(),           report,
                                      state().records,           state().groups,
                                      state().totalRecordsCount, reportInteractor()};
            request.totalCountFailed = state().totalCountFailed;
            router->presentDetailView(request, anchor.sourceView);
            return;
        }
        case MenuItem::Kind::delete_:
        case MenuItem::Kind::duplicate: {
            if (!router) return;
            const bool deleting = *kind == MenuItem::Kind::delete_;
            // The callback keeps its own copies of the records and the action, so what is deleted
            // or duplicated is what the question was about, even if the listing changes while the
            // dialog is open.
            router->getConfirmation(action, records, report, bulk, anchor,
                                    [self, records, action, deleting](bool confirmed) {
                                        if (!confirmed) return;
                                        if (deleting) {
                                            self->performDelete(records, action);
                                        } else {
                                            self->performDuplicate(records, action);
                                        }
                                    });
            return;
        }
        case MenuItem::Kind::export_:
            return performExport(records, action, anchor);
        case MenuItem::Kind::pdf:
            return performPDF(records, action);
        case MenuItem::Kind::print:
            return performPrint(records);
        case MenuItem::Kind::customAction: {
            if (!router || !action.item->workflowLinkName) return;
            // The menu item names its action by link name only, and the report's meta has the
            // rest. A name the meta does not know ends here without a question.
            const auto* known = report.meta.customAction(*action.item->workflowLinkName);
            if (!known) return;
            // `known` points into the local copy of the report, which ends with this method, so
            // the confirmation callbacks need an action of their own.
            const auto customAction = *known;
            if (bulk) {
                router->getCustomActionMultiRecordConfirmation(
                    customAction, records, [self, customAction, records](bool yes) {
                        if (yes) self->performCustomAction(customAction, records);
                    });
                return;
            }
            if (records.empty()) return;
            // Outside a listing's header the action takes the first record only. It is wrapped in
            // a list because performCustomAction serves both cases.
            const std::vector<Record> one{records.front()};
            router->getCustomActionSingleRecordConfirmation(
                customAction, records.front(), [self, customAction, one](bool yes) {
                    if (yes) self->performCustomAction(customAction, one);
                });
            return;
        }
        default:
            RR::printOnDebug("Report actions: \"" + action.title() + "\" is not available yet");
            return;
    }
}

// Rebuilds the full menu for the position and leaves out the actions that already have a button,
// so the chooser shows just the rest. Both have to list the actions in the same order for the cut
// to fall in the right place.
void ReportActionPresenter::showOverflow(std::size_t displayedActionCount, MenuPosition position,
                                         const std::vector<Record>& records, const ActionAnchor& anchor) {
    auto* router = actionRouter();
    if (!router) return;
    std::optional<Record> record;
    if (!records.empty()) record = records.front();
    std::vector<ReportAction> all;
    if (position == MenuPosition::header) {
        all = headerActionsFor(record);
    } else if (position == MenuPosition::footer) {
        all = footerActionsFor(record);
    } else if (record) {
        // A position other than header or footer belongs to a record; without one the list stays
        // empty.
        all = reportAction(position, *record);
    }
    // Seven actions with three already displayed leave four. The count is clamped, so a displayed
    // count of nine with seven actions erases all seven and does not run past the end.
    const auto shown = std::min(displayedActionCount, all.size());
    all.erase(all.begin(), all.begin() + long(shown));
    std::weak_ptr<ReportActionPresenter> weak = strongSelf();
    router->showActionChooser(
        all, std::nullopt, anchor,
        Base::weakCallback(weak,
                           [position, record](ReportActionPresenter& self, const ReportAction& chosen) {
                               // The choice goes back through chooseReportAction, so an action
                               // from the overflow follows the same rules as one with its own
                               // button.
                               self.chooseReportAction(chosen, position, record);
                           }),
        record.has_value());
}

void ReportActionPresenter::performCopyLink() {
    const auto& loaded = state().report;
    if (!loaded) return;
    // The loaded report's component is preferred; the presenter's own component() stands in while
    // the report has none.
    const RR::ComponentProtocol& report =
        loaded->component ? static_cast<const RR::ComponentProtocol&>(*loaded->component) : component();
    const auto base = RR::SDKManager::shared().platformBaseURL();
    const auto environment = ApplicationUtil::environmentForTopMostApplication();
    // What is linked depends on what is on screen: the current record when there is one, otherwise
    // the report.
    const auto shown = currentRecord();
    const auto link = shown ? ReportLinks::recordLink(base, report, shown->recordID, environment)
                            : ReportLinks::reportLink(base, report, environment);
    // Leaves before the loader is shown, so none is left spinning when no link could be built.
    if (!link) return;
    if (auto url = Foundation::URL::make(*link)) SystemUtilities{}.copy(*url);
    showActionLoader(std::nullopt);
    auto self = strongSelf();
    Dispatch::DispatchQueue::main().asyncAfter(0.1, [self] {
        if (auto view = self->reportView())
            view->completeLoading(KQLocalizedString("recordlisting.label.copiedtoclipboard"),
                                  LoaderCompletionType::success, nullptr);
    });
}

namespace {

// An empty error gives an empty text, so callers need not test before they describe it.
std::string describe(const Base::Error& error) {
    return error ? error->localizedDescription() : std::string();
}

}  // namespace

// The loader is shown before the request, and either outcome completes it. The report in state()
// is replaced only when the switch succeeded; the shell and the message are then told from the new
// copy, so the three agree.
void ReportActionPresenter::performNotificationSwitch() {
    auto* interactor = actionInteractor();
    if (!interactor || !state().report) return;
    showActionLoader(std::nullopt);
    auto self = strongSelf();
    interactor->toggleNotificationEnabled(*state().report)
        .then([self](const RR::ListReport& updated) {
            self->state().report = updated;
            const bool enabled = updated.baseReport && updated.baseReport->notificationEnabled;
            if (auto shell = self->notificationDelegate())
                shell->enableNotification(enabled, self->component().linkName());
            if (auto view = self->reportView()) {
                view->completeLoading(
                    KQLocalizedString(enabled ? "recordlisting.notificationenabled.successmessage"
                                              : "recordlisting.notificationdisabled.successmessage"),
                    LoaderCompletionType::success, nullptr);
            }
        })
        .catch_([self](const Base::Error& error) {
            // Ends the loader with why, rather than leaving it spinning.
            if (auto view = self->reportView())
                view->completeLoading(describe(error), LoaderCompletionType::error, nullptr);
        });
}

void ReportActionPresenter::performOfflineRemoval(const ReportAction& action) {
    auto* router = actionRouter();
    if (!router || !state().report) return;
    auto self = strongSelf();
    router->getConfirmation(
        KQLocalizedString("downloadsoffline.message.removeofflineconfirmation"), action,
        [self](bool confirmed) {
            // Looked up after the dialog and not before it, because the interactor or the report
            // may be gone by the time the user answers.
            auto* interactor = self->actionInteractor();
            const auto& loaded = self->state().report;
            if (!confirmed || !interactor || !loaded) return;
            const RR::ComponentProtocol& report =
                loaded->component ? static_cast<const RR::ComponentProtocol&>(*loaded->component)
                                  : self->component();
            interactor->removeOfflineData(report)
                .then([self](const Base::Unit&) {
                    if (auto alerts = self->reportRouter())
                        alerts->showAlert(KQLocalizedString("downloadsoffline.message.removeofflinesuccess"),
                                          nullptr);
                })
                .catch_([self](const Base::Error& error) {
                    // Only a removal that happened is reported as one.
                    if (auto alerts = self->reportRouter()) alerts->showAlert(describe(error), nullptr);
                });
        });
}

void ReportActionPresenter::performSaveOffline(const ReportAction& action) {
    // A chain of steps: count the records, take the loader down, ask the user, then show the
    // progress card and start the download. The count comes first because the question, the card
    // and the downloader all need it.
    auto counter = reportInteractor();
    if (!counter || !state().report) return;
    showActionLoader(std::nullopt);
    auto self = strongSelf();
    counter->getAbsoluteRecordCount()
        .then([self, action](int counted) {
            // A negative count is taken as 0. Exactly 1 picks the singular texts; 0 and 2 both
            // pick the other ones.
            const int n = std::max(counted, 0);
            self->hideActionLoader([self, action, n] {
                auto* router = self->actionRouter();
                if (!router || !self->state().report) return;
                const auto meta = self->state().report->meta;
                const auto question = displayString(
                    meta, n == 1 ? ReportMessage::offlineDownloadSingular : ReportMessage::offlineDownload,
                    std::size_t(n));
                router->getConfirmation(question, action, [self, n, meta](bool confirmed) {
                    auto* interactor = self->actionInteractor();
                    if (!confirmed || !interactor) return;
                    if (auto* card = self->progressiveLoader()) {
                        card->showProgressiveLoader(displayString(
                            meta,
                            n == 1 ? ReportMessage::offlinePreparing : ReportMessage::offlinePreparingPlural,
                            std::size_t(n)));
                    }
                    // The downloader is kept in a member so that the pause, resume and cancel
                    // calls in didPauseReportDownload can reach it. The card is shown before the
                    // start, so the first progress report already has a place to appear.
                    self->m_offlineDownloader = interactor->storeOfflineData(
                        self->component(), std::static_pointer_cast<RR::ProgressUpdateDelegate>(self), n);
                });
            });
        })
        .catch_([self](const Base::Error& error) {
            // Ends the loader with why, rather than leaving it spinning.
            if (auto view = self->reportView())
                view->completeLoading(describe(error), LoaderCompletionType::error, nullptr);
        });
}

// Pauses first, so the download rests while the question is open. A yes hides the card and
// cancels; a no puts the card back to loading and resumes the same downloader.
void ReportActionPresenter::didPauseReportDownload() {
    if (m_offlineDownloader) m_offlineDownloader->pause();
    if (auto* card = progressiveLoader()) card->updateProgressiveLoader(std::optional<std::string>{});
    auto* router = actionRouter();
    if (!router) return;
    std::weak_ptr<ReportActionPresenter> weak = strongSelf();
    router->getConfirmationToCancelDownload(
        Base::weakCallback(weak, [](ReportActionPresenter& self, bool stop) {
            auto* card = self.progressiveLoader();
            if (stop) {
                if (card) card->hideProgressiveLoader(true);
                if (self.m_offlineDownloader) self.m_offlineDownloader->cancel();
            } else {
                if (card) card->updateProgressiveLoader(ProgressiveLoadingViewController::State::loading);
                if (self.m_offlineDownloader) self.m_offlineDownloader->resume();
            }
        }));
}

// Without a report an empty meta stands in, so the progress text can still be made.
void ReportActionPresenter::didUpdateProgress(int downloaded, int total) {
    const auto meta = state().report ? state().report->meta : RR::Reports::ReportMeta{};
    if (auto* card = progressiveLoader())
        card->updateProgressiveLoader(offlineDownloadingText(meta, downloaded, total));
}

void ReportActionPresenter::didFinishDownload(const Base::Error& error) {
    auto* card = progressiveLoader();
    if (!card) return;
    // A failed download hides the card first and then says why in an alert. A finished one shows
    // its completed text and state on the card before that is hidden.
    if (error) {
        card->hideProgressiveLoader(true);
        if (auto alerts = reportRouter()) alerts->showAlert(describe(error), nullptr);
        return;
    }
    card->updateProgressiveLoader(KQLocalizedString("report.download.report.downloadcompleted"));
    card->updateProgressiveLoader(ProgressiveLoadingViewController::State::complete);
    card->hideProgressiveLoader(true);
}

void ReportActionPresenter::performWatchChange(const ReportAction& action) {
    auto* router = actionRouter();
    if (!router) return;
    // One method serves both directions: this flag picks the question and is then passed on as the
    // new state.
    const bool adding = action.kind == Kind::showOnWatch;
    auto self = strongSelf();
    router->getConfirmation(KQLocalizedString(adding ? "recordlisting.alert.label.showonapplewatch"
                                                     : "recordlisting.alert.label.removefromapplewatch"),
                            action, [self, adding](bool confirmed) {
                                auto* interactor = self->actionInteractor();
                                if (confirmed && interactor)
                                    interactor->enableAppleWatchPreview(adding, self->component());
                            });
}

// Sorts the answers to a delete. One that names its records is told as it stands; one that names
// none, or could not be read, makes the store be asked. A request without an answer is also
// checked against the store before it is reported as timed out. The promise and the late callback
// share `answered`, so both tell an outcome in the same words.
void ReportActionPresenter::performDelete(const std::vector<Record>& records, const ReportAction& action) {
    auto* interactor = actionInteractor();
    if (!interactor) return;
    showActionLoader(action.operationString());
    auto self = strongSelf();
    const auto meta = state().report ? state().report->meta : RR::Reports::ReportMeta{};
    // Two or more records take the plural wording.
    const bool many = records.size() >= 2;
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record.recordID);
    // Takes the presenter as a parameter and does not capture it. The late callback can then share
    // this lambda without keeping the presenter alive.
    auto answered = [meta, many, ids, count = records.size()](ReportActionPresenter& presenter,
                                                              const RR::Reports::DeleteResponse& response) {
        const auto identity = actionPresenterIdentity(presenter.strongSelf());
        const auto toldDeleted =
            displayString(meta, many ? ReportMessage::recordsDeleted : ReportMessage::recordDeleted, count);
        // An answer that names none of the records says nothing of them: the
        // store is asked for each by its ID (the report read again holds only
        // its first pages), and tells whether they are gone.
        if (response.results.empty()) {
            auto* asked = presenter.actionInteractor();
            // The failure for an outcome that stays unclear. It is used when there is no
            // interactor to ask, when the store still holds a record, and when asking the store
            // fails.
            auto unknown = [identity] {
                return Ops{Ops::DeleteFailed{KQLocalizedString("commonerror.unreadable.edit"), {}, identity}};
            };
            if (!asked) return presenter.refreshReportAfterAction(unknown());
            auto told = presenter.strongSelf();
            asked->recordsStillHeld(ids)
                .then([told, unknown, toldDeleted, identity](const std::vector<std::string>& held) {
                    // Success needs every ID to be gone. If three records were deleted and the
                    // store still holds one of them, the whole delete is told as unclear and not
                    // as partly done.
                    told->refreshReportAfterAction(
                        held.empty() ? Ops{Ops::DeleteSuccessful{toldDeleted, {}, identity}} : unknown());
                })
                .catch_([told, unknown](const Base::Error&) { told->refreshReportAfterAction(unknown()); });
            return;
        }
        if (response.failed()) {
            presenter.refreshReportAfterAction(
                Ops{Ops::DeleteFailed{response.message().value_or(""), response.openURLTasks(), identity}});
            return;
        }
        // The service's own message wins; the text built from the report's meta fills in when
        // there is none.
        auto message = response.successMessage().value_or(toldDeleted);
        presenter.refreshReportAfterAction(
            Ops{Ops::DeleteSuccessful{message, response.openURLTasks(), identity}});
    };
    // A delete with no answer in time is asked of the store too: records it
    // no longer holds are told deleted then, and the late answer, when it
    // comes, says nothing more.
    auto toldGone = std::make_shared<bool>(false);
    // Weak for the late answer, which may come long after the time-out and should not keep a
    // closed screen's presenter alive until then.
    std::weak_ptr<ReportActionPresenter> weak = self;
    interactor
        ->deleteRecords(records,
                        Base::weakCallback(weak,
                                           [answered, toldGone](ReportActionPresenter& presenter,
                                                                const RR::Reports::DeleteResponse& response) {
                                               // The store has already confirmed this delete, and
                                               // the success message and the refresh have been
                                               // started; telling it again would repeat both.
                                               if (*toldGone) return;
                                               // Told as a delete that was answered in time is.
                                               presenter.showActionLoader(std::nullopt);
                                               answered(presenter, response);
                                           }))
        .then([self, answered](const RR::Reports::DeleteResponse& response) { answered(*self, response); })
        .catch_([self, answered, ids, toldGone, meta, many](const Base::Error& error) {
            // An answer that came but could not be read says as little as an
            // empty one, and is told as one: the store is asked.
            const auto* response = Base::errorAs<RR::PlexoraError::ResponseError>(error);
            // Tested before saysWhatHappened, so an unreadable answer goes to the store check
            // inside `answered` and does not end in editEndedWith straight away.
            if (response && response->errorCase() == RR::PlexoraError::ResponseError::Case::decodingFailed)
                return answered(*self, RR::Reports::DeleteResponse{});
            auto* asked = self->actionInteractor();
            // An error that says what happened is final, so the store need not be asked. Without
            // an interactor it cannot be asked, and the error is all there is to tell.
            if (RR::callguard::saysWhatHappened(error) || !asked) return self->editEndedWith(error);
            asked->recordsStillHeld(ids)
                .then([self, error, toldGone, meta, many,
                       count = ids.size()](const std::vector<std::string>& held) {
                    // One record still held is enough to leave the outcome open, because the
                    // delete may yet be made.
                    if (!held.empty()) return self->editEndedWith(error);
                    *toldGone = true;
                    // The message comes from the report's texts and the task list is empty, since
                    // no answer from the service arrived to supply either.
                    self->refreshReportAfterAction(Ops{Ops::DeleteSuccessful{
                        displayString(
                            meta, many ? ReportMessage::recordsDeleted : ReportMessage::recordDeleted, count),
                        {},
                        actionPresenterIdentity(self)}});
                })
                .catch_([self, error](const Base::Error&) { self->editEndedWith(error); });
        });
}

// A delete the store still shows, or a duplicate, that got no answer in
// time may still be made: the screen stays on the records the person acted
// on (a refresh would show the next record in the place of one that is gone,
// and a delete tried again would take that one), says so, and shows the
// write's own answer when it comes. Tried again, the same edit is answered as
// the first.
void ReportActionPresenter::editEndedWith(const Base::Error& error) {
    // Shared by delete, duplicate, custom action and transition. An error that tells the outcome
    // refreshes the report and is shown with it; any other shows the time-out text and returns the
    // view to normal without reading the report again.
    if (RR::callguard::saysWhatHappened(error))
        return refreshReportAfterAction(Ops{Ops::OperationError{error}});
    if (auto view = reportView())
        view->completeLoading(KQLocalizedString("commonerror.timedout.edit"), LoaderCompletionType::error,
                              nullptr);
    resetViewToNormalState();
}

// Follows performDelete but does not ask the store after a time-out: the original IDs are held
// whether or not copies were made, so asking for them would settle nothing.
void ReportActionPresenter::performDuplicate(const std::vector<Record>& records, const ReportAction& action) {
    auto* interactor = actionInteractor();
    if (!interactor) return;
    showActionLoader(action.operationString());
    auto self = strongSelf();
    const auto meta = state().report ? state().report->meta : RR::Reports::ReportMeta{};
    const auto count = records.size();
    auto made = [meta, count](ReportActionPresenter& presenter) {
        auto message = displayString(
            meta, count >= 2 ? ReportMessage::recordsDuplicated : ReportMessage::recordDuplicated, count);
        presenter.refreshReportAfterAction(Ops{Ops::DuplicateSuccessful{message}});
    };
    std::weak_ptr<ReportActionPresenter> weak = self;
    interactor
        ->duplicateRecords(records, Base::weakCallback(weak,
                                                       [made](ReportActionPresenter& presenter, bool all) {
                                                           // The late callback gets the service's plain bool.
                                                           // In the promise a false has already become a
                                                           // rejection, so only this path has to test it.
                                                           if (!all) return;
                                                           // The first loader has already ended with the
                                                           // time-out message, so a new one is shown for the
                                                           // refresh that follows.
                                                           presenter.showActionLoader(std::nullopt);
                                                           made(presenter);
                                                       }))
        .then([self, made](const Base::Unit&) { made(*self); })
        .catch_([self](const Base::Error& error) { self->editEndedWith(error); });
}

// The response goes whole into the refresh, together with this presenter's identity, so that what
// it asks for is handled along with the new report. No loader text is given.
void ReportActionPresenter::performCustomAction(const RR::Reports::CustomAction& customAction,
                                                const std::vector<Record>& records) {
    auto* interactor = actionInteractor();
    if (!interactor) return;
    showActionLoader(std::nullopt);
    auto self = strongSelf();
    interactor->performAction(customAction, records)
        .then([self](const RR::Reports::CustomActionResponse& response) {
            self->refreshReportAfterAction(Ops{Ops::CustomAction{response, actionPresenterIdentity(self)}});
        })
        .catch_([self](const Base::Error& error) { self->editEndedWith(error); });
}

// Calls the service promises directly and not through the interactor, so it works without one. It
// needs the base report, and its answer has the type of a custom action's answer and is finished
// in the same way.
void ReportActionPresenter::didTapTransition(const RR::Reports::Transition& transition,
                                             const RR::Reports::BlueprintInfo& blueprint,
                                             const Record& record) {
    const auto& loaded = state().report;
    if (!loaded || !loaded->baseReport) return;
    showActionLoader(std::nullopt);
    auto self = strongSelf();
    ReportServicePromises::executeTransition(transition, blueprint, record, *loaded->baseReport)
        .then([self](const RR::Reports::CustomActionResponse& response) {
            self->refreshReportAfterAction(Ops{Ops::CustomAction{response, actionPresenterIdentity(self)}});
        })
        .catch_([self](const Base::Error& error) { self->editEndedWith(error); });
}

// Called directly for an add form and through EditedRecordsRelay for an edit form;
// m_submittingEdit is what tells the two apart in the refresh.
void ReportActionPresenter::formSubmissionCompleted(bool executesTasksOnDismissal) {
    showActionLoader(std::nullopt);
    refreshReportAfterAction(Ops{Ops::FormSubmit{executesTasksOnDismissal, m_submittingEdit}});
}

// Edits the list in place. openUrlExport goes in both branches below, so it is never left. With
// the offline copy open, only the overflow, the link copy and the two watch actions can remain.
// Online and without an offline copy, removing it is dropped while saving one stays.
void ReportActionPresenter::dropOfflineForbidden(std::vector<ReportAction>& actions) const {
    auto drop = [&](auto predicate) {
        actions.erase(std::remove_if(actions.begin(), actions.end(), predicate), actions.end());
    };
    if (!offlineReportAvailable())
        drop([](const ReportAction& a) {
            return a.kind == Kind::openUrlExport || a.kind == Kind::removeOffline;
        });
    if (accessingOfflineReport()) {
        drop([](const ReportAction& a) {
            return a.kind == Kind::menuItem || a.kind == Kind::openUrlExport || a.kind == Kind::saveOffline ||
                   a.kind == Kind::removeOffline || a.kind == Kind::disableNotifications;
        });
    } else {
        drop([](const ReportAction& a) { return a.kind == Kind::openUrlExport; });
    }
}

// With no records, add is the one menu item that still makes sense, and the offline actions have
// nothing to save or remove. The overflow, link copy, notification and watch actions stay.
void ReportActionPresenter::dropForEmptyReport(std::vector<ReportAction>& actions) {
    std::erase_if(actions, [](const ReportAction& a) {
        if (a.kind == Kind::menuItem) return !a.item || a.item->kind != MenuItem::Kind::add;
        return a.kind == Kind::openUrlExport || a.kind == Kind::saveOffline || a.kind == Kind::removeOffline;
    });
}

void ReportActionPresenter::refreshReportAfterAction(const Ops& after) {
    // On the main queue: the interactor's report is read and rewritten there
    // only, never from a global queue.
    auto self = strongSelf();
    // Waits one second and then loads past the cache, since a cached answer could still show the
    // records as they were before the change. The strong pointer keeps the presenter until the
    // refresh has started.
    Dispatch::DispatchQueue::main().asyncAfter(
        1.0, [self, after] { self->refreshReport(after, ResponseCaching::skip); });
}

// --- Export and print ------------------------------------------------------------------------

namespace {

// An absent list and an empty one both count as no query. A custom filter counts as soon as it is
// set.
bool hasQuery(const RR::Reports::ReportQueryItems& items) {
    const auto any = [](const auto& list) { return list && !list->empty(); };
    return any(items.searchedColumns) || any(items.selectedFilters) || any(items.groupedColumns) ||
           any(items.sortedColumns) || items.selectedCustomFilter.has_value();
}

std::string exportFailedText() {
    return KQLocalizedString("auditlog.fail.connectivity");
}

}  // namespace

void ReportActionPresenter::chooseExportRecords(const ReportAction& action, MenuPosition position,
                                                const ActionAnchor& anchor) {
    // Needs a loaded report; chooseReportAction, which calls this, has tested for one.
    const auto& report = *state().report;
    // One loaded record and no query exports without a question, as there is nothing to choose
    // between. Two records, or a single one found by a search, ask whether to export all or to
    // select.
    const bool choose = state().records.size() >= 2 || (report.queryItems && hasQuery(*report.queryItems));
    auto* router = actionRouter();
    if (!choose || !router) return performReportAction(action, position, {}, anchor);
    std::weak_ptr<ReportActionPresenter> weak = strongSelf();
    router->showSelectionMenuOptions(
        action, report,
        Base::weakCallback(
            weak, [action, position, anchor](ReportActionPresenter& self, ReportSelectionMenuOption option) {
                if (option == ReportSelectionMenuOption::allRecords) {
                    // The empty list stands for all records: performExport turns it into
                    // exportAllRecords.
                    self.performReportAction(action, position, {}, anchor);
                } else {
                    self.prepareForSelectionMode(action);
                }
            }));
}

void ReportActionPresenter::performExport(const std::vector<Record>& records, const ReportAction& action,
                                          const ActionAnchor& anchor) {
    auto* router = actionRouter();
    if (!router) return;
    auto self = strongSelf();
    router->getExportType(records, *state().report, anchor,
                          [self, records, action](const ExportViewModel& model) {
                              auto* interactor = self->actionInteractor();
                              if (!interactor) return;
                              self->showActionLoader(action.operationString());
                              const auto configuration = model.exportConfig();
                              // Here an empty list means the whole report, while exportRecords
                              // takes it as a selection of none, so the two have to be told apart
                              // before the call.
                              auto file = records.empty() ? interactor->exportAllRecords(configuration)
                                                          : interactor->exportRecords(records, configuration);
                              self->handleExportPreview(std::move(file), model.fileName);
                          });
}

void ReportActionPresenter::performLinkExport(const ReportAction& action) {
    auto* interactor = actionInteractor();
    if (!interactor) return;
    const auto name = action.customName.value_or(component().displayName());
    showActionLoader(KQLocalizedString("report.action.downloading"));
    const auto type = RR::Reports::exportFileType(action.exportFileType);
    // An unknown type becomes a promise that is already rejected. It then ends the loader shown
    // above by the same path as a failed download.
    if (!type) {
        return handleExportPreview(
            Promises::Promise<Foundation::URL>::error(Base::makeError<Base::GenericError>(
                "Unknown export type \"" + action.exportFileType + "\".")),
            name);
    }
    handleExportPreview(interactor->exportAllRecords(RR::Reports::ExportConfiguration::config(*type, name)),
                        name);
}

void ReportActionPresenter::performPDF(const std::vector<Record>& records, const ReportAction& action) {
    auto* interactor = actionInteractor();
    if (!interactor) return;
    const auto payload = action.item ? action.item->payload : std::nullopt;
    // A payload that is not empty names the file; an absent or empty one falls back to the
    // component's display name.
    const auto name = payload && !payload->empty() ? *payload : component().displayName();
    // With a print template the server makes a summary of the first record. Otherwise the given
    // records are exported as an ordinary PDF.
    if (state().report->meta.printsFromTemplate()) {
        showActionLoader(KQLocalizedString("report.action.downloading"));
        return handleExportPreview(
            interactor->exportCustomRecordSummary(records, name, RR::Reports::AuditActionType::pdf), name);
    }
    handleExportPreview(interactor->exportRecords(records, RR::Reports::ExportConfiguration::config(
                                                               RR::Reports::ExportFileType::pdf, name)),
                        name);
}

void ReportActionPresenter::handleExportPreview(Promises::Promise<Foundation::URL> fileURL,
                                                const std::string& fileName) {
    // Common end of the export methods. Success opens the preview and failure shows the message;
    // the view is returned to normal after either.
    auto self = strongSelf();
    fileURL
        .then([self, fileName](const Foundation::URL& url) {
            auto preview = [self, url, fileName] {
                if (auto* router = self->actionRouter())
                    router->previewFileInFilePath(url, fileName, true, false);
            };
            // The preview is handed over to run once the loader is gone. A false answer is taken
            // to mean that it will not be run, so it is run here; calling it in both cases would
            // open it twice.
            if (!self->hideActionLoader(preview)) preview();
        })
        .catch_([self](const Base::Error&) { self->tellExportFailed(); })
        .finally([self] { self->resetViewToNormalState(); });
}

void ReportActionPresenter::tellExportFailed() {
    // A PDF made without a template shows no loader: the message needs a card to end on.
    showActionLoader(std::nullopt);
    if (auto view = reportView())
        view->completeLoading(exportFailedText(), LoaderCompletionType::error, nullptr);
}

// Prints by one of two routes. With a print template the server's PDF goes to the print sheet as a
// file. Without one the print is logged with the server first, and only when that is accepted are
// the records drawn on the device and printed as one picture.
void ReportActionPresenter::performPrint(const std::vector<Record>& records) {
    auto* interactor = actionInteractor();
    if (!interactor) return;
    showActionLoader(std::nullopt);
    // A copy, because the audit's answer and the drawing come later, when state().report may have
    // been replaced.
    const auto report = *state().report;
    if (report.meta.printsFromTemplate()) {
        std::weak_ptr<ReportActionPresenter> weak = strongSelf();
        interactor
            ->exportCustomRecordSummary(records, component().displayName(),
                                        RR::Reports::AuditActionType::print)
            .tap(Base::weakCallback(weak, [](ReportActionPresenter& self,
                                             const Base::Expected<Foundation::URL, Base::Error>& file) {
                // tap sees success and failure alike, so the view is reset once for both.
                self.resetViewToNormalState();
                // A template that could not be had is said, as a failed audit before a print is.
                if (!file) return self.tellExportFailed();
                self.hideActionLoader([] {});
                if (!UIKit::UIPrintInteractionController::canPrint(*file)) return;
                auto& sheet = UIKit::UIPrintInteractionController::shared();
                // The sheet is one shared object, so a formatter left by an earlier picture print
                // is cleared before the file is set. The picture route below clears the file for
                // the same reason.
                sheet.setPrintFormatter(nullptr);
                sheet.setPrintingItem(*file);
                sheet.present(true);
            }));
        return;
    }
    auto self = strongSelf();
    interactor->auditLog(RR::Reports::AuditActionType::print, records)
        .then([self, records, report](bool logged) {
            if (!logged) {
                // The server declined: nothing prints, and the loader goes.
                self->hideActionLoader([] {});
                self->resetViewToNormalState();
                return;
            }
            // The drawing builds and lays out UIKit views, which has to happen on the main thread.
            Dispatch::DispatchQueue::main().async([self, records, report] {
                self->print(records, report, [self](std::shared_ptr<UIKit::UIImage> image) {
                    // The image is null when no record gave a picture. No sheet opens then, but
                    // the loader is still taken down and the view reset.
                    if (image) {
                        auto picture = UIKit::UIView::make<UIKit::UIImageView>(image);
                        picture->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
                        auto& sheet = UIKit::UIPrintInteractionController::shared();
                        sheet.setPrintingItem(std::nullopt);
                        sheet.setPrintFormatter(std::make_shared<UIKit::UIViewPrintFormatter>(picture));
                        sheet.present(true);
                    }
                    self->hideActionLoader([] {});
                    self->resetViewToNormalState();
                });
            });
        })
        .catch_([self](const Base::Error&) { self->tellExportFailed(); });
}

// The state of one print, shared by the steps of printNext. `images` has a slot for each record in
// the records' order, left null where no picture could be made, and `next` is the index of the
// record to draw.
struct ReportActionPresenter::PrintRun {
    std::vector<Record> records;
    RR::ListReport report;
    ImageList images;
    std::size_t next = 0;
    // Moved out when the run ends, so it is called once.
    std::function<void(std::shared_ptr<UIKit::UIImage>)> handler;
};

void ReportActionPresenter::print(const std::vector<Record>& records, const RR::ListReport& report,
                                  std::function<void(std::shared_ptr<UIKit::UIImage>)> snapshotHandler) {
    // The handler is called even with nothing to print, because performPrint takes its loader down
    // there.
    if (records.empty()) return snapshotHandler(nullptr);
    auto run = std::make_shared<PrintRun>();
    run->records = records;
    run->report = report;
    run->images.resize(records.size());
    run->handler = std::move(snapshotHandler);
    printNext(run);
}

// Draws one record at a time. The loop itself only passes over records without a screen; for one
// that has a screen it starts the snapshot and returns, and the snapshot's callback advances
// `next` and calls this again. With A, B and C where B has no screen, A is drawn, `next` goes to
// 1, B is passed over, C is drawn, `next` becomes 3 and two pictures are stacked.
void ReportActionPresenter::printNext(const std::shared_ptr<PrintRun>& run) {
    auto* router = actionRouter();
    while (run->next < run->records.size()) {
        const auto index = run->next;
        const auto& record = run->records[index];
        // The page is asked for as if its record were the only one loaded: a list of one, no
        // groups and no interactor. An unknown total is passed as 0.
        DetailViewRequest request{
            record, run->report, RR::Reports::RecordList{record}, {}, state().totalRecordsCount.value_or(0),
            nullptr};
        auto screen =
            std::dynamic_pointer_cast<DetailViewController>(router ? router->detailView(request) : nullptr);
        if (!screen) {
            // No page for this record: it adds nothing.
            ++run->next;
            continue;
        }
        auto& page = *screen->view();
        // Forced to light, so a device in dark mode does not print dark pages.
        page.setOverrideUserInterfaceStyle(UIKit::UIUserInterfaceStyle::light);
        // This code does not present the screen, so nothing else sizes it here. It gets a fixed
        // frame of 555 by 802 points and is laid out at once, so that the snapshot finds its views
        // in place.
        page.setFrame({0, 0, 555, 802});
        page.setNeedsLayout();
        page.layoutIfNeeded();
        auto self = strongSelf();
        // The screen lives until its picture answered; the next one is built after.
        screen->snapshotIfDatablockPage().tap(
            [self, run, index,
             screen](const Base::Expected<std::shared_ptr<UIKit::UIImage>, Base::Error>& image) {
                // A failed or empty snapshot leaves its slot null, and the run goes on with the
                // next record.
                if (image && *image) run->images[index] = *image;
                run->next = index + 1;
                self->printNext(run);
            });
        return;
    }
    // Drops the empty slots and keeps the order, so a record without a picture leaves no gap in
    // the stack.
    ImageList drawn;
    for (auto& image : run->images)
        if (image) drawn.push_back(std::move(image));
    auto handler = std::move(run->handler);
    // With nothing drawn the handler gets null, which it takes as nothing to print; otherwise the
    // pictures are joined into one, top to bottom in the records' order.
    if (handler) handler(drawn.empty() ? nullptr : rasterizeVerticalStackOfImages(drawn));
}

}  // namespace plexora
