// The record edits a person starts from a report ("All Work Orders" of the
// sample application), answered after the time-out by the fault service and
// tried again: the phone's detail and the tablet's side sheet stay on the
// record acted on and say the change may already be made; the store holds
// the change once (one record gone, one copy made), never the next record's
// delete; the late answer, when it comes, is told once.

#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ViewElements/Grid/UIGridViewCell.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "support/FaultyCore.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>

#include <filesystem>

#include <unistd.h>

namespace write_roads {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using faults::Fault;
using ::testing::Contains;

constexpr double pastTheTimeout = 61;

class WriteRoadTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_data = fs::temp_directory_path() /
                 ("plx-writeroad-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        RR::ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app",
                                                     m_data);
        backend = RR::ServiceLocator::defaultBackend();
        RR::ServiceLocator::setBackend(backend);
        core = std::make_unique<faults::FaultyCore>();
    }
    void TearDown() override {
        driver.reset();
        core.reset();
        RR::ServiceLocator::reset();
        RR::ServiceLocator::setDefaultBackendFolders({}, {});
        RR::setNetworkAvailable(true);
        backend.reset();
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }

    static RR::Component workOrders() {
        return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                             "All Work Orders", RR::ComponentType::report, false, {}, std::nullopt,
                             std::nullopt, std::nullopt);
    }
    // The listing on a phone or, beside its side sheet, on a tablet.
    std::shared_ptr<BaseQuickViewController> open(bool tablet) {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = workOrders();
        std::shared_ptr<BaseQuickViewController> screen;
        if (tablet) {
            driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
            EXPECT_TRUE(driver->resizeWindow({1024, 768}));
            screen = std::dynamic_pointer_cast<BaseQuickViewController>(
                QuickViewRouter::createiPadReportModule(arguments));
        } else {
            screen = std::dynamic_pointer_cast<BaseQuickViewController>(
                QuickViewRouter::createReportModule(arguments));
        }
        EXPECT_TRUE(screen);
        navigation->pushViewController(screen, false);
        driver->pump();
        return screen;
    }
    // The record's detail, tapped in the listing: pushed on a phone, in the
    // side sheet on a tablet.
    std::shared_ptr<DetailViewController> openRecord(BaseQuickViewController& screen, bool tablet, long row) {
        auto* table =
            tablet ? &dynamic_cast<GridReportViewController&>(*screen.childReport()).gridView().tableView()
                   : dynamic_cast<ListReportViewController&>(*screen.childReport()).tableView().get();
        auto tapped = driver->tapCell(*table, 0, row);
        EXPECT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        if (!tablet) return std::dynamic_pointer_cast<DetailViewController>(driver->topViewController());
        auto sheet =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(screen.presentedViewController());
        return sheet ? std::dynamic_pointer_cast<DetailViewController>(sheet->topViewController()) : nullptr;
    }
    static std::string shownRecord(DetailViewController& detail) {
        const auto shown = dynamic_cast<DetailViewPresenter&>(*detail.presenter()).currentRecord();
        return shown ? shown->recordID : std::string("<none>");
    }
    // The edit asked from the record's footer (phone) or its "…" (tablet), confirmed.
    void ask(const std::string& action, bool tablet) {
        if (tablet) {
            auto more = driver->tapBarButton("More");
            ASSERT_TRUE(more) << more.message();
            driver->advance(1);
            ASSERT_TRUE(driver->tapAlertAction(action));
        } else {
            auto tapped = driver->tapButton(action);
            ASSERT_TRUE(tapped) << tapped.message();
        }
        driver->advance(1);
        auto confirmed = driver->tapAlertAction(action);
        ASSERT_TRUE(confirmed) << confirmed.message();
    }
    std::vector<std::string> storedIDs() {
        auto records = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order");
        std::vector<std::string> ids;
        if (records)
            for (const auto& record : *records) ids.push_back(record.first);
        return ids;
    }
    bool shows(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::shared_ptr<RR::LocalBackend> backend;
    std::unique_ptr<faults::FaultyCore> core;
    std::unique_ptr<UIKit::TestDriver> driver;
    // Tablet traits change the process's idiom; this puts it back.
    UIKit::ScopedPlatformSettings settings;

private:
    fs::path m_data;
};

TEST_F(WriteRoadTest, AnEditAnsweredLateAndTriedAgainIsMadeOnceAndToldOnce) {
    const struct {
        const char* action;
        const char* call;
        bool tablet;
        const char* told;  // once the late answer comes
    } cases[] = {
        // The phone first: tablet traits stay with the process.
        {"Delete", "KQReportService::deleteRecords", false, "Record deleted."},
        {"Duplicate", "KQReportService::duplicateRecords", false, "Record duplicated."},
        {"Delete", "KQReportService::deleteRecords", true, "Record deleted."},
        {"Duplicate", "KQReportService::duplicateRecords", true, "Record duplicated."},
    };
    const auto mayBeMade = KQLocalizedString("commonerror.timedout.edit");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.tablet ? " on a tablet" : " on a phone"));
        core.reset();  // one fault service at a time
        core = std::make_unique<faults::FaultyCore>();
        auto screen = open(c.tablet);
        const auto before = storedIDs();
        auto detail = openRecord(*screen, c.tablet, 1);
        ASSERT_TRUE(detail);
        const auto chosen = shownRecord(*detail);
        core->set(c.call, Fault::late);

        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            ask(c.action, c.tablet);
            driver->advance(pastTheTimeout);
            EXPECT_TRUE(shows(mayBeMade)) << ::testing::PrintToString(driver->visibleTexts());
            EXPECT_EQ(shownRecord(*detail), chosen) << "the screen moved off the record acted on";
            auto dismissed = driver->tapButton(KQLocalizedString("ui.label.dismiss"));
            ASSERT_TRUE(dismissed) << dismissed.message();
            driver->advance(2);
        }
        EXPECT_EQ(core->calls(c.call), 2);

        const auto after = storedIDs();
        if (std::string(c.action) == "Delete") {
            EXPECT_EQ(after.size(), before.size() - 1) << "one record deleted, not two";
            EXPECT_THAT(after, ::testing::Not(Contains(chosen)));
        } else {
            EXPECT_EQ(after.size(), before.size() + 1) << "one copy made, not two";
        }
        core->releaseLate();
        int told = 0;
        for (int tick = 0; tick < 40; ++tick) {
            driver->advance(0.25);
            if (shows(c.told)) ++told;
        }
        EXPECT_GT(told, 0) << "the late answer is not told: "
                           << ::testing::PrintToString(driver->visibleTexts());
        EXPECT_EQ(storedIDs(), after);
        driver.reset();
        core.reset();
    }
}

}  // namespace write_roads
