// A form's stored records on a phone: their titles, the swipe that deletes,
// the tap that opens the pager or the form, the empty and error states, and
// an entry that cannot be read listed as such beside the others.
#include "offline/OfflineTestSupport.h"

#include "BuildPaths.h"
#include "OfflineRecords/DetailView/OfflineSummaryViewController.h"
#include "OfflineRecords/OfflineRecordListController.h"

#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/Services.h"
#include "Utilities/Translator.h"
#include "support/FaultyCore.h"
#include "support/FileSizeLimit.h"
#include "support/OtherProgramsLock.h"

#include "Foundation/RunLoop.h"
#include "Promise/Promise.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace offlinetests {

using namespace plexora;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// A store whose reads fail: nothing else is asked of it here.
class FailingOfflineStore final : public RIRavaRodidirov::OfflineServices {
public:
    Promises::Promise<std::optional<RIRavaRodidirov::SectionList>> sectionListAvailableInOffline(
        const RIRavaRodidirov::Application&) override {
        // An empty optional is a successful answer without a list, so a screen that asks for
        // sections meets no error here; the one failing read is the report below.
        return Promises::Promise<std::optional<RIRavaRodidirov::SectionList>>::value(std::nullopt);
    }
    bool isOfflineEnabled(const RIRavaRodidirov::ComponentProtocol&) override { return true; }
    Promises::Promise<RIRavaRodidirov::OfflineReport> fetchOfflineReport(
        const RIRavaRodidirov::FormInfo&) override {
        // The promise is handed back already failed, so the list meets the error on its first
        // read. The text given here reappears after the list's own prefix in
        // AnEmptyFormSaysSoAndAFailedReadIsSaid.
        return Promises::Promise<RIRavaRodidirov::OfflineReport>::error(
            Base::makeError<Base::GenericError>(std::string("the store is locked")));
    }
};

class OfflineRecordListTest : public OfflineScreensTest {
protected:
    // Looks through the whole navigation stack by type instead of taking the top screen, so the
    // list is still found when a pager lies above it. Gives null when no records list is open.
    std::shared_ptr<OfflineRecordListController> list() {
        for (const auto& screen : driver->navigationStack()) {
            if (auto found = std::dynamic_pointer_cast<OfflineRecordListController>(screen)) return found;
        }
        return nullptr;
    }
    // Counts what the table itself reports for section 0, not what is stored; the tests compare
    // the store separately through storedReport(). It uses list() unchecked, so a records list
    // must be open first.
    long rows() { return list()->tableView()->numberOfRows(0); }
};

TEST_F(OfflineRecordListTest, ASwipeDeletesAndTheLastRowLeavesTheEmptyMessage) {
    // The order of storing matters: Ana becomes row 0 and Ben row 1, and the swipes below go by
    // index.
    storeWorkOrder("Ana", "Leaking tap");
    storeWorkOrder("Ben");
    openWorkOrderRecords();
    EXPECT_TRUE(shows("Add Work Order"));
    EXPECT_TRUE(shows("Ana"));
    EXPECT_TRUE(shows("Leaking tap"));
    EXPECT_EQ(rows(), 2);
    snapshot("offline-record-list");

    auto swiped = driver->swipeCell(*list()->tableView(), 0, 0, UIKit::SwipeEdge::trailing, "Delete");
    ASSERT_TRUE(swiped) << swiped.message();
    // The swipe only starts the deletion. Time has to pass before the store has answered and the
    // table has dropped the row.
    driver->advance(1);
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(shows("Ana"));
    // Checked in the store as well as on screen, since a row taken out of the table alone would
    // satisfy the two checks above.
    EXPECT_EQ(storedReport().records.size(), 1u);
    EXPECT_FALSE(shows(OfflineRecordListController::noRecordsMessage));

    // Ben has moved up into the place Ana left, so the same index 0 now deletes the other entry:
    // rows go 2, 1, 0.
    ASSERT_TRUE(driver->swipeCell(*list()->tableView(), 0, 0, UIKit::SwipeEdge::trailing, "Delete"));
    driver->advance(1);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(shows(OfflineRecordListController::noRecordsMessage));
    EXPECT_TRUE(storedReport().records.empty());
}

// A data folder with 24 KiB left (the store cannot write, not even its log):
// the entries still list, and a delete is refused saying why, the entry kept.
TEST_F(OfflineRecordListTest, OnAFullDiskTheEntriesStillListAndADeleteIsRefusedSayingWhy) {
    // Both entries are written before the limit is set, as nothing can be added afterwards.
    storeWorkOrder("Ana", "Leaking tap");
    storeWorkOrder("Ben");
    // Every connection to the store closed, so that the next one opens on the full disk.
    std::weak_ptr<RIRavaRodidirov::LocalBackend> gone = backend;
    // The fixture and the service locator each give up their backend. The weak pointer then proves
    // that no other owner keeps an earlier connection alive, which would leave the test running on
    // a store opened with room to write.
    backend.reset();
    RIRavaRodidirov::ServiceLocator::reset();
    ASSERT_TRUE(gone.expired()) << "the store is still open to write";
    // The locator was just reset, so the folders are named again before the default backend is
    // asked for. It must be the same data folder, or the entries stored above would not be there
    // to list.
    RIRavaRodidirov::ServiceLocator::setDefaultBackendFolders(
        fs::path(plx::build::resourcesDir()) / "sample-app", sandbox() / "data");
    // Set before the backend is opened and in force until the end of the test, so opening, listing
    // and deleting all run under it.
    plx::test::FileSizeLimit full(24 * 1024);
    backend = RIRavaRodidirov::ServiceLocator::defaultBackend();
    // The locator gets the same backend the fixture holds, so the screens and storedReport() look
    // at one store.
    RIRavaRodidirov::ServiceLocator::setBackend(backend);
    openWorkOrderRecords();
    EXPECT_TRUE(shows("Ana"));
    EXPECT_TRUE(shows("Ben"));
    EXPECT_EQ(rows(), 2);

    // The gesture itself succeeds even though the deletion will not: a failure here would mean
    // that the row or its action was not found, while the refusal comes later as text on the
    // screen.
    auto swiped = driver->swipeCell(*list()->tableView(), 0, 0, UIKit::SwipeEdge::trailing, "Delete");
    ASSERT_TRUE(swiped) << swiped.message();
    driver->advance(1);
    const auto said = texts();
    // Searches for a part of each text, because the reason may stand inside a longer message.
    EXPECT_TRUE(std::any_of(
        said.begin(), said.end(),
        [](const std::string& text) { return text.find("cannot be written to") != std::string::npos; }))
        << "the refusal is not said with its reason: " << ::testing::PrintToString(said);
    EXPECT_EQ(storedReport().records.size(), 2u) << "an entry was lost";
}

// A store whose form tables were never made (no draft or entry kept yet), or
// whose drafts' table was made and the disk filled before the entries' was,
// opened with 8 to 64 KiB left (a file-size limit: each file may grow to
// it): the offline entries say there are none, or the disk's reason, never
// that a table is missing; with room again an entry is kept and listed.
TEST_F(OfflineRecordListTest, OnANearlyFullDiskTheEntriesNeverSayATableIsMissing) {
    const auto file = sandbox() / "data" / RIRavaRodidirov::LocalBackend::databaseFileName;
    // The store made, with the records' tables only.
    ASSERT_TRUE(backend->reportDefinition("plexora_demo", "field_service", "All_Work_Orders"));
    // Asks the database file directly, past the backend, whether the entries' table exists: 1 for
    // yes, 0 for no. The result stays -1 when the file cannot be opened or the query fails, so an
    // unreadable file is not taken for a missing table.
    const auto tableMade = [&] {
        sqlite3* db = nullptr;
        int made = -1;
        // Opened read-only and without the create flag, so a missing file gives an error instead
        // of a new empty database.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            sqlite3_exec(
                db, "SELECT count(*) FROM sqlite_master WHERE name = 'offline_entries'",
                [](void* into, int, char** values, char**) {
                    *static_cast<int*>(into) = std::atoi(values[0]);
                    // Zero tells SQLite to go on; another value would make sqlite3_exec report an
                    // abort. A count gives a single row, so this runs once.
                    return 0;
                },
                &made, nullptr);
        // Also reached when the open failed: SQLite usually hands back a handle even then, and
        // closing a null one does nothing.
        sqlite3_close(db);
        return made;
    };
    // The starting point of the rounds: reading a report definition made the file but not the
    // entries' table. If it were already there, the rounds would not meet the case they are about.
    ASSERT_EQ(tableMade(), 0);
    // Two states of the tables times six limits make twelve rounds, all on the same file, each
    // opening it anew.
    for (const bool draftsMade : {false, true}) {
        for (const std::uintmax_t free : {8 * 1024, 24 * 1024, 28 * 1024, 32 * 1024, 48 * 1024, 64 * 1024}) {
            SCOPED_TRACE(std::to_string(free / 1024) + " KiB left" +
                         (draftsMade ? ", the drafts' table made" : ", no form table made"));
            // The screens of the round before go first, then the fixture's backend and the
            // locator's, so that no owner is left when the weak pointer is checked. The store then
            // has to be opened again under this round's limit.
            driver.reset();
            root.reset();
            std::weak_ptr<RIRavaRodidirov::LocalBackend> gone = backend;
            backend.reset();
            RIRavaRodidirov::ServiceLocator::reset();
            ASSERT_TRUE(gone.expired()) << "the store is still open to write";
            // The drafts' table alone, whatever an earlier open with more room made.
            if (draftsMade) {
                // This connection works while the backend is closed and before the limit is set,
                // so it has room to write. The IF EXISTS and IF NOT EXISTS forms let it run in
                // every round of the second state, whichever tables are there already.
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                // Expected rather than asserted, so that a failing statement still reaches the
                // close below and leaves no connection open on the file.
                EXPECT_EQ(
                    sqlite3_exec(db,
                                 "DROP TABLE IF EXISTS offline_entries; DROP TABLE IF EXISTS uploaded_files; "
                                 "CREATE TABLE IF NOT EXISTS form_drafts (draft_id INTEGER PRIMARY KEY "
                                 "AUTOINCREMENT, owner TEXT NOT NULL, app TEXT NOT NULL, form TEXT NOT NULL, "
                                 "modified TEXT NOT NULL, body TEXT NOT NULL)",
                                 nullptr, nullptr, nullptr),
                    SQLITE_OK);
                sqlite3_close(db);
            }
            RIRavaRodidirov::ServiceLocator::setDefaultBackendFolders(
                fs::path(plx::build::resourcesDir()) / "sample-app", sandbox() / "data");
            {
                // The braces around this block end the limit with the round. The next round's
                // table setup and the entry stored after the loops both need to write without it.
                plx::test::FileSizeLimit full(free);
                backend = RIRavaRodidirov::ServiceLocator::defaultBackend();
                RIRavaRodidirov::ServiceLocator::setBackend(backend);
                openEntries();
                const auto said = texts();
                // Holds for all six limits, whether the screen says that there are no entries or
                // gives the disk's reason.
                EXPECT_THAT(said, Not(Contains(HasSubstr("no such table"))))
                    << ::testing::PrintToString(said);
                // This is the application's name, which the entries' screen shows once a work
                // order is kept. None has been kept so far, so seeing it would mean a made-up
                // entry.
                EXPECT_FALSE(shows("Field Service")) << "an entry listed that was never kept";
                // Too little for the log's index (32 KiB), the store cannot be written and says so.
                if (free < 32 * 1024) {
                    // Runs for 8, 24 and 28 KiB. From 32 KiB on either outcome is accepted, so
                    // there only the checks above apply.
                    EXPECT_THAT(said, Contains(HasSubstr("cannot be written to")))
                        << ::testing::PrintToString(said);
                }
            }
        }
    }
    // The backend is still the one opened in the last round, with 64 KiB left and only the drafts'
    // table prepared. It is not reopened, so this shows that a store opened short of room takes an
    // entry once the limit is gone.
    storeWorkOrder("Ana", "Leaking tap");
    openWorkOrderRecords();
    EXPECT_TRUE(shows("Ana"));
}

// A store another program holds locked, as a person meets it: the entries'
// screens wait for it off the main thread and list the entries once it is let
// go; held on, they say it is in use in the store's own words, never "An error
// occurred.", and an entry kept meanwhile is refused the same way and not kept.
TEST_F(OfflineRecordListTest, AStoreAnotherProgramHoldsIsSaidAsInUseAndTheEntriesShowOnceLetGo) {
    using namespace std::chrono_literals;
    namespace RR = RIRavaRodidirov;
    // Kept before any lock is taken, so both rounds have one entry to find.
    storeWorkOrder("Ana", "Leaking tap");
    const auto file = sandbox() / "data" / RR::LocalBackend::databaseFileName;
    for (const bool letGo : {true, false}) {
        SCOPED_TRACE(letGo ? "let go while it is waited for" : "held on");
        // Everything that holds the store is let go before the lock is taken, so that the new
        // backend further down opens on a file that is already locked.
        driver.reset();
        root.reset();
        std::weak_ptr<RR::LocalBackend> gone = backend;
        backend.reset();
        RR::ServiceLocator::reset();
        ASSERT_TRUE(gone.expired()) << "the store is still open";
        // Optional so that the held round can end the lock early with reset(). In the other round
        // it goes at the end of the loop body.
        std::optional<plx::test::OtherProgramsLock> lock;
        // The shorter hold is meant to run out while the screen waits, the longer one to last
        // until this test lets it go itself.
        lock.emplace(file, letGo ? 1.0 : 120);
        // Without a lock really held the entries would simply show, and the first round would pass
        // without having tested any waiting.
        ASSERT_TRUE(lock->holds()) << "no other program holds the store";
        RR::ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app",
                                                     sandbox() / "data");
        backend = RR::ServiceLocator::defaultBackend();
        RR::ServiceLocator::setBackend(backend);
        // Reads the screen anew at each call, since it serves both as the condition of the wait
        // below and as the check after it. It looks for the store's own message inside longer
        // texts.
        const auto saysInUse = [&] {
            const auto shown = texts();
            return std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
                return text.find(RR::sqliteBusyMessage) != std::string::npos;
            });
        };
        // Taken after the backend is set up and just before the screens open, so that only waits
        // caused from here on are counted.
        const auto waitsBefore = RR::mainThreadStoreWaits();
        openEntries();
        // Stops at either outcome, the entries or the message, and gives up after the limit. A
        // wrong outcome therefore fails in the checks below with the texts printed, instead of
        // hanging the test.
        Foundation::RunLoop::main().runUntil([&] { return shows("Field Service") || saysInUse(); }, 20);
        EXPECT_EQ(RR::mainThreadStoreWaits(), waitsBefore) << "the main thread waited for the lock";
        if (letGo) {
            ASSERT_TRUE(shows("Field Service")) << ::testing::PrintToString(texts());
            // Goes down from the application to its form and on to the records, with time after
            // each tap for the next screen to come up.
            ASSERT_TRUE(driver->tapRow("Field Service"));
            driver->advance(1);
            ASSERT_TRUE(driver->tapRow("Add Work Order"));
            driver->advance(1);
            EXPECT_TRUE(shows("Ana")) << ::testing::PrintToString(texts());
            // The rest of the loop body is about a lock still held, so this round ends here.
            continue;
        }
        EXPECT_TRUE(saysInUse()) << ::testing::PrintToString(texts());
        // Contains with a plain string compares whole texts, so this looks for the general error
        // message standing alone.
        EXPECT_THAT(texts(), Not(Contains(KQLocalizedString("commonerror.erroroccured"))));
        EXPECT_FALSE(shows("Field Service"));
        auto kept = backend->submitForm(workOrder("Ben"));
        // Turns the main run loop until the promise settles, so the answer can arrive while the
        // main thread stays free.
        Foundation::RunLoop::main().runUntil([&] { return !kept.isPending(); }, 20);
        // The result is empty while the promise is pending. The next check therefore asks for two
        // things: that it has settled, and that it settled with an error. Only then is error()
        // read.
        const auto refused = kept.result();
        ASSERT_TRUE(refused && !*refused) << "an entry kept in a store another program holds";
        // Gives null when the error is of another type, and the assertion then prints the text of
        // the error that came instead.
        const auto* inUse = Base::errorAs<RR::PlexoraError::CommonError>(refused->error());
        ASSERT_TRUE(inUse) << refused->error()->localizedDescription();
        EXPECT_EQ(inUse->errorCase(), RR::PlexoraError::CommonError::Case::client);
        EXPECT_THAT(refused->error()->localizedDescription(), HasSubstr(RR::sqliteBusyMessage));
        // The lock is released before the records are read back; otherwise this reading would meet
        // it too and say nothing about whether Ben was kept.
        lock.reset();
        openWorkOrderRecords();
        EXPECT_TRUE(shows("Ana"));
        EXPECT_FALSE(shows("Ben")) << "the refused entry was kept";
        EXPECT_EQ(rows(), 1);
    }
}

TEST_F(OfflineRecordListTest, AYesNoValueIsShownOnThePageButNeverNamesARow) {
    storeWorkOrder("Ben");
    auto ticked = workOrder("Cy");
    // The field is taken out, given its value and put back into the form, so Cy's entry differs
    // from Ben's in a decision set to true.
    ticked.setField(ticked.getField("Urgent")->setValueFor(RIRavaRodidirov::DecisionFieldValue{true}));
    ASSERT_TRUE(backend->submitForm(ticked).wait());
    openWorkOrderRecords();
    EXPECT_TRUE(shows("Ben"));
    EXPECT_TRUE(shows("Cy"));
    // Whole texts are compared, so a title or detail line made up of just the value would fail,
    // while a longer text containing the word would not.
    EXPECT_THAT(texts(), Not(Contains("false")));
    EXPECT_THAT(texts(), Not(Contains("true")));

    // The same entry is opened, to show that the value is left out of the row only and not lost
    // from the record.
    ASSERT_TRUE(driver->tapRow("Cy"));
    driver->advance(2);
    EXPECT_EQ(top()->className(), "OfflineSummaryViewController");
    EXPECT_THAT(texts(), Contains("Urgent"));
    EXPECT_THAT(texts(), Contains("true")) << "the stored value itself stays on the page";
}

TEST_F(OfflineRecordListTest, ATapOpensThePagerForOfflineEntriesAndTheFormForFailedOnes) {
    // Each round stores its own entry and removes it at the end, so one Ana is there for the tap
    // by name.
    for (const auto state : {OfflineScreenState::offline, OfflineScreenState::failed}) {
        SCOPED_TRACE(state == OfflineScreenState::offline ? "offline" : "failed");
        storeWorkOrder("Ana", "Leaking tap");
        openWorkOrderRecords(state);
        // Kept in a variable because a form opened from a failed entry is presented by this
        // controller and is looked up through it below.
        auto records = list();
        ASSERT_NE(records, nullptr);
        ASSERT_TRUE(driver->tapRow("Ana"));
        driver->advance(2);
        // The two states differ in how the next screen arrives: the pager is on top of the
        // navigation stack, while the form is presented over the list inside a navigation
        // controller of its own.
        if (state == OfflineScreenState::offline) {
            EXPECT_EQ(top()->className(), "OfflineSummaryViewController");
            EXPECT_THAT(texts(), Contains("Leaking tap"));
        } else {
            auto form =
                std::dynamic_pointer_cast<UIKit::UINavigationController>(records->presentedViewController());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
            EXPECT_EQ(form->viewControllers().front()->className(), "FormViewController");
            EXPECT_NE(driver->findTextInput("Technician"), nullptr);
            EXPECT_THAT(driver->dump(), HasSubstr("Leaking tap")) << "the stored values fill the form";
        }
        // The screens are closed and pending work is settled before the entries are deleted, so no
        // open list reacts to the deletions.
        driver.reset();
        root.reset();
        settle();
        for (const auto& record : storedReport().records)
            backend->deleteOfflinRecord(record, storedReport()).wait();
    }
}

TEST_F(OfflineRecordListTest, ThePlusButtonAddsANewEntryThatTheListThenShows) {
    storeWorkOrder("Ana");
    openWorkOrderRecords();
    auto records = list();
    ASSERT_NE(records, nullptr);
    auto added = driver->tapBarButton("Add");
    ASSERT_TRUE(added) << added.message();
    driver->advance(2);
    auto form = std::dynamic_pointer_cast<UIKit::UINavigationController>(records->presentedViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
    // Found by its label and kept as a pointer into the open form, so it is used only before the
    // form is submitted and closed.
    auto* technician = driver->findTextInput("Technician");
    ASSERT_NE(technician, nullptr);
    EXPECT_THAT(driver->dump(), Not(HasSubstr("Ana"))) << "a new entry starts empty";
    ASSERT_TRUE(driver->typeInto(*technician, "Cy"));
    // The button may lie below the visible part of the form, so the form is scrolled down first
    // when it can scroll.
    if (auto* scroll = driver->firstScrollView()) driver->scrollToBottom(*scroll);
    auto submitted = driver->tapButton("Submit");
    ASSERT_TRUE(submitted) << submitted.message();
    // The submission's pending work is finished first, then time passes for the form to close.
    settle();
    driver->advance(3);
    EXPECT_EQ(records->presentedViewController(), nullptr) << "the form closes after the submission";
    EXPECT_EQ(storedReport().records.size(), 2u) << "offline, the new entry is stored beside the other";
    // The test never calls loadData() here, so the second row shows that the list refreshed itself
    // after the submission.
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(shows("Ana"));
    EXPECT_TRUE(shows("Cy"));
}

TEST_F(OfflineRecordListTest, AnUnreadableEntryIsListedAsAnErrorBesideTheOthers) {
    storeWorkOrder("Ana");
    // Stored between two readable entries, so it is row 1. Reading has to go on past it for Ben to
    // appear.
    storeUnreadableWorkOrder();
    storeWorkOrder("Ben");
    openWorkOrderRecords();
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(shows("Ana"));
    EXPECT_TRUE(shows("Ben"));
    EXPECT_THAT(texts(), Contains(HasSubstr("This stored entry cannot be read")));
    // It can be opened and deleted like any other.
    ASSERT_TRUE(driver->swipeCell(*list()->tableView(), 0, 1, UIKit::SwipeEdge::trailing, "Delete"));
    driver->advance(1);
    EXPECT_EQ(rows(), 2);
    // Together with the count of two, this shows that the unreadable entry was the one that went.
    EXPECT_THAT(texts(), Not(Contains(HasSubstr("cannot be read"))));
}

TEST_F(OfflineRecordListTest, AnEmptyFormSaysSoAndAFailedReadIsSaid) {
    storeWorkOrder("Ana");
    openWorkOrderRecords();
    ASSERT_TRUE(driver->swipeCell(*list()->tableView(), 0, 0, UIKit::SwipeEdge::trailing, "Delete"));
    driver->advance(1);
    EXPECT_TRUE(shows(OfflineRecordListController::noRecordsMessage));
    storeWorkOrder("Ben");
    // Reads again in the list that is already open, which must take its empty message away once a
    // record comes back.
    list()->loadData();
    driver->advance(1);
    EXPECT_FALSE(shows(OfflineRecordListController::noRecordsMessage));
    EXPECT_TRUE(shows("Ben"));

    const std::string failed = "The stored entries could not be read. the store is locked";
    // Swapped in after the list has loaded Ben, so the next read fails while there are records on
    // screen.
    RIRavaRodidirov::ServiceLocator::setOfflineServices(std::make_shared<FailingOfflineStore>());
    list()->loadData();
    driver->advance(1);
    EXPECT_TRUE(shows("Ben")) << "a failed read keeps the records shown";
    // With records already shown, the failure comes as an alert over them. It is dismissed below
    // before a second screen is set up.
    const auto alert = driver->alert();
    ASSERT_TRUE(alert) << "a failed read said nothing";
    EXPECT_EQ(alert->message, failed);
    ASSERT_TRUE(driver->tapAlertAction("OK"));
    driver->advance(1);

    // A list that has never read anything, with a navigation controller and driver of its own. The
    // failing store is still in place, so its first read fails too; nothing here calls loadData(),
    // as bringing up the screen starts it.
    auto fresh = UIKit::UIViewController::make<OfflineRecordListController>(workOrderInfo(),
                                                                            OfflineScreenState::offline);
    UIKit::TestDriver second(UIKit::UIViewController::make<UIKit::UINavigationController>(fresh));
    second.advance(1);
    EXPECT_EQ(fresh->tableView()->numberOfRows(0), 0);
    EXPECT_THAT(second.visibleTexts(), Not(Contains(OfflineRecordListController::noRecordsMessage)))
        << "a first read that fails is not shown as no records";
    EXPECT_THAT(second.visibleTexts(), Contains(failed));
    EXPECT_THAT(second.visibleTexts(), Contains("Add Work Order")) << "the title comes before the records";
}

// Stored records whose first read fails, times out or comes back
// unreadable are never shown as none: the list says what failed.
TEST_F(OfflineRecordListTest, AFirstReadThatFailsStallsOrAnswersGarbageSaysSo) {
    storeWorkOrder("Ana");
    const std::string failed = "The stored entries could not be read. ";
    // Each case pairs a way for the read to go wrong with the full text expected: the list's
    // prefix followed by the reason. Only the first reason comes from the error passed to the
    // core; the others have wording of their own.
    const struct {
        const char* name;
        faults::Fault fault;
        std::string shown;
    } cases[] = {
        {"fails", faults::Fault::fail, failed + "The store is locked."},
        {"stalls", faults::Fault::stall, failed + KQLocalizedString("commonerror.requesttimedout")},
        {"answers garbage", faults::Fault::garbage, failed + "The server's answer could not be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew inside the loop, so a fault set for one case does not carry over into the
        // next.
        faults::FaultyCore core;
        core.set("fetchOfflineReport", c.fault,
                 Base::makeError<Base::GenericError>(std::string("The store is locked.")));
        openWorkOrderRecords();
        // The stalled read never answers by itself, so enough time must pass for its time-out to
        // be reported. The same step serves the two cases that fail sooner.
        driver->advance(61);
        EXPECT_THAT(texts(), Contains(c.shown));
        EXPECT_FALSE(shows(OfflineRecordListController::noRecordsMessage)) << "a stored record shown as none";
        EXPECT_FALSE(shows("Ana"));
        // The screens are closed and settled while the faulty core still exists, since it goes
        // only at the end of the loop body.
        driver.reset();
        root.reset();
        settle();
    }
}

TEST(OfflineRecordRow, BlankTitlesKeepTheirLines) {
    using RIRavaRodidirov::OfflineRecordValue;
    // Pictures give no title and blank texts are skipped. In the last record A is empty, so B
    // gives the title "Ben" and the link C gives the detail with its name "Site". Where nothing is
    // left a single space stands in, so the label is not empty and keeps its line.
    const struct {
        const char* name;
        RIRavaRodidirov::OfflineRecord record;
        std::string title, detail;
    } cases[] = {
        {"no texts", {"1", {{"Photo", OfflineRecordValue::Image{"/x.png"}}}}, " ", " "},
        {"one text", {"2", {{"Technician", OfflineRecordValue::Text{"Ana"}}}}, "Ana", " "},
        {"blank first",
         {"3",
          {{"A", OfflineRecordValue::Text{""}},
           {"B", OfflineRecordValue::Text{"Ben"}},
           {"C", OfflineRecordValue::Link{"https://x.test", "", "Site"}}}},
         "Ben",
         "Site"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cell is made without a table or a store, so the titles depend on the record alone.
        auto cell =
            UIKit::UIView::make<OfflineRecordListTableViewCell>(UIKit::UITableViewCellStyle::default_, "id");
        cell->setViewModel(c.record);
        EXPECT_EQ(cell->textLabel()->text(), c.title);
        EXPECT_EQ(cell->detailTextLabel()->text(), c.detail);
    }
}

}  // namespace offlinetests
