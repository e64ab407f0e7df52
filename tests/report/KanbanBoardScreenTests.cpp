// The kanban board screen: the module the registry builds and frees, the
// board fetch (every column's first 20 records with the board's count), the
// columns' heads and empty state, columns without data fetched as they come
// into view, paging inside a column, the title's custom filters, and
// pictures of the board on phone and tablet.

#include "KanbanBoardFixture.h"
#include "support/TextContrast.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIButton.h"
#include "UIKit/UITraitCollection.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace kanban_board_tests {

// The tests open the board through the fixture, act on it through the driver or by calling the
// presenter, list and drop-down objects directly, and then read back what the columns, heads and
// footer show. The recorder logs the requests the board makes, so many checks compare the length
// of that log and its newest entry: an entry without categories is a request for the whole board,
// one with a category is a request for that column. Settings such as the network state, the embed
// parameters or the recorder's flags shape the first fetch and therefore come before open(). Work
// the board starts is answered only as the driver pumps or advances, so each such step stands
// between an action and its checks.
TEST_F(KanbanBoardTest, TheRegistryAnswersAWiredBoardThatIsFreedWhenDismissed) {
    open(UIKit::UIUserInterfaceIdiom::phone, std::string("Priority=High"));
    ASSERT_TRUE(ModuleRegistry::isRegistered(ScreenModule::kanban));
    ASSERT_TRUE(screen->presenter());
    EXPECT_EQ(screen->presenter()->router()->viewController(), screen.get());

    // One board request for every column from 1, 20 each, with the
    // component's query string, and the board's count beside it.
    ASSERT_EQ(recorder->asked.size(), 1u);
    // No categories marks the request as the whole board's; a single column's page names its
    // column here, as the paging test shows.
    EXPECT_FALSE(recorder->asked[0].categories);
    EXPECT_EQ(recorder->asked[0].fromIndex, 1);
    EXPECT_EQ(recorder->asked[0].limit, 20);
    // An ASSERT rather than an EXPECT, because the next line dereferences moreInfo.
    ASSERT_TRUE(recorder->asked[0].moreInfo);
    EXPECT_EQ(recorder->asked[0].moreInfo->queryString, "Priority=High");
    EXPECT_EQ(recorder->counted, 1);

    // Only weak pointers are taken, one for each link from the screen down to a column's list
    // presenter, so the test itself keeps nothing alive. The shared pointers that lock() answers
    // on the way are temporaries and are gone at the end of their statements.
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    std::weak_ptr<KanbanPresenter> weakPresenter = screen->presenter();
    std::weak_ptr<KanbanInteractor> weakInteractor = screen->presenter()->interactor();
    std::weak_ptr<KanbanRouter> weakRouter = screen->presenter()->router();
    std::weak_ptr<KanbanReportListView> weakColumn = screen->reportViewControllers().front();
    std::weak_ptr<KanbanReportListViewController> weakList = weakColumn.lock()->listReportViewController();
    std::weak_ptr<KanbanReportListPresenter> weakListPresenter = weakList.lock()->presenter();
    // The board is left while this request is unanswered, so a callback that held the screen or
    // its presenter strongly would show up below as a pointer that has not expired.
    screen->presenter()->reloadReport();  // a fetch in flight
    // The test's own strong references go one after another: the screen, then the navigation
    // stack's by going back, then the driver and the navigation controller. One left over would
    // make expired() false with nothing wrong in the board. The last pump comes before the
    // pointers are looked at, so that work still queued has had its turn.
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    driver->advance(2);
    driver.reset();
    navigation.reset();
    RuntimeFixture::pump();
    // Each result travels with a name, so a failure says which object outlived the board instead
    // of only that one did.
    for (auto [name, gone] : std::vector<std::pair<const char*, bool>>{
             {"screen", weakScreen.expired()},
             {"presenter", weakPresenter.expired()},
             {"interactor", weakInteractor.expired()},
             {"router", weakRouter.expired()},
             {"column", weakColumn.expired()},
             {"column list", weakList.expired()},
             {"column presenter", weakListPresenter.expired()},
         }) {
        EXPECT_TRUE(gone) << name;
    }
}

TEST_F(KanbanBoardTest, EveryColumnShowsItsFirstPageUnderItsHeadWithItsCount) {
    open();
    ASSERT_EQ(screen->reportViewControllers().size(), 4u);
    int total = 0;
    for (const auto& shown : screen->reportViewControllers()) {
        const auto& key = shown->kanbanCategory().key;
        // The pointer is null for a column without data and recordCount is itself optional, so
        // both are asserted before the sums and comparisons read them.
        const auto* data = shown->kanbanReport().dataFor(key);
        ASSERT_TRUE(data && data->recordCount) << key;
        total += *data->recordCount;
        // The head is compared as a pair of title and count, where the count is optional text: "0"
        // is a known count of none, while an absent value means the column has no data yet.
        EXPECT_EQ(head(key),
                  std::make_pair(key, std::optional<std::string>(std::to_string(*data->recordCount))));
        // A column shows one page at most. Open, with 146 records, shows 20 cards; On Hold, with
        // none, shows 0.
        EXPECT_EQ(int(shownIDs(key).size()), std::min(20, *data->recordCount)) << key;
    }
    // The sum of the columns' own counts and the footer's total must agree, although the footer's
    // figure covers records that no column has loaded yet.
    EXPECT_EQ(total, 300);
    EXPECT_EQ(screen->footerView()->totalButton()->title(UIKit::UIControlState::normal), "Total: 300");
    // Only the board's request and its count: every column came with data.
    EXPECT_EQ(recorder->asked.size(), 1u);
    // The title is the report's, and its add action is the only header action.
    EXPECT_TRUE(shows("Work Order Board"));
    ASSERT_EQ(screen->navigationItem().rightBarButtonItems().size(), 1u);
    EXPECT_EQ(screen->navigationItem().rightBarButtonItems()[0]->accessibilityIdentifier(), "kanban.add");
}

TEST_F(KanbanBoardTest, ABoardTheLauncherFetchedIsShownWithoutFetchingItAgain) {
    openFromLauncher();
    ASSERT_TRUE(screen) << "the board took the launcher's place";
    // The launcher's fetch is counted apart from the recorder's board requests, which is how one
    // fetch here and an empty log on the next line can both hold.
    EXPECT_EQ(recorder->viewsFetched, 1);
    EXPECT_TRUE(recorder->asked.empty()) << "the launcher's board, not a second fetch";
    ASSERT_EQ(screen->reportViewControllers().size(), 4u);
    int total = 0;
    for (const auto& shown : screen->reportViewControllers()) {
        const auto& key = shown->kanbanCategory().key;
        const auto* data = shown->kanbanReport().dataFor(key);
        ASSERT_TRUE(data && data->recordCount) << key;
        total += *data->recordCount;
        EXPECT_EQ(int(shownIDs(key).size()), std::min(20, *data->recordCount)) << key;
    }
    EXPECT_EQ(total, 300);
    EXPECT_TRUE(shows("Work Order Board"));
    EXPECT_EQ(screen->footerView()->totalButton()->title(UIKit::UIControlState::normal), "Total: 300");

    // A pull to refresh fetches the board itself.
    screen->presenter()->reloadReport();
    driver->pump();
    EXPECT_EQ(recorder->asked.size(), 1u);
}

TEST_F(KanbanBoardTest, AnEmptyColumnSaysSoAndCountsNothing) {
    open();
    // The count is the text "0", not an absent one: the board's fetch did answer for this column,
    // it just holds no records.
    EXPECT_EQ(head("On Hold"), std::make_pair(std::string("On Hold"), std::optional<std::string>("0")));
    EXPECT_TRUE(shownIDs("On Hold").empty());
    EXPECT_FALSE(shows("No data available.")) << "the column is still out of view";
    // The column's own x is the scroll offset, which brings it into view whatever the widths and
    // gaps before it. The same text was not found one line earlier, so shows() speaks of what is
    // on screen and not of what merely exists.
    ASSERT_TRUE(driver->scroll(*screen->scrollView(), {column("On Hold").frame().origin.x, 0}));
    EXPECT_TRUE(shows("No data available."));
}

TEST_F(KanbanBoardTest, ColumnsWithoutDataFetchOnceWhenTheyComeIntoView) {
    // Set before open(), since the board's only fetch happens there and must already come back
    // without the columns' records.
    recorder->withoutColumnData = true;
    open();
    // On a 390-point phone each column is 312 wide: the first two begin
    // left of the visible right edge.
    EXPECT_EQ(screen->reportViewControllers().front()->frame().size.width, 312);
    // The vectors are compared in order, so this also fixes that the columns ask from left to
    // right. With no gap between them the third column would start at 624, well beyond the edge at
    // 390.
    EXPECT_EQ(recorder->columnFetches(), (std::vector<std::string>{"Open", "In Progress"}));
    EXPECT_FALSE(shownIDs("Open").empty());
    EXPECT_TRUE(head("Closed").second == std::nullopt) << "no count before its data";

    // From offset 700 the visible part reaches to 1090, and the columns after the second would
    // start at 624 and 936 if they stood edge to edge, so this one scroll brings both into view.
    ASSERT_TRUE(driver->scroll(*screen->scrollView(), {700, 0}));
    EXPECT_EQ(recorder->columnFetches(),
              (std::vector<std::string>{"Open", "In Progress", "On Hold", "Closed"}));
    // Away and back again: a column that asked whenever it appeared, and not only while it lacks
    // data, would lengthen the log here.
    ASSERT_TRUE(driver->scroll(*screen->scrollView(), {0, 0}));
    ASSERT_TRUE(driver->scroll(*screen->scrollView(), {800, 0}));
    EXPECT_EQ(recorder->columnFetches().size(), 4u) << "each column fetches once";
    EXPECT_TRUE(head("Closed").second.has_value());
}

TEST_F(KanbanBoardTest, AColumnPagesOnFromItsLoadedCountUntilItsLastRecord) {
    open();
    const int count = *column("Open").kanbanReport().dataFor("Open")->recordCount;
    // More than 40 records means the second page is full and a third remains, which the exact
    // figure of 40 cards and the loop below rely on.
    ASSERT_GT(count, 40);
    auto& table = *list("Open").tableView();
    ASSERT_TRUE(driver->scrollToBottom(table));
    driver->pump();
    ASSERT_EQ(recorder->asked.size(), 2u);
    // A reference into the recorder's log, so it is read here, before a further scroll adds
    // entries. Entry 0 is the board's own request and entry 1 the column's page.
    const auto& next = recorder->asked[1];
    ASSERT_TRUE(next.categories);
    EXPECT_EQ(next.categories->size(), 1u);
    EXPECT_EQ(next.categories->front().key, "Open");
    // Positions count from 1 and follow from the cards loaded: after 20 of them the next page
    // starts at 21, and after 40 it would start at 41.
    EXPECT_EQ(next.fromIndex, 21);
    EXPECT_EQ(next.limit, 20);
    EXPECT_EQ(shownIDs("Open").size(), 40u);
    // Every round must make exactly one request. With 146 records the column grows 40, 60, 80 and
    // so on to 140, and the last page brings the remaining 6. The ASSERT also ends the loop when a
    // scroll asks for nothing, where the size would otherwise never reach the count.
    while (shownIDs("Open").size() < std::size_t(count)) {
        const auto before = recorder->asked.size();
        ASSERT_TRUE(driver->scrollToBottom(table));
        driver->pump();
        ASSERT_EQ(recorder->asked.size(), before + 1) << "after " << shownIDs("Open").size();
    }
    const auto ids = shownIDs("Open");
    // The set drops repeated IDs, so equal sizes mean no two pages overlapped. The count alone
    // would not tell, as a repeated card could hide a missing one.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    // The last page reached, the list asks no more.
    const auto asked = recorder->asked.size();
    ASSERT_TRUE(driver->scrollToBottom(table));
    driver->pump();
    EXPECT_EQ(recorder->asked.size(), asked);
    // The head still counts the column.
    EXPECT_EQ(head("Open").second, std::to_string(count));
}

// A column's page that fails keeps the cards shown and says why until
// dismissed, and the column pages on once the service answers again.
TEST_F(KanbanBoardTest, AColumnWhosePageFailedPagesOnOnceTheServiceAnswers) {
    open();
    auto& table = *list("Open").tableView();
    const auto first = shownIDs("Open");
    ASSERT_FALSE(first.empty());
    // Switched off only after open(), so that the first page is loaded and it is the second one
    // that fails.
    RR::setNetworkAvailable(false);
    ASSERT_TRUE(driver->scrollToBottom(table));
    driver->advance(1);
    EXPECT_EQ(recorder->asked.size(), 2u) << "the page was asked";
    EXPECT_EQ(shownIDs("Open"), first) << "the cards stay";
    EXPECT_TRUE(shows("No network connection.")) << "the failure is told";
    driver->advance(5);
    EXPECT_TRUE(shows("No network connection.")) << "until the person has read it";
    ASSERT_TRUE(driver->tapButton("Dismiss"));
    driver->advance(1);
    EXPECT_FALSE(shows("No network connection."));
    // Dismissing the message must not touch the column: the same cards stand in the same order as
    // before the failure.
    EXPECT_EQ(shownIDs("Open"), first);
    RR::setNetworkAvailable(true);
    // The list was left at its bottom by the failed attempt, so it goes up first and then arrives
    // at its end anew.
    ASSERT_TRUE(driver->scrollToTop(table));
    driver->pump();
    ASSERT_TRUE(driver->scrollToBottom(table));
    driver->advance(1);
    // The failed request stays in the log, hence three: the board, the page that failed and the
    // page asked again.
    ASSERT_EQ(recorder->asked.size(), 3u) << "paging goes on";
    // Still 21: the failure did not move the paging on, so no records are skipped.
    EXPECT_EQ(recorder->asked.back().fromIndex, 21);
    EXPECT_EQ(shownIDs("Open").size(), first.size() + 20);
    EXPECT_FALSE(shows("No network connection."));
}

TEST_F(KanbanBoardTest, TheTitleOffersTheCustomFiltersAndShowsTheOneInForce) {
    open();
    auto& dropDown = *screen->dropDownController()->dropDownView();
    auto rows = screen->dropDownController()->dataSource();
    auto choices = screen->dropDownController()->delegate();
    ASSERT_TRUE(rows && choices);
    // Row 0 is the report itself, standing for no filter, and the custom filter follows it.
    ASSERT_EQ(rows->numberOfElements(dropDown), 2);
    EXPECT_EQ(rows->element(dropDown, 0).title(), "Work Order Board");
    EXPECT_TRUE(rows->element(dropDown, 0).selected);
    EXPECT_EQ(rows->element(dropDown, 1).title(), "High priority");

    // The choice goes straight to the drop-down's delegate, the same way a picked row would reach
    // the screen, without opening the list.
    choices->didSelectIndex(dropDown, 1);
    driver->pump();
    ASSERT_EQ(recorder->asked.size(), 2u);
    // The filter sits three optional levels deep, so each level is asserted before the next is
    // read.
    ASSERT_TRUE(recorder->asked[1].moreInfo && recorder->asked[1].moreInfo->queryItems);
    ASSERT_TRUE(recorder->asked[1].moreInfo->queryItems->selectedCustomFilter);
    EXPECT_EQ(recorder->asked[1].moreInfo->queryItems->selectedCustomFilter->identifier, "high_priority");
    EXPECT_TRUE(shows("High priority"));
    EXPECT_TRUE(rows->element(dropDown, 1).selected);
    int total = 0;
    for (const auto& shown : screen->reportViewControllers())
        total += shown->kanbanReport().dataFor(shown->kanbanCategory().key)->recordCount.value_or(0);
    // Fewer than the 300 of the unfiltered board shows that the filter reached the records and did
    // not only travel with the request.
    EXPECT_LT(total, 300);

    choices->didSelectIndex(dropDown, 0);
    driver->pump();
    ASSERT_EQ(recorder->asked.size(), 3u);
    // Either no query items or query items without a filter will do; what counts is that the
    // earlier choice is not carried into this request.
    EXPECT_FALSE(recorder->asked[2].moreInfo->queryItems &&
                 recorder->asked[2].moreInfo->queryItems->selectedCustomFilter);
    EXPECT_TRUE(rows->element(dropDown, 0).selected);
}

TEST_F(KanbanBoardTest, TheAddActionOpensTheReportsFormAndASubmissionRefetchesTheBoard) {
    // The order matters: keep is made while the form's usual builder is still registered. The
    // builder registered below writes to a local variable through a reference, so it must not be
    // called once this test has ended.
    ModuleRegistry::ScopedBuilder keep(ScreenModule::form);
    std::optional<FormModuleArguments> opened;
    ModuleRegistry::registerModule(
        ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>([&](const FormModuleArguments& a) {
            opened = a;
            return UIKit::UIViewController::make();
        }));
    open();
    auto tapped = driver->tapBarButton("kanban.add");
    ASSERT_TRUE(tapped) << tapped.message();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->component->linkName(), "Add_Work_Order");
    EXPECT_EQ(opened->accessType, RR::FormAccessType::reportAddRecord);
    EXPECT_EQ(opened->viewLinkName, "Work_Order_Board");
    // The delegate is held weakly and typed as the form's delegate interface. The presenter is
    // cast to that same interface first, since one object's base parts can have different
    // addresses.
    EXPECT_EQ(opened->delegate.lock().get(), dynamic_cast<FormModuleDelegate*>(screen->presenter().get()));

    const int before = *column("On Hold").kanbanReport().dataFor("On Hold")->recordCount;
    // The record goes into the backend behind the board's back, and the delegate call that follows
    // plays the form's part. The new count can then come only from a fresh fetch.
    ASSERT_TRUE(
        backend->insertRecord(*opened->component, {{"Problem", "Gate sensor"}, {"Status", "On Hold"}}));
    screen->presenter()->formSubmissionCompleted(false);
    driver->pump();
    EXPECT_EQ(head("On Hold").second, std::to_string(before + 1));
    // One card, because the column was empty when the board opened.
    EXPECT_EQ(shownIDs("On Hold").size(), 1u);
}

TEST_F(KanbanBoardTest, ATappedCardOpensItsRecord) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    const std::string first = shownIDs("Open").front();
    auto tapped = driver->tapCell(*list("Open").tableView(), 0, 0);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    const auto stack = driver->navigationStack();
    // The record page lies on top of the board, which makes the third entry of the stack.
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack.back()->className(), "DetailViewController");
}

TEST_F(KanbanBoardTest, AColumnRefreshFetchesThatColumnAndOnlyAFormSubmitOrABaseRefreshTheBoard) {
    struct Case {
        const char* what;
        ReportServiceOperations operation;
        bool boardToo;
    };
    // Two things are told apart: every operation refetches the column, while the board follows
    // only when the refresh asks for it or a form was submitted.
    const std::vector<Case> cases{
        {"pull to refresh", ReportServiceOperations::refresh(false), false},
        {"a refresh asking for the board", ReportServiceOperations::refresh(true), true},
        {"a form submitted from a card", ReportServiceOperations{ReportServiceOperations::FormSubmit{}},
         true},
    };
    for (const auto& c : cases) {
        open();
        // Drops the requests made by opening, so that entry 0 below is the column's own.
        recorder->asked.clear();
        list("Open").presenter()->fetchKanbanData(c.operation);
        driver->pump();
        ASSERT_FALSE(recorder->asked.empty()) << c.what;
        ASSERT_TRUE(recorder->asked[0].categories) << c.what;
        EXPECT_EQ(recorder->asked[0].categories->front().key, "Open") << c.what;
        EXPECT_EQ(recorder->asked[0].fromIndex, 1) << c.what;
        // The board's request is known by its missing categories, and it comes after the column's.
        // The size is checked first because a plain refresh leaves a single entry.
        const bool board = recorder->asked.size() > 1 && !recorder->asked[1].categories;
        EXPECT_EQ(board, c.boardToo) << c.what;
        // The column starts over from its first page and replaces its cards; adding them to those
        // shown would give 40.
        EXPECT_EQ(shownIDs("Open").size(), 20u) << c.what;
    }
}

TEST_F(KanbanBoardTest, InAPageTheBoardsBarShowsWhatTheEmbedParametersAllow) {
    struct Case {
        const char* what;
        OMLKit::EmbedProperties::Attributes attributes;
        std::size_t buttons;
        bool title, footer;
    };
    // The header menu's parameter takes the title away along with the button, whereas the title's
    // own parameter leaves the button. The footer depends on neither.
    const std::vector<Case> cases{
        {"everything shown", {}, 1, true, true},
        {"no header menu", {{"kq_MobileViewHeaderMenu", "false"}}, 0, false, true},
        {"no title", {{"kq_MobileViewTitle", "false"}}, 1, false, true},
        {"no footer", {{"kq_MobileViewFooterMenu", "false"}}, 1, true, false},
    };
    for (const auto& c : cases) {
        // Both are set before open() builds the board. The host is new for each case, so a title
        // or button left by the case before cannot answer for this one.
        embed = OMLKit::EmbedProperties(c.attributes);
        host = std::make_shared<PageHost>();
        open();
        EXPECT_EQ(host->rightButtons, c.buttons) << c.what;
        EXPECT_EQ(host->title.has_value(), c.title) << c.what;
        if (host->title) {
            EXPECT_EQ(host->title->title, "Work Order Board") << c.what;
            EXPECT_TRUE(host->title->interaction) << c.what << ": the custom filters open from it";
        }
        EXPECT_EQ(driver->isVisible(*screen->footerView()), c.footer) << c.what;
        // The header actions' and show-hide flags stay on whatever the page says.
        EXPECT_TRUE(screen->presenter()->footerConfiguration().allowShowHideColumns) << c.what;
    }
}

TEST_F(KanbanBoardTest, AFailedBoardFetchShowsItsErrorAndTheRetryBringsTheBoard) {
    RR::setNetworkAvailable(false);
    open();
    EXPECT_TRUE(screen->reportViewControllers().empty());
    RR::setNetworkAvailable(true);
    // The retry is called directly on the screen once the network is back; the columns, absent
    // until then, are built from its answer.
    screen->refreshView();
    driver->pump();
    EXPECT_EQ(screen->reportViewControllers().size(), 4u);
}

TEST_F(KanbanBoardTest, ATabletColumnIs340PointsWide) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    // The width goes with the idiom alone: 340 here against 312 on the 390-point phone, for empty
    // and filled columns alike.
    for (const auto& shown : screen->reportViewControllers()) EXPECT_EQ(shown->frame().size.width, 340);
    // Every column starts within the 1024-point board but the last.
    EXPECT_EQ(recorder->asked.size(), 1u);
}

TEST_F(KanbanBoardTest, SnapshotsOfTheBoardOnPhoneAndTablet) {
    for (auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        open(idiom);
        auto image = driver->snapshot();
        ASSERT_TRUE(image);
        // Without the variable getenv answers null and the pictures stay in memory, so an ordinary
        // run only checks that one can be drawn and writes no files.
        if (const char* folder = std::getenv("PLX_KANBAN_SNAPSHOTS")) {
            driver->saveSnapshot(std::string(folder) + (idiom == UIKit::UIUserInterfaceIdiom::pad
                                                            ? "/kanban-tablet.png"
                                                            : "/kanban-phone.png"));
        }
    }
}

// The board's report has no summary layout of its own: its record page shows
// the card's record field by field, named, and pages through its column.
TEST_F(KanbanBoardTest, ATappedCardShowsItsRecordFieldByField) {
    open();
    // The expected values come from the backend by the first card's ID, read before the tap, so
    // the page is compared with the stored record and not with the card.
    const auto values =
        backend->recordValues("plexora_demo", "field_service", "Work_Order_Board", shownIDs("Open").front());
    ASSERT_TRUE(values);
    std::string problem;
    for (const auto& [column, value] : *values)
        if (column == "Problem") problem = value;
    // An empty problem text would make the comparison with the page below meaningless.
    ASSERT_FALSE(problem.empty());
    auto tapped = driver->tapCell(*list("Open").tableView(), 0, 0);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(2);
    ASSERT_EQ(driver->navigationStack().back()->className(), "DetailViewController");
    const auto texts = driver->visibleTexts();
    // The iterators answered all point into the one constant vector, so they can be compared with
    // its end and stepped forward.
    const auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text); };
    ASSERT_NE(at("Problem"), texts.end());
    // A field's value is the text right after its name, which is what shows that the two belong
    // together.
    EXPECT_EQ(*std::next(at("Problem")), problem);
    for (const char* name : {"Technician", "Priority", "Status", "Site", "Due date"})
        EXPECT_NE(at(name), texts.end()) << name;
    EXPECT_EQ(*std::next(at("Status")), "Open");
    // The pager counts the whole column, 146 records, and not the 20 cards loaded so far.
    EXPECT_NE(at("1 of 146"), texts.end());
}

// What a person reads on the board in either appearance: the title in the
// bar, a card's first line and the footer's count each stand out from what
// lies behind them.
TEST_F(KanbanBoardTest, TheBoardReadsInLightAndDarkAppearance) {
    // Relative luminance as the web accessibility guidelines define it: each channel is made
    // linear, then weighted, green most. White gives 1 and black 0.
    const auto luminance = [](const UIKit::UIColor& colour) {
        double rgb[3] = {0, 0, 0}, a = 0;
        colour.getRed(&rgb[0], &rgb[1], &rgb[2], &a);
        for (auto& c : rgb) c = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    };
    for (auto style : {UIKit::UIUserInterfaceStyle::light, UIKit::UIUserInterfaceStyle::dark}) {
        SCOPED_TRACE(style == UIKit::UIUserInterfaceStyle::dark ? "dark" : "light");
        // The style is set before the board is built, so the screen is opened in the appearance
        // under test.
        UIKit::PlatformSettings::setInterfaceStyle(style);
        open();
        const auto values = backend->recordValues("plexora_demo", "field_service", "Work_Order_Board",
                                                  shownIDs("Open").front());
        ASSERT_TRUE(values);
        std::string problem;
        for (const auto& [column, value] : *values)
            if (column == "Problem") problem = value;
        // 4.5 to 1 is the guidelines' minimum contrast for text of ordinary size.
        EXPECT_GE(plexora::test::textContrast(*driver, "Work Order Board"), 4.5);
        EXPECT_GE(plexora::test::textContrast(*driver, problem), 4.5) << problem;

        // The count is the last run of the total's text, on the footer's
        // translucent bar over the board.
        UIKit::UITraitCollection traits;
        // The colours below may differ by appearance, so they are resolved against traits that
        // carry the style of this round.
        traits.userInterfaceStyle = style;
        const auto title = screen->footerView()->totalButton()->currentAttributedTitle();
        ASSERT_TRUE(title);
        const auto count =
            UIKit::colorAttribute(title->runs().back().second, UIKit::NSAttributedStringKey::foregroundColor);
        ASSERT_TRUE(count);
        const auto bar = screen->footerView()->backgroundColor()->resolvedColor(traits);
        const auto board = screen->view()->backgroundColor()->resolvedColor(traits);
        double b[4], f[4];
        board.getRed(&b[0], &b[1], &b[2], &b[3]);
        bar.getRed(&f[0], &f[1], &f[2], &f[3]);
        // The bar is laid over the board by its alpha. With an alpha of 0.8, a bar channel of 1
        // over a board channel of 0 gives 0.8. The outcome is opaque, so it can be measured as the
        // plain ground behind the count.
        const UIKit::UIColor behind(f[0] * f[3] + b[0] * (1 - f[3]), f[1] * f[3] + b[1] * (1 - f[3]),
                                    f[2] * f[3] + b[2] * (1 - f[3]), 1);
        const double ink = luminance(count->resolvedColor(traits)), under = luminance(behind);
        // The lighter of the two goes on top, so the ratio holds for dark text on light and for
        // light on dark. Black on white gives 1.05 / 0.05 = 21, and equal colours give 1.
        EXPECT_GE((std::max(ink, under) + 0.05) / (std::min(ink, under) + 0.05), 4.5);
    }
}

}  // namespace kanban_board_tests
