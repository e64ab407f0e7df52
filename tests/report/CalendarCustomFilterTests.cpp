// The calendar's title as a person uses it over the sample's "Visit
// Calendar": it drops down the report's custom filters, a chosen one narrows
// the month and keeps to it across the month's end, the whole report comes
// back from the first row; embedded in a page, the host gets the title and
// the bar items the page's settings allow, and its title opens the filters.

#include "UIKit/UIImageView.h"
#include "Utilities/Translator.h"
#include "report/CalendarReportFixture.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Dispatcher/PageComponentBarItems.h"
#include "Shell/NavigationTitleView/DropDownTitleView.h"

#include "Foundation/TimeZone.h"
#include "OMLKit/EmbedProperties.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

#include <gtest/gtest.h>

namespace calendar_custom_filter_tests {

using namespace calendar_report_tests;
using CalendarCustomFilterTest = CalendarReportTest;

// The page around an embedded calendar: what it was last sent.
class HostPage final : public ComponentUIDelegate {
public:
    void updateRightBarButtons(std::vector<PageComponentBarButtonItem> items) override {
        rightItems = std::move(items);
        ++rightUpdates;
    }
    void updateTitleItem(std::optional<PageComponentTitleItem> item) override { title = std::move(item); }
    std::vector<PageComponentBarButtonItem> rightItems;
    int rightUpdates = 0;
    std::optional<PageComponentTitleItem> title;
};

// The sample's times are the device's own: in every zone the same days.
TEST_F(CalendarCustomFilterTest, AChosenFilterNarrowsTheMonthAndKeepsToItAcrossTheMonthsEnd) {
    for (const char* zone : {"UTC", "Pacific/Auckland", "America/Los_Angeles"}) {
        SCOPED_TRACE(zone);
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(zone));
        clock().setNow(calendarDay("01-Jan-2026").timeIntervalSince1970);
        open();
        auto title = screen->dropDownController()->titleView();
        ASSERT_TRUE(title) << "the title is the filters' drop-down";
        EXPECT_EQ(title->titleLabel()->text(), "Visit Calendar");
        EXPECT_FALSE(title->arrowImageView()->isHidden());

        ASSERT_TRUE(title->tapGesture()->simulateRecognized({1, 1}));
        driver->advance(1);
        for (const char* row : {"Visit Calendar", "Dana's visits", "Lee's visits"})
            EXPECT_TRUE(shows(row)) << row;
        for (const auto& item : screen->navigationItem().rightBarButtonItems())
            EXPECT_FALSE(item->isEnabled()) << "the bar waits while the list is open";
        const auto before = recorder->asked.size();
        ASSERT_TRUE(driver->tapRow("Lee's visits"));
        driver->advance(1);
        ASSERT_EQ(recorder->asked.size(), before + 1) << "the month is fetched again";
        const auto& asked = recorder->asked.back().moreInfo.queryItems;
        ASSERT_TRUE(asked && asked->selectedCustomFilter);
        EXPECT_EQ(asked->selectedCustomFilter->identifier, "lee_visits");
        EXPECT_EQ(recorder->asked.back().month, 0);
        // 5 and 14 January, and the visit from the evening of 31 January
        // into 1 February.
        EXPECT_EQ(dottedDays(), (std::vector<std::string>{"5", "14", "31"}));
        title = screen->dropDownController()->titleView();
        ASSERT_TRUE(title);
        EXPECT_EQ(title->titleLabel()->text(), "Lee's visits");
        for (const auto& item : screen->navigationItem().rightBarButtonItems())
            EXPECT_TRUE(item->isEnabled());

        // A swipe to February keeps the filter: only the visit that began in January.
        auto* month = monthScreen();
        ASSERT_TRUE(month && month->pager());
        ASSERT_TRUE(month->pager()->simulatePageForward());
        driver->advance(0.35);
        driver->advance(InfiniteDatePageController::settleDelay);
        EXPECT_EQ(recorder->asked.back().month, 1);
        const auto& paged = recorder->asked.back().moreInfo.queryItems;
        ASSERT_TRUE(paged && paged->selectedCustomFilter);
        EXPECT_EQ(paged->selectedCustomFilter->identifier, "lee_visits");
        EXPECT_EQ(dottedDays(), (std::vector<std::string>{"1"}));

        // The chosen filter is the ticked row; the first row is the whole report again.
        auto& list = *screen->dropDownController()->dropDownView();
        auto rows = screen->dropDownController()->dataSource();
        ASSERT_TRUE(rows);
        EXPECT_FALSE(rows->element(list, 0).selected);
        EXPECT_TRUE(rows->element(list, 2).selected);
        ASSERT_TRUE(screen->dropDownController()->titleView()->tapGesture()->simulateRecognized({1, 1}));
        driver->advance(1);
        ASSERT_TRUE(driver->tapRow("Visit Calendar"));
        driver->advance(1);
        const auto& cleared = recorder->asked.back().moreInfo.queryItems;
        EXPECT_FALSE(cleared && cleared->selectedCustomFilter);
        EXPECT_EQ(dottedDays(), (std::vector<std::string>{"1", "3"}));
        EXPECT_EQ(screen->dropDownController()->titleView()->titleLabel()->text(), "Visit Calendar");
    }
}

TEST_F(CalendarCustomFilterTest, EmbeddedTheHostGetsTheTitleAndTheItemsThePageAllows) {
    using Attributes = OMLKit::EmbedProperties::Attributes;
    struct Case {
        const char* name;
        Attributes attributes;
        std::size_t rightItems;
        bool titleSent;
    };
    const Case cases[] = {
        {"everything shown: add and search", {}, 2, true},
        {"no header menu: search alone", {{"kq_MobileViewHeaderMenu", "false"}}, 1, true},
        {"no adding: search alone", {{"kq_MobileViewAddRecord", "false"}}, 1, true},
        {"no title, no search: add alone",
         {{"kq_MobileViewTitle", "false"}, {"kq_MobileViewSearch", "false"}},
         1,
         false},
        {"nothing: an empty list all the same",
         {{"kq_MobileViewTitle", "false"},
          {"kq_MobileViewSearch", "false"},
          {"kq_MobileViewHeaderMenu", "false"}},
         0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = std::make_shared<HostPage>();
        open(UIKit::UIUserInterfaceIdiom::phone, calendarDay("01-Jan-2026"),
             [&](ReportModuleArguments& arguments) {
                 arguments.embedProperties = OMLKit::EmbedProperties(c.attributes);
                 arguments.componentUIDelegate = host;
             });
        EXPECT_GT(host->rightUpdates, 0);
        EXPECT_EQ(host->rightItems.size(), c.rightItems);
        EXPECT_EQ(host->title.has_value(), c.titleSent);
        if (host->title) {
            EXPECT_EQ(host->title->title, "Visit Calendar");
            EXPECT_TRUE(host->title->interaction) << "two filters to choose from";
        }
    }

    // The host's title opens the filters as a sheet; a choice retitles the host.
    auto host = std::make_shared<HostPage>();
    open(UIKit::UIUserInterfaceIdiom::phone, calendarDay("01-Jan-2026"),
         [&](ReportModuleArguments& arguments) {
             arguments.embedProperties = OMLKit::EmbedProperties(Attributes{});
             arguments.componentUIDelegate = host;
         });
    ASSERT_TRUE(host->title && host->title->action);
    host->title->action();
    driver->advance(1);
    auto sheet = driver->alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->actions, (std::vector<std::string>{"Visit Calendar", "Dana's visits", "Lee's visits",
                                                        KQLocalizedString("ui.label.cancel")}));
    ASSERT_TRUE(driver->tapAlertAction("Dana's visits"));
    driver->advance(1);
    EXPECT_EQ(host->title->title, "Dana's visits");
    EXPECT_EQ(dottedDays(), (std::vector<std::string>{"1", "2", "9", "20"}));

    // The host's search item opens the calendar's search.
    ASSERT_EQ(host->rightItems.size(), 2u);
    host->rightItems.back().action(host->rightItems.back());
    driver->advance(1);
    EXPECT_EQ(driver->topViewController()->className(), "SearchViewController");
}

}  // namespace calendar_custom_filter_tests
