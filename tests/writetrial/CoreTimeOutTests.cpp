// A keyed write that the store made but whose answer the core lost in its
// own network time-out (not the guard's): the attempt stays open, so the
// person's retry carries the same key and the store answers it as the
// first, instead of making the change again (a second copy) or refusing it
// as done ("already acted on"). Driven through the fault service in front
// of the sample backend, with each screen's own keying code.
#include "Approval/ApprovalActionController/ApproverActionViewController.h"
#include "Foundation/RunLoop.h"
#include "Kanban/KanbanListReport/KanbanReportPromises.h"
#include "Report/Actions/ReportActionInteractor.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "support/FaultyCore.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Approval.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Promise/Promise.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace core_timeout {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using faults::Fault;

namespace {

// The three components name the same application and differ in link name, title and type. The
// board's link name is also the report that seed() and storedStatus() use, so the move is made and
// checked on the same report.
RR::Component workOrders() {
    return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                         "All Work Orders", RR::ComponentType::report, false, {}, std::nullopt, std::nullopt,
                         std::nullopt);
}
RR::Component board() {
    return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Work_Order_Board",
                         "Work Order Board", RR::ComponentType::kanban, false, {}, std::nullopt, std::nullopt,
                         std::nullopt);
}
RR::Component pendingApprovals() {
    return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "kq_pending",
                         "Pending Tasks", RR::ComponentType::pendingApprovals, false, {}, std::nullopt,
                         std::nullopt, std::nullopt);
}

// The report screens' actions over "All Work Orders".
class WorkOrderActions final : public ReportActionInteractor {
public:
    // Only the component is filled in; the rest of the report keeps its defaults. The constructor
    // sets it so that actionReport() holds a value before the first action is asked.
    WorkOrderActions() {
        m_report.emplace();
        m_report->component = std::make_shared<const RR::Component>(workOrders());
    }
    const std::optional<RR::ListReport>& actionReport() const override { return m_report; }

private:
    std::optional<RR::ListReport> m_report;
};

}  // namespace

// Both tests send their writes through the screens' own code with the fault service in place, but
// check the result by asking the backend object directly. What is stored and what the person was
// told are therefore judged separately.
class CoreTimeOutTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        // The process id keeps test processes running side by side out of each other's store.
        // Tests within one process share the path, so the folder is emptied both before and after
        // each test.
        m_data = fs::temp_directory_path() / ("plx-coretimeout-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        // The folders are given before the default backend is asked for, so that it works on the
        // sample application and this test's own data folder.
        RR::ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app",
                                                     m_data);
        backend = RR::ServiceLocator::defaultBackend();
        RR::ServiceLocator::setBackend(backend);
        core = std::make_unique<faults::FaultyCore>();
    }
    // Takes things down in the reverse order of their making: the screens before the fault
    // service, that before the locator's backend, and the fixture's own hold on the backend before
    // its data folder is deleted.
    void TearDown() override {
        driver.reset();
        core.reset();
        RR::ServiceLocator::reset();
        RR::ServiceLocator::setDefaultBackendFolders({}, {});
        backend.reset();
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }
    // The sample's work orders, seeded as a report's first look seeds them.
    void seed() {
        bool seeded = false;
        backend->withSeededReport(
            "plexora_demo", "field_service", "Work_Order_Board",
            [&](RR::Result<RR::Reports::ReportDefinition> done) { seeded = bool(done); });
        // The callback writes to a local variable by reference, so the answer has to be delivered
        // here, before the function returns.
        settle();
        ASSERT_TRUE(seeded);
    }
    // A failed read gives an empty list rather than an error, which the caller's check for at
    // least three records catches.
    std::vector<std::string> workOrderIDs() {
        std::vector<std::string> ids;
        if (auto records = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order"))
            for (const auto& record : *records) ids.push_back(record.first);
        return ids;
    }
    // The two bracketed words stand for a failed read and a record without the column. Neither
    // equals a status the test moves to, so neither can pass for a move that was made.
    std::string storedStatus(const std::string& recordID) {
        auto values = backend->recordValues("plexora_demo", "field_service", "Work_Order_Board", recordID);
        if (!values) return "<error>";
        for (const auto& [column, value] : *values)
            if (column == "Status") return value;
        return "<none>";
    }
    // What a promise of a write told: "done", or its error's words.
    template <class T>
    std::string told(Promises::Promise<T> promise) {
        // The string is shared with both callbacks, so one that runs after this function has
        // returned still writes to live memory. If neither has run once things settle, the
        // starting text is what the caller gets.
        auto said = std::make_shared<std::string>("<no answer>");
        promise.then([said](const T&) { *said = "done"; }).catch_([said](const Base::Error& error) {
            *said = error->localizedDescription();
        });
        settle();
        return *said;
    }

    std::shared_ptr<RR::LocalBackend> backend;
    std::unique_ptr<faults::FaultyCore> core;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    fs::path m_data;
};

// Each road: the write is made and answered with the core's time-out, then
// asked again as the person does after "Please try again".
TEST_F(CoreTimeOutTest, AWriteMadeAndAnsweredWithTheCoresTimeOutIsTriedAgainUnderItsKeyAndMadeOnce) {
    ASSERT_NO_FATAL_FAILURE(seed());
    WorkOrderActions actions;
    const auto seeded = workOrderIDs();
    // Each road needs a record of its own: the deleted one must not be the one copied or moved.
    ASSERT_GE(seeded.size(), 3u);
    RR::Reports::Record deleted;
    deleted.recordID = seeded[0];
    RR::Reports::Record copied;
    copied.recordID = seeded[1];
    const auto moved = seeded[2];
    const auto movedFrom = storedStatus(moved);
    // The target always differs from the present status: a card on "On Hold" goes to "Completed",
    // any other to "On Hold". Otherwise the check would hold with no move made.
    const std::string movedTo = movedFrom == "On Hold" ? "Completed" : "On Hold";
    // How many work orders there were before the road's first ask.
    std::size_t before = 0;

    // The lambdas capture by reference, so each check reads the count as last set by the loop, not
    // the zero it starts with.
    const struct Road {
        const char* name;
        const char* call;
        std::function<std::string()> ask;
        std::function<bool()> madeOnce;
    } roads[] = {
        {"duplicate", "KQReportService::duplicateRecords",
         [&] { return told(actions.duplicateRecords({copied}, nullptr)); },
         [&] { return workOrderIDs().size() == before + 1; }},
        {"delete", "KQReportService::deleteRecords",
         [&] { return told(actions.deleteRecords({deleted}, nullptr)); },
         [&] {
             // The count and the missing ID together show that this record went and no other did:
             // of 10 records, 9 must be left, without the first.
             const auto ids = workOrderIDs();
             return ids.size() == before - 1 && std::find(ids.begin(), ids.end(), seeded[0]) == ids.end();
         }},
        {"kanban move", "KQReportService::updateKanbanRecord",
         [&] {
             return told(KanbanReportPromises::updateKanbanRecord(board(), moved, "Status", movedFrom,
                                                                  movedTo, nullptr));
         },
         [&] { return storedStatus(moved) == movedTo; }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        // Counted afresh for each road, because the earlier ones change the total. From 10
        // records, a duplicate made once leaves 11; a retry that copied again would leave 12.
        before = workOrderIDs().size();
        core->set(road.call, Fault::madeThenTimedOut);
        const auto first = road.ask();
        EXPECT_NE(first, "done");
        // Checked before the retry too; otherwise a write first made by the retry would look the
        // same as one made by the first ask.
        EXPECT_TRUE(road.madeOnce()) << "the fault service did not let the write through";
        core->set(road.call, Fault::none);
        EXPECT_EQ(road.ask(), "done") << "the retry is told what the store did";
        EXPECT_TRUE(road.madeOnce()) << "made again by its retry";
        const auto keys = core->keysSent(road.call);
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_FALSE(keys[0].empty());
        EXPECT_EQ(keys[1], keys[0]) << "the core's time-out ended the attempt";
        // Any answer will do here, the store's refusal included, since the record to delete is
        // already gone by now. What matters is the key this third ask carries.
        EXPECT_NE(road.ask(), "<no answer>");
        const auto again = core->keysSent(road.call);
        ASSERT_EQ(again.size(), 3u);
        EXPECT_NE(again[2], keys[0]) << "answered, the same change asked again is another write";
    }
}

// The approval screen: "Approve" answered with the core's time-out, then
// tapped again, is approved once and told so, never "already acted on".
TEST_F(CoreTimeOutTest, AnApprovalAnsweredWithTheCoresTimeOutAndTriedAgainIsApprovedOnceAndToldSo) {
    std::optional<RR::ApprovalTask> task;
    backend->fetchRecentApprovalList(RR::ApprovalAPIInfo::make(pendingApprovals()),
                                     [&](RR::Result<RR::Approval> answer) {
                                         // A failed assertion in this callback leaves only the
                                         // callback, so the test itself stops at the check after
                                         // the run loop, where the task is still empty.
                                         ASSERT_TRUE(answer);
                                         ASSERT_FALSE(answer->approvalTasks.empty());
                                         task = answer->approvalTasks.front();
                                     });
    Foundation::RunLoop::main().runUntil([&] { return task.has_value(); }, 20);
    ASSERT_TRUE(task);
    std::optional<RR::ApprovalSummary> summary;
    backend->fetchApprovalSummary(task->form.linkName, task->recordID, task->approvalID, pendingApprovals(),
                                  [&](RR::Result<RR::ApprovalSummary> answer) {
                                      ASSERT_TRUE(answer);
                                      summary = *answer;
                                  });
    Foundation::RunLoop::main().runUntil([&] { return summary.has_value(); }, 20);
    ASSERT_TRUE(summary);
    auto action = UIKit::UIViewController::make<ApproverActionViewController>(
        *summary, std::vector<RR::ApprovalStatus>{RR::ApprovalStatus::approve, RR::ApprovalStatus::reject},
        nullptr, nullptr);
    // A plain controller sits at the bottom of the stack, so the approval screen is pushed over
    // another one instead of being the root.
    auto root = UIKit::UIViewController::make();
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
    driver = std::make_unique<UIKit::TestDriver>(navigation);
    navigation->pushViewController(action, false);
    driver->advance(1);

    // Set only after the task and its summary have been fetched and the screen is up, so that the
    // fault meets the tap alone.
    core->set("executeApprovalAction", Fault::madeThenTimedOut);
    ASSERT_TRUE(driver->tapRow("Approve"));
    driver->advance(1);
    EXPECT_FALSE(driver->alert()) << "a lost answer told as an approval";
    // Kept for the failure message of the second tap, because dismissing the error may change what
    // is on screen.
    const auto firstTexts = driver->visibleTexts();
    core->set("executeApprovalAction", Fault::none);
    // The button is tapped only if it is there; the test goes on to the second "Approve" either
    // way.
    if (auto dismissed = driver->tapButton(KQLocalizedString("ui.label.dismiss")); dismissed)
        driver->advance(1);
    ASSERT_TRUE(driver->tapRow("Approve")) << ::testing::PrintToString(firstTexts);
    driver->advance(1);
    auto alert = driver->alert();
    ASSERT_TRUE(alert) << ::testing::PrintToString(driver->visibleTexts());
    EXPECT_EQ(alert->message, "The task was approved.");

    const auto keys = core->keysSent("executeApprovalAction");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FALSE(keys[0].empty());
    EXPECT_EQ(keys[1], keys[0]) << "the core's time-out ended the attempt";
    std::optional<RR::ApprovalSummary> stored;
    // Read again from the backend, since the earlier summary was taken before the taps. A failed
    // answer leaves the value empty, and the check after the wait then ends the test.
    backend->fetchApprovalSummary(task->form.linkName, task->recordID, task->approvalID, pendingApprovals(),
                                  [&](RR::Result<RR::ApprovalSummary> answer) {
                                      if (answer) stored = *answer;
                                  });
    Foundation::RunLoop::main().runUntil([&] { return stored.has_value(); }, 20);
    ASSERT_TRUE(stored);
    // Two taps must leave one history entry. This check is fatal because the next line reads the
    // first entry, which an empty history would not have.
    ASSERT_EQ(stored->history.size(), 1u) << "acted on more than once";
    EXPECT_EQ(stored->history[0].status, RR::ApprovalStatus::approve);
}

}  // namespace core_timeout
