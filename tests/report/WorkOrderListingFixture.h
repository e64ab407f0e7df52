#pragma once
// "All Work Orders" of the sample application on a phone or a tablet, over a
// data folder of the test's own, with the fault service in front of the
// core's services: the listing opened, and a record tapped in it.

#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/QuickView/BaseQuickViewController.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewProtocols.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ViewElements/ReportHeaderView.h"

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
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace report_fixture {

// The work order form's Technician cleared and typed anew from the form's top,
// ended with return, as a person corrects it.
inline void retypeTechnician(UIKit::TestDriver& driver, const std::string& text) {
    if (auto* scroll = driver.firstScrollView()) {
        ASSERT_TRUE(driver.scrollToTop(*scroll));
    }
    auto* field = driver.findTextInput("Technician");
    ASSERT_TRUE(field) << driver.dump();
    ASSERT_TRUE(driver.clearText(*field));
    ASSERT_TRUE(driver.typeInto(*field, text));
    driver.pressReturn();
}

class WorkOrderListingTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RIRavaRodidirov::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_data = std::filesystem::temp_directory_path() /
                 ("plx-workorders-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
        RIRavaRodidirov::ServiceLocator::setDefaultBackendFolders(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", m_data);
        backend = RIRavaRodidirov::ServiceLocator::defaultBackend();
        RIRavaRodidirov::ServiceLocator::setBackend(backend);
        core = std::make_unique<faults::FaultyCore>();
    }
    void TearDown() override {
        driver.reset();
        core.reset();
        RIRavaRodidirov::ServiceLocator::reset();
        RIRavaRodidirov::ServiceLocator::setDefaultBackendFolders({}, {});
        RIRavaRodidirov::setNetworkAvailable(true);
        backend.reset();
        std::filesystem::remove_all(m_data);
        RuntimeFixture::TearDown();
    }

    static RIRavaRodidirov::Component workOrders() {
        return RIRavaRodidirov::Component(
            RIRavaRodidirov::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
            "All Work Orders", RIRavaRodidirov::ComponentType::report, false, {}, std::nullopt, std::nullopt,
            std::nullopt);
    }
    // The listing on a phone or, beside its side sheet, on a tablet.
    std::shared_ptr<plexora::BaseQuickViewController> open(bool tablet) {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        plexora::ReportModuleArguments arguments;
        arguments.component = workOrders();
        std::shared_ptr<plexora::BaseQuickViewController> screen;
        if (tablet) {
            driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
            EXPECT_TRUE(driver->resizeWindow({1024, 768}));
            screen = std::dynamic_pointer_cast<plexora::BaseQuickViewController>(
                plexora::QuickViewRouter::createiPadReportModule(arguments));
        } else {
            screen = std::dynamic_pointer_cast<plexora::BaseQuickViewController>(
                plexora::QuickViewRouter::createReportModule(arguments));
        }
        EXPECT_TRUE(screen);
        navigation->pushViewController(screen, false);
        driver->pump();
        return screen;
    }
    // The listing's rows: the grid's on a tablet, the list's on a phone.
    static UIKit::UITableView* listingTable(plexora::BaseQuickViewController& screen, bool tablet) {
        return tablet ? &dynamic_cast<plexora::GridReportViewController&>(*screen.childReport())
                             .gridView()
                             .tableView()
                      : dynamic_cast<plexora::ListReportViewController&>(*screen.childReport())
                            .tableView()
                            .get();
    }
    // The record's detail, tapped in the listing: pushed on a phone, in the
    // side sheet on a tablet.
    std::shared_ptr<plexora::DetailViewController> openRecord(plexora::BaseQuickViewController& screen,
                                                              bool tablet, long row) {
        auto* table = listingTable(screen, tablet);
        auto tapped = driver->tapCell(*table, 0, row);
        EXPECT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        if (!tablet)
            return std::dynamic_pointer_cast<plexora::DetailViewController>(driver->topViewController());
        auto sheet =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(screen.presentedViewController());
        return sheet ? std::dynamic_pointer_cast<plexora::DetailViewController>(sheet->topViewController())
                     : nullptr;
    }

    // The record of the listing's row opened to edit from its page: the page's
    // Edit on a phone, More's Edit in the side sheet on a tablet; its ID, empty
    // (and failed) when it did not open.
    std::string openRecordEdit(plexora::BaseQuickViewController& screen, bool tablet, long row) {
        const auto detail = openRecord(screen, tablet, row);
        const auto* presenter =
            detail ? dynamic_cast<plexora::DetailViewPresenter*>(detail->presenter().get()) : nullptr;
        const auto shown = presenter ? presenter->currentRecord() : std::nullopt;
        if (!shown) {
            ADD_FAILURE() << "the record's page did not open";
            return {};
        }
        if (tablet) {
            auto more = driver->tapBarButton("More");
            if (!more) {
                ADD_FAILURE() << more.message();
                return {};
            }
            driver->advance(1);
        }
        auto edit = tablet ? driver->tapAlertAction("Edit") : driver->tapButton("Edit");
        if (!edit) {
            ADD_FAILURE() << edit.message();
            return {};
        }
        driver->advance(2);
        return shown->recordID;
    }
    void retype(const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(retypeTechnician(*driver, text));
        driver->advance(1);
    }
    // Submit, scrolled to at the form's end, tapped.
    void submit() {
        if (auto* scroll = driver->firstScrollView()) (void)driver->scrollToBottom(*scroll);
        auto tapped = driver->tapButton("Submit");
        ASSERT_TRUE(tapped) << tapped.message();
    }

    // The technician the store holds for a work order, the first thing its row shows.
    std::string storedTechnician(const std::string& id) {
        auto values = backend->recordValues("plexora_demo", "field_service", "All_Work_Orders", id);
        if (values)
            for (const auto& [column, value] : *values)
                if (column == "Technician") return value;
        return "<none>";
    }

    // The listing's first two rows picked for a bulk edit of the technician,
    // as a person picks them on the phone or the tablet; the picked records.
    std::vector<RIRavaRodidirov::Reports::Record> openBulkEdit(plexora::BaseQuickViewController& screen,
                                                               bool tablet) {
        auto* table = listingTable(screen, tablet);
        if (tablet) {
            EXPECT_TRUE(driver->tapBarButton("Select"));
        } else {
            EXPECT_TRUE(driver->tapBarButton("More"));
            driver->advance(1);
            EXPECT_TRUE(driver->tapAlertAction("Edit"));
        }
        driver->advance(1);
        EXPECT_TRUE(driver->tapCell(*table, 0, 0));
        EXPECT_TRUE(driver->tapCell(*table, 0, 1));
        driver->advance(1);
        auto picked = screen.presenter()->records(screen.selectedIndexPaths());
        if (tablet) {
            std::size_t at = 0;
            const auto& buttons =
                dynamic_cast<plexora::IPadQuickViewController&>(screen).reportHeaderView()->buttons();
            while (at < buttons.size() && buttons[at]->currentTitle().value_or("") != "Edit") ++at;
            EXPECT_LT(at, buttons.size()) << "bulk edit is offered";
            if (at < buttons.size()) {
                EXPECT_TRUE(driver->tap(*buttons[at]));
            }
        } else {
            EXPECT_TRUE(driver->tapBarButton("Edit"));
        }
        driver->advance(1);
        auto chosen = driver->tapText("Technician");
        EXPECT_TRUE(chosen) << chosen.message();
        driver->advance(1);
        EXPECT_TRUE(driver->tapBarButton(tablet ? "Proceed" : "Next"));
        driver->advance(2);
        return picked;
    }

    const std::filesystem::path& dataFolder() const { return m_data; }

    std::shared_ptr<RIRavaRodidirov::LocalBackend> backend;
    std::unique_ptr<faults::FaultyCore> core;
    std::unique_ptr<UIKit::TestDriver> driver;
    // Tablet traits change the process's idiom; this puts it back.
    UIKit::ScopedPlatformSettings settings;

private:
    std::filesystem::path m_data;
};

}  // namespace report_fixture
