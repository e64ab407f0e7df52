// The report's total where a person reads it ("All Work Orders" of the sample
// application) when its count fails, stalls or answers garbage: the phone's
// footer, the tablet's floating count and the record page's "n of N" each say
// the total could not be counted, never "####" pulsing as if still counting
// nor a number the count did not give; a later count shows its number.

#include "Report/DetailView/DetailViewController.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ViewElements/FloatingFooterView.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "support/FaultyCore.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>

#include <filesystem>

#include <unistd.h>

namespace report_total_faults {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using faults::Fault;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr double pastTheTimeout = 61;

class ReportTotalFaultTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_data = fs::temp_directory_path() /
                 ("plx-totalfault-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        RR::ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app",
                                                     m_data);
        RR::ServiceLocator::setBackend(RR::ServiceLocator::defaultBackend());
        core = std::make_unique<faults::FaultyCore>();
    }
    void TearDown() override {
        driver.reset();
        core.reset();
        RR::ServiceLocator::reset();
        RR::ServiceLocator::setDefaultBackendFolders({}, {});
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }

    std::shared_ptr<BaseQuickViewController> open(bool tablet) {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                            "All_Work_Orders", "All Work Orders", RR::ComponentType::report,
                                            false, {}, std::nullopt, std::nullopt, std::nullopt);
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
    // Every text on screen that speaks of the total.
    std::vector<std::string> totals() {
        std::vector<std::string> out;
        for (const auto& text : driver->visibleTexts())
            if (text.find("Total") != std::string::npos || text.find(" of ") != std::string::npos ||
                text.find("####") != std::string::npos)
                out.push_back(text);
        return out;
    }
    // The listing's own count: the phone's footer, the tablet's floating count.
    static std::string listingTotal(BaseQuickViewController& screen) {
        if (auto* tablet = dynamic_cast<IPadQuickViewController*>(&screen))
            return tablet->floatingFooterView()->displayLabel().text();
        auto& phone = dynamic_cast<QuickViewController&>(screen);
        return phone.footerView()->totalButton()->currentTitle().value_or("");
    }

    std::unique_ptr<faults::FaultyCore> core;
    std::unique_ptr<UIKit::TestDriver> driver;
    // Tablet traits change the process's idiom; this puts it back.
    UIKit::ScopedPlatformSettings settings;

private:
    fs::path m_data;
};

TEST_F(ReportTotalFaultTest, AFailedCountIsSaidOnTheListingAndTheRecordPageOnPhoneAndTablet) {
    struct Case {
        const char* name;
        bool tablet;
        Fault fault;
        const char* listing;
    };
    // The phone first: tablet traits stay with the process.
    const Case cases[] = {
        {"phone, count fails", false, Fault::fail, "Total: count failed"},
        {"phone, count stalls", false, Fault::stall, "Total: count failed"},
        {"phone, count is garbage", false, Fault::garbage, "Total: count failed"},
        {"tablet, count fails", true, Fault::fail, "50 of a total that could not be counted"},
        {"tablet, count stalls", true, Fault::stall, "50 of a total that could not be counted"},
        {"tablet, count is garbage", true, Fault::garbage, "50 of a total that could not be counted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core->set("count", c.fault);
        auto screen = open(c.tablet);
        driver->advance(pastTheTimeout);
        EXPECT_EQ(listingTotal(*screen), c.listing);
        EXPECT_THAT(totals(), Not(Contains(HasSubstr("####"))));
        if (auto* phone = dynamic_cast<QuickViewController*>(screen.get())) {
            auto& button = *phone->footerView()->totalButton();
            EXPECT_LE(button.titleLabel()->intrinsicContentSize().width, button.bounds().width())
                << "the footer's total is cut";
        }

        // Opened after the count failed, the record page says so too (the
        // tablet's side sheet shows no place among the records).
        auto detail = openRecord(*screen, c.tablet, 1);
        ASSERT_TRUE(detail);
        driver->advance(2);
        const auto shown = totals();
        EXPECT_THAT(shown,
                    Contains(c.tablet ? std::string(c.listing) : "2 of a total that could not be counted"))
            << ::testing::PrintToString(shown);
        EXPECT_THAT(shown, Not(Contains(HasSubstr("####"))));
        core->set("count", Fault::none);
        driver.reset();
    }
}

TEST_F(ReportTotalFaultTest, ACountFailingWhileTheRecordPageIsOpenIsSaidThereAndALaterCountReplacesIt) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        core->set("count", Fault::stall);
        auto screen = open(tablet);
        auto detail = openRecord(*screen, tablet, 0);
        ASSERT_TRUE(detail);
        driver->advance(2);
        // The phone's record page, or the tablet's floating count beside its side sheet.
        const std::string shownOf = tablet ? "50 of " : "1 of ";
        EXPECT_THAT(totals(), Contains(shownOf + "####")) << "still being counted";
        driver->advance(pastTheTimeout);
        EXPECT_THAT(totals(), Contains(shownOf + "a total that could not be counted"))
            << ::testing::PrintToString(totals());

        // The listing refreshed counts again; the number replaces the failure.
        core->set("count", Fault::none);
        screen->refreshData();
        driver->advance(2);
        EXPECT_EQ(listingTotal(*screen), tablet ? "50 of 300" : "Total: 300");
        EXPECT_THAT(totals(),
                    Not(Contains(AnyOf(HasSubstr("could not be counted"), HasSubstr("count failed")))))
            << ::testing::PrintToString(totals());
        driver.reset();
    }
}

}  // namespace report_total_faults
