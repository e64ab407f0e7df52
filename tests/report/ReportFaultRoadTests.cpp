// The report road ("All Work Orders" of the sample application) under a core
// that goes wrong: the first page, the next page and the count made to fail,
// stall, answer twice, answer after the screen is gone, or answer garbage.
// The person always ends with rows they can trust or a message with a way
// back, never a loader past the time-out.

#include "Database/DBManager.h"
#include "Extensions/TintButton.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/Search/ConditionController/ConditionViewController.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueCell.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueTextField.h"
#include "Report/Search/SearchController/SearchViewController.h"
#include "Report/ViewElements/ReportFooterView.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "support/FaultyCore.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPageViewController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include <unistd.h>

namespace report_fault_road {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using faults::Fault;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr double pastTheTimeout = 61;

class ReportFaultRoadTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_data = fs::temp_directory_path() /
                 ("plx-faultroad-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        backend =
            std::make_shared<RR::LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", m_data);
        RR::ServiceLocator::setBackend(backend);
        DBManager::resetShared();
        core = std::make_unique<faults::FaultyCore>();
    }
    void TearDown() override {
        driver.reset();
        screen.reset();
        core.reset();
        DBManager::resetShared();
        RR::ServiceLocator::reset();
        backend.reset();
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }

    void open() {
        auto root = UIKit::UIViewController::make();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                            "All_Work_Orders", "All Work Orders", RR::ComponentType::report,
                                            false, {}, std::nullopt, std::nullopt, std::nullopt);
        screen =
            std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        driver->pump();
    }
    UIKit::UITableView* table() {
        auto* list = screen ? dynamic_cast<ListReportViewController*>(screen->childReport().get()) : nullptr;
        return list ? list->tableView().get() : nullptr;
    }
    long rows() { return table() ? table()->numberOfRows(0) : 0; }
    std::string total() {
        auto* button = screen && screen->footerView() ? screen->footerView()->totalButton().get() : nullptr;
        return button ? button->currentTitle().value_or("") : std::string();
    }
    bool loaderShown() {
        auto* card = driver->findView(
            [](const UIKit::UIView& view) { return dynamic_cast<const ActionLoadingView*>(&view); });
        return card && driver->isVisible(*card);
    }
    // The message of a failed call is on screen and goes with its button.
    void dismissTheMessage() {
        driver->advance(1);
        const auto shown = driver->visibleTexts();
        auto dismissed = driver->tapButton(KQLocalizedString("ui.label.dismiss"));
        if (!dismissed) {
            auto alert = driver->alert();
            ASSERT_TRUE(alert) << "no message and no way out: " << ::testing::PrintToString(shown);
            ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
        }
        driver->advance(2);
        EXPECT_FALSE(loaderShown()) << "the loader is still over the screen";
    }

    std::shared_ptr<RR::LocalBackend> backend;
    std::unique_ptr<faults::FaultyCore> core;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::shared_ptr<QuickViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    fs::path m_data;
};

TEST_F(ReportFaultRoadTest, AFirstPageThatFailsOrStallsEndsInAMessageAndTheBackButton) {
    auto kinds = faults::coreErrorKinds();
    for (const auto fault : {Fault::fail, Fault::stall, Fault::garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        core->set("listReport", fault,
                  fault == Fault::fail ? std::optional(kinds.front().error) : std::nullopt);
        open();
        driver->advance(pastTheTimeout);
        EXPECT_EQ(rows(), 0) << "no rows that were never answered";
        EXPECT_FALSE(loaderShown());
        EXPECT_FALSE(driver->visibleTexts().empty());
        ASSERT_TRUE(driver->tapBack()) << "no way back from the failed listing";
        driver->advance(1);
        screen.reset();
    }
}

TEST_F(ReportFaultRoadTest, ANextPageThatFailsStallsOrComesTwiceKeepsTheRowsAndPagingGoesOn) {
    open();
    ASSERT_EQ(rows(), 50);
    for (const auto fault : {Fault::fail, Fault::stall, Fault::twice}) {
        SCOPED_TRACE(static_cast<int>(fault));
        core->set("listReport", fault);
        const long before = rows();
        ASSERT_TRUE(driver->scrollToBottom(*table()));
        driver->advance(pastTheTimeout);
        if (fault == Fault::twice) {
            EXPECT_EQ(rows(), before + 50) << "one page, not two";
        } else {
            EXPECT_EQ(rows(), before) << "nothing shown is lost";
            if (loaderShown()) dismissTheMessage();
        }
        ASSERT_TRUE(driver->scrollToTop(*table()));
    }
    core->set("listReport", Fault::none);
    const long before = rows();
    ASSERT_TRUE(driver->scrollToBottom(*table()));
    driver->advance(1);
    EXPECT_EQ(rows(), before + 50) << "paging goes on once the core answers";
}

TEST_F(ReportFaultRoadTest, AnswersAfterTheListingIsGoneAreHarmless) {
    core->set("listReport", Fault::late);
    core->set("count", Fault::late);
    open();
    std::weak_ptr<QuickViewController> gone = screen;
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    screen.reset();
    core->releaseLate();
    driver->advance(1);
    EXPECT_TRUE(gone.expired()) << "the listing is freed though its answers came late";
}

TEST_F(ReportFaultRoadTest, GarbageTotalsAndAPageWithoutItsReportAreNotShownAsData) {
    for (const int garbage : {-7, 2147483647}) {
        SCOPED_TRACE(garbage);
        core->answerWith<int>("count", garbage);
        open();
        EXPECT_EQ(rows(), 50) << "the rows themselves are fine";
        for (const auto& text : driver->visibleTexts())
            EXPECT_THAT(text, ::testing::Not(HasSubstr(std::to_string(garbage))));
        ASSERT_TRUE(driver->tapBack());
        driver->advance(1);
        screen.reset();
    }
    core->set("count", Fault::none);
    core->answerWith<RR::ListReport>("listReport", RR::ListReport{});
    open();
    driver->advance(1);
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(driver->visibleTexts().empty()) << "a blank screen";
    EXPECT_TRUE(driver->tapBack());
}

TEST_F(ReportFaultRoadTest, AFirstPageThatFailsWithAnyErrorKindSaysSoInWords) {
    for (const auto& kind : faults::coreErrorKinds()) {
        SCOPED_TRACE(kind.name);
        core->set("listReport", Fault::fail, kind.error);
        open();
        driver->advance(1);
        EXPECT_EQ(rows(), 0) << "no rows that were never answered";
        EXPECT_FALSE(loaderShown());
        const auto shown = driver->visibleTexts();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [](const std::string& text) { return text.find(' ') != std::string::npos; }))
            << "no message: " << ::testing::PrintToString(shown);
        ASSERT_TRUE(driver->tapBack()) << "no way back from the failed listing";
        driver->advance(1);
        screen.reset();
    }
}

TEST_F(ReportFaultRoadTest, ACountThatFailsStallsOrIsGarbageLeavesTheRowsAndShowsNoNumber) {
    for (const auto fault : {Fault::fail, Fault::stall, Fault::garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        core->set("count", fault);
        open();
        driver->advance(pastTheTimeout);
        EXPECT_EQ(rows(), 50) << "the rows themselves are fine";
        EXPECT_FALSE(loaderShown());
        EXPECT_THAT(total(), ::testing::AnyOf("Total: 300", "Total: ####"))
            << "the page's own total or none, never a number the count did not give";
        ASSERT_TRUE(driver->tapBack());
        driver->advance(1);
        screen.reset();
    }
}

}  // namespace report_fault_road
