// An edit far down a report, read as a person reads it: after the form's
// Submit the list or grid shows the rows that were in view, in their places,
// on every road an edit takes (a row's menu, the record's own page or side
// sheet, a bulk edit of picked rows), in a plain, a sorted and a grouped
// list; the store holds the edit. Where the edited row sorts elsewhere, the
// rows around it close up as after a delete.

#include "Report/QueryElement.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ViewElements/ReportHeaderView.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include "report/RowsInView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include <unistd.h>

namespace edit_far_down {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using report_fixture::RowsInView;

enum class Road { rowMenu, recordPage, bulkEdit };
enum class Order { plain, sortedByTechnician, groupedByTechnician };

const char* nameOf(Road road) {
    switch (road) {
        case Road::rowMenu:
            return "the row's menu";
        case Road::recordPage:
            return "the record's page";
        case Road::bulkEdit:
            return "a bulk edit";
    }
    return "";
}

const char* nameOf(Order order) {
    switch (order) {
        case Order::plain:
            return "plain";
        case Order::sortedByTechnician:
            return "sorted by technician";
        case Order::groupedByTechnician:
            return "grouped by technician";
    }
    return "";
}

class EditFarDownTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_data = fs::temp_directory_path() /
                 ("plx-edit-far-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        // One backend answers the report and the edit's form.
        RR::ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app",
                                                     m_data);
        backend = RR::ServiceLocator::defaultBackend();
        RR::ServiceLocator::setBackend(backend);
    }
    void TearDown() override {
        close();
        RR::ServiceLocator::reset();
        RR::ServiceLocator::setDefaultBackendFolders({}, {});
        RR::setNetworkAvailable(true);
        backend.reset();
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }
    void close() {
        driver.reset();
        phone.reset();
        tablet.reset();
    }

    static RR::Component workOrders() {
        return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                             "All Work Orders", RR::ComponentType::report, false, {}, std::nullopt,
                             std::nullopt, std::nullopt);
    }
    // The listing pushed onto a navigation stack, loaded, in the order asked.
    void open(bool onTablet, Order order) {
        // The device each case stands for: a tablet case's regular width
        // leaves the device a tablet, where a phone's listing would lay out
        // as a grid.
        UIKit::PlatformSettings::setIdiom(onTablet ? UIKit::UIUserInterfaceIdiom::pad
                                                   : UIKit::UIUserInterfaceIdiom::phone);
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = workOrders();
        if (onTablet) {
            driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
            ASSERT_TRUE(driver->resizeWindow({1024, 768}));
            tablet = std::dynamic_pointer_cast<IPadQuickViewController>(
                QuickViewRouter::createiPadReportModule(arguments));
            ASSERT_TRUE(tablet);
            navigation->pushViewController(tablet, false);
        } else {
            phone = std::dynamic_pointer_cast<QuickViewController>(
                QuickViewRouter::createReportModule(arguments));
            ASSERT_TRUE(phone);
            navigation->pushViewController(phone, false);
        }
        driver->advance(1);
        if (order == Order::plain) return;
        auto interactor = std::dynamic_pointer_cast<QuickViewInteractor>(listing().interactor());
        ASSERT_TRUE(interactor && interactor->report() && interactor->report()->baseReport);
        const auto& columns = interactor->report()->baseReport->columns;
        const auto technician = std::find_if(columns.begin(), columns.end(),
                                             [](const RR::Column& c) { return c.linkName == "Technician"; });
        ASSERT_NE(technician, columns.end());
        RR::Reports::SortableColumn by(technician->linkName, technician->displayName, technician->type, {},
                                       {}, RR::Reports::SortOrderType::ascending);
        interactor->updateQueryItems(order == Order::sortedByTechnician ? QueryElement::sort(by)
                                                                        : QueryElement::group(by));
        interactor->refreshOnlineReport(ReportServiceOperations::refreshRecords(), false);
        driver->advance(2);
    }
    UIKit::UIViewController& screen() {
        return phone ? static_cast<UIKit::UIViewController&>(*phone) : *tablet;
    }
    QuickViewPresenter& listing() {
        return dynamic_cast<QuickViewPresenter&>(phone ? *phone->presenter() : *tablet->presenter());
    }
    UIKit::UITableView& table() {
        if (phone) return *dynamic_cast<ListReportViewController&>(*phone->childReport()).tableView();
        return dynamic_cast<GridReportViewController&>(*tablet->childReport()).gridView().tableView();
    }
    // Scrolls down a page at a time until two pages are loaded and the list
    // stands far from its top.
    void scrollFarDown() {
        for (int page = 0; page < 3 && table().contentOffset().y < 1500; ++page) {
            ASSERT_TRUE(driver->scrollToBottom(table()));
            driver->advance(1);
        }
        // Back up a little, so rows stand below the top row as well.
        ASSERT_TRUE(driver->scroll(table(), {0, table().contentOffset().y - 300}));
        driver->advance(1);
        ASSERT_GT(table().contentOffset().y, 1000) << "far down the list";
    }
    std::optional<Foundation::IndexPath> pathOf(const std::string& recordID) {
        for (const auto& path : table().indexPathsForVisibleRows())
            if (report_fixture::recordIDAt(listing(), path) == recordID) return path;
        return std::nullopt;
    }
    std::map<std::string, std::string> technicians() {
        std::map<std::string, std::string> byRecord;
        auto stored = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order");
        EXPECT_TRUE(stored);
        if (stored)
            for (const auto& [id, values] : *stored)
                for (const auto& [name, text] : values)
                    if (name == "Technician") byRecord[id] = text;
        return byRecord;
    }

    // Opens the edit of the record at the path by the road, types the
    // technician and submits, and lets the list come again.
    void editTechnician(Road road, const Foundation::IndexPath& path, const std::string& technician) {
        UIKit::DriverResult done = UIKit::DriverResult::success();
        switch (road) {
            case Road::rowMenu: {
                ASSERT_TRUE(phone) << "a tablet's rows have no menu button";
                auto cell = table().cellForRow(path);
                ASSERT_TRUE(cell);
                auto* button = driver->findView([&](const UIKit::UIView& view) {
                    return view.accessibilityIdentifier() == "QuickView Listing Overflow Button" &&
                           view.isDescendant(cell.get());
                });
                ASSERT_TRUE(button);
                ASSERT_TRUE(done = driver->tap(*button)) << done.message();
                driver->advance(1);
                ASSERT_TRUE(done = driver->tapAlertAction("Edit")) << done.message();
                break;
            }
            case Road::recordPage:
                ASSERT_TRUE(done = driver->tapCell(table(), path.section, path.row)) << done.message();
                driver->advance(2);
                ASSERT_TRUE(done = driver->tapBarButton("More")) << done.message() << driver->dump();
                driver->advance(1);
                ASSERT_TRUE(done = driver->tapAlertAction("Edit")) << done.message();
                break;
            case Road::bulkEdit:
                if (phone) {
                    ASSERT_TRUE(done = driver->tapBarButton("More")) << done.message();
                    driver->advance(1);
                    ASSERT_TRUE(done = driver->tapAlertAction("Edit")) << done.message();
                    driver->advance(1);
                } else {
                    ASSERT_TRUE(done = driver->tapBarButton("Select")) << done.message();
                    driver->advance(1);
                }
                ASSERT_TRUE(done = driver->tapCell(table(), path.section, path.row)) << done.message();
                driver->advance(1);
                if (phone) {
                    ASSERT_TRUE(done = driver->tapBarButton("Edit")) << done.message();
                } else {
                    const auto buttons = tablet->reportHeaderView()->buttons();
                    const auto edit = std::find_if(buttons.begin(), buttons.end(), [](const auto& button) {
                        return button->currentTitle() == std::optional<std::string>("Edit");
                    });
                    ASSERT_NE(edit, buttons.end());
                    ASSERT_TRUE(done = driver->tap(**edit)) << done.message();
                }
                driver->advance(1);
                ASSERT_TRUE(done = driver->tapText("Technician")) << done.message();
                driver->advance(1);
                ASSERT_TRUE(done = driver->tapBarButton(phone ? "Next" : "Proceed")) << done.message();
                break;
        }
        driver->advance(2);
        auto* field = driver->findTextInput("Technician");
        ASSERT_TRUE(field) << driver->dump();
        ASSERT_TRUE(done = driver->clearText(*field)) << done.message();
        ASSERT_TRUE(done = driver->typeInto(*field, technician)) << done.message();
        if (auto* form = driver->firstScrollView()) {
            ASSERT_TRUE(driver->scrollToBottom(*form));
        }
        ASSERT_TRUE(done = driver->tapText("Submit")) << done.message();
        // The toast goes and the rows come again; read at rest.
        for (int second = 0; second < 10; ++second) driver->advance(1);
        // The phone's record page stays over the list; the tablet's side
        // sheet stands beside the grid.
        if (phone && road == Road::recordPage && driver->topViewController().get() != &screen()) {
            ASSERT_TRUE(done = driver->tapBack()) << done.message();
            for (int second = 0; second < 3; ++second) driver->advance(1);
        }
        if (phone) {
            ASSERT_EQ(driver->topViewController().get(), &screen()) << "back on the list";
        }
    }

    UIKit::ScopedPlatformSettings settings;
    std::shared_ptr<RR::LocalBackend> backend;
    std::shared_ptr<QuickViewController> phone;
    std::shared_ptr<IPadQuickViewController> tablet;
    std::unique_ptr<UIKit::TestDriver> driver;
    fs::path m_data;
};

// Every road of an edit far down a plain list, on phone and tablet: the
// edit is stored and the rows in view stay, the edited one among them.
TEST_F(EditFarDownTest, AnEditFarDownKeepsTheRowsInViewOnEveryRoad) {
    using Direction = UIKit::UIUserInterfaceLayoutDirection;
    struct Case {
        bool tablet;
        Road road;
        Direction direction = Direction::leftToRight;
    };
    for (const auto& c : {Case{false, Road::rowMenu}, Case{false, Road::recordPage},
                          Case{false, Road::bulkEdit}, Case{true, Road::recordPage},
                          Case{true, Road::bulkEdit}, Case{false, Road::rowMenu, Direction::rightToLeft},
                          Case{true, Road::recordPage, Direction::rightToLeft}}) {
        SCOPED_TRACE(std::string(c.tablet ? "tablet, " : "phone, ") + nameOf(c.road) +
                     (c.direction == Direction::rightToLeft ? ", right to left" : ""));
        UIKit::PlatformSettings::setLayoutDirection(c.direction);
        open(c.tablet, Order::plain);
        if (HasFatalFailure()) return;
        scrollFarDown();
        if (HasFatalFailure()) return;
        const auto before = report_fixture::rowsInView(*driver, table(), listing());
        ASSERT_GE(before.size(), 4u);
        const std::string edited = before[1].first;
        const auto path = pathOf(edited);
        ASSERT_TRUE(path);
        const auto stored = technicians();
        const double offset = table().contentOffset().y;

        editTechnician(c.road, *path, "Edited Far");
        if (HasFatalFailure()) return;

        auto expected = stored;
        expected[edited] = "Edited Far";
        EXPECT_EQ(technicians(), expected) << "the one record edited";
        EXPECT_GT(table().contentOffset().y, offset - 200) << "thrown back from " << offset;
        report_fixture::expectTheRowsInViewLess(before,
                                                report_fixture::rowsInView(*driver, table(), listing()), {});
        close();
    }
}

// An edit that moves its row in a sorted or grouped list, past the rows
// loaded or to the list's top: the rows that were around it stay in view,
// in their places, closing up where it was.
TEST_F(EditFarDownTest, AnEditThatMovesItsRowKeepsTheRowsAroundIt) {
    struct Case {
        bool tablet;
        Order order;
        Road road;
        const char* technician;
    };
    for (const auto& c : {Case{false, Order::sortedByTechnician, Road::rowMenu, "Zz Far"},
                          Case{false, Order::sortedByTechnician, Road::recordPage, "Aa Far"},
                          Case{false, Order::groupedByTechnician, Road::rowMenu, "Aa Far"},
                          Case{false, Order::groupedByTechnician, Road::bulkEdit, "Zz Far"},
                          Case{true, Order::sortedByTechnician, Road::recordPage, "Aa Far"},
                          Case{true, Order::groupedByTechnician, Road::bulkEdit, "Zz Far"},
                          Case{true, Order::groupedByTechnician, Road::recordPage, "Aa Far"}}) {
        SCOPED_TRACE(std::string(c.tablet ? "tablet, " : "phone, ") + nameOf(c.order) + ", " +
                     nameOf(c.road) + ", to " + c.technician);
        open(c.tablet, c.order);
        if (HasFatalFailure()) return;
        scrollFarDown();
        if (HasFatalFailure()) return;
        const auto before = report_fixture::rowsInView(*driver, table(), listing());
        ASSERT_GE(before.size(), 4u);
        // The top row in view, which sorts first or last with its new technician.
        const std::string edited = before[0].first;
        const auto path = pathOf(edited);
        ASSERT_TRUE(path);

        editTechnician(c.road, *path, c.technician);
        if (HasFatalFailure()) return;

        EXPECT_EQ(technicians()[edited], c.technician);
        report_fixture::expectTheRowsInViewLess(
            before, report_fixture::rowsInView(*driver, table(), listing()), {edited});
        close();
    }
}

}  // namespace edit_far_down
