// A large seed runs on a queue of its own, and the calls asking for its
// report wait for it: those calls alone wait past the request time-out. A
// call elsewhere that never answers ends in the time-out at its time,
// however long the seed runs; once the seed is done, time-outs are as before.

#include "BuildPaths.h"
#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include <unistd.h>

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

namespace {

constexpr int seededRecords = 2500;
constexpr Foundation::TimeInterval timeout = 5;

std::string readText(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// An image server that never answers: it keeps every handler.
class StalledAPIService final : public KQAPIService {
public:
    void fetchSectionList(const Application&, const OptionalEnvironmentInfo&,
                          CompletionHandler<SectionList> handler, bool) override {
        sections.push_back(std::move(handler));
    }
    void fetchComponents(const Application&, const std::vector<std::string>&, const OptionalEnvironmentInfo&,
                         CompletionHandler<std::vector<Component>> handler) override {
        components.push_back(std::move(handler));
    }
    void fetchFontDetails(const std::string&,
                          CompletionHandler<std::optional<FontURLDictionary>> handler) override {
        fonts.push_back(std::move(handler));
    }
    void downloadImage(const std::string&, const std::string&, const std::string&,
                       CompletionHandler<std::vector<std::uint8_t>> handler) override {
        images.push_back(std::move(handler));
    }
    std::vector<CompletionHandler<SectionList>> sections;
    std::vector<CompletionHandler<std::vector<Component>>> components;
    std::vector<CompletionHandler<std::optional<FontURLDictionary>>> fonts;
    std::vector<CompletionHandler<std::vector<std::uint8_t>>> images;
};

// Another report's server that never answers its page.
class StalledReportService final : public KQReportService {
public:
    void fetchListReport(const Reports::ReportInfo&, const ListReportAPIConfiguration&,
                         CompletionHandler<ListReport> handler, bool) override {
        pages.push_back(std::move(handler));
    }
    std::vector<CompletionHandler<ListReport>> pages;
};

// What a call has answered so far: each answer, as a person would see it.
using Answers = std::shared_ptr<std::vector<std::string>>;

template <class T>
Answers collect(Promises::Promise<T> promise, std::function<std::string(const T&)> shown) {
    auto answers = std::make_shared<std::vector<std::string>>();
    promise.tap([answers, shown](const auto& result) {
        answers->push_back(result ? shown(*result) : "failed: " + result.error()->localizedDescription());
    });
    return answers;
}

bool isTimeoutText(const std::string& answer) {
    return answer == "failed: The request timed out.";
}

class SeedWaitTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_scratch = fs::temp_directory_path() /
                    ("plx-seedwait-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch);
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", m_scratch / "sample",
                 fs::copy_options::recursive);
        const auto reports = m_scratch / "sample/apps/plexora_demo/field_service/reports";
        const auto workOrders = readText(reports / "All_Work_Orders.json");
        const auto larger = std::regex_replace(workOrders, std::regex("\"count\": 300"),
                                               "\"count\": " + std::to_string(seededRecords));
        ASSERT_NE(larger, workOrders);
        std::ofstream(reports / "All_Work_Orders.json") << larger;
        // A board with a large seed of its own over the large report: its
        // answer waits for one seed, then for the other.
        auto board = std::regex_replace(larger, std::regex("\"All_Work_Orders\""), "\"Large_Board\"");
        board = std::regex_replace(board, std::regex("\"seed\": 20"), "\"seed\": 21");
        board = std::regex_replace(board, std::regex("\"seed\": \\{"),
                                   R"("kanban": {"groupBy": "Status", "categories": ["Open", "In Progress", )"
                                   R"("On Hold", "Closed"], "recordsOf": "All_Work_Orders"},
  "seed": {)");
        ASSERT_NE(board.find("recordsOf"), std::string::npos);
        std::ofstream(reports / "Large_Board.json") << board;

        ServiceLocator::setDefaultBackendFolders(m_scratch / "sample", m_scratch / "data");
        backend = ServiceLocator::defaultBackend();
        ASSERT_GT(static_cast<long long>(seededRecords) * 11, LocalBackend::backgroundSeedValues)
            << "the report must be one that seeds on its own queue";
        ServiceLocator::setAPIService(api);
        ServiceLocator::setRequestTimeout(timeout);
        stepQueues();
    }
    void TearDown() override {
        ServiceLocator::reset();
        ServiceLocator::setDefaultBackendFolders({}, {});
        backend.reset();
        settle();
        fs::remove_all(m_scratch);
        RuntimeFixture::TearDown();
    }

    static Reports::ReportInfo report(const std::string& linkName) {
        Reports::ReportInfo info;
        info.appOwner = "plexora_demo";
        info.appLinkName = "field_service";
        info.linkName = linkName;
        return info;
    }

    // The report's first page, asked as the listing asks it.
    Answers firstPage() {
        return collect<ListReport>(
            guardedPromise<ListReport>([this](auto handler) {
                ListReportAPIConfiguration configuration;
                configuration.fetchMode = {1, 50};
                backend->fetchListReport(report("All_Work_Orders"), configuration, std::move(handler), false);
            }),
            [](const ListReport& page) { return std::to_string(page.records.size()) + " rows"; });
    }
    Answers total() {
        return collect<int>(guardedPromise<int>([this](auto handler) {
                                backend->fetchTotalRecordsCount(report("All_Work_Orders"), {},
                                                                std::move(handler));
                            }),
                            [](const int& count) { return "total " + std::to_string(count); });
    }
    // The board over it, whose answer waits for two seeds, one after the other.
    Answers board() {
        return collect<Reports::KanbanReport>(
            guardedPromise<Reports::KanbanReport>([this](auto handler) {
                backend->fetchKanbanReport(report("Large_Board"), {std::nullopt, 1, 20, std::nullopt},
                                           std::move(handler));
            }),
            [](const Reports::KanbanReport& shown) {
                return std::to_string(shown.data.size()) + " columns";
            });
    }

    // Calls elsewhere that never answer, asked as their screens ask them.
    std::vector<std::pair<std::string, Answers>> stalledCalls() {
        auto image = std::make_shared<std::vector<std::string>>();
        KQAPIService::shared().downloadImage(
            "https://example.org/logo.png", "plexora_demo", "field_service",
            [image](Result<std::vector<std::uint8_t>> result) {
                image->push_back(result ? "an image" : "failed: " + result.error()->localizedDescription());
            });
        auto other = collect<ListReport>(guardedPromise<ListReport>([this](auto handler) {
                                             ListReportAPIConfiguration configuration;
                                             configuration.fetchMode = {1, 50};
                                             elsewhere->fetchListReport(report("Elsewhere"), configuration,
                                                                        std::move(handler), false);
                                         }),
                                         [](const ListReport&) { return std::string("a page"); });
        return {{"an image download", image}, {"another report's page", other}};
    }

    // Each call has ended in the time-out error once its time-out passed, not before.
    void expectTimedOutAtTheirTime(const std::vector<std::pair<std::string, Answers>>& calls) {
        advance(timeout - 0.1);
        for (const auto& [name, answers] : calls) EXPECT_TRUE(answers->empty()) << name << " ended early";
        advance(0.2);
        pump();
        for (const auto& [name, answers] : calls) {
            ASSERT_EQ(answers->size(), 1u) << name << " still waits at its time-out";
            EXPECT_TRUE(isTimeoutText(answers->front())) << name << ": " << answers->front();
        }
    }

    // Lets the seeding queues and the store roads' queue run what they hold,
    // and the main queue answer.
    // The seeds run, then the reads waiting for them, which go on the store
    // roads once a seed answers on the main queue.
    void runSeeds() {
        Dispatch::DispatchQueue::drainAllStepped();
        pump();
        Dispatch::DispatchQueue::drainAllStepped();
        pump();
    }

    // The disk refuses the seed's records past the given one once it has begun.
    void refuseRecordsPast(int seq) {
        // The stores open off the main thread: a read waits for their tables.
        ASSERT_TRUE(backend->formRecords("plexora_demo", "field_service", "Add_Work_Order"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((m_scratch / "data" / LocalBackend::databaseFileName).c_str(), &db),
                  SQLITE_OK);
        const auto trigger = "CREATE TRIGGER refuse BEFORE INSERT ON records WHEN NEW.seq > " +
                             std::to_string(seq) + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
        EXPECT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    std::shared_ptr<LocalBackend> backend;
    std::shared_ptr<StalledAPIService> api = std::make_shared<StalledAPIService>();
    std::shared_ptr<StalledReportService> elsewhere = std::make_shared<StalledReportService>();

private:
    fs::path m_scratch;
};

}  // namespace

TEST_F(SeedWaitTest, OnlyTheCallsWaitingForTheSeedOutlastTheTimeOut) {
    auto page = firstPage();
    auto count = total();
    auto stalled = stalledCalls();
    expectTimedOutAtTheirTime(stalled);
    // The seed has not run yet: however long it takes, its calls go on waiting.
    advance(timeout * 5);
    EXPECT_TRUE(page->empty()) << page->front();
    EXPECT_TRUE(count->empty()) << count->front();

    runSeeds();
    EXPECT_EQ(*page, std::vector<std::string>{"50 rows"});
    EXPECT_EQ(*count, std::vector<std::string>{"total 2500"});
    // Their deadlines pass later: they answered once.
    advance(timeout * 3);
    EXPECT_EQ(page->size(), 1u);
    EXPECT_EQ(count->size(), 1u);
    for (const auto& [name, answers] : stalled) EXPECT_EQ(answers->size(), 1u) << name;
}

TEST_F(SeedWaitTest, OnceTheSeedIsDoneTimeOutsEndTheirCallsAtTheirTime) {
    auto page = firstPage();
    runSeeds();
    ASSERT_EQ(*page, std::vector<std::string>{"50 rows"});

    // The seeded report answers at once, and stalled calls end at their time.
    auto again = firstPage();
    runSeeds();
    EXPECT_EQ(*again, std::vector<std::string>{"50 rows"});
    expectTimedOutAtTheirTime(stalledCalls());
}

TEST_F(SeedWaitTest, ASeedThatFailsAnswersEachCallWaitingForItWithItsErrorOnce) {
    refuseRecordsPast(1200);
    auto page = firstPage();
    auto count = total();
    advance(timeout * 2);
    EXPECT_TRUE(page->empty()) << "timed out while its seed was still to run: " << page->front();

    runSeeds();
    for (const auto& answers : {page, count}) {
        ASSERT_EQ(answers->size(), 1u);
        EXPECT_NE(answers->front().find("disk I/O error"), std::string::npos) << answers->front();
    }
    advance(timeout * 3);
    EXPECT_EQ(page->size(), 1u) << "answered again: " << page->back();
    EXPECT_EQ(count->size(), 1u) << "answered again: " << count->back();
}

// The board's answer waits for its own seed, then for that of the report it
// shows: the second seed holds its time-out too.
TEST_F(SeedWaitTest, ACallWaitingForOneSeedAfterAnotherWaitsForBoth) {
    auto shown = board();
    advance(timeout * 2);
    // Its own seed: the report it shows starts seeding as this one ends.
    runSeeds();
    EXPECT_TRUE(shown->empty()) << "answered before the second seed: " << shown->front();
    advance(timeout * 2);
    EXPECT_TRUE(shown->empty()) << "timed out between the seeds: " << shown->front();

    settle();
    EXPECT_EQ(*shown, std::vector<std::string>{"4 columns"});
}

// Work a service holds for the call it is being asked holds that call's
// deadline until let go; work started once the call has been asked holds none.
TEST_F(SeedWaitTest, OnlyWorkStartedWhileItsCallIsAskedHoldsItsDeadline) {
    std::vector<CompletionHandler<int>> kept;
    callguard::LocalWork held;
    auto answers = std::make_shared<std::vector<std::string>>();
    guardedCall<int>([answers](Result<int> result) { answers->push_back(result ? "answered" : "timed out"); },
                     Handing::queued,
                     [&](CompletionHandler<int> handler) {
                         held = callguard::LocalWork::forCallBeingAsked();
                         kept.push_back(std::move(handler));
                     });
    // Asked and returned: nothing started now belongs to that call.
    auto later = callguard::LocalWork::forCallBeingAsked();
    advance(timeout * 3);
    EXPECT_TRUE(answers->empty()) << "the work held while asked did not hold its deadline";

    held = callguard::LocalWork();
    advance(timeout + 0.1);
    pump();
    EXPECT_EQ(*answers, std::vector<std::string>{"timed out"});
}
