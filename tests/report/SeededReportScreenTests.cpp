// A sample report large enough that its first open seeds its records on a
// queue of their own ("All Work Orders" of a copy of the sample application,
// 2,500 records): the listing shows that it loads at once, its first page when
// the seed is done, one seed however often it is opened meanwhile, and the
// report's error when the seed fails. The board over it waits for it too.

#include "Database/DBManager.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ViewElements/ReportFooterView.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/RunLoop.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
        backend = std::make_shared<RR::LocalBackend>(m_scratch / "sample", data());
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
        backend.reset();
        settle();
        fs::remove_all(m_scratch);
        RuntimeFixture::TearDown();
    }

    fs::path data() const { return m_scratch / "data"; }

    // Pushes the listing; only the main loop runs, the seeding queue waits.
    void open() {
        if (!driver) {
            navigation =
                UIKit::UIViewController::make<UIKit::UINavigationController>(UIKit::UIViewController::make());
            driver = std::make_unique<UIKit::TestDriver>(navigation);
        }
        ReportModuleArguments arguments;
        arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                            "All_Work_Orders", "All Work Orders", RR::ComponentType::report,
                                            false, {}, std::nullopt, std::nullopt, std::nullopt);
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
    int storedRecords() {
        sqlite3* db = nullptr;
        int count = -1;
        if (sqlite3_open_v2((data() / RR::LocalBackend::databaseFileName).c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_exec(
                db, "SELECT count(*) FROM records WHERE form = 'Add_Work_Order'",
                [](void* into, int, char** values, char**) {
                    *static_cast<int*>(into) = std::atoi(values[0]);
                    return 0;
                },
                &count, nullptr);
        }
        sqlite3_close(db);
        return count;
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
    // Opened again once seeded, it answers at once.
    open();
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

}  // namespace seeded_report_screen
