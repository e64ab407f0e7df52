// Writes whose requests reach the store out of order: the fault service
// holds a write's request on its way and sends it on after the person's
// next one (the network reorders). Every write the service interfaces name
// meets every fault, the held request among them; and a person's edit
// driven through the screens (a record edit, a bulk edit, a kanban move),
// its first request held until after the second, leaves the store with what
// was sent last.
#include "report/KanbanBoardFixture.h"
#include "report/WorkOrderListingFixture.h"

#include "Utilities/Translator.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/NetworkServiceWrapper.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/ReportService.h"
#include "support/CallProbes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

namespace reordered_requests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
using faults::Fault;
using ::testing::Contains;

constexpr double pastTheTimeout = 61;

// A network that answers every request with an empty success.
class ReorderAnsweringClient final : public RR::NetworkClient {
public:
    void send(const RR::NetworkRequest&, Completion completion) override {
        completion(RR::NetworkResponse{});
    }
};

class ReorderedRequestTest : public report_fixture::WorkOrderListingTest {
protected:
    bool shows(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// Every write call of the interfaces, under each of the fault service's
// faults: answered once on the main thread (a write's own answer after
// the time-out besides); a held request reaches its service only when
// released, and its answer then comes as a late one.
TEST_F(ReorderedRequestTest, EveryWriteOfTheInterfacesMeetsEveryFaultAndAHeldRequestGoesOnWhenReleased) {
    RR::NetworkClient::setShared(std::make_shared<ReorderAnsweringClient>());
    const auto writes = faults::FaultyCore::writeCalls();
    ASSERT_FALSE(writes.empty());
    const std::vector<std::pair<const char*, Fault>> faultsTried = {
        {"fail", Fault::fail},
        {"stall", Fault::stall},
        {"twice", Fault::twice},
        {"late", Fault::late},
        {"garbage", Fault::garbage},
        {"made, then the core's time-out", Fault::madeThenTimedOut},
        {"made, then garbled", Fault::madeThenGarbled},
        {"held", Fault::held},
    };
    const auto timedOut = RR::callguard::timedOutError()->localizedDescription();
    // Whose answer after the time-out the guard hands on by itself (the
    // others' callers ask for it where they take it).
    std::set<std::string> takesLate;
    for (const auto& call : RR::callguard::guardedCalls())
        if (call.late == RR::LateAnswer::taken)
            takesLate.insert(std::string(call.interface) + "::" + call.method);
    std::set<std::string> probed;
    for (const auto& probe : faults::callProbes()) {
        if (std::find(writes.begin(), writes.end(), probe.call) == writes.end()) continue;
        probed.insert(probe.call);
        for (const auto& [name, fault] : faultsTried) {
            SCOPED_TRACE(probe.call + " under " + name);
            core->set(probe.call, fault);
            auto answers = std::make_shared<std::vector<std::string>>();
            const bool asked = probe.ask([answers, timedOut](const std::string& error) {
                if (!Foundation::isMainThread()) answers->push_back("off the main thread");
                answers->push_back(error.empty() ? "value" : error == timedOut ? "time-out" : "error");
            });
            ASSERT_TRUE(asked);
            settle();
            advance(pastTheTimeout);
            settle();
            if (fault == Fault::held) {
                EXPECT_EQ(core->heldRequests(), 1) << "a held write went on";
                EXPECT_EQ(*answers, std::vector<std::string>{"time-out"});
                core->releaseHeld();
                settle();
                EXPECT_EQ(core->heldRequests(), 0);
                EXPECT_EQ(answers->size(), takesLate.count(probe.call) ? 2u : 1u)
                    << "the released request's answer is not heard";
            }
            core->releaseLate();
            settle();
            core->set(probe.call, Fault::none);
            ASSERT_FALSE(answers->empty()) << "left waiting";
            EXPECT_EQ(std::count(answers->begin(), answers->end(), "off the main thread"), 0);
            EXPECT_LE(answers->size(), 2u);
            if (answers->size() == 2) {
                EXPECT_EQ(answers->front(), "time-out") << "answered twice";
            }
        }
    }
    EXPECT_EQ(probed, std::set<std::string>(writes.begin(), writes.end())) << "a write without a probe";
    RR::NetworkClient::setShared(nullptr);
}

// Requests held and released, last first: each reaches the service after
// those sent after it.
TEST_F(ReorderedRequestTest, HeldRequestsReachTheStoreLastFirst) {
    const auto ids = [&] {
        std::vector<std::string> out;
        if (auto records = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order"))
            for (const auto& record : *records) out.push_back(record.first);
        return out;
    };
    // The listing's first look seeds the work orders.
    ASSERT_TRUE(open(false));
    const auto seeded = ids();
    ASSERT_GE(seeded.size(), 2u);
    core->set("KQReportService::deleteRecords", Fault::held);
    std::vector<std::string> reached;
    for (int which = 0; which < 2; ++which) {
        RR::Reports::Record record;
        record.recordID = seeded[std::size_t(which)];
        RR::KQReportService::shared()->deleteRecords(
            {record.recordID}, RR::Reports::reportInfo(workOrders()),
            [&, id = record.recordID](RR::Result<RR::Reports::DeleteResponse>) { reached.push_back(id); },
            "held-" + std::to_string(which));
    }
    settle();
    EXPECT_EQ(ids(), seeded) << "a held request reached the store";
    core->set("KQReportService::deleteRecords", Fault::none);
    core->releaseHeld();
    settle();
    EXPECT_EQ(ids().size(), seeded.size() - 2);
    EXPECT_EQ(reached, (std::vector<std::string>{seeded[1], seeded[0]})) << "released in the order held";
}

// A record edited from its page, the first Submit's request held on its
// way ("may already be saved"), edited again and submitted; the first
// request reaches the store last. The store ends with what was sent last,
// the page shows it, and nobody was told of an error. Phone and tablet.
TEST_F(ReorderedRequestTest, ARecordEditWhoseFirstRequestArrivesLastLeavesWhatWasSentLast) {
    const auto mayBeSaved = KQLocalizedString("commonerror.timedout");
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        core.reset();
        core = std::make_unique<faults::FaultyCore>();
        auto screen = open(tablet);
        ASSERT_TRUE(screen);
        const auto id = openRecordEdit(*screen, tablet, 1);
        ASSERT_FALSE(id.empty());
        ASSERT_NO_FATAL_FAILURE(retype("FirstValue"));
        core->set("KQFormAPIService::updateRecord", Fault::held);
        ASSERT_NO_FATAL_FAILURE(submit());
        driver->advance(pastTheTimeout);
        EXPECT_TRUE(shows(mayBeSaved)) << ::testing::PrintToString(driver->visibleTexts());
        ASSERT_EQ(core->heldRequests(), 1);
        ASSERT_TRUE(driver->tapButton(KQLocalizedString("ui.label.dismiss")));
        driver->advance(1);
        core->set("KQFormAPIService::updateRecord", Fault::none);
        ASSERT_NO_FATAL_FAILURE(retype("SecondValue"));
        ASSERT_NO_FATAL_FAILURE(submit());
        driver->advance(3);
        EXPECT_EQ(storedTechnician(id), "SecondValue");
        core->releaseHeld();
        driver->advance(3);
        EXPECT_EQ(storedTechnician(id), "SecondValue")
            << "the first request, arriving last, undid the second";
        EXPECT_FALSE(shows(KQLocalizedString("commonerror.erroroccured")));
        driver.reset();
        core.reset();
        if (HasFatalFailure()) return;
    }
}

// A bulk edit of two records, the first Submit's request held on its way
// ("may already be saved"), the technician typed again and submitted; the
// first request reaches the store last. Both records keep what was sent
// last and nobody is told of an error. Phone and tablet.
TEST_F(ReorderedRequestTest, ABulkEditWhoseFirstRequestArrivesLastLeavesWhatWasSentLast) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        core.reset();
        core = std::make_unique<faults::FaultyCore>();
        auto screen = open(tablet);
        ASSERT_TRUE(screen);
        const auto picked = openBulkEdit(*screen, tablet);
        ASSERT_EQ(picked.size(), 2u);
        ASSERT_NO_FATAL_FAILURE(retype("FirstBulk"));
        core->set("KQFormAPIService::updateRecords", Fault::held);
        ASSERT_NO_FATAL_FAILURE(submit());
        driver->advance(pastTheTimeout);
        EXPECT_TRUE(shows(KQLocalizedString("commonerror.timedout")))
            << ::testing::PrintToString(driver->visibleTexts());
        ASSERT_EQ(core->heldRequests(), 1);
        ASSERT_TRUE(driver->tapButton(KQLocalizedString("ui.label.dismiss")));
        driver->advance(1);
        core->set("KQFormAPIService::updateRecords", Fault::none);
        ASSERT_NO_FATAL_FAILURE(retype("SecondBulk"));
        ASSERT_NO_FATAL_FAILURE(submit());
        driver->advance(3);
        for (const auto& record : picked) EXPECT_EQ(storedTechnician(record.recordID), "SecondBulk");
        core->releaseHeld();
        driver->advance(3);
        for (const auto& record : picked)
            EXPECT_EQ(storedTechnician(record.recordID), "SecondBulk")
                << "the first request, arriving last, undid the second";
        EXPECT_FALSE(shows(KQLocalizedString("commonerror.erroroccured")));
        EXPECT_FALSE(driver->alert()) << "the late first answer is told";
        driver.reset();
        core.reset();
        if (HasFatalFailure()) return;
    }
}

}  // namespace reordered_requests

namespace reordered_kanban {

using namespace kanban_board_tests;

class ReorderedKanbanTest : public KanbanBoardTest {
protected:
    // The column a card shows in, of those the board shows; empty if none.
    std::string shownColumn(const std::string& id) {
        for (const auto& shown : screen->reportViewControllers()) {
            const auto key = shown->kanbanCategory().key;
            const auto ids = shownIDs(key);
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) return key;
        }
        return {};
    }
    long rowOf(const std::string& key, const std::string& id) {
        const auto ids = shownIDs(key);
        return long(std::find(ids.begin(), ids.end(), id) - ids.begin());
    }
};

// The tablet's board: a card moved to one column, its request held on its
// way ("may already be made"), then moved on to another; the first request
// reaches the store last. The store and the board keep the column moved to
// last, and nobody is told of an error.
TEST_F(ReorderedKanbanTest, AMoveWhoseFirstRequestArrivesLastLeavesTheCardWhereItWasMovedLast) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    auto core = std::make_unique<faults::FaultyCore>();
    const std::string moved = shownIDs("Open").at(0);
    core->set("KQReportService::updateKanbanRecord", faults::Fault::held);
    const auto inProgress = headOf("In Progress");
    dragCard("Open", 0, {{inProgress.x, inProgress.y + 150}});
    driver->advance(61);
    ASSERT_EQ(core->heldRequests(), 1);
    if (const auto alert = driver->alert()) {
        EXPECT_EQ(alert->message, KQLocalizedString("commonerror.timedout.edit"));
        ASSERT_TRUE(tapAlert(alert->actions.front()));
    }
    driver->advance(2);
    core->set("KQReportService::updateKanbanRecord", faults::Fault::none);
    const auto from = shownColumn(moved);
    ASSERT_FALSE(from.empty()) << "the card left the board";
    const auto onHold = headOf("On Hold");
    dragCard(from, rowOf(from, moved), {{onHold.x, onHold.y + 150}});
    driver->advance(2);
    EXPECT_EQ(storedStatus(moved), "On Hold");
    EXPECT_FALSE(driver->alert());
    core->releaseHeld();
    driver->advance(3);
    EXPECT_EQ(storedStatus(moved), "On Hold") << "the first request, arriving last, undid the second";
    EXPECT_EQ(shownColumn(moved), "On Hold") << "the card jumped back";
    EXPECT_FALSE(driver->alert()) << "an error was told";
    screen->reloadReport();
    driver->advance(2);
    EXPECT_EQ(shownColumn(moved), "On Hold");
}

}  // namespace reordered_kanban
