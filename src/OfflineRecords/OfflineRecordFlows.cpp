/*
 * Loads, adds, edits and deletes the stored records of one form for a screen that supplies its own
 * refresh and presentation. All paths meet in one optional report, which is empty until a first
 * read succeeds and is then replaced whole by each later read. Deletion changes the report only
 * once the store has confirmed it or a new read shows the record gone. The pager and the form
 * report back through delegate methods, which update the report first and then the screen.
 * Asynchronous callbacks hold the screen weakly, so closing it does not wait for them.
 */
#include "OfflineRecords/OfflineRecordFlows.h"

#include "OfflineRecords/DetailView/OfflineRecordForm.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Services.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIViewController.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::OfflineRecord;
using RIRavaRodidirov::OfflineReport;
using RIRavaRodidirov::OfflineServices;

OfflineRecordFlows::OfflineRecordFlows(RIRavaRodidirov::FormInfo formInfo, OfflineScreenState state)
    : m_formInfo(std::move(formInfo)), m_state(state) {}

OfflineRecordFlows::~OfflineRecordFlows() = default;

// This class is not a view controller itself, so the pointer is cast across from the screen that
// also derives from it. It shares the screen's ownership and expires with it. As flowScreen is
// pure virtual here, this must not be called from the constructor or destructor.
std::weak_ptr<OfflineRecordFlows> OfflineRecordFlows::weakFlows() {
    return std::dynamic_pointer_cast<OfflineRecordFlows>(flowScreen().sharedController());
}

void OfflineRecordFlows::placeTitleAndAddButton() {
    auto& screen = flowScreen();
    screen.setTitle(m_formInfo.displayName);
    screen.navigationItem().setRightBarButtonItem(UIKit::UIBarButtonItem::withSystemItem(
        UIKit::UIBarButtonSystemItem::add,
        Base::weakCallback(weakFlows(), [](OfflineRecordFlows& self, UIKit::UIBarButtonItem&) {
            self.presentAddFormViewController();
        })));
}

std::optional<OfflineRecord> OfflineRecordFlows::record(long row) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. With three
    // records, rows 0 to 2 give a record and row 3 gives none.
    if (!m_offlineReport || row < 0 || static_cast<std::size_t>(row) >= m_offlineReport->records.size())
        return std::nullopt;
    // The caller gets a copy, which stays valid when a later read replaces the report.
    return m_offlineReport->records[static_cast<std::size_t>(row)];
}

void OfflineRecordFlows::loadRecords(std::function<void()> completion) {
    auto weak = weakFlows();
    OfflineServices::shared()
        .fetchOfflineReport(m_formInfo)
        .then(
            Base::weakCallback(weak,
                               [completion = std::move(completion)](auto& self, const OfflineReport& report) {
                                   // The report is stored before the completion runs, because
                                   // completions such as handReportTo read it straight away.
                                   self.m_offlineReport = report;
                                   if (completion) completion();
                               }))
        .catch_(Base::weakCallback(weak, [](auto& self, const Base::Error& error) {
            // The error may be null, so its description is read only after a test.
            RIRavaRodidirov::printOnDebug(error ? error->localizedDescription()
                                                : std::string("unknown error"));
            self.showLoadFailure(error);
        }));
}

// Records read before stay shown, and the failed read is said over them; a
// first read that fails says so in place of the list, never as no records.
void OfflineRecordFlows::showLoadFailure(const Base::Error& error) {
    const auto message = KQLocalizedString("offline.records.readfailed") + " " + failureText(error);
    // What counts is whether a read ever succeeded, not whether it found records: after an empty
    // report, a failed read still brings the alert.
    if (!m_offlineReport) return showContentFailure(message);
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, message, UIKit::UIAlertControllerStyle::alert);
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.ok"),
                                                UIKit::UIAlertActionStyle::cancel, nullptr));
    flowScreen().present(alert, true);
}

void OfflineRecordFlows::loadData() {
    auto weak = weakFlows();
    // The completion runs only after a successful read, so a failed one leaves the rows as they
    // are and queues no refresh.
    loadRecords([weak] {
        Dispatch::DispatchQueue::main().async(
            Base::weakCallback(weak, [](auto& self) { self.refreshStep(); }));
    });
}

void OfflineRecordFlows::deleteRecord(const OfflineRecord& record, std::function<void()> completion) {
    // Without a report there is nothing to delete from, and the completion is not called.
    if (!m_offlineReport) return;
    auto weak = weakFlows();
    // Both the success and the error handler may need the completion, so they share one copy. The
    // pointer is always set, but the function in it may be empty, hence the test before each call.
    auto done = std::make_shared<std::function<void()>>(std::move(completion));
    // A rejected deletion leaves the record where it is and says why. One
    // whose outcome is unknown (no answer in time, an answer that could not
    // be read, or one that says nothing was removed) is asked of the store.
    OfflineServices::shared()
        .deleteOfflinRecord(record, *m_offlineReport)
        .then(Base::weakCallback(weak,
                                 [record, done](auto& self, bool removed) {
                                     if (!removed)
                                         return self.askStoreAfterDelete(
                                             record, done, KQLocalizedString("commonerror.unreadable.edit"));
                                     // The record is taken out of the local report, which saves a
                                     // second read; this comes before the completion, which shows
                                     // the report to the screen and the pager.
                                     if (self.m_offlineReport) self.m_offlineReport->deleteRecord(record);
                                     if (*done) (*done)();
                                 }))
        .catch_(Base::weakCallback(weak, [record, done](auto& self, const Base::Error& error) {
            // An error that tells the outcome needs no further question. Any other leaves it open,
            // so the store is read again before anything is said about the record.
            if (RIRavaRodidirov::callguard::saysWhatHappened(error)) return self.showDeleteFailure(error);
            self.askStoreAfterDelete(record, done, mayBeMadeText(error));
        }));
}

// The store says whether the entry went: one it no longer holds goes as a
// deletion answered in time would; one it still holds stays, and the person
// reads that the deletion may yet be made.
void OfflineRecordFlows::askStoreAfterDelete(const OfflineRecord& record,
                                             const std::shared_ptr<std::function<void()>>& done,
                                             const std::string& mayBeMade) {
    // This replaces the whole report, so other changes in the store come in as well. If the read
    // itself fails, loadRecords reports that, and neither the completion nor the alert below runs.
    loadRecords(Base::weakCallback(weakFlows(), [record, done, mayBeMade](OfflineRecordFlows& flows) {
        if (!flows.m_offlineReport) return;
        const auto& kept = flows.m_offlineReport->records;
        // Records are matched by id, since the new report holds other objects than the one passed
        // in. If it has ids 4 and 6 after deleting 5, the deletion went through.
        const bool held = std::any_of(kept.begin(), kept.end(),
                                      [&](const OfflineRecord& one) { return one.id == record.id; });
        if (held) return flows.showDeleteAlert(mayBeMade);
        if (*done) (*done)();
    }));
}

// Said over whatever the screen shows now: on a tablet the record's sheet
// is presented over the grid, and the alert comes over the sheet.
void OfflineRecordFlows::showDeleteFailure(const Base::Error& error) {
    // A null error or an empty description leaves just the general sentence, without a trailing
    // space.
    const std::string why = error ? error->localizedDescription() : std::string();
    showDeleteAlert(KQLocalizedString("offline.delete.failed") + (why.empty() ? "" : " " + why));
}

void OfflineRecordFlows::showDeleteAlert(const std::string& message) {
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, message, UIKit::UIAlertControllerStyle::alert);
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.ok"),
                                                UIKit::UIAlertActionStyle::cancel, nullptr));
    UIKit::UIViewController* over = &flowScreen();
    // Walks up to the topmost presented screen, as one that already presents another cannot
    // present the alert. It stops below a screen being dismissed, which would take the alert away
    // with it. With a sheet over the grid, the alert goes on the sheet.
    while (auto presented = over->presentedViewController()) {
        if (presented->isBeingDismissed()) break;
        over = presented.get();
    }
    over->present(alert, true);
}

void OfflineRecordFlows::showEditFormView(long row) {
    const auto stored = record(row);
    if (!stored) return;
    // Passing a record opens the form on that entry, while presentAddFormViewController passes
    // none. In both cases the screen is the form's delegate, so a submission comes back through
    // formSubmissionCompleted and reloads the records.
    presentFlowScreen(offlineRecordFormScreen(
        m_formInfo,
        {.record = stored,
         .forceDismissalOnSubmit = true,
         .delegate = std::dynamic_pointer_cast<FormModuleDelegate>(flowScreen().sharedController())}));
}

void OfflineRecordFlows::presentAddFormViewController() {
    presentFlowScreen(offlineRecordFormScreen(
        m_formInfo,
        {.record = std::nullopt,
         .forceDismissalOnSubmit = true,
         .delegate = std::dynamic_pointer_cast<FormModuleDelegate>(flowScreen().sharedController())}));
}

void OfflineRecordFlows::handReportTo(const std::weak_ptr<OfflineSummaryViewController>& pager) {
    // The rows are refreshed first, even if the pager has gone. Marking a row comes last, since
    // reloading a table drops its selection, and since the index must be the pager's position in
    // the new report.
    refreshStep();
    auto shown = pager.lock();
    if (!shown || !m_offlineReport) return;
    shown->setReport(*m_offlineReport);
    // A pager left with no record closes itself.
    if (!m_offlineReport->records.empty()) markShownRecord(shown->currentRecordIndex());
}

void OfflineRecordFlows::summaryViewControllerDidDelete(OfflineSummaryViewController& pager,
                                                        const OfflineRecord& record, const OfflineReport&) {
    if (!m_offlineReport) return;
    auto weak = weakFlows();
    // Held weakly, so that a deletion still under way does not keep a closed pager alive.
    std::weak_ptr<OfflineSummaryViewController> weakPager =
        std::static_pointer_cast<OfflineSummaryViewController>(pager.sharedController());
    // The pager gets a new report only from this completion; after a refused deletion it keeps
    // showing the record.
    deleteRecord(record, Base::weakCallback(weak, [weakPager](auto& self) { self.handReportTo(weakPager); }));
}

// The record and report handed over are not used: the store is read again, so the screen and the
// pager both show what was really saved.
void OfflineRecordFlows::summaryViewControllerDidEdit(OfflineSummaryViewController& pager,
                                                      const OfflineRecord&, const OfflineReport&) {
    auto weak = weakFlows();
    std::weak_ptr<OfflineSummaryViewController> weakPager =
        std::static_pointer_cast<OfflineSummaryViewController>(pager.sharedController());
    loadRecords(Base::weakCallback(weak, [weakPager](auto& self) { self.handReportTo(weakPager); }));
}

void OfflineRecordFlows::formSubmissionCompleted(bool) {
    // A submission may have added, changed or removed an entry, so the whole report is read again
    // whatever the flag says.
    loadData();
}

}  // namespace plexora
