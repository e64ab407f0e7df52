// A second start on a data folder whose log another program keeps locked:
// the backend opens its stores and runs every road off the main thread. Each
// call returns before its answer, which comes on the main queue in the
// store's own words for a file in use, never SQLite's "locking protocol";
// a cached list is not waited for; once the lock is let go the same backend
// answers with the records.

#include "BuildPaths.h"
#include "RIRavaRodidirov/Approval.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/ChoiceList.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/KQNotification.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/SectionList.h"

#include "support/OtherProgramsLock.h"
#include "support/RuntimeFixture.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "Promise/Promise.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace locked_log_tests {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

// Gives each test a data folder of its own, emptied before the test and deleted after it. The
// folder outlives any one backend, so a test can start several backends on the same data, one
// after another.
class LockedLogTest : public RuntimeFixture {
public:
    // Public and static because the table of roads below stands outside the fixture and calls this
    // without a test object.
    static Reports::ReportInfo workOrders() {
        Reports::ReportInfo report;
        report.appOwner = "plexora_demo";
        report.appLinkName = "field_service";
        report.linkName = "All_Work_Orders";
        return report;
    }

protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        // The process id keeps two test processes running at once out of each other's folder. Ids
        // come round again, so whatever an earlier run left under the same name is removed before
        // the folder is made.
        root = fs::temp_directory_path() / ("plx-lockedlog-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // Runs after a failed ASSERT too, so the folder goes either way. The backends a test body
    // holds in its own variables are released before this is reached.
    void TearDown() override {
        fs::remove_all(root);
        RuntimeFixture::TearDown();
    }
    // Builds a new backend at each call, on the same root. A second call is therefore a second
    // start on the data the first one left.
    std::shared_ptr<LocalBackend> start() {
        return std::make_shared<LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", root);
    }
    fs::path root;
};

// A road asked as a screen asks it: what it answered, as a person reads it;
// none until the main queue gave the answer.
struct Road {
    const char* name;
    // Asks the backend and hands the answer over as text. The callback is captured by value in the
    // entries below, because it has to be callable after ask has returned.
    std::function<void(LocalBackend&, std::function<void(std::string)>)> ask;
};

// Turns success and failure alike into one string, so roads with different result types can share
// one table and one loop. T is named at each call, since it cannot be deduced from a lambda passed
// where a std::function is expected.
template <class T>
std::string said(const Result<T>& result, const std::function<std::string(const T&)>& shown) {
    return result ? shown(*result) : result.error()->localizedDescription();
}

// The first entry must stay the report's page: the test takes roads[0] by index to seed the store
// and again to compare records after the lock is gone. Other roads may be added behind it.
const Road roads[] = {
    {"a report's first page",
     [](LocalBackend& backend, std::function<void(std::string)> done) {
         ListReportAPIConfiguration configuration;
         // The 50 here goes with the "50 records" the test expects from its first start; change
         // the two together.
         configuration.fetchMode = {1, 50};
         backend.fetchListReport(
             LockedLogTest::workOrders(), configuration,
             [done](Result<ListReport> page) {
                 done(said<ListReport>(page, [](const ListReport& shown) {
                     return std::to_string(shown.records.size()) + " records";
                 }));
             },
             false);
     }},
    {"a report's total",
     [](LocalBackend& backend, std::function<void(std::string)> done) {
         backend.fetchTotalRecordsCount(LockedLogTest::workOrders(), {}, [done](Result<int> total) {
             done(said<int>(total, [](const int& count) { return "total " + std::to_string(count); }));
         });
     }},
    {"the pending approvals",
     [](LocalBackend& backend, std::function<void(std::string)> done) {
         backend.fetchRecentApprovalList({"plexora_demo", "field_service"}, [done](Result<Approval> list) {
             done(said<Approval>(list, [](const Approval& shown) {
                 return std::to_string(shown.approvalTasks.size()) + " tasks";
             }));
         });
     }},
    {"a lookup's page",
     [](LocalBackend& backend, std::function<void(std::string)> done) {
         LookupSettings lookup;
         lookup.isLookupField = true;
         lookup.referenceApplicationName = "field_service";
         lookup.referenceFormName = "Add_Work_Order";
         lookup.displayField = "Problem";
         // The page is read by the function passed in, which is given the backend to ask. It holds
         // its own copy of the lookup, because the local one ends with this call.
         backend.fetchLookupPage(
             "plexora_demo", lookup,
             [lookup](LocalBackend& asked) { return asked.lookupChoices("plexora_demo", lookup, "", 0, 50); },
             [done](Result<std::vector<Choice>> page) {
                 done(said<std::vector<Choice>>(page, [](const std::vector<Choice>& shown) {
                     return std::to_string(shown.size()) + " choices";
                 }));
             });
     }},
    {"keeping a report offline",
     [](LocalBackend& backend, std::function<void(std::string)> done) {
         const Component report(Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                                "All Work Orders", ComponentType::report, false, ThemeColor::blue,
                                std::nullopt, std::nullopt, std::nullopt);
         backend.keepReportOffline(report, true, [done](Result<Base::Unit> kept) {
             // Success carries no value, so a fixed word stands for it.
             done(said<Base::Unit>(kept, [](const Base::Unit&) { return std::string("kept"); }));
         });
     }},
    {"the notifications' first page",
     [](LocalBackend& backend, std::function<void(std::string)> done) {
         backend.fetchNewNotifications(
             std::nullopt, false, std::nullopt, [done](Result<KQNotificationList> page) {
                 done(said<KQNotificationList>(page, [](const KQNotificationList& shown) {
                     return std::to_string(shown.notifications.size()) + " notifications";
                 }));
             });
     }},
    {"the notified applications",
     [](LocalBackend& backend, std::function<void(std::string)> done) {
         backend.fetchNotifiedApplist([done](Result<std::vector<KQNotificationApp>> apps) {
             done(said<std::vector<KQNotificationApp>>(apps, [](const std::vector<KQNotificationApp>& shown) {
                 return std::to_string(shown.size()) + " applications";
             }));
         });
     }},
    {"every notification marked read",
     [](LocalBackend& backend, std::function<void(std::string)> done) {
         backend.notificationMarkAllRead([done](Result<std::string> marked) {
             done(said<std::string>(marked, [](const std::string& shown) { return shown; }));
         });
     }},
    {"a record's comments",
     [](LocalBackend& backend, std::function<void(std::string)> done) {
         // This road answers through a promise instead of a callback parameter. The promise is not
         // kept here, so the answer has to reach the tap after this statement has ended.
         backend
             .getComments({"plexora_demo", "field_service", "All_Work_Orders"}, "1", std::nullopt,
                          std::nullopt)
             .tap([done](const Result<CommentsList>& list) {
                 done(said<CommentsList>(list, [](const CommentsList& shown) {
                     return std::to_string(shown.totalCount) + " comments";
                 }));
             });
     }},
    {"the offline entries' count",
     [](LocalBackend& backend, std::function<void(std::string)> done) {
         backend.fetchOfflineEntriesCount(Application::minimal("plexora_demo", "field_service"))
             .tap([done](const Result<int>& count) {
                 done(said<int>(count,
                                [](const int& entries) { return std::to_string(entries) + " entries"; }));
             });
     }},
};

TEST_F(LockedLogTest, EveryRoadAnswersOnTheMainQueueThatTheStoreIsInUseAndTheRecordsOnceLetGo) {
    // The first start: the records seeded, the file in the log's mode.
    std::string before;
    {
        // Lives only in this block, so the test lets go of the first backend before the lock is
        // taken and the second one starts.
        auto first = start();
        roads[0].ask(*first, [&](std::string shown) { before = std::move(shown); });
        // The test itself occupies the main thread, so an answer sent to the main queue can come
        // only while the loop is turned here.
        Foundation::RunLoop::main().runUntil([&] { return !before.empty(); }, 60);
        ASSERT_EQ(before, "50 records");
    }
    // The seed's keys, made after its records, are made before the other program comes.
    settle();
    // Held in an optional so that it can be let go in mid-test while the second backend lives on.
    std::optional<plx::test::OtherProgramsLogLock> lock(root / LocalBackend::databaseFileName);
    // Stops the test here if the lock was not obtained, since the busy answers expected below
    // depend on it.
    ASSERT_TRUE(lock->holds()) << "no other program holds the log";
    auto second = start();
    // No cached list is there to be shown at once; it is not waited for.
    EXPECT_FALSE(second->fetchSectionListFromCache(Application::minimal("plexora_demo", "field_service"),
                                                   std::nullopt));
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        // An optional tells "no answer yet" from an answer that is an empty text.
        std::optional<std::string> answer;
        bool onMain = false;
        road.ask(*second, [&](std::string shown) {
            // Noted inside the callback, because the checks further down run on the test's own
            // thread and could not tell where the answer came.
            onMain = Foundation::isMainThread();
            answer = std::move(shown);
        });
        // Checked before the loop is turned: an answer already present was given inside the call
        // itself. The message reads the answer only when the check fails, which is when there is
        // one.
        EXPECT_FALSE(answer) << "answered before the call returned: " << *answer;
        Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, 60);
        // An ASSERT, because the checks after it dereference the answer.
        ASSERT_TRUE(answer) << "never answered";
        EXPECT_TRUE(onMain);
        EXPECT_NE(answer->find(sqliteBusyMessage), std::string::npos) << *answer;
        EXPECT_EQ(answer->find("locking protocol"), std::string::npos) << *answer;
    }
    // Destroys the lock but keeps the second backend, so what follows shows that it recovers
    // without a new start.
    lock.reset();
    std::optional<std::string> page;
    roads[0].ask(*second, [&](std::string shown) { page = std::move(shown); });
    Foundation::RunLoop::main().runUntil([&] { return page.has_value(); }, 60);
    // An empty optional equals no string, so a page that never came fails here as well as one with
    // another count.
    EXPECT_EQ(page, before);
    // Every road is asked again, as each must recover and not just the report's page. Here only
    // the absence of the busy message is checked, not the counts.
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        std::optional<std::string> answer;
        road.ask(*second, [&](std::string shown) { answer = std::move(shown); });
        Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, 60);
        ASSERT_TRUE(answer) << "never answered";
        EXPECT_EQ(answer->find(sqliteBusyMessage), std::string::npos) << *answer;
    }
}

}  // namespace locked_log_tests
