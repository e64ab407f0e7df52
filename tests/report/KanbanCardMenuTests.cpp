// A card's menu: the overflow button of a card offers the report's record
// actions through the shared report actions, as the listing does; a delete
// or a duplicate goes to the local backend and the column shows the result
// with its new count. Cards offer no swipe actions (a long press drags them).

#include "KanbanBoardFixture.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ReportAction.h"
#include "Utilities/Translator.h"
#include "report/RowsInView.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

namespace kanban_card_menu_tests {

using namespace kanban_board_tests;
using RR::Reports::MenuItem;

// These tests work a card's menu on the board the fixture opens: they find the overflow button in
// the card's view tree, tap it, choose an action from the alert and confirm it where asked. The
// outcome is then read in several places that must agree, among them the column's cards and count,
// the footer's total, the stored record and the recorder's log of requests. The helpers address a
// card by column key and row, and the row must be on screen, as the button is looked up in a live
// cell. The later tests turn to the record page and to the scroll position, comparing the cards
// wholly in view before and after a delete or an edit. Counts and IDs are taken before each
// action, since the checks are relative to them.
class KanbanCardMenuTest : public KanbanBoardTest {
protected:
    // The title is asked of the same source that builds the menu's items, so the tests follow the
    // wording in force instead of spelling it out.
    static std::string titleOf(MenuItem::Kind kind) { return ReportAction::menuItem(MenuItem{kind}).title(); }
    // The overflow button of a column's card.
    UIKit::UIView* overflowButton(const std::string& key, long row) {
        // The pump lets pending work finish before the table is asked. For a row that is not on
        // screen cellForRow answers null, and so does this method.
        driver->pump();
        auto cell = list(key).tableView()->cellForRow(Foundation::IndexPath::forRow(row, 0));
        if (!cell) return nullptr;
        // A std::function because the lambda has to call itself by name. It searches depth first
        // and answers the first view with the identifier. The pointer owns nothing and is good
        // only while the table keeps that cell, so openMenu taps it straight away.
        std::function<UIKit::UIView*(UIKit::UIView&)> find = [&](UIKit::UIView& view) -> UIKit::UIView* {
            if (view.accessibilityIdentifier() == "QuickView Listing Overflow Button") return &view;
            for (const auto& child : view.subviews())
                if (auto* found = find(*child)) return found;
            return nullptr;
        };
        return find(*cell);
    }
    ::testing::AssertionResult openMenu(const std::string& key, long row) {
        auto* button = overflowButton(key, row);
        if (!button)
            return ::testing::AssertionFailure() << "no overflow button on " << key << " row " << row;
        auto tapped = driver->tap(*button);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        // The menu is looked for through driver->alert() after this method returns, so the time it
        // needs to come up passes here.
        driver->advance(1);
        return ::testing::AssertionSuccess();
    }
    // The board's total as its footer shows it.
    int total() {
        const std::string shown =
            screen->footerView()->totalButton()->title(UIKit::UIControlState::normal).value_or("");
        // The number is cut out from the first digit on: "Total: 300" gives "300" and then 300. A
        // text without digits, or no title at all, gives -1, which no real total can equal.
        const auto digits = shown.find_first_of("0123456789");
        return digits == std::string::npos ? -1 : std::stoi(shown.substr(digits));
    }
    // A head without a count reads as -1, which keeps a column not yet loaded apart from an empty
    // one, whose head says "0".
    int countOf(const std::string& key) { return std::stoi(head(key).second.value_or("-1")); }
};

TEST_F(KanbanCardMenuTest, ACardsOverflowMenuOffersTheReportsRecordActionsAndNoSwipes) {
    open();
    // The configuration is what the column's data source says about the card in section 0, row 0.
    // It is checked before the menu is opened, as the swipes and the long press leave no trace in
    // the menu itself.
    const auto* configuration = list("Open").dataSource()->recordConfiguration(0, 0);
    ASSERT_TRUE(configuration);
    EXPECT_TRUE(configuration->hasOverFlowAction);
    EXPECT_FALSE(configuration->hasLongPressAction) << "a long press drags the card";
    EXPECT_TRUE(configuration->leftSwipeActions.empty());
    EXPECT_TRUE(configuration->rightSwipeActions.empty());

    ASSERT_TRUE(openMenu("Open", 0));
    auto menu = driver->alert();
    ASSERT_TRUE(menu);
    // The whole list is compared, order included, so an extra action fails as surely as a missing
    // one.
    EXPECT_EQ(menu->actions, (std::vector<std::string>{
                                 titleOf(MenuItem::Kind::edit), titleOf(MenuItem::Kind::duplicate),
                                 titleOf(MenuItem::Kind::delete_), KQLocalizedString("ui.label.cancel")}));
    // Taken with the menu already open, so only what cancelling causes can change the count.
    const auto before = recorder->asked.size();
    ASSERT_TRUE(tapAlert(KQLocalizedString("ui.label.cancel")));
    driver->advance(2);
    EXPECT_FALSE(driver->alert());
    EXPECT_EQ(recorder->asked.size(), before) << "a cancelled menu fetches nothing";
}

TEST_F(KanbanCardMenuTest, InAPageACardsMenuOffersOnlyTheActionsTheEmbedParametersAllow) {
    // Set before open(), as the card's actions are settled by the parameters the board is opened
    // with. Edit is not named here and stays.
    embed = OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{
        {"kq_MobileViewDeleteRecord", "false"}, {"kq_MobileViewDuplicateRecord", "false"}});
    open();
    ASSERT_TRUE(openMenu("Open", 0));
    auto menu = driver->alert();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions, (std::vector<std::string>{titleOf(MenuItem::Kind::edit),
                                                       KQLocalizedString("ui.label.cancel")}));
}

TEST_F(KanbanCardMenuTest, ADeleteOrDuplicateFromACardsMenuReachesTheBackendAndTheColumnShowsIt) {
    struct Case {
        const char* what;
        MenuItem::Kind kind;
        int change;
        bool stays;
    };
    // The field stays tells whether the chosen record is still there afterwards: gone after a
    // delete, but kept after a duplicate, which adds a second record beside it.
    for (const auto& c : {Case{"delete", MenuItem::Kind::delete_, -1, false},
                          Case{"duplicate", MenuItem::Kind::duplicate, +1, true}}) {
        SCOPED_TRACE(c.what);
        open();
        // Index 1 here and row 1 in openMenu mean the same card, since the IDs come in the order
        // of the rows. at() throws if the column has fewer than two.
        const std::string chosen = shownIDs("Open").at(1);
        // Read again in every round, so whatever the delete did to the data is already part of the
        // duplicate's starting figures.
        const int before = countOf("Open");
        const int inProgress = countOf("In Progress");
        const int boardTotal = total();
        ASSERT_TRUE(openMenu("Open", 1));
        ASSERT_TRUE(tapAlert(titleOf(c.kind)));
        auto confirmation = driver->alert();
        ASSERT_TRUE(confirmation) << "asked first";
        ASSERT_GE(confirmation->actions.size(), 2u);
        // The button that is not Cancel is the one to tap, and Cancel may stand at either end.
        // From {Cancel, Delete} the last is taken, from {Delete, Cancel} the first.
        ASSERT_TRUE(tapAlert(confirmation->actions.front() == KQLocalizedString("ui.label.cancel")
                                 ? confirmation->actions.back()
                                 : confirmation->actions.front()));
        driver->advance(4);

        EXPECT_EQ(countOf("Open"), before + c.change) << "the column counts again";
        EXPECT_EQ(countOf("In Progress"), inProgress) << "other columns keep theirs";
        const auto ids = shownIDs("Open");
        // Both sides are plain yes or no values, so one line serves the two cases: found must be
        // true for the duplicate and false for the delete.
        EXPECT_EQ(std::find(ids.begin(), ids.end(), chosen) != ids.end(), c.stays);
        // A record the backend no longer has reads as "<error>" here, so this looks past the
        // screen at what is stored.
        EXPECT_EQ(storedStatus(chosen) != "<error>", c.stays) << "the backend holds the change";
        EXPECT_FALSE(driver->alert());
        // The footer belongs to the board and not to the column, so it has to move by the same one
        // record although only the column was acted on.
        EXPECT_EQ(total(), boardTotal + c.change) << "the board's total follows";
    }
}

TEST_F(KanbanCardMenuTest, ACardsEditOpensItsRecordsFormWhoseSubmissionFetchesTheColumnsAgain) {
    // Made before the form's builder is replaced below. The new builder answers an empty
    // controller and keeps its arguments, so the test itself plays the form's part.
    ModuleRegistry::ScopedBuilder keep(ScreenModule::form);
    std::optional<FormModuleArguments> opened;
    ModuleRegistry::registerModule(
        ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>([&](const FormModuleArguments& a) {
            opened = a;
            return UIKit::UIViewController::make();
        }));
    open();
    // Held weakly, to see later whether the same presenter is still at work after the edit.
    std::weak_ptr<KanbanReportListPresenter> weakListPresenter = list("Open").presenter();
    const std::string chosen = shownIDs("Open").front();
    // From here on the name open means this number and hides the fixture's method, so the board
    // cannot be opened again further down in this test.
    const int open = countOf("Open");
    const int closed = countOf("Closed");
    ASSERT_TRUE(openMenu("Open", 0));
    ASSERT_TRUE(tapAlert(titleOf(MenuItem::Kind::edit)));
    ASSERT_TRUE(opened) << "the record's form";
    EXPECT_EQ(opened->accessType, RR::FormAccessType::editRecord);
    EXPECT_EQ(opened->recordLinkId, chosen);
    EXPECT_EQ(opened->viewLinkName, "Work_Order_Board");
    // A strong reference for the time of the call only; it is let go right after the submission is
    // reported.
    auto delegate = opened->delegate.lock();
    ASSERT_TRUE(delegate);
    auto form = driver->presentedController();
    ASSERT_TRUE(form);
    // The form is closed first and its reference dropped, so the submission is reported with the
    // board in front again.
    form->dismiss(false, nullptr);
    form.reset();

    // The form moved the record to another status and was submitted.
    std::optional<bool> moved;
    // The change is made in the backend directly, so the board learns of it only through the
    // submission that follows.
    backend->updateKanbanRecord(RR::Reports::reportInfo(board()), chosen, "Status", "Closed",
                                [&](RR::Result<bool> result) { moved = result && *result; });
    driver->pump();
    // Three outcomes are possible: no answer leaves the optional empty, and a failure or a refusal
    // gives false. Only a true passes.
    ASSERT_EQ(moved, true);
    // Cleared after the backend's change and before the report, so that the log holds nothing but
    // what the submission sets off.
    recorder->asked.clear();
    delegate->formSubmissionCompleted(false);
    // Released before the columns are watched, so that the test's own reference cannot be what
    // keeps an object alive at the end.
    delegate.reset();
    driver->advance(3);
    // An edit fetches the columns shown again, each in its place, not the
    // board anew (which would throw every column back to its top).
    const auto fetched = recorder->columnFetches();
    // Both are needed: the column the record left and the one it joined. Fetching only the card's
    // own column would leave Closed with its old count.
    for (const char* key : {"Open", "Closed"})
        EXPECT_NE(std::find(fetched.begin(), fetched.end(), key), fetched.end()) << key << " fetched again";
    EXPECT_EQ(countOf("Open"), open - 1);
    EXPECT_EQ(countOf("Closed"), closed + 1);
    const auto ids = shownIDs("Open");
    EXPECT_EQ(std::find(ids.begin(), ids.end(), chosen), ids.end());
    const auto closedIDs = shownIDs("Closed");
    EXPECT_NE(std::find(closedIDs.begin(), closedIDs.end(), chosen), closedIDs.end())
        << "the card joined Closed";
    // Had the board been built anew, its columns would have come with new presenters and this
    // pointer would have expired.
    EXPECT_FALSE(weakListPresenter.expired()) << "the column stays";

    // After a card's menu the dismissed board frees its columns too.
    weakListPresenter = list("Open").presenter();
    ASSERT_TRUE(openMenu("Open", 0));
    ASSERT_TRUE(tapAlert(KQLocalizedString("ui.label.cancel")));
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    // The test's references go first, then the navigation's and the driver's, and the pump comes
    // last. A reference still held here would look like a leak caused by the menu.
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    driver->advance(2);
    driver.reset();
    navigation.reset();
    RuntimeFixture::pump();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakListPresenter.expired()) << "a card's menu leaves nothing holding the column";
}

}  // namespace kanban_card_menu_tests

namespace kanban_card_menu_tests {

// A card's record page loads through its column: after a duplicate or a
// delete on the page the column fetches again and the page, still open,
// pages through the column's new records (a listing fetch of the board's
// report finds none, and the page used to close).
TEST_F(KanbanCardMenuTest, ARecordPageStaysOpenAndCountsAgainAfterADuplicateOrADeleteOnIt) {
    struct Case {
        const char* what;
        MenuItem::Kind kind;
        int change;
    };
    for (const auto& c :
         {Case{"duplicate", MenuItem::Kind::duplicate, +1}, Case{"delete", MenuItem::Kind::delete_, -1}}) {
        SCOPED_TRACE(c.what);
        open();
        // An empty stack answers a word instead of calling back() on nothing, so a page that
        // closed too far shows up as a readable mismatch.
        const auto top = [&] {
            const auto stack = driver->navigationStack();
            return stack.empty() ? std::string("nothing") : stack.back()->className();
        };
        const auto ids = shownIDs("Open");
        const int before = countOf("Open");
        auto tapped = driver->tapCell(*list("Open").tableView(), 0, 0);
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(2);
        ASSERT_EQ(top(), "DetailViewController");
        // Row 0 was tapped, so the page stands at 1. With 146 records it reads "1 of 146", and
        // should read "1 of 147" after a duplicate or "1 of 145" after a delete.
        const auto pager = [](int count) { return "1 of " + std::to_string(count); };
        auto texts = driver->visibleTexts();
        ASSERT_NE(std::find(texts.begin(), texts.end(), pager(before)), texts.end());
        // Used below as an index too: the entry at the old size is the first request made after
        // this point.
        const auto asked = recorder->asked.size();

        // On the record page the action is a button of the page itself, found by the same title
        // the card's menu uses.
        ASSERT_TRUE(driver->tapButton(titleOf(c.kind)));
        driver->advance(1);
        auto confirmation = driver->alert();
        ASSERT_TRUE(confirmation) << "asked first";
        ASSERT_GE(confirmation->actions.size(), 2u);
        ASSERT_TRUE(tapAlert(confirmation->actions.front() == KQLocalizedString("ui.label.cancel")
                                 ? confirmation->actions.back()
                                 : confirmation->actions.front()));
        driver->advance(4);

        ASSERT_EQ(top(), "DetailViewController") << "still open" << driver->dump();
        // Asserted before the log is read at that index, which would otherwise lie past its end.
        ASSERT_GT(recorder->asked.size(), asked);
        ASSERT_TRUE(recorder->asked[asked].categories) << "the column fetches, not a listing";
        EXPECT_EQ(recorder->asked[asked].categories->front().key, "Open");
        texts = driver->visibleTexts();
        // The position stays 1 even after a delete, since the record that came second moves up
        // into its place.
        EXPECT_NE(std::find(texts.begin(), texts.end(), pager(before + c.change)), texts.end());
        // The record opened must still be stored after a duplicate and be gone after a delete.
        EXPECT_EQ(storedStatus(ids.front()) != "<error>", c.change > 0) << "the backend holds the change";
        ASSERT_TRUE(driver->tapBack());
        driver->advance(2);
        // Checked only after going back, so the column's head is seen to have followed a change
        // made on the page above it.
        EXPECT_EQ(countOf("Open"), before + c.change) << "the board shows it too";
    }
}

}  // namespace kanban_card_menu_tests

namespace kanban_card_menu_tests {

// A card deleted from its menu far down a column of several pages: the
// cards in view afterwards are those in view before, in their places, less
// the deleted one, on phone and tablet; so they stay as the next page comes,
// and when the delete came while a page was still out, that page's answer
// brings no card twice.
TEST_F(KanbanCardMenuTest, ACardDeletedFarDownAColumnKeepsTheCardsThatWereInView) {
    for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        for (const bool pageOut : {false, true}) {
            SCOPED_TRACE(idiom == UIKit::UIUserInterfaceIdiom::phone ? "phone" : "tablet");
            SCOPED_TRACE(pageOut ? "while the next page is out" : "with no page out");
            open(idiom);
            // One reference serves the whole round, so a delete is expected to keep this table and
            // not put another in its place.
            auto& table = *list("Open").tableView();
            for (int page = 0; page < 2; ++page) {
                ASSERT_TRUE(driver->scrollToBottom(table));
                driver->advance(1);
            }
            ASSERT_GE(shownIDs("Open").size(), 40u);
            // Far enough down that a column thrown back to its top could not pass for one that
            // kept its place.
            ASSERT_GT(table.contentOffset().y, 1000) << "far down the column";
            if (pageOut) {
                // Set before the scroll that asks for the page, so the answer is kept back in
                // heldPages and the delete happens while the page is still awaited.
                recorder->holdPages = true;
                ASSERT_TRUE(driver->scrollToBottom(table));
                driver->advance(1);
                ASSERT_EQ(recorder->heldPages.size(), 1u) << "the next page is out";
            }
            // The cards wholly in view, top to bottom, each with its top on screen.
            auto inView = [&] {
                driver->pump();
                report_fixture::RowsInView shown;
                // A row's number is also its place in these IDs, which is how a cell is given its
                // record. A row beyond the last ID is passed over.
                const auto ids = shownIDs("Open");
                for (const auto& path : table.indexPathsForVisibleRows()) {
                    auto cell = table.cellForRow(path);
                    if (!cell || !driver->isVisible(*cell) || path.row >= long(ids.size())) continue;
                    // The cell's place in the content less the scroll offset gives its place on
                    // screen. At offset 2000 a cell at 2150 lies at 150; one at 1950 lies at -50,
                    // is cut off at the top and is left out.
                    const double top = cell->frame().origin.y - table.contentOffset().y;
                    if (top >= 0 && top + cell->frame().size.height <= table.bounds().size.height)
                        shown.emplace_back(ids[std::size_t(path.row)], top);
                }
                return shown;
            };
            const auto before = inView();
            // With three cards or more the second has one above and one below, so the delete is
            // seen to close a gap between cards in view.
            ASSERT_GE(before.size(), 3u);
            const std::string deleted = before[1].first;
            const auto ids = shownIDs("Open");
            // The distance from the start is the card's row, which openMenu needs. The card is in
            // view, so its cell exists.
            const long at = long(std::find(ids.begin(), ids.end(), deleted) - ids.begin());
            const int count = countOf("Open");

            ASSERT_TRUE(openMenu("Open", at));
            ASSERT_TRUE(tapAlert(titleOf(MenuItem::Kind::delete_)));
            auto confirmation = driver->alert();
            ASSERT_TRUE(confirmation) << "asked first";
            ASSERT_TRUE(tapAlert(confirmation->actions.front() == KQLocalizedString("ui.label.cancel")
                                     ? confirmation->actions.back()
                                     : confirmation->actions.front()));
            for (int second = 0; second < 10; ++second) driver->advance(1);
            EXPECT_EQ(countOf("Open"), count - 1);
            // The place of each remaining card is compared along with its ID, so a column that
            // loads the right cards but jumps would fail.
            report_fixture::expectTheRowsInViewLess(before, inView(), {deleted});
            if (pageOut) {
                // Holding ends before the answers are let through, so pages asked from now on are
                // answered as usual. The exchange empties the list first, and an answer that led
                // to a new entry could not disturb the loop.
                recorder->holdPages = false;
                for (auto& answer : std::exchange(recorder->heldPages, {})) answer();
                driver->advance(1);
                SCOPED_TRACE("the late page answered");
                // The late page was asked by positions from before the delete. With 60 cards
                // loaded it starts at 61, but the record that was 61st is now the 60th, so the
                // page and a fresh fetch can meet on the same record.
                report_fixture::expectTheRowsInViewLess(before, inView(), {deleted});
            }

            // Paging on from there, the cards in view stay as the next page comes.
            const auto loaded = shownIDs("Open").size();
            const auto asked = recorder->asked.size();
            ASSERT_TRUE(driver->scrollToBottom(table));
            // Taken at the end of the list before time is advanced, as the cards that must hold
            // still while the page is added below them.
            const auto atTheEnd = inView();
            driver->advance(1);
            ASSERT_GT(recorder->asked.size(), asked) << "the next page was asked";
            EXPECT_GT(shownIDs("Open").size(), loaded);
            {
                SCOPED_TRACE("a page more");
                // Nothing was removed this time, so the list of missing cards is empty and every
                // card in view has to stay.
                report_fixture::expectTheRowsInViewLess(atTheEnd, inView(), {});
            }
            const auto paged = shownIDs("Open");
            // A record brought by two pages would be counted once in the set and twice in the
            // list.
            EXPECT_EQ(std::set<std::string>(paged.begin(), paged.end()).size(), paged.size())
                << "no card twice";
            // The deleted card must not come back with a page that was asked before it went.
            EXPECT_EQ(std::find(paged.begin(), paged.end(), deleted), paged.end());
        }
    }
}

}  // namespace kanban_card_menu_tests

namespace kanban_card_menu_tests {

// A card edited from its menu far down a column of two pages, on phone and
// tablet: after the form's Submit the cards in view are those in view
// before, in their places, the edited one among them.
TEST_F(KanbanCardMenuTest, ACardEditedFarDownAColumnKeepsTheCardsThatWereInView) {
    // The edit's form comes from the sample application's default backend.
    const auto forms =
        std::filesystem::temp_directory_path() / ("plx-kanban-edit-" + std::to_string(::getpid()));
    // Set before the first open(), so the form finds its backend. The second folder carries the
    // process ID in its name, which keeps runs side by side out of each other's data.
    RR::ServiceLocator::setDefaultBackendFolders(
        std::filesystem::path(plx::build::resourcesDir()) / "sample-app", forms);
    // A failed ASSERT returns from the test at once, so the tidying sits in a destructor, which
    // runs on that way out as well.
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() {
            // The folders are taken back first and removed second, so the default backend no
            // longer points to a folder that is being deleted.
            RR::ServiceLocator::setDefaultBackendFolders({}, {});
            std::filesystem::remove_all(folder);
        }
    } cleanup{forms};
    for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        SCOPED_TRACE(idiom == UIKit::UIUserInterfaceIdiom::phone ? "phone" : "tablet");
        open(idiom);
        // The column's table as it stands now: the board may build its columns anew.
        auto table = [&]() -> UIKit::UITableView& { return *list("Open").tableView(); };
        for (int page = 0; page < 2; ++page) {
            ASSERT_TRUE(driver->scrollToBottom(table()));
            driver->advance(1);
        }
        // Checks that the paging really led far down; near the top, a lost position would hardly
        // differ from a kept one.
        ASSERT_GT(table().contentOffset().y, 1000) << "far down the column";
        auto inView = [&] {
            driver->pump();
            report_fixture::RowsInView shown;
            const auto ids = shownIDs("Open");
            // The table is looked up once for each reading, so rows, cells and offset all come
            // from the same table even if the columns were rebuilt in between.
            auto& rows = table();
            for (const auto& path : rows.indexPathsForVisibleRows()) {
                auto cell = rows.cellForRow(path);
                if (!cell || !driver->isVisible(*cell) || path.row >= long(ids.size())) continue;
                const double top = cell->frame().origin.y - rows.contentOffset().y;
                if (top >= 0 && top + cell->frame().size.height <= rows.bounds().size.height)
                    shown.emplace_back(ids[std::size_t(path.row)], top);
            }
            return shown;
        };
        const auto before = inView();
        ASSERT_GE(before.size(), 3u);
        const auto ids = shownIDs("Open");
        // The second card in view is the one edited. Its row is found through the IDs, as the row
        // on screen says nothing of the pages above.
        const long at = long(std::find(ids.begin(), ids.end(), before[1].first) - ids.begin());

        ASSERT_TRUE(openMenu("Open", at));
        ASSERT_TRUE(tapAlert(titleOf(MenuItem::Kind::edit)));
        driver->advance(2);
        auto* field = driver->findTextInput("Technician");
        ASSERT_TRUE(field) << driver->dump();
        // Cleared first, since typing would otherwise add to the name already in the field.
        ASSERT_TRUE(driver->clearText(*field));
        ASSERT_TRUE(driver->typeInto(*field, "Edited Far"));
        // Submit may lie below the visible part of the form, so the form is scrolled to its end
        // before the button's text is tapped. A form without a scroll view goes straight on.
        if (auto* form = driver->firstScrollView()) {
            ASSERT_TRUE(driver->scrollToBottom(*form));
        }
        auto submitted = driver->tapText("Submit");
        ASSERT_TRUE(submitted) << submitted.message();
        for (int second = 0; second < 10; ++second) driver->advance(1);
        // Asserted before the cards are compared: with the form still open there would be no board
        // in front to read them from.
        ASSERT_EQ(driver->topViewController().get(), screen.get()) << "the form closed on the board";
        // No card is named as missing: the edit changes a field and not the status, so the record
        // keeps its column and its place among the others.
        report_fixture::expectTheRowsInViewLess(before, inView(), {});
    }
}

}  // namespace kanban_card_menu_tests
