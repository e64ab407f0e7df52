// Dragging cards on the kanban board with the long press and the manual
// clock: a drop on the card's own column changes nothing, a drop on another
// column moves the card at once and changes the record on the server, a
// refused change puts the card back and shows the server's error, the
// target column opens its drop-here area, the board scrolls while the
// finger stays at its edges, and offline nothing moves.

#include "KanbanBoardFixture.h"
#include "Utilities/Translator.h"

#include "support/FaultyCore.h"

#include "Foundation/RunLoop.h"
#include "UIKit/UIScrollView.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <utility>

namespace kanban_board_tests {

using UIKit::CGPoint;

class KanbanDragTest : public KanbanBoardTest {
protected:
    struct Board {
        std::vector<std::string> open, inProgress;
        std::optional<std::string> openCount, inProgressCount;
    };
    Board board() {
        return {shownIDs("Open"), shownIDs("In Progress"), head("Open").second, head("In Progress").second};
    }
    static std::optional<std::string> plus(const std::optional<std::string>& count, int by) {
        return std::to_string(std::stoi(*count) + by);
    }
    // The first `count` cards of a column as the store holds them, asked past the screen.
    std::vector<std::string> storedIDs(const std::string& key, int count) {
        std::vector<std::string> stored;
        bool answered = false;
        RR::Reports::KanbanReportAPIConfiguration first(
            std::vector<RR::Reports::KanbanCategory>{column(key).kanbanCategory()}, 1, count, std::nullopt);
        backend->fetchKanbanReport(RR::Reports::reportInfo(KanbanBoardTest::board()), first,
                                   [&](RR::Result<RR::Reports::KanbanReport> answer) {
                                       answered = true;
                                       ASSERT_TRUE(answer);
                                       for (const auto& record : answer->dataFor(key)->records)
                                           stored.push_back(record.recordID);
                                   });
        // The store's roads answer on the main queue.
        Foundation::RunLoop::main().runUntil([&] { return answered; }, 20);
        return stored;
    }
};

TEST_F(KanbanDragTest, ADropOnTheCardsOwnColumnChangesNothing) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    const auto before = board();
    const auto start = card("Open", 1);
    dragCard("Open", 1, {{start.x + 20, start.y + 60}, {start.x + 10, start.y + 200}});
    EXPECT_TRUE(recorder->moves.empty());
    const auto after = board();
    EXPECT_EQ(after.open, before.open);
    EXPECT_EQ(after.openCount, before.openCount);
    EXPECT_EQ(after.inProgress, before.inProgress);
    // The card is no longer dimmed and the board takes touches again.
    EXPECT_FALSE(list("Open").isCellSelected());
    EXPECT_FALSE(screen->viewProperty().panningView);
}

TEST_F(KanbanDragTest, ADropOnAnotherColumnMovesTheCardAtOnceAndChangesTheRecord) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    const auto before = board();
    const std::string moved = before.open[2];
    const auto target = headOf("In Progress");
    dragCard("Open", 2, {{target.x - 100, target.y + 200}, {target.x, target.y + 150}});

    const auto after = board();
    std::vector<std::string> expectedOpen = before.open;
    expectedOpen.erase(expectedOpen.begin() + 2);
    EXPECT_EQ(after.open, expectedOpen);
    ASSERT_FALSE(after.inProgress.empty());
    EXPECT_EQ(after.inProgress.front(), moved) << "the moved card is the target's first";
    EXPECT_EQ(after.openCount, plus(before.openCount, -1));
    EXPECT_EQ(after.inProgressCount, plus(before.inProgressCount, 1));
    ASSERT_EQ(recorder->moves.size(), 1u);
    EXPECT_EQ(recorder->moves[0].recordID, moved);
    EXPECT_EQ(recorder->moves[0].field, "Status");
    EXPECT_EQ(recorder->moves[0].key, "In Progress");
    EXPECT_EQ(storedStatus(moved), "In Progress");
    // A refetch of the board agrees with what the board shows.
    screen->reloadReport();
    driver->pump();
    EXPECT_EQ(shownIDs("In Progress").front(), moved);
    EXPECT_EQ(head("Open").second, after.openCount);
}

// Where a column's cards sit once a drag is over: a dropped card lines up with
// the first cards of the other columns and its column's cards follow it
// without a gap, also when the finger only passed over the column.
TEST_F(KanbanDragTest, AfterADragTheTargetColumnsCardsLineUpWithTheOtherColumns) {
    struct Path {
        const char* name;
        bool drops;
    };
    for (const Path path : {Path{"dropped on the column", true}, Path{"passed over the column", false}}) {
        SCOPED_TRACE(path.name);
        open(UIKit::UIUserInterfaceIdiom::pad);
        auto frameOf = [&](const std::string& key, long row) {
            driver->pump();
            auto& table = *list(key).tableView();
            auto cell = table.cellForRow(Foundation::IndexPath::forRow(row, 0));
            EXPECT_TRUE(cell) << key << " row " << row;
            return cell ? cell->convert(cell->bounds(), screen->view().get()) : UIKit::CGRect{};
        };
        const double firstCardTop = frameOf("Open", 0).origin.y;
        ASSERT_DOUBLE_EQ(frameOf("In Progress", 0).origin.y, firstCardTop);
        const std::string moved = shownIDs("Open")[2];
        const auto target = headOf("In Progress");
        std::vector<CGPoint> moves{{target.x - 100, target.y + 200}, {target.x, target.y + 150}};
        if (!path.drops) moves.push_back(card("Open", 0));
        dragCard("Open", 2, moves);
        driver->advance(1);

        EXPECT_EQ(shownIDs("In Progress").front() == moved, path.drops);
        EXPECT_DOUBLE_EQ(frameOf("Open", 0).origin.y, firstCardTop);
        const auto first = frameOf("In Progress", 0);
        const auto second = frameOf("In Progress", 1);
        EXPECT_DOUBLE_EQ(first.origin.y, firstCardTop) << "the first card of the target column";
        EXPECT_DOUBLE_EQ(second.origin.y, first.origin.y + first.size.height);
    }
}

TEST_F(KanbanDragTest, ARefusedChangePutsTheCardBackAndShowsTheError) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    recorder->refuseMoves = true;
    const auto before = board();
    const std::string moved = before.open[0];
    const auto target = headOf("In Progress");
    dragCard("Open", 0, {{target.x, target.y + 150}});
    driver->pump();

    ASSERT_EQ(recorder->moves.size(), 1u);
    const auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "The record is locked by another user.");
    driver->advance(0.1);  // the source's delayed reload
    const auto after = board();
    EXPECT_EQ(after.open, before.open) << "back in its place";
    EXPECT_EQ(after.inProgress, before.inProgress);
    EXPECT_EQ(after.openCount, before.openCount);
    EXPECT_EQ(after.inProgressCount, before.inProgressCount);
    EXPECT_EQ(storedStatus(moved), "Open");
}

// A move whose answer comes after the time-out may have been stored: the
// board asks the store and shows the card where it is, saying the move may
// be made; moved back and then again the same way, each move is stored once.
TEST_F(KanbanDragTest, AMoveAnsweredLateShowsTheBoardAsStoredAndSaysItMayBeMade) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    faults::FaultyCore core;
    core.set("KQReportService::updateKanbanRecord", faults::Fault::late);
    const auto before = board();
    const std::string moved = before.open[0];
    const auto target = headOf("In Progress");
    dragCard("Open", 0, {{target.x, target.y + 150}});
    driver->advance(61);
    const auto alert = driver->alert();
    ASSERT_TRUE(alert) << "the time-out is not said";
    EXPECT_EQ(alert->message, KQLocalizedString("commonerror.timedout.edit"));
    ASSERT_TRUE(tapAlert(alert->actions.front()));
    driver->advance(2);
    EXPECT_EQ(storedStatus(moved), "In Progress");
    const auto after = board();
    EXPECT_THAT(after.inProgress, ::testing::Contains(moved)) << "the card shows where the store has it";
    EXPECT_THAT(after.open, ::testing::Not(::testing::Contains(moved)));
    EXPECT_EQ(after.inProgressCount, plus(before.inProgressCount, 1));
    core.releaseLate();
    driver->advance(2);
    EXPECT_FALSE(driver->alert()) << "the late answer is not told as a second outcome";
    EXPECT_EQ(storedStatus(moved), "In Progress");
    EXPECT_EQ(board().inProgressCount, plus(before.inProgressCount, 1));
}

// A move whose answer was lost keeps its attempt open; the record is then
// moved elsewhere (by another person), and this person moves it to the same
// column again from there: another move, stored, never answered from the
// first move's key.
TEST_F(KanbanDragTest, ALaterMoveToTheSameColumnFromAnotherIsMadeNotAnsweredFromTheFirst) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    auto core = std::make_unique<faults::FaultyCore>();
    core->set("KQReportService::updateKanbanRecord", faults::Fault::late);
    const std::string moved = board().open[0];
    const auto inProgress = headOf("In Progress");
    dragCard("Open", 0, {{inProgress.x, inProgress.y + 150}});
    driver->advance(61);
    if (const auto alert = driver->alert()) {
        ASSERT_TRUE(tapAlert(alert->actions.front()));
    }
    driver->advance(2);
    ASSERT_EQ(storedStatus(moved), "In Progress");
    core.reset();  // the late answer never comes

    std::optional<bool> elsewhere;
    backend->updateKanbanRecord(RR::Reports::reportInfo(KanbanBoardTest::board()), moved, "Status", "On Hold",
                                [&](RR::Result<bool> result) { elsewhere = result && *result; });
    driver->pump();
    ASSERT_EQ(elsewhere, true);
    screen->reloadReport();
    driver->advance(2);
    const auto onHold = shownIDs("On Hold");
    ASSERT_THAT(onHold, ::testing::Contains(moved));
    const auto at = std::find(onHold.begin(), onHold.end(), moved) - onHold.begin();
    dragCard("On Hold", int(at), {{inProgress.x, inProgress.y + 150}});
    driver->advance(2);
    EXPECT_FALSE(driver->alert());
    EXPECT_EQ(storedStatus(moved), "In Progress") << "the move was answered from the first move's key";
}

TEST_F(KanbanDragTest, TheColumnUnderTheFingerOpensItsDropArea) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    auto& press = pressRecognizer();
    const auto start = card("Open", 0);
    ASSERT_TRUE(press.simulate(UIKit::UIGestureRecognizerState::began, start));
    driver->pump();
    ASSERT_TRUE(screen->viewProperty().panningView) << "the card is lifted";
    EXPECT_TRUE(list("Open").isCellSelected());

    struct Step {
        const char* over;
        double inProgressAlpha, onHoldAlpha;
    };
    const std::vector<Step> steps{
        {"In Progress", 1, 0},
        {"On Hold", 0, 1},
        {"Open", 0, 0},
    };
    CGPoint finger = start;
    for (const auto& step : steps) {
        const auto at = headOf(step.over);
        finger = {at.x, at.y + 200};
        press.simulate(UIKit::UIGestureRecognizerState::changed, finger);
        driver->advance(0.3);
        EXPECT_EQ(column("In Progress").dropView()->alpha(), step.inProgressAlpha) << step.over;
        EXPECT_EQ(column("On Hold").dropView()->alpha(), step.onHoldAlpha) << step.over;
    }
    // The picture keeps its place under the finger.
    const auto lifted = *screen->viewProperty().panViewRect;
    const auto frame = screen->viewProperty().panningView->frame();
    EXPECT_DOUBLE_EQ(frame.origin.x, lifted.origin.x + (finger.x - start.x));
    EXPECT_EQ(frame.size, lifted.size);
    press.simulate(UIKit::UIGestureRecognizerState::ended, finger);
    driver->advance(0.6);
    EXPECT_TRUE(recorder->moves.empty());
}

TEST_F(KanbanDragTest, TheBoardScrollsWhileTheFingerStaysAtItsEdges) {
    open();
    auto& press = pressRecognizer();
    auto& board = *screen->scrollView();
    const double width = screen->view()->frame().size.width;
    const auto start = card("Open", 0);
    ASSERT_TRUE(press.simulate(UIKit::UIGestureRecognizerState::began, start));
    driver->pump();

    // At the very right edge: 1.45 points every 0.0025 s (a tick either side
    // of 0.1 s may fall in or out).
    press.simulate(UIKit::UIGestureRecognizerState::changed, {width - 0.01, start.y});
    driver->pump();
    const double first = board.contentOffset().x;
    driver->advance(0.1);
    EXPECT_NEAR(board.contentOffset().x - first, 40 * 1.45, 2 * 1.45);
    // In the middle it stops.
    press.simulate(UIKit::UIGestureRecognizerState::changed, {width / 2, start.y});
    driver->pump();
    const double stopped = board.contentOffset().x;
    driver->advance(0.1);
    EXPECT_EQ(board.contentOffset().x, stopped);
    // At the inner border of the left zone it goes back slowly.
    press.simulate(UIKit::UIGestureRecognizerState::changed, {width * 0.25 - 0.01, start.y});
    driver->pump();
    const double leftStart = board.contentOffset().x;
    driver->advance(0.1);
    EXPECT_NEAR(leftStart - board.contentOffset().x, 40 * 0.45, 2 * 0.45);
    // Held at the left edge it never reaches the start.
    press.simulate(UIKit::UIGestureRecognizerState::changed, {0.01, start.y});
    driver->advance(2);
    EXPECT_GT(board.contentOffset().x, 0);
    press.simulate(UIKit::UIGestureRecognizerState::ended, {0.01, start.y});
    driver->advance(0.6);
    const double rested = board.contentOffset().x;
    driver->advance(0.1);
    EXPECT_EQ(board.contentOffset().x, rested) << "letting go stops the scrolling";
    EXPECT_TRUE(recorder->moves.empty());
}

TEST_F(KanbanDragTest, OfflineACardFliesBackWithTheNoNetworkAlert) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    const auto before = board();
    RR::setNetworkAvailable(false);
    const auto target = headOf("In Progress");
    dragCard("Open", 0, {{target.x, target.y + 150}});
    const auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "No network connection. Connect to the internet and try again.");
    EXPECT_TRUE(recorder->moves.empty());
    EXPECT_EQ(board().open, before.open);
    EXPECT_EQ(board().inProgressCount, before.inProgressCount);
}

TEST_F(KanbanDragTest, TouchesOnCardsAreIgnoredWhileACardIsDragged) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    auto& press = pressRecognizer();
    ASSERT_TRUE(press.simulate(UIKit::UIGestureRecognizerState::began, card("Open", 0)));
    driver->pump();
    for (const auto& shown : screen->reportViewControllers()) {
        auto& list = *shown->listReportViewController();
        EXPECT_TRUE(list.isCellSelected()) << shown->kanbanCategory().key;
        EXPECT_FALSE(list.willSelectRow(*list.tableView(), Foundation::IndexPath::forRow(0, 0)));
    }
    press.simulate(UIKit::UIGestureRecognizerState::ended, card("Open", 0));
    driver->advance(0.6);
    for (const auto& shown : screen->reportViewControllers())
        EXPECT_FALSE(shown->listReportViewController()->isCellSelected());
}

}  // namespace kanban_board_tests

namespace kanban_board_tests {

// A card dragged out of a column far down while the column's next page is
// out: once the page answers the column holds each of its cards once, none
// left out, the moved one gone.
TEST_F(KanbanDragTest, ACardDraggedOutWhileTheColumnsNextPageIsOutLeavesNoCardTwiceNorOut) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    auto& table = *list("Open").tableView();
    ASSERT_TRUE(driver->scrollToBottom(table));
    driver->advance(1);
    recorder->holdPages = true;
    ASSERT_TRUE(driver->scrollToBottom(table));
    driver->advance(1);
    ASSERT_EQ(recorder->heldPages.size(), 1u) << "the next page is out";
    const auto visible = table.indexPathsForVisibleRows();
    ASSERT_GE(visible.size(), 2u);
    const long row = visible[visible.size() / 2].row;
    const std::string moved = shownIDs("Open").at(std::size_t(row));
    const auto target = headOf("In Progress");
    dragCard("Open", row, {{target.x - 100, target.y + 200}, {target.x, target.y + 150}});
    ASSERT_EQ(recorder->moves.size(), 1u);
    recorder->holdPages = false;
    for (auto& answer : std::exchange(recorder->heldPages, {})) answer();
    driver->advance(1);
    ASSERT_TRUE(driver->scrollToBottom(table));
    driver->advance(1);

    const auto shown = shownIDs("Open");
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << "a card twice";
    EXPECT_EQ(std::find(shown.begin(), shown.end(), moved), shown.end());
    const auto stored = storedIDs("Open", int(shown.size()));
    EXPECT_EQ(shown, stored) << "the column as the store holds it";
}

}  // namespace kanban_board_tests

namespace kanban_board_tests {

// A card dragged from one column to another while either column's next page
// is out (answered as the store was when asked, or as it is once the move is
// stored), or before the column it landed on pages on: once every column
// has paged to its end, each shows each of its stored cards once, none left
// out, the moved card once, on top of the column it was put on, and each
// head counts the column's stored cards.
TEST_F(KanbanDragTest, ACardMovedWhileAColumnPagesLeavesEachCardOnceWhereItIsStored) {
    struct Case {
        const char* name;
        std::optional<std::string> pagedColumn;  // none: no page out during the move
        bool asStoredNow = false;
    };
    for (const auto& c :
         std::vector<Case>{{"no page out", std::nullopt},
                           {"the card's own column pages, answered as asked", "Open"},
                           {"the card's own column pages, answered as stored now", "Open", true},
                           {"the column it lands on pages, answered as asked", "In Progress"},
                           {"the column it lands on pages, answered as stored now", "In Progress", true}}) {
        SCOPED_TRACE(c.name);
        open(UIKit::UIUserInterfaceIdiom::pad);
        if (c.pagedColumn) {
            auto& paged = *list(*c.pagedColumn).tableView();
            ASSERT_TRUE(driver->scrollToBottom(paged));
            driver->advance(1);
            recorder->holdPages = true;
            recorder->heldAsStoredNow = c.asStoredNow;
            ASSERT_TRUE(driver->scrollToBottom(paged));
            driver->advance(1);
            ASSERT_EQ(recorder->heldPages.size(), 1u) << "the next page is out";
        }
        auto& source = *list("Open").tableView();
        const auto visible = source.indexPathsForVisibleRows();
        ASSERT_GE(visible.size(), 2u);
        const long row = visible[visible.size() / 2].row;
        const std::string moved = shownIDs("Open").at(std::size_t(row));
        const auto target = headOf("In Progress");
        const auto movesBefore = recorder->moves.size();
        dragCard("Open", row, {{target.x - 100, target.y + 200}, {target.x, target.y + 150}});
        ASSERT_EQ(recorder->moves.size(), movesBefore + 1);
        ASSERT_EQ(storedStatus(moved), "In Progress");
        recorder->holdPages = false;
        for (auto& answer : std::exchange(recorder->heldPages, {})) answer();
        driver->advance(1);
        for (const char* key : {"Open", "In Progress"}) {
            for (int page = 0; page < 20 && !list(key).presenter()->interactor()->isLastRecordReached();
                 ++page) {
                ASSERT_TRUE(driver->scrollToBottom(*list(key).tableView()));
                driver->advance(1);
            }
        }

        for (const char* key : {"Open", "In Progress"}) {
            SCOPED_TRACE(key);
            const auto shown = shownIDs(key);
            const auto whole = storedIDs(key, 1000);
            const std::set<std::string> stored(whole.begin(), whole.end());
            EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size())
                << "a card twice";
            EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), stored) << "the column as stored";
            EXPECT_EQ(head(key).second, std::to_string(stored.size())) << "the head's count";
        }
        EXPECT_EQ(shownIDs("In Progress").front(), moved) << "the moved card on top where it was put";
    }
}

}  // namespace kanban_board_tests

namespace kanban_board_tests {

// The board asked again (a search, a filter, a form submitted) while a
// column's next page is out: the late page joins no card onto the new
// board's column, which shows its stored cards in order, each once.
TEST_F(KanbanDragTest, APageOutWhenTheBoardIsAskedAgainJoinsNothingOntoTheNewBoard) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    ASSERT_TRUE(driver->scrollToBottom(*list("Open").tableView()));
    driver->advance(1);
    recorder->holdPages = true;
    ASSERT_TRUE(driver->scrollToBottom(*list("Open").tableView()));
    driver->advance(1);
    ASSERT_EQ(recorder->heldPages.size(), 1u) << "the next page is out";
    screen->reloadReport();
    driver->advance(1);
    recorder->holdPages = false;
    for (auto& answer : std::exchange(recorder->heldPages, {})) answer();
    driver->advance(1);

    const auto shown = shownIDs("Open");
    const auto stored = storedIDs("Open", int(shown.size()));
    EXPECT_EQ(shown.size(), std::size_t(KanbanReportListInteractor::recordsLimit))
        << "the new board's first page";
    EXPECT_EQ(shown, stored) << "the column as the store holds it";
}

}  // namespace kanban_board_tests
