// The tablet grid's query controls as a person uses them on "All Work
// Orders": the bar's Filter and the "…" menu's Group and Sort open their
// real screens as popovers on the tapped control, which cannot be tapped
// away but close with Cancel (nothing changes) or Apply (the report is
// fetched again with the new criteria); a tapped filter chip opens the
// filter screen the same way.

#include "Report/AutoFilter/AutoFilterViewController.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ReportFooter/GroupSortRouter.h"
#include "Report/ReportFooter/QueryHeader/QueryHeaderElement.h"

#include "BuildPaths.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"
#include "Utilities/Translator.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPopoverPresentationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace tabletqueryscreens {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;

class TabletQueryScreenTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_data = fs::temp_directory_path() /
                 ("plx-tablet-query-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        RR::ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app",
                                                     m_data);
        RR::ServiceLocator::setBackend(RR::ServiceLocator::defaultBackend());
    }
    void TearDown() override {
        driver.reset();
        screen.reset();
        RR::ServiceLocator::reset();
        RR::ServiceLocator::setDefaultBackendFolders({}, {});
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }

    void open() {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
        ASSERT_TRUE(driver->resizeWindow({1024, 768}));
        ReportModuleArguments arguments;
        arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                            "All_Work_Orders", "All Work Orders", RR::ComponentType::report,
                                            false, {}, std::nullopt, std::nullopt, std::nullopt);
        screen = std::dynamic_pointer_cast<IPadQuickViewController>(
            QuickViewRouter::createiPadReportModule(arguments));
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        driver->advance(1);
    }
    QuickViewPresenter& presenter() { return dynamic_cast<QuickViewPresenter&>(*screen->presenter()); }
    const RR::Reports::ReportQueryItems& query() {
        static const RR::Reports::ReportQueryItems none;
        const auto& report = presenter().interactor()->report();
        return report && report->queryItems ? *report->queryItems : none;
    }
    std::shared_ptr<UIKit::UINavigationController> popover() {
        return std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
    }
    // The query control a person taps: a bar button, or an entry of the "…" menu.
    ::testing::AssertionResult openControl(const std::string& bar, const std::string& entry) {
        auto tapped = driver->tapBarButton(bar);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        driver->advance(1);
        if (!entry.empty()) {
            tapped = driver->tapAlertAction(entry);
            if (!tapped) return ::testing::AssertionFailure() << tapped.message();
            driver->advance(1);
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult tapAndSettle(const std::string& text) {
        auto tapped = driver->tapText(text);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        driver->advance(3);
        return ::testing::AssertionSuccess();
    }
    std::vector<std::string> barTitles(UIKit::UIViewController& shown) {
        std::vector<std::string> titles;
        auto& item = shown.navigationItem();
        for (const auto& side : {item.leftBarButtonItems(), item.rightBarButtonItems()})
            for (const auto& button : side) titles.push_back(button->title());
        return titles;
    }
    static std::string valueOf(const RR::Reports::Record& record, const std::string& column) {
        const auto* value = record.recordValue(column);
        return value ? value->value.string(value->column, RR::ReportViewType::listing, std::nullopt)
                     : "<none>";
    }

    UIKit::ScopedPlatformSettings settings;
    std::shared_ptr<IPadQuickViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    fs::path m_data;
};

TEST_F(TabletQueryScreenTest, FilterGroupAndSortOpenTheirScreensAsPopoversThatCancelOrApply) {
    struct Case {
        const char* bar;
        const char* entry;  // under the bar button's menu, if any
        const char* screenClass;
        const char* column;     // what is picked before Apply
        const char* direction;  // the direction list's pick, if any
    };
    const Case cases[] = {
        {"Filter", "", "AutoFilterViewController", "Status", nullptr},
        {"More", "Group", "GroupSortViewController", "Priority", "recordlisting.label.ascending"},
        {"More", "Sort", "GroupSortViewController", "Technician", "recordlisting.label.descending"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bar) + " " + c.entry);
        open();
        ASSERT_NO_FATAL_FAILURE();

        // Cancel: the screen goes and the query is as it was.
        ASSERT_TRUE(openControl(c.bar, c.entry));
        auto shown = popover();
        ASSERT_TRUE(shown) << "a screen is up";
        EXPECT_TRUE(std::dynamic_pointer_cast<ParentNavigationController>(shown));
        auto top = shown->topViewController();
        ASSERT_TRUE(top);
        EXPECT_FALSE(std::dynamic_pointer_cast<PlaceholderViewController>(top));
        EXPECT_EQ(top->className(), c.screenClass);
        EXPECT_EQ(shown->modalPresentationStyle(), UIKit::UIModalPresentationStyle::popover);
        EXPECT_TRUE(shown->isModalInPresentation()) << "a tap beside it keeps a half-made query";
        auto anchor = shown->popoverPresentationController();
        ASSERT_TRUE(anchor);
        EXPECT_TRUE(anchor->barButtonItem() || anchor->sourceView()) << "anchored on the tapped control";
        const auto titles = barTitles(*top);
        EXPECT_NE(std::find(titles.begin(), titles.end(), KQLocalizedString("ui.label.cancel")),
                  titles.end());
        EXPECT_NE(std::find(titles.begin(), titles.end(), KQLocalizedString("ui.label.apply")), titles.end());
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
        driver->advance(3);
        EXPECT_FALSE(screen->presentedViewController()) << "Cancel is a way out";
        EXPECT_FALSE(query().selectedFilters || query().groupedColumns || query().sortedColumns);

        // Apply: the pick is in force and the screen goes.
        ASSERT_TRUE(openControl(c.bar, c.entry));
        ASSERT_TRUE(popover());
        ASSERT_TRUE(tapAndSettle(c.column));
        if (c.direction) {
            ASSERT_TRUE(tapAndSettle(KQLocalizedString(c.direction)));
        } else {
            ASSERT_TRUE(tapAndSettle("Closed"));
        }
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
        driver->advance(3);
        EXPECT_FALSE(screen->presentedViewController());
        const std::string entry = c.entry;
        if (entry == "Group") {
            ASSERT_TRUE(query().groupedColumns);
            EXPECT_EQ(query().groupedColumns->front().linkName, c.column);
            EXPECT_FALSE(presenter().state().groups.empty()) << "the rows come back grouped";
        } else if (entry == "Sort") {
            ASSERT_TRUE(query().sortedColumns);
            EXPECT_EQ(query().sortedColumns->front().linkName, c.column);
            EXPECT_EQ(valueOf(presenter().state().records.front(), "Technician"), "Luis Ortega")
                << "the last technician by name comes first";
        } else {
            ASSERT_TRUE(query().selectedFilters);
            ASSERT_FALSE(presenter().state().records.empty());
            for (const auto& record : presenter().state().records)
                EXPECT_EQ(valueOf(record, "Status"), "Closed");
        }
        driver.reset();
        screen.reset();
    }
}

// A filter chip tapped opens the filter screen pointing at the chip; asked
// for with no chip, on the filter button.
TEST_F(TabletQueryScreenTest, ATappedFilterChipOpensTheFilterScreenOnTheChip) {
    open();
    ASSERT_NO_FATAL_FAILURE();
    ASSERT_TRUE(openControl("Filter", ""));
    ASSERT_TRUE(tapAndSettle("Status"));
    ASSERT_TRUE(tapAndSettle("Closed"));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    ASSERT_TRUE(query().selectedFilters);

    const auto filters = *query().selectedFilters;
    auto* chip = driver->findView(
        [](const UIKit::UIView& view) { return dynamic_cast<const QueryHeaderElement*>(&view) != nullptr; });
    ASSERT_TRUE(chip);
    for (const bool tapped : {true, false}) {
        SCOPED_TRACE(tapped ? "the chip tapped" : "no chip");
        if (tapped)
            ASSERT_TRUE(driver->tap(*chip));
        else
            presenter().didTapQueryElement(QueryElement::filter(filters.front()), nullptr);
        driver->advance(1);
        auto shown = popover();
        ASSERT_TRUE(shown);
        auto filter = std::dynamic_pointer_cast<AutoFilterViewController>(shown->topViewController());
        ASSERT_TRUE(filter) << "the filter screen, not a stand-in";
        auto anchor = shown->popoverPresentationController();
        ASSERT_TRUE(anchor);
        if (tapped) {
            ASSERT_TRUE(anchor->sourceView());
            EXPECT_TRUE(anchor->sourceView().get() == chip ||
                        chip->isDescendant(anchor->sourceView().get()) ||
                        anchor->sourceView()->isDescendant(chip));
            const auto tip = anchor->arrowTip();
            ASSERT_TRUE(tip);
            const auto at = anchor->containerView()->convert(*tip, chip);
            EXPECT_NEAR(at.x, chip->bounds().midX(), chip->bounds().width() / 2 + 1)
                << "the arrow at the chip";
        } else {
            EXPECT_EQ(anchor->barButtonItem(), screen->filterBarButtonItem());
        }
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
        driver->advance(3);
        EXPECT_FALSE(screen->presentedViewController());
        EXPECT_TRUE(query().selectedFilters) << "cancel keeps the filter in force";
    }
}

}  // namespace tabletqueryscreens
