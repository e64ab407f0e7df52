// A linked record, as a person reaches it: a lookup value on a record's detail
// screen is a link; tapping it opens the record it names in a detail screen of
// its own, loaded from the server through the path of links that leads from
// the first parent record to it (presented full screen on a phone, pushed in
// the tablet's stack), and a link on that screen extends the same path.
// Also what a detail screen does when a load leaves it nothing to show.

#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/DetailView/DetailViewRouter.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/ReportEnums.h"

#include "Placeholder/ModuleArguments.h"
#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace linkedrecordtest {

using namespace plexora;
namespace RR = RIRavaRodidirov;
using RR::Reports::DataBlock;
using RR::Reports::LinkedRecord;
using RR::Reports::LinkedRecords;

class LinkedRecordTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
    }
    void TearDown() override {
        driver.reset();
        screen.reset();
        RuntimeFixture::TearDown();
    }

    // A visits report whose records name their site through a lookup.
    static RR::ListReport visits(std::vector<RR::Reports::Record> records) {
        RR::ListReport report;
        report.component = std::make_shared<RR::Component>(reporttest::reportComponent("visits"));
        RR::Reports::BaseReport base;
        base.columns = {reporttest::column("Title"), reporttest::column("Site")};
        DataBlock block;
        block.viewID = "visit";
        block.title = "Visit";
        block.layoutFields = std::vector{RR::Reports::LayoutFieldType::column("Title"),
                                         RR::Reports::LayoutFieldType::column("Site")};
        base.dataBlocks = {block};
        report.baseReport = base;
        report.records.appendChunk(std::move(records));
        return report;
    }
    static RR::Reports::Record linking(const std::string& id, const std::string& title,
                                       const std::string& siteID, const std::string& site) {
        return reporttest::record(
            id, {reporttest::text("Title", title),
                 reporttest::value("Site", LinkedRecords{{LinkedRecord{siteID, site}}, std::nullopt})});
    }

    void open(bool tablet) {
        auto root = UIKit::UIViewController::make();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        if (tablet) {
            driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
            ASSERT_TRUE(driver->resizeWindow({1024, 768}));
        }
        auto report = visits({linking("r1", "Boiler check", "s7", "North Depot")});
        auto interactor = std::make_shared<QuickViewInteractor>();
        interactor->setReport(report);
        DetailViewConfiguration configuration;
        configuration.newUI = tablet;
        DetailViewRequest request{report.records[0], report, report.records, {}, 1, interactor};
        screen = std::dynamic_pointer_cast<DetailViewController>(
            DetailViewRouter::createModule(configuration, request, std::nullopt));
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        driver->pump();
    }
    bool shows(const std::string& text) {
        driver->pump();
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Answers the last list request as the server would: the one record, with
    // the path it was asked through.
    void answerLast(RR::Reports::Record record) {
        auto page = visits({std::move(record)});
        page.hierarchy = service().listConfigurations.back().moreInfo.reportHierarchy;
        service().reports.back()(RR::Result<RR::Reports::ChildReport>(page));
        driver->advance(1);
    }
    std::string shownRecordID() {
        auto detail = std::dynamic_pointer_cast<DetailViewController>(driver->topViewController());
        if (!detail) return "no detail screen";
        auto current = dynamic_cast<DetailViewPresenter&>(*detail->presenter()).currentRecord();
        return current ? current->recordID : "no record";
    }
    reporttest::FakeReportService& service() { return *installed.service; }

    UIKit::ScopedPlatformSettings settings;
    reporttest::InstalledReportService installed;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::shared_ptr<DetailViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(LinkedRecordTest, ALookupValueOpensTheLinkedRecordThroughThePathFromTheFirstParent) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        service().listConfigurations.clear();
        service().reports.clear();
        open(tablet);
        ASSERT_TRUE(shows("North Depot"));
        auto tapped = driver->tapLink("North Depot");
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);

        // A detail screen of its own, not a placeholder: pushed in the tablet's
        // stack, presented full screen on a phone.
        auto linked = std::dynamic_pointer_cast<DetailViewController>(driver->topViewController());
        ASSERT_TRUE(linked);
        EXPECT_NE(linked, screen);
        if (tablet) {
            EXPECT_EQ(navigation->topViewController(), linked);
            EXPECT_TRUE(linked->viewConfiguration().newUI);
        } else {
            ASSERT_TRUE(screen->presentedViewController());
            EXPECT_EQ(screen->presentedViewController()->modalPresentationStyle(),
                      UIKit::UIModalPresentationStyle::fullScreen);
        }

        // The one record, asked of the parent report with the path to it.
        ASSERT_EQ(service().listConfigurations.size(), 1u);
        const auto& asked = service().listConfigurations.back();
        EXPECT_EQ(asked.fetchMode.startIndex, 1);
        EXPECT_EQ(asked.fetchMode.limit, 1);
        EXPECT_EQ(service().reportInfos.back().linkName, "visits");
        EXPECT_EQ(asked.moreInfo.recordID, "r1");
        ASSERT_TRUE(asked.moreInfo.reportHierarchy);
        const auto& path = *asked.moreInfo.reportHierarchy;
        ASSERT_TRUE(path.parentReport);
        EXPECT_EQ(path.parentReport->linkName(), "visits");
        EXPECT_EQ(path.parentRecordID, "r1");
        ASSERT_EQ(path.links.size(), 1u);
        EXPECT_EQ(path.links[0].recordID, "s7");
        EXPECT_EQ(path.links[0].column.linkName, "Site");

        answerLast(linking("s7", "North Depot main building", "s9", "Harbour Office"));
        EXPECT_EQ(shownRecordID(), "s7");
        EXPECT_TRUE(shows("North Depot main building"));

        // A link on the linked record extends the same path.
        tapped = driver->tapLink("Harbour Office");
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        ASSERT_EQ(service().listConfigurations.size(), 2u);
        const auto& nested = *service().listConfigurations.back().moreInfo.reportHierarchy;
        EXPECT_EQ(nested.parentRecordID, "r1") << "the path still starts at the first parent record";
        ASSERT_EQ(nested.links.size(), 2u);
        EXPECT_EQ(nested.links[1].recordID, "s9");

        // The server fails: the screen says so instead of loading for ever.
        service().reports.back()(RR::Result<RR::Reports::ChildReport>{
            Base::makeUnexpected(reporttest::testError("The linked record is gone"))});
        driver->advance(1);
        EXPECT_TRUE(shows("An error occurred. Please try again."));
    }
}

// A load that leaves nothing to show closes a listing's detail screen, and
// a tablet calendar's after anything but a submit or an action.
TEST_F(LinkedRecordTest, NothingLeftToShowClosesTheDetail) {
    using Ops = ReportServiceOperations;
    struct Case {
        const char* name;
        bool tablet;
        RR::ComponentType type;
        Ops operation;
        const char* message;  // none: the screen closes
    };
    const Case cases[] = {
        {"listing", false, RR::ComponentType::report, Ops{Ops::CustomAction{}}, nullptr},
        {"phone calendar", false, RR::ComponentType::calendar, Ops{Ops::CustomAction{}}, nullptr},
        {"tablet calendar refresh", true, RR::ComponentType::calendar, Ops::refresh(false), nullptr},
        {"tablet calendar custom action", true, RR::ComponentType::calendar, Ops{Ops::CustomAction{}},
         "The action was carried out."},
        {"tablet calendar submit opening a new window", true, RR::ComponentType::calendar,
         Ops{Ops::FormSubmit{true}}, "Record updated."},
        {"tablet calendar submit", true, RR::ComponentType::calendar, Ops{Ops::FormSubmit{false}}, nullptr},
        {"tablet listing custom action", true, RR::ComponentType::report, Ops{Ops::CustomAction{}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = UIKit::UIViewController::make();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        if (c.tablet) {
            driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
            ASSERT_TRUE(driver->resizeWindow({1024, 768}));
        }
        auto report = visits({linking("r1", "Boiler check", "s7", "North Depot")});
        auto component = reporttest::reportComponent("visits");
        component = RR::Component(component.application(), "visits", "Visits", c.type, false, {},
                                  std::nullopt, std::nullopt, std::nullopt);
        report.component = std::make_shared<RR::Component>(component);
        auto interactor = std::make_shared<QuickViewInteractor>();
        interactor->setReport(report);
        DetailViewRequest request{report.records[0], report, report.records, {}, 1, interactor};
        screen = std::dynamic_pointer_cast<DetailViewController>(
            DetailViewRouter::createModule(DetailViewConfiguration{}, request, std::nullopt));
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        driver->pump();
        ASSERT_EQ(navigation->topViewController(), screen);

        auto& presenter = dynamic_cast<DetailViewPresenter&>(*screen->presenter());
        presenter.state().records = RR::Reports::RecordList{};
        presenter.handleViewForNoDataState(c.operation);
        driver->advance(1);
        if (c.message) {
            EXPECT_EQ(navigation->topViewController(), screen) << "the popover stays";
            EXPECT_TRUE(shows(c.message));
        } else {
            EXPECT_NE(navigation->topViewController(), screen) << "the screen closes";
        }
    }
}

}  // namespace linkedrecordtest
