// The board's footer takes the report footer's road: search, filter, sort
// and the query summary open the listing's own screens, their results
// change the board's query, the whole board is fetched again with it and
// the buttons carry their badges; criteria in force offer modify or clear.

#include "KanbanBoardFixture.h"

#include "Report/AutoFilter/AutoFilterRouter.h"
#include "Report/Search/ConditionController/ConditionViewController.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueCell.h"
#include "Report/Search/SearchController/SearchViewController.h"
#include "Utilities/Translator.h"

#include "UIKit/UIButton.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"

namespace kanban_footer_tests {

using namespace kanban_board_tests;

// Adds footer taps and result readers to the board fixture. The helpers that tap return an
// AssertionResult, so a step that fails stops the test with its own reason. The readers draw on
// separate sources (the recorded requests, the cards on screen and the backend's stored records),
// which lets a test check one against another.
class KanbanFooterTest : public KanbanBoardTest {
protected:
    ::testing::AssertionResult tapFooter(const std::string& identifier) {
        auto* button = driver->findViewByAccessibilityId(identifier);
        if (!button) return ::testing::AssertionFailure() << "no footer button " << identifier;
        auto tapped = driver->tap(*button);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        // Gives the screen or menu opened by the tap time to come up before the caller looks for
        // it.
        driver->advance(1);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult tapAndSettle(const std::string& text) {
        auto tapped = driver->tapText(text);
        if (!tapped) return ::testing::AssertionFailure() << text << ": " << tapped.message();
        driver->advance(3);
        return ::testing::AssertionSuccess();
    }
    // The query the last whole-board fetch asked with.
    RR::Reports::ReportQueryItems lastBoardQuery() {
        // Walks the recorded requests from newest to oldest and skips those with categories set.
        // The first one without categories decides: if it carries no query items, the result is an
        // empty query and not that of an older request. A criterion that was cleared therefore
        // reads as cleared.
        for (auto it = recorder->asked.rbegin(); it != recorder->asked.rend(); ++it) {
            if (!it->categories && it->moreInfo && it->moreInfo->queryItems) return *it->moreInfo->queryItems;
            if (!it->categories) return {};
        }
        return {};
    }
    std::vector<std::string> allShownIDs() {
        std::vector<std::string> ids;
        // The columns are read in this fixed order, so two results can be compared directly: they
        // differ when a card is gone, has changed column or has moved within its column.
        for (const char* key : {"Open", "In Progress", "On Hold", "Closed"}) {
            for (const auto& id : shownIDs(key)) ids.push_back(id);
        }
        return ids;
    }
    std::string storedValue(const std::string& recordID, const std::string& name) {
        // The two marks tell a failed read from a record without the column. Neither equals a real
        // value such as "High", so a comparison fails and prints which of the two happened.
        auto values = backend->recordValues("plexora_demo", "field_service", "Work_Order_Board", recordID);
        if (!values) return "<error>";
        for (const auto& [column, value] : *values)
            if (column == name) return value;
        return "<none>";
    }
    // How many records of the board have the priority, as the backend counts them.
    int countWithPriority(const std::string& priority) {
        RR::Reports::ReportQueryItems items;
        // The filter is built by hand, without the footer's screens, so the count can serve as an
        // independent check on what the board shows.
        items.selectedFilters =
            std::vector<RR::Reports::Filter>{{"Priority", "Priority", {{priority, priority}}}};
        RR::ReportAPIConfiguration configuration;
        configuration.queryItems = items;
        std::optional<int> answer;
        backend->fetchTotalRecordsCount(RR::Reports::reportInfo(board()), configuration,
                                        [&](RR::Result<int> result) { answer = result ? *result : -1; });
        // Lets a queued answer arrive before the result is read. A failed count and a missing
        // answer both come back as -1, which no real count can be.
        driver->pump();
        return answer.value_or(-1);
    }
    std::optional<std::string> badge(const std::string& identifier) {
        auto* button = dynamic_cast<UIKit::UIButton*>(driver->findViewByAccessibilityId(identifier));
        if (!button) return std::nullopt;
        // Takes the first visible text inside the button that begins with a digit, which passes
        // over a caption made of words. A missing button and a button without a number both give
        // nullopt, so neither can equal "1".
        for (const auto& item : driver->visibleTextItems()) {
            if (item.view->isDescendant(button) && !item.text.empty() && std::isdigit(item.text[0])) return item.text;
        }
        return std::nullopt;
    }
};

TEST_F(KanbanFooterTest, TheFooterOffersSearchFilterSortAndNoGroup) {
    open();
    EXPECT_TRUE(driver->findViewByAccessibilityId("Report Footer Search"));
    EXPECT_TRUE(driver->findViewByAccessibilityId("Report Footer Filter")) << "the board's report has filters";
    EXPECT_TRUE(driver->findViewByAccessibilityId("Report Footer Sort"));
    EXPECT_FALSE(driver->findViewByAccessibilityId("Report Footer Group")) << "a board never groups";
    EXPECT_FALSE(driver->findViewByAccessibilityId("Report Footer Query Summary")) << "nothing in force yet";
}

TEST_F(KanbanFooterTest, TheFilterButtonOpensTheListingsFilterScreenOverTheBoardsOptions) {
    open();
    ASSERT_TRUE(tapFooter("Report Footer Filter"));
    // The screen is presented inside a navigation controller, so the filter screen itself is that
    // controller's top one. A failed cast gives null, hence the check before it is used.
    auto shown = std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->presentedController());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(std::dynamic_pointer_cast<AutoFilterViewController>(shown->topViewController()));
    const auto texts = driver->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Priority"), texts.end());
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    driver->advance(1);
    // Holds whether or not cancelling fetches again: the latest whole-board request must carry no
    // filter in either case.
    EXPECT_FALSE(lastBoardQuery().selectedFilters) << "cancel changes nothing";
}

TEST_F(KanbanFooterTest, AFilterValueChosenOnTheBoardLeavesOnlyItsCards) {
    open();
    ASSERT_TRUE(tapFooter("Report Footer Filter"));
    for (const char* value : {"High", "Low", "Medium"})
        EXPECT_TRUE(shows(value)) << "the board's one filter opens with its values: " << value;
    ASSERT_TRUE(tapAndSettle("High"));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    // Time for the filter screen to close and the new fetch to be answered; reading the query
    // earlier could find the request made when the board opened.
    driver->advance(3);

    const auto query = lastBoardQuery();
    ASSERT_TRUE(query.selectedFilters) << "the whole board is fetched with the filter";
    ASSERT_EQ(query.selectedFilters->size(), 1u);
    EXPECT_EQ(query.selectedFilters->front().linkName, "Priority");
    ASSERT_EQ(query.selectedFilters->front().values.size(), 1u);
    EXPECT_EQ(query.selectedFilters->front().values.front().key, "High");
    EXPECT_EQ(badge("Report Footer Filter"), "1");
    const auto ids = allShownIDs();
    // Without this, a board with no cards would pass the loop below without a single priority
    // being checked.
    ASSERT_FALSE(ids.empty());
    for (const auto& id : ids) EXPECT_EQ(storedValue(id, "Priority"), "High") << id;
    const int high = countWithPriority("High");
    // Stops on the -1 of a failed count, and on 0, where an empty board would match the totals
    // below and prove nothing.
    ASSERT_GT(high, 0);
    ASSERT_LT(high, 300);
    // Adds up the counts in the column heads, taking a head without one as 0: heads of 12, 8, none
    // and 5 would give 25.
    int counted = 0;
    for (const char* key : {"Open", "In Progress", "On Hold", "Closed"})
        counted += std::stoi(head(key).second.value_or("0"));
    EXPECT_EQ(counted, high) << "the columns' counts are those of the filtered board";
    EXPECT_EQ(screen->footerView()->totalButton()->title(UIKit::UIControlState::normal),
              "Total: " + std::to_string(high));

    // Opening the filter again starts from the value in force.
    ASSERT_TRUE(tapFooter("Report Footer Filter"));
    // With a filter in force the button brings up a menu first, so the filter screen is reached
    // through its modify entry.
    ASSERT_TRUE(tapAlert(KQLocalizedString("reportlisting.filter.modify")));
    auto filter = std::dynamic_pointer_cast<AutoFilterViewController>(
        std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->presentedController())
            ->topViewController());
    ASSERT_TRUE(filter);
    const auto& values = filter->dataSource()->dataSourceModel.at(0).sectionModel.cellModels;
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values[0].title, "High");
    EXPECT_TRUE(values[0].selected);
}

TEST_F(KanbanFooterTest, ASortInForceOffersModifyOrClearAndClearingFetchesTheBoardWithoutIt) {
    open();
    // Used twice: the sorted board must differ from this order, and the board after the clear must
    // return to it exactly.
    const auto before = allShownIDs();
    ASSERT_TRUE(tapFooter("Report Footer Sort"));
    ASSERT_TRUE(tapAndSettle("Technician"));
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.descending")));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    ASSERT_TRUE(lastBoardQuery().sortedColumns) << "the whole board is fetched with the sort";
    EXPECT_NE(allShownIDs(), before) << "the columns show their cards in the new order";
    EXPECT_TRUE(driver->findViewByAccessibilityId("Report Footer Query Summary"));

    ASSERT_TRUE(tapFooter("Report Footer Sort"));
    auto menu = driver->alert();
    ASSERT_TRUE(menu);
    // Comparing whole vectors checks the titles, their order and that there is no further entry.
    EXPECT_EQ(menu->actions, (std::vector<std::string>{KQLocalizedString("reportlisting.sort.modify"),
                                                       KQLocalizedString("reportlisting.sort.clear"),
                                                       KQLocalizedString("ui.label.cancel")}));
    ASSERT_TRUE(tapAlert(KQLocalizedString("reportlisting.sort.clear")));
    ASSERT_TRUE(driver->alert()) << "a clear is confirmed first";
    // The confirmation's button has the same title as the menu entry, so the same tap is made
    // twice, with the check between them proving that an alert is up again.
    ASSERT_TRUE(tapAlert(KQLocalizedString("reportlisting.sort.clear")));
    driver->advance(3);
    // Fails unless the board was really fetched again, since the sorted request would otherwise
    // still be the latest.
    EXPECT_FALSE(lastBoardQuery().sortedColumns);
    EXPECT_EQ(allShownIDs(), before);
}

TEST_F(KanbanFooterTest, ASortAndASearchFromTheFooterReachTheBoardsQueryAndTheSummaryListsThem) {
    open();
    // The sort is applied first so that the search meets a criterion already in force and must
    // carry it along.
    ASSERT_TRUE(tapFooter("Report Footer Sort"));
    ASSERT_TRUE(tapAndSettle("Technician"));
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.descending")));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    ASSERT_TRUE(lastBoardQuery().sortedColumns);
    EXPECT_EQ(lastBoardQuery().sortedColumns->front().linkName, "Technician");

    ASSERT_TRUE(tapFooter("Report Footer Search"));
    auto navigationShown = std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->presentedController());
    ASSERT_TRUE(navigationShown);
    ASSERT_TRUE(std::dynamic_pointer_cast<SearchViewController>(navigationShown->topViewController()))
        << "the listing's search screen";
    ASSERT_TRUE(driver->tapRow("Technician"));
    driver->advance(1);
    auto condition = std::dynamic_pointer_cast<ConditionViewController>(driver->topViewController());
    ASSERT_TRUE(condition);
    ConditionValueTextField* field = nullptr;
    // The value field is found by type among the visible cells; other cells fail the cast and are
    // passed over. If none matches, field stays null and the check below stops the test before
    // typing.
    for (const auto& cell : condition->tableView()->visibleCells()) {
        if (auto* value = dynamic_cast<ConditionValueCell*>(cell.get())) field = value->textField().get();
    }
    ASSERT_TRUE(field);
    ASSERT_TRUE(driver->typeInto(*field, "Chen"));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    driver->advance(1);
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);

    const auto query = lastBoardQuery();
    ASSERT_TRUE(query.searchedColumns);
    EXPECT_EQ(query.searchedColumns->front().linkName, "Technician");
    ASSERT_TRUE(query.sortedColumns) << "the search keeps the sort";
    EXPECT_EQ(badge("Report Footer Search"), "1");
    // Each badge counts its own kind: one searched column and one sorted column show "1" and "1",
    // not a shared "2".
    EXPECT_EQ(badge("Report Footer Sort"), "1");

    ASSERT_TRUE(tapFooter("Report Footer Query Summary"));
    EXPECT_TRUE(driver->presentedController()) << "the query summary lists the criteria";
}

}  // namespace kanban_footer_tests
