// A sample report large enough that its first open seeds its records on a
// queue of their own ("All Work Orders" of a copy of the sample application,
// 2,500 records): the listing shows that it loads at once, its first page when
// the seed is done, one seed however often it is opened meanwhile, and the
// report's error when the seed fails. The board over it waits for it too.

#include "Database/DBManager.h"
#include "Extensions/TintButton.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ViewElements/ReportFooterView.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "support/OtherProgramsLock.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/Data.h"
#include "Foundation/RunLoop.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include <unistd.h>

namespace seeded_report_screen {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;

constexpr int seededRecords = 2500;

class SeededReportScreenTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_scratch = fs::temp_directory_path() /
                    ("plx-seededreport-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch);
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", m_scratch / "sample",
                 fs::copy_options::recursive);
        const auto file = m_scratch / "sample/apps/plexora_demo/field_service/reports/All_Work_Orders.json";
        std::stringstream document;
        document << std::ifstream(file).rdbuf();
        const auto larger = std::regex_replace(document.str(), std::regex("\"count\": 300"),
                                               "\"count\": " + std::to_string(seededRecords));
        ASSERT_NE(larger, document.str());
        std::ofstream(file) << larger;
        // The one backend behind every service, the form services' too.
        RR::ServiceLocator::setDefaultBackendFolders(m_scratch / "sample", data());
        backend = RR::ServiceLocator::defaultBackend();
        ASSERT_GT(static_cast<long long>(seededRecords) * 11, RR::LocalBackend::backgroundSeedValues)
            << "the report must be one that seeds on its own queue";
        RR::ServiceLocator::setBackend(backend);
        DBManager::resetShared();
    }
    void TearDown() override {
        screens.clear();
        driver.reset();
        navigation.reset();
        DBManager::resetShared();
        RR::ServiceLocator::reset();
        RR::ServiceLocator::setDefaultBackendFolders({}, {});
        backend.reset();
        settle();
        fs::remove_all(m_scratch);
        RuntimeFixture::TearDown();
    }

    fs::path data() const { return m_scratch / "data"; }

    // Pushes the listing; only the main loop runs, the seeding queue waits.
    void open(const std::string& app = "field_service", const std::string& report = "All_Work_Orders",
              const std::string& title = "All Work Orders") {
        if (!driver) {
            navigation =
                UIKit::UIViewController::make<UIKit::UINavigationController>(UIKit::UIViewController::make());
            driver = std::make_unique<UIKit::TestDriver>(navigation);
        }
        ReportModuleArguments arguments;
        arguments.component =
            RR::Component(RR::Application::minimal("plexora_demo", app), report, title,
                          RR::ComponentType::report, false, {}, std::nullopt, std::nullopt, std::nullopt);
        auto screen =
            std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
        ASSERT_TRUE(screen);
        screens.push_back(screen);
        navigation->pushViewController(screen, false);
        Foundation::RunLoop::main().runUntilIdle();
    }
    QuickViewController& top() { return *screens.back(); }
    UIKit::UITableView* table(QuickViewController& screen) {
        auto* list = dynamic_cast<ListReportViewController*>(screen.childReport().get());
        return list ? list->tableView().get() : nullptr;
    }
    long rows(QuickViewController& screen) {
        auto* shown = table(screen);
        return shown ? shown->numberOfRows(0) : 0;
    }
    std::string total(QuickViewController& screen) {
        auto* button = screen.footerView() ? screen.footerView()->totalButton().get() : nullptr;
        return button ? button->currentTitle().value_or("") : std::string();
    }
    // What says the listing is on its way: its loading card or a spinning wheel.
    bool loading() {
        const auto* sign = driver->findView([this](const UIKit::UIView& view) {
            const auto* wheel = dynamic_cast<const UIKit::UIActivityIndicatorView*>(&view);
            return (dynamic_cast<const ActionLoadingView*>(&view) || (wheel && wheel->isAnimating())) &&
                   driver->isVisible(view);
        });
        return sign != nullptr;
    }
    // How many records of the report's form the database holds.
    int storedRecords(const std::string& form = "Add_Work_Order") {
        sqlite3* db = nullptr;
        int count = -1;
        if (sqlite3_open_v2((data() / RR::LocalBackend::databaseFileName).c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_exec(
                db, ("SELECT count(*) FROM records WHERE form = '" + form + "'").c_str(),
                [](void* into, int, char** values, char**) {
                    *static_cast<int*>(into) = std::atoi(values[0]);
                    return 0;
                },
                &count, nullptr);
        }
        sqlite3_close(db);
        return count;
    }

    // Gives the report's first record a comment thread of the sample's.
    void addCommentThread() {
        const auto file = m_scratch / "sample/apps/plexora_demo/field_service/comments.json";
        std::stringstream document;
        document << std::ifstream(file).rdbuf();
        const auto threaded = std::regex_replace(
            document.str(), std::regex("\"threads\": \\["),
            R"("threads": [{"report": "All_Work_Orders", "record": 0, "comments": [)"
            R"({"author": "u101", "text": "The pump is leaking.", "created": 1765184400}]},)");
        ASSERT_NE(threaded, document.str());
        std::ofstream(file) << threaded;
    }
    // The stores open off the main thread: a read waits for their tables.
    void storesOpened() {
        ASSERT_TRUE(backend->formRecords("plexora_demo", "field_service", "Add_Work_Order"));
    }
    // The disk refuses the seed's records past the given one once it has begun.
    void refuseRecordsPast(int seq) {
        storesOpened();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data() / RR::LocalBackend::databaseFileName).c_str(), &db), SQLITE_OK);
        const auto trigger = "CREATE TRIGGER refuse BEFORE INSERT ON records WHEN NEW.seq > " +
                             std::to_string(seq) + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
        EXPECT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    std::shared_ptr<RR::LocalBackend> backend;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::vector<std::shared_ptr<QuickViewController>> screens;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    fs::path m_scratch;
};

TEST_F(SeededReportScreenTest, TheFirstOpenShowsItLoadsThenItsFirstPageOnceTheSeedIsDone) {
    stepQueues();
    open();
    EXPECT_TRUE(loading()) << "nothing says the listing is on its way";
    EXPECT_EQ(rows(top()), 0) << "no rows before the records are there";
    EXPECT_THAT(driver->visibleTexts(),
                ::testing::Not(::testing::Contains(KQLocalizedString("commonerror.norecordsfound"))))
        << "the seeding report is shown empty";

    driver->pump();
    EXPECT_EQ(rows(top()), 50);
    EXPECT_FALSE(loading());
    EXPECT_EQ(total(top()), "Total: 2500");
    EXPECT_EQ(storedRecords(), seededRecords);
}

// A small report seeds off the caller's thread too: its first open shows
// that it loads, then its records, as a large one's does.
TEST_F(SeededReportScreenTest, ASmallReportsFirstOpenShowsItLoadsThenItsRecords) {
    stepQueues();
    open("help_desk", "Open_Tickets", "Open Tickets");
    EXPECT_TRUE(loading()) << "nothing says the listing is on its way";
    EXPECT_EQ(rows(top()), 0);
    EXPECT_EQ(storedRecords("Add_Ticket"), 0) << "the seed ran on the caller's thread";
    EXPECT_THAT(driver->visibleTexts(),
                ::testing::Not(::testing::Contains(KQLocalizedString("commonerror.norecordsfound"))));

    driver->pump();
    EXPECT_EQ(rows(top()), 10);
    EXPECT_FALSE(loading());
    EXPECT_EQ(storedRecords("Add_Ticket"), 10);
}

// Opened again while it seeds: one seed, and every listing shows the whole
// report's first page once it is done.
TEST_F(SeededReportScreenTest, OpenedAgainWhileSeedingItSeedsOnceAndShowsNoHalfPage) {
    stepQueues();
    open();
    open();
    EXPECT_EQ(rows(top()), 0) << "a page shown before the seed is done";
    EXPECT_EQ(storedRecords(), 0) << "the seed ran on the caller's thread";

    driver->pump();
    EXPECT_EQ(storedRecords(), seededRecords) << "seeded twice, or not whole";
    for (auto& screen : screens) {
        EXPECT_EQ(rows(*screen), 50);
        EXPECT_EQ(total(*screen), "Total: 2500");
    }
    EXPECT_FALSE(loading());
    // Opened again once seeded, it answers with no seed to wait for.
    open();
    RR::runStoreRoads();
    pump();
    EXPECT_EQ(rows(top()), 50);
}

// The work order board shows the large report's records: its answer too
// waits for the seed on its queue, then counts every record in its columns.
TEST_F(SeededReportScreenTest, ABoardOverTheLargeReportAnswersOnceTheSeedIsDone) {
    stepQueues();
    RR::Reports::ReportInfo board;
    board.appOwner = "plexora_demo";
    board.appLinkName = "field_service";
    board.linkName = "Work_Order_Board";
    std::optional<RR::Result<RR::Reports::KanbanReport>> answer;
    backend->fetchKanbanReport(board, {std::nullopt, 1, 20, std::nullopt},
                               [&](auto result) { answer = std::move(result); });
    Foundation::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(answer) << "the board answered before its records were there";
    EXPECT_EQ(storedRecords(), 0) << "the seed ran on the caller's thread";

    settle();
    ASSERT_TRUE(answer && *answer) << (answer ? (*answer).error()->localizedDescription() : "no answer");
    int counted = 0;
    for (const auto& [category, column] : (*answer)->data) counted += column.recordCount.value_or(0);
    EXPECT_EQ(counted, seededRecords);
    EXPECT_EQ(storedRecords(), seededRecords);
}

TEST_F(SeededReportScreenTest, ASeedThatFailsShowsTheReportsErrorNotAnEmptyList) {
    {
        // The disk refuses the seed's records once it has begun.
        storesOpened();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data() / RR::LocalBackend::databaseFileName).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE INSERT ON records WHEN NEW.seq > 1200 BEGIN "
                               "SELECT RAISE(ABORT, 'disk I/O error'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    open();
    driver->pump();
    EXPECT_EQ(rows(top()), 0);
    EXPECT_FALSE(loading()) << "still loading a seed that failed";
    const auto shown = driver->visibleTexts();
    EXPECT_THAT(shown, ::testing::Not(::testing::Contains(KQLocalizedString("commonerror.norecordsfound"))))
        << "the failed seed is shown as an empty report";
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const std::string& text) {
                                return text.find(' ') != std::string::npos && text != "All Work Orders";
                            }))
        << "no message, only the title: " << ::testing::PrintToString(shown);
    EXPECT_EQ(storedRecords(), 0) << "a half seed was kept";
}

// A report asking for more seed records than it may hold says so, as an
// application document past its limit does, not the bare request to retry.
TEST_F(SeededReportScreenTest, AReportAskingForMoreSeedRecordsThanItsLimitSaysWhy) {
    const auto file =
        data().parent_path() / "sample/apps/plexora_demo/field_service/reports/All_Work_Orders.json";
    std::stringstream document;
    document << std::ifstream(file).rdbuf();
    const auto tooMany =
        std::regex_replace(document.str(), std::regex("\"count\": [0-9]+"), "\"count\": 100001");
    ASSERT_NE(tooMany, document.str());
    std::ofstream(file) << tooMany;
    open();
    driver->pump();
    EXPECT_FALSE(loading());
    const auto shown = driver->visibleTexts();
    EXPECT_THAT(shown, ::testing::Contains(::testing::HasSubstr("report.seed.count: 0 to 100000 expected")));
    EXPECT_THAT(shown, ::testing::Not(::testing::Contains(KQLocalizedString("commonerror.erroroccured"))));
    EXPECT_LE(storedRecords(), 0) << "records seeded past the limit";
}

// The first record the seed makes: its IDs follow the report's seed number (20).
const std::string firstSeededRecord = "4400000002000001";

// A call made while the large seed runs, and what its answer showed: none
// yet, "failed: <message>", or what a person would see of it.
struct SeedWaitingRoad {
    const char* name;
    std::function<std::function<std::optional<std::string>()>(RR::LocalBackend&)> start;
};

template <class T>
std::optional<std::string> shownOf(const std::optional<RR::Result<T>>& answer,
                                   const std::function<std::string(const T&)>& shown) {
    if (!answer) return std::nullopt;
    if (!*answer) return "failed: " + (*answer).error()->localizedDescription();
    return shown(**answer);
}

RR::Reports::ReportInfo workOrders() {
    RR::Reports::ReportInfo info;
    info.appOwner = "plexora_demo";
    info.appLinkName = "field_service";
    info.linkName = "All_Work_Orders";
    return info;
}

// A form of another application part that looks the work orders up by their problem.
RR::Form lookupForm() {
    RR::FieldBase base;
    base.linkName = "Work_Order";
    base.displayName = "Work order";
    auto field = std::make_shared<RR::DropdownField>(base);
    field->lookup.isLookupField = true;
    field->lookup.referenceApplicationName = "field_service";
    field->lookup.referenceFormName = "Add_Work_Order";
    field->lookup.displayField = "Problem";
    RR::Form form({field}, {});
    form.linkName = "Add_Visit";
    form.appLinkName = "field_service";
    form.appOwnerName = "plexora_demo";
    return form;
}

std::vector<SeedWaitingRoad> seedWaitingRoads() {
    return {
        {"the record's edit form",
         [](RR::LocalBackend&) {
             auto answer = std::make_shared<std::optional<RR::Result<RR::WorkFlowChangeSet>>>();
             RR::KQFormAPIService::shared().fetchForRecordID(
                 firstSeededRecord, "All_Work_Orders",
                 RR::FormInfo("Add_Work_Order", "", "field_service", "plexora_demo", std::nullopt,
                              std::nullopt),
                 {}, [answer](auto result) { *answer = std::move(result); });
             return [answer] {
                 return shownOf<RR::WorkFlowChangeSet>(*answer, [](const RR::WorkFlowChangeSet& changes) {
                     const auto field = changes.alteredForm().getField("Problem");
                     if (!field) return std::string("no problem field");
                     const auto value = field->getValue();
                     const auto* text = value.as<RR::TextFieldValue>();
                     return text && !text->value.empty()
                                ? "editing a record of " + changes.alteredForm().linkName
                                : std::string("no stored problem shown");
                 });
             };
         }},
        {"the record's summary",
         [](RR::LocalBackend& backend) {
             auto answer = std::make_shared<std::optional<RR::Result<Foundation::Data>>>();
             backend.exportCustomRecordSummary(firstSeededRecord, workOrders(), std::nullopt, std::nullopt,
                                               [answer](auto result) { *answer = std::move(result); });
             return [answer] {
                 return shownOf<Foundation::Data>(*answer, [](const Foundation::Data& page) {
                     const auto html = page.toString();
                     return html.find("<h1>All Work Orders</h1>") != std::string::npos
                                ? std::string("the summary")
                                : html;
                 });
             };
         }},
        {"the record's comments",
         [](RR::LocalBackend& backend) {
             auto page = backend.getComments({"plexora_demo", "field_service", "All_Work_Orders"},
                                             firstSeededRecord, std::nullopt, std::nullopt);
             return [page]() -> std::optional<std::string> {
                 auto result = page.result();
                 if (!result) return std::nullopt;
                 if (!*result) return "failed: " + result->error()->localizedDescription();
                 return (*result)->comments.empty() ? std::string("no comments")
                                                    : (*result)->comments[0].comment;
             };
         }},
        {"a lookup of the work orders",
         [](RR::LocalBackend&) {
             auto answer = std::make_shared<std::optional<RR::Result<std::vector<RR::Choice>>>>();
             RR::KQFormAPIService::shared().fetchChoices(
                 "", RR::FieldAccessPath::field("Work_Order"), lookupForm(), 0,
                 [answer](auto result) { *answer = std::move(result); });
             return [answer] {
                 return shownOf<std::vector<RR::Choice>>(*answer, [](const std::vector<RR::Choice>& choices) {
                     return std::to_string(choices.size()) + " choices";
                 });
             };
         }},
        {"the offline copy",
         [](RR::LocalBackend& backend) {
             RR::Component component(RR::Application::minimal("plexora_demo", "field_service"),
                                     "All_Work_Orders", "All Work Orders", RR::ComponentType::report, false,
                                     {}, std::nullopt, std::nullopt, std::nullopt);
             EXPECT_TRUE(backend.saveReportOffline(component));
             auto page = backend.fetchListReportFromOffline(component, std::nullopt);
             return [page]() -> std::optional<std::string> {
                 auto result = page.result();
                 if (!result) return std::nullopt;
                 if (!*result) return "failed: " + result->error()->localizedDescription();
                 return std::to_string((*result)->records.size()) + " of " +
                        std::to_string((*result)->totalRecords.value_or(-1));
             };
         }},
    };
}

// The work order form as its screen opens it, its problem filled in.
std::optional<RR::Form> workOrderForm() {
    std::optional<RR::Result<RR::WorkFlowChangeSet>> opened;
    RR::KQFormAPIService::shared().fetch(
        RR::FormInfo("Add_Work_Order", "", "field_service", "plexora_demo", std::nullopt, std::nullopt), {},
        [&opened](auto result) { opened = std::move(result); });
    Foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(opened && *opened) << "the form did not open";
    if (!opened || !*opened) return std::nullopt;
    auto form = (*opened)->alteredForm();
    if (const auto field = form.getField("Problem")) {
        auto filled =
            field->setValueFor(RR::Form::createInputValue("Written while seeding", *field, std::nullopt));
        if (filled) form.setField(std::move(filled));
    }
    return form;
}

// Submits the form through the form service, as its submit button does;
// what the answer showed, as a road's answer.
std::function<std::optional<std::string>()> submitted(const RR::Form& form) {
    auto answer = std::make_shared<std::optional<RR::Result<RR::SubmitResponse>>>();
    RR::KQFormAPIService::shared().submit(form, [answer](auto result) { *answer = std::move(result); });
    return std::function<std::optional<std::string>()>([answer] {
        return shownOf<RR::SubmitResponse>(*answer, [](const RR::SubmitResponse& response) {
            return response.success() ? std::string("submitted") : std::string("refused");
        });
    });
}

// Submits a new work order through the form service, as its form's submit
// button does; what the answer showed, as a road's answer.
std::function<std::optional<std::string>()> submitWorkOrder() {
    const auto form = workOrderForm();
    if (!form) return std::function<std::optional<std::string>()>([] { return std::nullopt; });
    return submitted(*form);
}

// Every road into the large report asked while it seeds: none answers on the
// caller's thread or from half a seed; each shows its data once it is done.
TEST_F(SeededReportScreenTest, EveryRoadAskedWhileItSeedsWaitsForTheSeedThenShowsItsData) {
    addCommentThread();
    stepQueues();
    const std::map<std::string, std::string> shown{
        {"the record's edit form", "editing a record of Add_Work_Order"},
        {"the record's summary", "the summary"},
        {"the record's comments", "The pump is leaking."},
        {"a lookup of the work orders", "50 choices"},
        {"the offline copy", "50 of 2500"}};
    std::vector<std::pair<std::string, std::function<std::optional<std::string>()>>> asked;
    for (const auto& road : seedWaitingRoads()) asked.emplace_back(road.name, road.start(*backend));
    pump();
    for (const auto& [name, answer] : asked)
        EXPECT_EQ(answer(), std::nullopt) << name << " answered before the seed";
    EXPECT_EQ(storedRecords(), 0) << "the seed ran on the caller's thread";

    settle();
    EXPECT_EQ(storedRecords(), seededRecords) << "seeded twice, or not whole";
    for (const auto& [name, answer] : asked) EXPECT_EQ(answer(), shown.at(name)) << name;
}

// A work order submitted while the listing waits for its seed is kept at
// once, beside the seed, and listed with it once the seed is done.
TEST_F(SeededReportScreenTest, AWorkOrderSubmittedWhileItSeedsIsKeptAndListedWithTheSeed) {
    stepQueues();
    open();
    EXPECT_TRUE(loading());
    auto submitted = submitWorkOrder();
    RR::runStoreRoads();
    pump();
    EXPECT_EQ(submitted(), "submitted") << "the submission waited for the seed";
    EXPECT_EQ(storedRecords(), 1);
    EXPECT_TRUE(loading());

    settle();
    EXPECT_EQ(rows(top()), 50);
    EXPECT_EQ(total(top()), "Total: 2501");
    EXPECT_EQ(storedRecords(), seededRecords + 1);
}

// A seed that fails part-way (past its second part, so parts it committed
// are taken back) fails every road waiting for it with its error; a work
// order submitted meanwhile stays.
TEST_F(SeededReportScreenTest, ASeedThatFailsFailsEveryRoadWaitingForItWithItsError) {
    addCommentThread();
    refuseRecordsPast(2000);
    stepQueues();
    std::vector<std::pair<std::string, std::function<std::optional<std::string>()>>> asked;
    for (const auto& road : seedWaitingRoads()) asked.emplace_back(road.name, road.start(*backend));
    auto submitted = submitWorkOrder();
    // The roads run before the seed they start (the trigger refuses its later records).
    RR::runStoreRoads();
    settle();
    for (const auto& [name, answer] : asked) {
        const auto said = answer();
        ASSERT_TRUE(said) << name << " never answered";
        EXPECT_THAT(*said, ::testing::HasSubstr("disk I/O error")) << name;
    }
    EXPECT_EQ(submitted(), "submitted");
    EXPECT_EQ(storedRecords(), 1) << "a half seed was kept, or the submission lost";
}

// A seed that outlasts the request time-out is no failure: the listing goes
// on loading and shows its first page once the seed is done.
TEST_F(SeededReportScreenTest, ASeedLongerThanTheRequestTimeOutShowsItsPageNotATimeOut) {
    RR::ServiceLocator::setRequestTimeout(5);
    stepQueues();
    open();
    advance(12);
    EXPECT_TRUE(loading()) << "the listing stopped loading while its seed runs";
    EXPECT_THAT(driver->visibleTexts(), ::testing::Not(::testing::Contains("The request timed out.")));

    settle();
    EXPECT_EQ(rows(top()), 50);
    EXPECT_EQ(total(top()), "Total: 2500");
    EXPECT_FALSE(loading());
}

// A store another program holds locked: the report's page and a submitted
// work order are not waited for on the main thread. Each answer comes on the
// main queue later: the page and the stored work order, once, when the lock
// is let go while it is waited for; held past the wait, "… it is in use by
// another program", said as the device's resource in use, and nothing stored.
TEST_F(SeededReportScreenTest, AStoreAnotherProgramHoldsIsWaitedForOffTheMainThread) {
    open();
    settle();
    ASSERT_EQ(rows(top()), 50);
    const auto form = workOrderForm();
    ASSERT_TRUE(form);
    int stored = seededRecords;
    for (const bool letGo : {true, false}) {
        SCOPED_TRACE(letGo ? "let go while it is waited for" : "held past the wait");
        // Every connection to the store closed, so that the other program can
        // take the whole file, and the backend opened again under its lock.
        screens.clear();
        driver.reset();
        navigation.reset();
        DBManager::resetShared();
        RR::ServiceLocator::reset();
        std::weak_ptr<RR::LocalBackend> gone = backend;
        backend.reset();
        ASSERT_TRUE(gone.expired()) << "the store is still open";
        std::optional<plx::test::OtherProgramsLock> lock;
        lock.emplace(data() / RR::LocalBackend::databaseFileName, letGo ? 1.0 : 30);
        ASSERT_TRUE(lock->holds()) << "no other program holds the store";
        RR::ServiceLocator::setDefaultBackendFolders(data().parent_path() / "sample", data());
        backend = RR::ServiceLocator::defaultBackend();
        RR::ServiceLocator::setBackend(backend);
        RR::ListReportAPIConfiguration configuration;
        configuration.fetchMode = {1, 50};
        std::optional<RR::Result<RR::ListReport>> page;
        const auto waitsBefore = RR::mainThreadStoreWaits();
        const auto began = std::chrono::steady_clock::now();
        backend->fetchListReport(
            workOrders(), configuration, [&](RR::Result<RR::ListReport> answer) { page = std::move(answer); },
            false);
        auto submit = submitted(*form);
        EXPECT_EQ(RR::mainThreadStoreWaits(), waitsBefore) << "the main thread waited for the lock";
        EXPECT_FALSE(page) << "answered before the store was waited for";
        EXPECT_EQ(submit(), std::nullopt);
        while (!page || !submit()) {
            settle();
            if (std::chrono::steady_clock::now() - began > std::chrono::seconds(20)) break;
        }
        ASSERT_TRUE(page) << "the page never answered";
        if (letGo) {
            ASSERT_TRUE(*page) << (*page).error()->localizedDescription();
            EXPECT_EQ((*page)->records.size(), 50u);
            EXPECT_EQ(submit(), "submitted");
            ++stored;
        } else {
            ASSERT_FALSE(*page);
            const auto* inUse = Base::errorAs<RR::PlexoraError::CommonError>((*page).error());
            ASSERT_TRUE(inUse) << (*page).error()->localizedDescription();
            EXPECT_EQ(inUse->errorCase(), RR::PlexoraError::CommonError::Case::client);
            EXPECT_THAT((*page).error()->localizedDescription(), ::testing::HasSubstr(RR::sqliteBusyMessage));
            EXPECT_THAT(submit().value_or(""), ::testing::HasSubstr(RR::sqliteBusyMessage));
        }
        lock.reset();
        EXPECT_EQ(storedRecords(), stored) << "a work order stored twice, or lost";
    }
    // Let go, the store works again.
    EXPECT_EQ(submitted(*form)(), std::nullopt);
    settle();
    EXPECT_EQ(storedRecords(), stored + 1);
}

}  // namespace seeded_report_screen
