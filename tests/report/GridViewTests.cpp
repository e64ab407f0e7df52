// The record grid on a tablet-sized window: titles and field views sit in
// 220-point columns from 77 points in, rows are keyed by their position and
// rebuild only on a new generation, the title row follows the body
// sideways but not up and down, a long press acts once per press, and the
// header's check box turns into deselect-all at the selection cap.

#include "Report/ViewElements/Grid/UIGridAccessoryView.h"
#include "Report/ViewElements/Grid/UIGridView.h"
#include "Report/ViewElements/Grid/UIGridViewCell.h"
#include "Report/ViewElements/Grid/UIGridViewController.h"
#include "Report/ViewElements/Grid/UIGridViewHeader.h"

#include "support/RuntimeFixture.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace plexora;
using Foundation::IndexPath;
using UIKit::CGFloat;
using UIKit::CGPoint;

// A grid screen of labelled cells ("r3c1") that counts what the grid asks.
class LabelGrid final : public UIGridViewController {
public:
    LabelGrid(long columns, long rows)
        : UIGridViewController(UIKit::UITableViewStyle::plain), columns(columns), rows(rows) {}

    long numberOfColumns(UIGridView&) override { return columns; }
    // Titles count from 1 while indexes count from 0: index 1 is titled "Column 2".
    ColumnInfo columnInfo(UIGridView&, long index) override {
        return ColumnInfo{.title = "Column " + std::to_string(index + 1), .hasActions = true};
    }
    long numberOfRows(UIGridView&, long) override { return rows; }
    // Runs when a row builds its views, while configure() also runs for views that are kept.
    // Counting the two apart is how a test tells a rebuild from a refresh. The text counts from 0,
    // so row 5, column 2 reads "r5c2".
    std::shared_ptr<UIKit::UIView> viewForEntity(UIGridView&, const GridPath& path) override {
        ++built;
        auto label = UIKit::UIView::make<UIKit::UILabel>();
        label->setText("r" + std::to_string(path.row) + "c" + std::to_string(path.column));
        return label;
    }
    void configure(UIGridView&, UIKit::UIView&, const GridPath& path) override {
        ++configured;
        paths.push_back(path.identifier);
    }
    bool hasLongPressAction(const IndexPath&) override { return true; }
    bool hasOverFlowAction(const IndexPath&) override { return true; }
    // One fixed height, so the number of visible rows depends on the window and not on content.
    CGFloat heightForRow(UIGridView&, const IndexPath&) override { return 60; }
    void didLongPressCell(const IndexPath& indexPath) override { longPresses.push_back(indexPath.row); }
    void overFlowMenuTappedOnCell(const IndexPath& indexPath, UIKit::UIView&) override {
        overflows.push_back(indexPath.row);
    }
    void didSelectColumn(UIGridView&, UIKit::UIView&, long index) override { columnTaps.push_back(index); }
    void didTapSelectAll(UIGridView&, UIKit::UIButton&) override { ++selectAllTaps; }
    void gridViewTableViewDidScroll(UIKit::UIScrollView&) override { ++scrolls; }

    // Left open to change: a test sets it to zero and reloads to see the columns go.
    long columns;
    long rows;
    int built = 0;
    int configured = 0;
    int selectAllTaps = 0;
    int scrolls = 0;
    std::vector<std::string> paths;
    std::vector<long> longPresses;
    std::vector<long> overflows;
    std::vector<long> columnTaps;
};

class GridViewTest : public RuntimeFixture {
protected:
    // Must come first in a test, since grid() and cell() go through the screen made here. The
    // fixed window size is what the column positions and visible rows are measured in.
    void open(long columns, long rows) {
        screen = UIKit::UIViewController::make<LabelGrid>(columns, rows);
        driver = std::make_unique<UIKit::TestDriver>(screen);
        driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
        ASSERT_TRUE(driver->resizeWindow({1024, 768}));
        driver->pump();
    }
    void TearDown() override {
        driver.reset();
        screen.reset();
        RuntimeFixture::TearDown();
    }
    UIGridView& grid() { return screen->gridView(); }
    UIGridViewCell* cell(long row) {
        // Looks in section 0 and gives null when there is no grid cell for the row, which is why
        // the tests assert the result before using it.
        return dynamic_cast<UIGridViewCell*>(grid().tableView().cellForRow(IndexPath::forRow(row, 0)).get());
    }
    // x of a view's frame relative to the view it is measured against.
    static CGFloat xIn(const UIKit::UIView& view, const UIKit::UIView& against) {
        // Starts from the view's own bounds, so the result does not depend on how deeply the view
        // is nested.
        return view.convert(view.bounds(), &against).origin.x;
    }

    // Tablet traits change the process's idiom; this puts it back.
    UIKit::ScopedPlatformSettings settings;
    std::shared_ptr<LabelGrid> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(GridViewTest, TitlesAndFieldViewsShareTheColumnsMeasuredFromTheHeader) {
    open(3, 20);
    auto& header = grid().columnHeader();
    ASSERT_EQ(header.titleViews().size(), 3u);
    // The step is 260: a 220-point column and 40 points before the next. So 77 + 260 = 337 and 337
    // + 260 = 597.
    const std::vector<CGFloat> starts{77, 337, 597};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(xIn(*header.titleViews()[i], header), starts[i]) << "title " << i;
        EXPECT_DOUBLE_EQ(header.titleViews()[i]->frame().size.width, 220);
        // A screen reader names the title even where only a sliver of it shows.
        const auto& title = *header.titleViews()[i];
        EXPECT_FALSE(title.titleLabel().text().empty());
        EXPECT_EQ(title.accessibilityLabel(), title.titleLabel().text()) << "title " << i;
    }
    // The last column ends at 597 + 220 = 817, so 837 leaves 20 points after it.
    EXPECT_GE(header.frame().size.width, 837);
    EXPECT_EQ(grid().widthArray(), (std::vector<CGFloat>{220, 220, 220}));

    auto* row = cell(5);
    ASSERT_TRUE(row);
    // The identifier holds section and row, so a cell belongs to one position and is not handed to
    // another row.
    EXPECT_EQ(row->reuseIdentifier(), "UIGridViewCell:0:5");
    ASSERT_EQ(row->fieldViews().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(xIn(*row->fieldViews()[i], row->contentView()), starts[i]) << "field " << i;
        EXPECT_DOUBLE_EQ(row->fieldViews()[i]->frame().size.width, 220);
    }
    // The cast is to a reference, so a view of another type throws instead of giving null.
    EXPECT_EQ(dynamic_cast<UIKit::UILabel&>(*row->fieldViews()[2]).text(), "r5c2");
    EXPECT_NE(std::find(screen->paths.begin(), screen->paths.end(), "0 : 5 : 2"), screen->paths.end());

    // A tap on the title's label must reach the column behind it, reported by its index from 0.
    ASSERT_TRUE(driver->tap(header.titleViews()[1]->titleLabel()));
    EXPECT_EQ(screen->columnTaps, std::vector<long>{1});
}

TEST_F(GridViewTest, RowsRebuildTheirFieldViewsOnlyForANewGeneration) {
    open(3, 60);
    auto& table = grid().tableView();
    const long visible = long(table.indexPathsForVisibleRows().size());
    ASSERT_GT(visible, 5);

    // Rows that scroll away and come back keep their field views; only the configure pass runs.
    ASSERT_TRUE(driver->scroll(table, CGPoint(0, 300)));
    // This first trip down and back builds the rows that come into view on the way. Without it
    // their first build would be counted in the comparison below.
    ASSERT_TRUE(driver->scroll(table, CGPoint(0, 0)));
    const int builtBefore = screen->built, configuredBefore = screen->configured;
    ASSERT_TRUE(driver->scroll(table, CGPoint(0, 300)));
    ASSERT_TRUE(driver->scroll(table, CGPoint(0, 0)));
    EXPECT_EQ(screen->built, builtBefore) << "same generation: field views are kept";
    EXPECT_GT(screen->configured, configuredBefore) << "the configure pass still runs";

    grid().reloadData();
    driver->pump();
    // Three columns per visible row: with 12 rows in view, 36 new views. The table is back at the
    // top, so the count taken at the start still holds, and rows kept off screen add nothing to
    // it.
    EXPECT_EQ(screen->built - builtBefore, 3 * visible) << "every visible row rebuilds after a reload";

    // A drop to zero columns leaves rows without field views and an empty header.
    screen->columns = 0;
    grid().reloadData();
    driver->pump();
    ASSERT_TRUE(cell(0));
    EXPECT_TRUE(cell(0)->fieldViews().empty());
    EXPECT_EQ(grid().columnHeader().titleViews().size(), 0u);
}

TEST_F(GridViewTest, TheTitleRowFollowsTheBodySidewaysButNotUpAndDown) {
    open(6, 40);
    auto& body = grid().tableScrollView();
    auto& titles = grid().columnHeaderScrollView();
    // Six columns end at 77 + 5 × 260 + 220 = 1597, well past the 1024-point window, so an offset
    // of 300 can be reached.
    ASSERT_TRUE(driver->scroll(body, CGPoint(300, 0)));
    EXPECT_DOUBLE_EQ(titles.contentOffset().x, 300);

    // The link works both ways: this time the titles are moved and the body has to follow.
    ASSERT_TRUE(driver->scroll(titles, CGPoint(120, 0)));
    EXPECT_DOUBLE_EQ(body.contentOffset().x, 120);

    // Taken after the sideways moves, so that the increase checked below comes from the vertical
    // scroll.
    const int scrollsBefore = screen->scrolls;
    ASSERT_TRUE(driver->scrollToBottom(grid().tableView()));
    EXPECT_DOUBLE_EQ(titles.contentOffset().x, 120);
    EXPECT_DOUBLE_EQ(titles.contentOffset().y, 0);
    EXPECT_GT(screen->scrolls, scrollsBefore) << "vertical scrolling is still reported";

    // Four different numbers show where each side goes: left and right to the two sideways scroll
    // views, top and bottom to the table.
    grid().setContentInset(UIKit::UIEdgeInsets{10, 20, 30, 40});
    EXPECT_EQ(body.contentInset(), (UIKit::UIEdgeInsets{0, 20, 0, 40}));
    EXPECT_EQ(titles.contentInset(), (UIKit::UIEdgeInsets{0, 20, 0, 40}));
    EXPECT_EQ(grid().tableView().contentInset(), (UIKit::UIEdgeInsets{10, 0, 30, 0}));

    // The start is offset 0 for both scroll views, even with the left inset of 20 still in place.
    grid().scrollToStart();
    EXPECT_DOUBLE_EQ(body.contentOffset().x, 0);
    EXPECT_DOUBLE_EQ(titles.contentOffset().x, 0);
}

TEST_F(GridViewTest, ALongPressActsOncePerPressAndTheOverflowNamesItsRow) {
    open(2, 6);
    auto* row = cell(3);
    ASSERT_TRUE(row);
    auto& press = row->longPressGestureRecognizer();
    ASSERT_TRUE(press.isEnabled());
    const CGPoint at(300, 20);
    // The press acts when it begins. The two changes and the end that follow must not add a second
    // entry.
    ASSERT_TRUE(press.simulateBegan(at));
    press.simulateChanged(at);
    press.simulateChanged(at);
    press.simulateEnded(at);
    driver->pump();
    EXPECT_EQ(screen->longPresses, std::vector<long>{3}) << "one chooser per press";

    ASSERT_TRUE(driver->tap(row->leftAccessoryView().overflowButton()));
    EXPECT_EQ(screen->overflows, std::vector<long>{3});

    // Selection mode: check boxes instead of overflow, no long press.
    grid().setEditing(true, false);
    // The accessory is read after time has passed, and on the same row as before, so a row already
    // on screen has to take up the new mode.
    driver->advance(1);
    EXPECT_EQ(row->leftAccessoryView().state(), UIGridAccessoryView::State::selection);
    EXPECT_FALSE(press.isEnabled());
}

TEST_F(GridViewTest, SelectAllTurnsIntoDeselectAllAtTheCapOrAWholeSelection) {
    open(2, 6);
    auto& accessory = grid().columnHeader().accessoryView();
    // The state before editing begins; the check box takes its place once the grid is in selection
    // mode.
    EXPECT_EQ(accessory.state(), UIGridAccessoryView::State::showHide);
    grid().setEditing(true, false);
    driver->advance(1);
    ASSERT_EQ(accessory.state(), UIGridAccessoryView::State::selectAll);
    ASSERT_TRUE(driver->tap(accessory.selectAllButton()));
    EXPECT_EQ(screen->selectAllTaps, 1);

    struct Case {
        int selected;
        int total;
        UIGridAccessoryView::State shows;
    };
    // The cap is 1000: 999 of 1500 can still grow, 1000 and 1001 cannot. Below the cap, 6 of 6
    // counts as a whole selection, while 0 of 6 does not.
    const Case cases[] = {
        {999, 1500, UIGridAccessoryView::State::selectAll},
        {1000, 1500, UIGridAccessoryView::State::deselctAll},
        {1001, 1500, UIGridAccessoryView::State::deselctAll},
        {6, 6, UIGridAccessoryView::State::deselctAll},
        {0, 6, UIGridAccessoryView::State::selectAll},
    };
    // The cases share one grid, so the last one also checks the way back from deselect-all to
    // select-all.
    for (const auto& c : cases) {
        grid().updateSelectedCount(c.selected, c.total);
        EXPECT_EQ(accessory.state(), c.shows) << c.selected << " of " << c.total;
    }
}

TEST_F(GridViewTest, RowsKeptOffScreenStayBoundedByTheVisibleRows) {
    open(2, 400);
    auto& table = grid().tableView();
    // Repeated trips between the ends bring in rows from both places, so kept rows would pile up
    // if nothing dropped them.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(driver->scrollToBottom(table));
        ASSERT_TRUE(driver->scrollToTop(table));
    }
    ASSERT_TRUE(driver->scrollToBottom(table));
    const std::size_t visible = table.indexPathsForVisibleRows().size();
    ASSERT_GT(visible, 0u);
    // The limit is twice the visible rows, but at least 8: with 12 visible it is 24, with 3 it is
    // 8. The explicit type lets the size and the plain 8 be compared.
    EXPECT_LE(grid().keptRowCount(), std::max<std::size_t>(2 * visible, 8));
}

TEST_F(GridViewTest, AClosedGridScreenIsFreed) {
    open(3, 10);
    std::weak_ptr<LabelGrid> weak = screen;
    std::weak_ptr<UIKit::UIView> weakGrid = screen->gridViewPtr();
    // The driver and the fixture both own the screen, so both must let go before the check. The
    // screen owns the grid and the grid calls back into the screen; an owning reference in that
    // direction would keep the pair alive.
    driver.reset();
    screen.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(weakGrid.expired());
}

}  // namespace
