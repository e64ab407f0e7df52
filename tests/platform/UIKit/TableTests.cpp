/*
 * Exercises a table view through its data source and delegate: row, header and footer geometry,
 * cell reuse, batch updates, selection, scrolling and editing. The cells take their heights from
 * constraints, so a test can compute each rectangle from the numbers in its model. Most tests
 * change the model first, tell the table, run a layout pass and then compare frames, visible rows
 * or the log of calls. Several compare an updated table with one freshly built from the same
 * model, where the two must agree. Index paths are written row first, then section.
 */
#include "ViewTestFixture.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace UIKit;

namespace plexoraTest {

// A cell whose height comes from its constraints: a block of the row's
// height between 10-point margins.
class BlockCell : public UITableViewCell {
public:
    // Top margin, block and bottom margin form one unbroken chain, so the fitting height is the
    // block's height plus 20. In a 320-point table the block is 320 - 2 * 16 = 288 wide.
    BlockCell(UITableViewCellStyle style, std::string reuseIdentifier)
        : UITableViewCell(style, std::move(reuseIdentifier)) {
        m_block = UIView::make();
        m_block->setTranslatesAutoresizingMaskIntoConstraints(false);
        contentView().addSubview(m_block);
        // Kept as a member so that configure can change the height without building new
        // constraints.
        m_height = m_block->heightAnchor().constraintEqualToConstant(20);
        NSLayoutConstraint::activate({m_block->topAnchor().constraintEqualTo(contentView().topAnchor(), 10),
                                      m_block->bottomAnchor().constraintEqualTo(contentView().bottomAnchor(), -10),
                                      m_block->leadingAnchor().constraintEqualTo(contentView().leadingAnchor(), 16),
                                      m_block->trailingAnchor().constraintEqualTo(contentView().trailingAnchor(), -16),
                                      m_height});
    }
    // Needs to run for each cell handed out, because a cell from the pool still has the height of
    // the row it showed before.
    void configure(CGFloat height, long row) {
        m_height->setConstant(height);
        this->row = row;
    }
    // Runs when a cell is taken out of the pool again, not when it goes in, so reuses counts the
    // times it was given a new use.
    void prepareForReuse() override {
        ++reuses;
        row = -1;
    }
    UIView& block() const { return *m_block; }
    // -1 means the cell stands for no row: it is new, or was prepared for reuse and not yet
    // configured.
    long row = -1;
    int reuses = 0;

private:
    std::shared_ptr<UIView> m_block;
    NSLayoutConstraint::Pointer m_height;
};

// A cell a quarter as tall as it is wide: its fitting height follows the
// table's width.
class QuarterCell : public UITableViewCell {
public:
    // The four edges fix the block to the content view, and the last constraint makes its height a
    // quarter of its width. At 320 points the row is 80 tall, at 160 it is 40.
    QuarterCell(UITableViewCellStyle style, std::string reuseIdentifier)
        : UITableViewCell(style, std::move(reuseIdentifier)) {
        auto block = UIView::make();
        block->setTranslatesAutoresizingMaskIntoConstraints(false);
        contentView().addSubview(block);
        NSLayoutConstraint::activate(
            {block->topAnchor().constraintEqualTo(contentView().topAnchor()),
             block->bottomAnchor().constraintEqualTo(contentView().bottomAnchor()),
             block->leadingAnchor().constraintEqualTo(contentView().leadingAnchor()),
             block->trailingAnchor().constraintEqualTo(contentView().trailingAnchor()),
             block->heightAnchor().constraintEqualTo(block->widthAnchor(), 0.25, 0)});
    }
};

// Two rows whose cells hold no per-row data, so their heights depend on the table's width alone.
class QuarterRows : public UITableViewDataSource {
public:
    long numberOfRows(UITableView&, long) override { return 2; }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, const IndexPath& path) override {
        return table.dequeue<QuarterCell>(path);
    }
};

}  // namespace plexoraTest

namespace {

using plexoraTest::BlockCell;
using plexoraTest::QuarterCell;
using plexoraTest::QuarterRows;

// Sections of block heights; the model the table shows.
class Model : public UITableViewDataSource, public UITableViewDelegate {
public:
    // The outer index is the section and the inner one the row. Tests with a fixed row height put
    // 0 here, since the block then has no say in the height.
    std::vector<std::vector<CGFloat>> sections;
    // Display and selection callbacks in the order they came; tests clear it to look at one step.
    std::vector<std::string> log;
    // Row numbers without their section, so tests that read it keep the rows they care about in
    // one section.
    std::vector<long> asked;  // rows the table asked a cell for
    std::optional<std::string> headerTitle;
    std::map<IndexPath, CGFloat> fixedHeights;  // rows of a height of their own
    std::map<IndexPath, std::shared_ptr<BlockCell>> answers;  // cells given instead of dequeued ones

    long numberOfSections(UITableView&) override { return long(sections.size()); }
    // Falls back to the table's own rowHeight, so a test can switch between fixed and self-sizing
    // rows by calling setRowHeight, although the delegate is asked.
    CGFloat heightForRow(UITableView& table, const IndexPath& path) override {
        auto found = fixedHeights.find(path);
        return found != fixedHeights.end() ? found->second : table.rowHeight();
    }
    long numberOfRows(UITableView&, long section) override { return long(sections[size_t(section)].size()); }
    // A cell set in answers skips the pool entirely. Both kinds are configured here, so the
    // block's height and the row number match the model either way.
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, const IndexPath& path) override {
        asked.push_back(path.row);
        auto given = answers.find(path);
        auto cell = given != answers.end() ? given->second : table.dequeue<BlockCell>(path);
        cell->configure(sections[size_t(path.section)][size_t(path.row)], path.row);
        return cell;
    }
    std::optional<std::string> titleForHeader(UITableView&, long) override { return headerTitle; }
    void didEndDisplayingCell(UITableView&, UITableViewCell&, const IndexPath& path) override {
        // The text form puts the section first: IndexPath(1, 0), which is row 1 of section 0, is
        // logged as "[0, 1]".
        log.push_back("end " + Foundation::toString(path));
    }
    std::optional<IndexPath> willSelectRow(UITableView&, const IndexPath& path) override {
        log.push_back("willSelect " + Foundation::toString(path));
        // Returning the path unchanged lets the selection go ahead.
        return path;
    }
    void didSelectRow(UITableView&, const IndexPath& path) override {
        log.push_back("didSelect " + Foundation::toString(path));
    }
    void didDeselectRow(UITableView&, const IndexPath& path) override {
        log.push_back("didDeselect " + Foundation::toString(path));
    }
};

// Gives each test a 320 by 200 table wired to an empty model. The table is in no window unless the
// test adds one, so tests call layoutIfNeeded on it directly.
class TableTest : public ViewTestFixture {
protected:
    void SetUp() override {
        ViewTestFixture::SetUp();
        model = std::make_shared<Model>();
        table = std::make_shared<UITableView>(CGRect(0, 0, 320, 200));
        table->register_<BlockCell>();
        table->setDataSource(model);
        // One object answers as both data source and delegate; tests that swap in another model
        // have to set both again if they need both.
        table->setDelegate(model);
    }
    // Drops the sections, so the result is unambiguous just for tests whose visible rows lie in
    // one section.
    std::vector<long> visibleRows() const {
        std::vector<long> rows;
        for (auto& p : table->indexPathsForVisibleRows()) rows.push_back(p.row);
        return rows;
    }

    std::shared_ptr<Model> model;
    std::shared_ptr<UITableView> table;
};

TEST_F(TableTest, FixedHeightsGiveContentSizeAndAVisibleWindowThatReusesCells) {
    model->sections = {std::vector<CGFloat>(20, 0)};
    table->setRowHeight(44);
    // Nothing has a cell before this pass: it finds the rows in the 200 visible points and asks
    // for their cells.
    table->layoutIfNeeded();
    EXPECT_EQ(table->contentSize(), (CGSize{320, 20 * 44}));
    // Row 4 spans 176 to 220 and is cut by the bottom edge at 200, so it counts as visible.
    EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3, 4}));
    EXPECT_EQ(table->cellForRow(IndexPath(10, 0)), nullptr) << "off-screen rows have no cell";
    EXPECT_EQ(table->rectForRow(IndexPath(3, 0)), CGRect(0, 132, 320, 44));
    auto first = std::static_pointer_cast<BlockCell>(table->cellForRow(IndexPath(0, 0)));
    EXPECT_EQ(first->reuseIdentifier(), "BlockCell");
    EXPECT_EQ(table->indexPathForCell(*first), IndexPath(0, 0));

    table->setContentOffset({0, 300});
    // The screen now covers 300 to 500. Row 6 ends at 308 and row 11 begins at 484, so both are
    // partly in view.
    EXPECT_EQ(visibleRows(), (std::vector<long>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(model->log.front(), "end [0, 0]");
    EXPECT_EQ(first->reuses, 1) << "the first cell went back to the pool and came out again";
    // The cell serves one of the new rows. Which one is left open, so the test reads the row from
    // the cell and looks it up.
    ASSERT_GE(first->row, 6);
    EXPECT_EQ(table->cellForRow(IndexPath(first->row, 0)), first);
    // The point is in content coordinates, not relative to the screen: row 7 begins at 7 * 44 =
    // 308.
    EXPECT_EQ(table->indexPathForRow({10, 310}), IndexPath(7, 0));
    EXPECT_EQ(table->cellForRow(IndexPath(7, 0))->frame(), CGRect(0, 308, 320, 44));
}

TEST_F(TableTest, AutomaticHeightsComeFromTheCellsFittingSize) {
    model->sections = {{20, 40, 60, 80, 100, 20, 20, 20}};
    table->setEstimatedRowHeight(50);
    table->reloadData();
    // Reloading measures nothing while there is an estimate; the layout pass does.
    EXPECT_EQ(table->contentSize().height, 8 * 50) << "estimates until rows are measured";
    table->layoutIfNeeded();
    // Rows 0..3 (40, 60, 80, 100 tall) fill the 200 points; the rest keep their estimate.
    EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3}));
    // Row 2 starts after the measured 40 and 60 points of the rows above it.
    EXPECT_EQ(table->rectForRow(IndexPath(2, 0)), CGRect(0, 100, 320, 80));
    EXPECT_EQ(table->contentSize().height, 40 + 60 + 80 + 100 + 4 * 50);

    // No estimates: every row is measured up front.
    table->setEstimatedRowHeight(0);
    table->reloadData();
    // The fifth block is 100 tall, so its row is 120, and the last three are 40 each. All eight
    // count, though no layout pass ran and most are off screen.
    EXPECT_EQ(table->contentSize().height, 40 + 60 + 80 + 100 + 120 + 3 * 40);

    // A fixed height from the delegate's default (the table's rowHeight) wins.
    table->setRowHeight(30);
    // The model's heightForRow hands this 30 on, so the blocks inside the cells no longer matter.
    table->layoutIfNeeded();
    EXPECT_EQ(table->contentSize().height, 8 * 30);
}

// A row measures and lays out in a solver of its own: its views are where
// its measuring put them, however the cell was used before, and a
// constraint from outside that reaches into a row holds as well.
TEST_F(TableTest, RowsShowTheLayoutTheyMeasuredAndTiesFromOutsideHold) {
    model->sections = {{20, 60, 20, 60, 20, 60, 20, 60, 20, 60}};
    table->setEstimatedRowHeight(50);
    table->reloadData();
    table->layoutIfNeeded();
    // Checks the row's height and the block's place inside it for the rows now on screen. The pool
    // mixes the 40 and 80 point rows, so a cell that kept its old layout would fail here.
    auto blocksFollowTheirRows = [&] {
        for (const auto& path : table->indexPathsForVisibleRows()) {
            auto cell = std::static_pointer_cast<BlockCell>(table->cellForRow(path));
            const CGFloat height = model->sections[0][size_t(path.row)];
            EXPECT_EQ(cell->frame().size.height, height + 20) << "row " << path.row;
            EXPECT_EQ(cell->block().frame(), CGRect(16, 10, 288, height)) << "row " << path.row;
        }
    };
    blocksFollowTheirRows();
    // Cells come back from the pool for rows of the other height.
    table->setContentOffset({0, 200});
    table->layoutIfNeeded();
    // The last visible row was not on screen before the scroll, and its cell has been used before.
    auto last =
        std::static_pointer_cast<BlockCell>(table->cellForRow(table->indexPathsForVisibleRows().back()));
    EXPECT_GT(last->reuses, 0);
    blocksFollowTheirRows();

    // A constraint needs a common ancestor for its two views, so the table and the marker go into
    // one holder.
    auto holder = UIView::make(CGRect(0, 0, 320, 200));
    holder->addSubview(table);
    auto marker = UIView::make();
    marker->setTranslatesAutoresizingMaskIntoConstraints(false);
    holder->addSubview(marker);
    const IndexPath path = table->indexPathsForVisibleRows().front();
    auto cell = std::static_pointer_cast<BlockCell>(table->cellForRow(path));
    // The marker lives outside the table but is tied to a view deep inside a row, which crosses
    // from the holder's layout into the cell's.
    NSLayoutConstraint::activate({marker->topAnchor().constraintEqualTo(cell->block().bottomAnchor()),
                                  marker->leadingAnchor().constraintEqualTo(cell->block().leadingAnchor()),
                                  marker->widthAnchor().constraintEqualToConstant(8),
                                  marker->heightAnchor().constraintEqualToConstant(8)});
    holder->layoutIfNeeded();
    // The marker's frame is in the holder's coordinates, so the block's bounds are converted
    // there, which also takes the scroll offset into account.
    const CGRect block = cell->block().convert(cell->block().bounds(), holder.get());
    EXPECT_EQ(marker->frame(), CGRect(block.minX(), block.maxY(), 8, 8));
    // The tie from outside must not have changed the rows themselves.
    blocksFollowTheirRows();
}

// Rows come in from the top of the screen and are measured as they come:
// rows that the estimates would have put on screen, but that the measured
// rows above push below it, are never asked for.
TEST_F(TableTest, OnlyRowsThatEndUpOnScreenAreAskedForAndMeasured) {
    model->sections = {std::vector<CGFloat>(30, 30)};  // 50 points with the margins
    // Far below the true 50: going by the estimate, twenty rows would fit on the screen, yet four
    // are enough once measured.
    table->setEstimatedRowHeight(10);
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(model->asked, (std::vector<long>{0, 1, 2, 3}));
    // Four measured rows and 26 still at the estimate: 200 + 260 = 460.
    EXPECT_EQ(table->contentSize().height, 4 * 50 + 26 * 10);

    model->asked.clear();
    table->setContentOffset({0, 200});
    // Rows 0 to 3 end exactly at 200, so they are out of view and the next four fill the screen.
    EXPECT_EQ(model->asked, (std::vector<long>{4, 5, 6, 7}));
    EXPECT_EQ(visibleRows(), (std::vector<long>{4, 5, 6, 7}));
    EXPECT_EQ(table->rectForRow(IndexPath(7, 0)), CGRect(0, 350, 320, 50));
    // The first four keep their measured height after leaving the screen, so eight rows now count
    // at 50.
    EXPECT_EQ(table->contentSize().height, 8 * 50 + 22 * 10);
}

// A long table whose rows stand at the estimate until shown asks the
// delegate only for the rows that come on screen: a fixed height answered
// there moves the rows below, a row scrolled to far down shows at the place
// the estimates above give it, with its own height, and what was never on
// screen is never asked.
TEST_F(TableTest, RowsEstimatedUntilShownAreAskedOnlyWhenTheyComeOnScreen) {
    // Records which rows the table asks a height for, then answers as the plain model does.
    struct Counting : Model {
        std::vector<long> heightsAsked;
        CGFloat heightForRow(UITableView& table, const IndexPath& path) override {
            heightsAsked.push_back(path.row);
            return Model::heightForRow(table, path);
        }
    };
    // The typed pointer stays at hand because the fixture's model is a Model and has no
    // heightsAsked.
    auto counting = std::make_shared<Counting>();
    model = counting;
    table->setDataSource(model);
    table->setDelegate(model);
    model->sections = {std::vector<CGFloat>(1000, 30)};  // 50 points with the margins
    // Both are in section 0: row 2 comes on screen at once, row 500 after the jump further down.
    model->fixedHeights[IndexPath(2, 0)] = 80;
    model->fixedHeights[IndexPath(500, 0)] = 120;
    table->setEstimatedRowHeight(10);
    table->setRowsEstimatedUntilShown(true);
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(counting->heightsAsked, (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(table->rectForRow(IndexPath(2, 0)), CGRect(0, 100, 320, 80));
    // Rows 0 and 1 take 100 points and row 2 its fixed 80, so row 3 starts at 180 and is the last
    // to reach the screen.
    EXPECT_EQ(table->rectForRow(IndexPath(3, 0)), CGRect(0, 180, 320, 50));
    EXPECT_EQ(table->contentSize().height, 3 * 50 + 80 + 996 * 10);

    counting->heightsAsked.clear();
    table->scrollToRow(IndexPath(500, 0), UITableViewScrollPosition::top, false);
    // The four rows already shown count at their real heights, 230 in all, and rows 4 to 499 at
    // the estimate, 4960. That puts row 500 at 5190.
    const CGFloat top = 3 * 50 + 80 + 496 * 10;
    EXPECT_EQ(table->contentOffset().y, top);
    EXPECT_EQ(table->rectForRow(IndexPath(500, 0)), CGRect(0, top, 320, 120));
    ASSERT_NE(table->cellForRow(IndexPath(500, 0)), nullptr);
    EXPECT_EQ(table->cellForRow(IndexPath(500, 0))->frame(), CGRect(0, top, 320, 120));
    // Row 500 fills 120 points and row 501 another 50, so row 502 starts 170 points down and ends
    // past the bottom.
    EXPECT_EQ(visibleRows(), (std::vector<long>{500, 501, 502}));
    EXPECT_EQ(table->rectForRow(IndexPath(501, 0)), CGRect(0, top + 120, 320, 50));
    // The jump must not make the table ask for the rows it skipped.
    for (long row : counting->heightsAsked) EXPECT_GE(row, 500) << "a row above the screen was asked";
    // Seven rows have been on screen so far: 0 to 3 and 500 to 502. The other 993 stand at the
    // estimate.
    EXPECT_EQ(table->contentSize().height, 3 * 50 + 80 + 120 + 2 * 50 + 993 * 10);

    // Scrolled back, the first rows keep what they were asked and measured.
    table->setContentOffset({0, 0});
    // The same rows at the same places as before the jump, which would fail if their heights had
    // gone back to the estimate.
    EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(table->rectForRow(IndexPath(2, 0)), CGRect(0, 100, 320, 80));
}

// With an estimate, a section header is made and measured when it comes on
// screen; until then its section takes the estimate.
TEST_F(TableTest, EstimatedHeadersAreMeasuredWhenTheyComeOnScreen) {
    model->sections = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    model->headerTitle = "Title";
    table->setRowHeight(44);
    table->setEstimatedSectionHeaderHeight(5);
    table->layoutIfNeeded();
    // The header's real height depends on its title and font, so the test reads it and reuses it
    // instead of naming a number.
    const CGFloat measured = table->rectForHeader(0).height();
    EXPECT_GT(measured, 5);
    // The row below the measured header has already moved down by the difference from the
    // estimate.
    EXPECT_EQ(table->rectForRow(IndexPath(0, 0)).minY(), measured);
    EXPECT_EQ(table->rectForHeader(3).height(), 5) << "off screen";
    // The rows have a fixed height, so just the header part of this section is an estimate.
    EXPECT_EQ(table->rectForSection(3).height(), 5 + 2 * 44);

    // This is row 1 of section 3, the last row of the table. Its section's two rows take 88
    // points, which leaves room for the header above them.
    table->scrollToRow(IndexPath(1, 3), UITableViewScrollPosition::bottom, false);
    EXPECT_EQ(table->rectForHeader(3).height(), measured);
    ASSERT_NE(table->headerView(3), nullptr);
    // The header's view was placed with the measured height, not the estimate.
    EXPECT_EQ(table->headerView(3)->frame(), table->rectForHeader(3));
}

// Rows that stay on screen while the table changes width are measured again:
// a column narrowed or widened after its first layout shows rows of the new
// width's height, not of the old one's.
TEST_F(TableTest, RowsOnScreenAreMeasuredAgainAtANewWidth) {
    auto rows = std::make_shared<QuarterRows>();
    table->register_<QuarterCell>();
    table->setDataSource(rows);
    // Takes the fixture's model out, so heights and estimates come from the table's own
    // properties.
    table->setDelegate(std::weak_ptr<UITableViewDelegate>());
    table->setEstimatedRowHeight(30);
    // Tall enough for both rows at each width used below, so neither leaves the screen and gets
    // measured just because it came back.
    table->setFrame(CGRect(0, 0, 320, 400));
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRow(IndexPath(1, 0)), CGRect(0, 80, 320, 80));
    // At 160 the rows are 40 tall and the content is 80; at 400 they are 100 and 200.
    for (const CGFloat width : {160.0, 400.0}) {
        table->setFrame(CGRect(0, 0, width, 400));
        table->layoutIfNeeded();
        EXPECT_EQ(table->cellForRow(IndexPath(0, 0))->frame().height(), width / 4) << width;
        EXPECT_EQ(table->contentSize().height, width / 2) << width;
    }
}

// A table scrolled to its end while wide and short (a turned phone) and
// then made narrow and tall again shows its last rows, not the space past them.
TEST_F(TableTest, AnOffsetPastTheEndAfterANewWidthComesBackToTheEnd) {
    model->sections = {std::vector<CGFloat>(20, 0)};
    table->setRowHeight(44);
    table->setFrame(CGRect(0, 0, 844, 390));
    table->layoutIfNeeded();
    // The lowest valid offset at this size: 880 points of rows less the 390 on screen gives 490.
    table->setContentOffset({0, 20 * 44 - 390});
    table->layoutIfNeeded();
    table->setFrame(CGRect(0, 0, 390, 844));
    table->layoutIfNeeded();
    // With 844 points on screen the end is at 880 - 844 = 36. An offset left at 490 would have
    // shown 390 points of rows and empty space below.
    EXPECT_EQ(table->contentOffset(), (CGPoint{0, 20 * 44 - 844}));
    EXPECT_EQ(visibleRows().back(), 19);
}

// A scroll can come between a resize and the layout pass after it (a safe
// area changing the content inset does that): the rows are measured at the
// new width then, once, and the pass keeps those heights.
TEST_F(TableTest, AScrollAfterAResizeMeasuresRowsOnceAtTheNewWidth) {
    // Counts how often the cell is measured and passes the call on, so its height is the quarter
    // cell's.
    struct CountingCell : QuarterCell {
        using QuarterCell::QuarterCell;
        CGSize systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal,
                                       UILayoutPriority vertical) override {
            ++measured;
            return QuarterCell::systemLayoutSizeFitting(target, horizontal, vertical);
        }
        int measured = 0;
    };
    // Remembers each distinct cell it hands out. A cell that is dequeued again is not added twice,
    // so the list holds two entries when both rows keep their cells.
    struct Rows : UITableViewDataSource {
        std::vector<std::shared_ptr<CountingCell>> cells;
        long numberOfRows(UITableView&, long) override { return 2; }
        std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, const IndexPath& path) override {
            auto cell = table.dequeue<CountingCell>(path);
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
            return cell;
        }
    };
    auto rows = std::make_shared<Rows>();
    table = std::make_shared<UITableView>(CGRect());
    table->register_<CountingCell>();
    table->setDataSource(rows);
    table->setEstimatedRowHeight(30);
    table->reloadData();  // laid out at no width
    for (const CGFloat width : {320.0, 160.0}) {
        table->setFrame(CGRect(0, 0, width, 400));
        // Moving the offset after the resize but before the layout pass makes the table work out
        // its rows right here.
        table->setContentOffset({0, table->contentOffset().y + 1});
        // Read before the layout pass, so this sees the heights from the scroll: at 320 both rows
        // are 80 tall, at 160 they are 40.
        EXPECT_EQ(table->rectForRow(IndexPath(1, 0)), CGRect(0, width / 4, width, width / 4)) << width;
        table->layoutIfNeeded();
        // The same values again, now after the pass, which must neither move nor resize the rows.
        EXPECT_EQ(table->rectForRow(IndexPath(1, 0)), CGRect(0, width / 4, width, width / 4)) << width;
        ASSERT_EQ(rows->cells.size(), 2u);
        for (const auto& cell : rows->cells) {
            // One measurement covers the scroll and the layout pass together. A second one would
            // mean the pass threw the scroll's result away.
            EXPECT_EQ(cell->measured, 1) << width;
            EXPECT_EQ(cell->frame().height(), width / 4) << width;
            // Starts the count afresh for the next width.
            cell->measured = 0;
        }
    }
}

TEST_F(TableTest, HeaderFooterAndTableHeaderRects) {
    model->sections = {{0, 0}, {0}};
    table->setRowHeight(44);
    table->setSectionHeaderHeight(30);
    table->setSectionFooterHeight(10);
    table->setSectionHeaderTopPadding(5);
    // The view is 1 point wide here; the table stretches it to its own width and keeps its height
    // of 50.
    table->setTableHeaderView(UIView::make(CGRect(0, 0, 1, 50)));
    model->headerTitle = "Title";
    table->layoutIfNeeded();
    // 50 points of table header and 5 of padding come first.
    EXPECT_EQ(table->rectForHeader(0), CGRect(0, 55, 320, 30));
    EXPECT_EQ(table->rectForRow(IndexPath(0, 0)), CGRect(0, 85, 320, 44));
    // The rows start at 85 and take 2 * 44, so the footer begins at 173 and section 0 ends at 183.
    EXPECT_EQ(table->rectForFooter(0), CGRect(0, 173, 320, 10));
    // A section's rectangle includes the padding above its header, which makes this one 89 tall.
    EXPECT_EQ(table->rectForSection(1), CGRect(0, 183, 320, 5 + 30 + 44 + 10));
    EXPECT_EQ(table->tableHeaderView()->frame(), CGRect(0, 0, 320, 50));
    EXPECT_EQ(table->contentSize().height, 183 + 89);

    auto* header = dynamic_cast<UITableViewHeaderFooterView*>(table->headerView(0));
    ASSERT_NE(header, nullptr) << "a title gives a default header view";
    EXPECT_EQ(header->textLabel()->text(), "Title");
    EXPECT_EQ(header->frame(), table->rectForHeader(0));
    table->setContentOffset({0, 100});
    // Header 0 ends at 85, above the new top edge at 100, while header 1 starts at 188 and is well
    // inside the 200 visible points.
    EXPECT_EQ(table->headerView(0), nullptr) << "a header leaves with its section's rows";
    EXPECT_NE(table->headerView(1), nullptr);
}

TEST_F(TableTest, BatchUpdatesMoveRowStateWithTheRows) {
    model->sections = {{0, 0, 0, 0}};
    table->setRowHeight(40);
    table->layoutIfNeeded();
    table->selectRow(IndexPath(2, 0), false, UITableViewScrollPosition::none);
    // Held to prove by identity later that the row kept its cell and was not given another.
    auto cellOfRow2 = table->cellForRow(IndexPath(2, 0));
    bool completed = false;
    table->performBatchUpdates(
        [&] {
            // The model changes inside the block, so that the table's count of 4 - 1 + 2 = 5 rows
            // fits when the updates are applied.
            model->sections[0].erase(model->sections[0].begin());  // delete row 0
            model->sections[0].insert(model->sections[0].end(), {0, 0});
            table->deleteRows({IndexPath(0, 0)}, UITableViewRowAnimation::automatic);
            // Deletions use the row numbers from before the update and insertions those from after
            // it. Three old rows remain as 0 to 2, so the new ones are 3 and 4.
            table->insertRows({IndexPath(3, 0), IndexPath(4, 0)}, UITableViewRowAnimation::automatic);
        },
        [&](bool finished) { completed = finished; });
    EXPECT_EQ(table->numberOfRows(0), 5);
    // Old row 2 moved up by one when row 0 went.
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(1, 0)) << "the selection follows its row";
    EXPECT_EQ(table->cellForRow(IndexPath(1, 0)), cellOfRow2);
    EXPECT_TRUE(cellOfRow2->isSelected());
    EXPECT_EQ(table->contentSize().height, 5 * 40);
    EXPECT_FALSE(completed) << "the completion runs on the main loop";
    // Gives the main loop a turn, which delivers the completion.
    pump();
    EXPECT_TRUE(completed);

    // Sections too, with begin/end nesting.
    table->beginUpdates();
    model->sections.insert(model->sections.begin(), std::vector<CGFloat>{0});
    table->insertSections(IndexSet{0}, UITableViewRowAnimation::fade);
    table->endUpdates();
    EXPECT_EQ(table->numberOfSections(), 2);
    // The selected row keeps its row number, but its section is now 1 because of the new section
    // in front.
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(1, 1));
}

// Rows reloaded in place take their new content and height: on screen at
// once, moving the rows below; below the screen when they come on screen.
// No other row is asked again, and a reloaded row is no longer selected.
TEST_F(TableTest, RowsReloadedInPlaceTakeTheirNewContentAndHeight) {
    model->sections = {std::vector<CGFloat>(30, 20)};
    table->setEstimatedRowHeight(40);
    table->reloadData();
    table->layoutIfNeeded();
    table->selectRow(IndexPath(1, 0), false, UITableViewScrollPosition::none);
    // Forgets the rows asked for in the first layout, so what follows shows the effect of the
    // reload alone.
    model->asked.clear();
    // Row 1 is on screen and row 20 is far below, so one call covers both ways a reload is carried
    // out.
    model->sections[0][1] = 60;
    model->sections[0][20] = 100;
    table->reloadRows({IndexPath(1, 0), IndexPath(20, 0)}, UITableViewRowAnimation::none);
    table->layoutIfNeeded();
    EXPECT_EQ(model->asked, (std::vector<long>{1})) << "only the row reloaded on screen is asked again";
    // The new block of 60 and its margins make 80 points, starting below the 40 of row 0.
    EXPECT_EQ(table->rectForRow(IndexPath(1, 0)), CGRect(0, 40, 320, 80));
    EXPECT_EQ(table->rectForRow(IndexPath(2, 0)), CGRect(0, 120, 320, 40)) << "the rows below move";
    auto reloaded = std::static_pointer_cast<BlockCell>(table->cellForRow(IndexPath(1, 0)));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->block().frame().height(), 60);
    EXPECT_FALSE(reloaded->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    // Row 4 was visible before; the 40 points that row 1 gained pushed it off the bottom.
    EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3}));

    // Brings row 20 to the top edge, where it is finally asked for and measured.
    table->setContentOffset({0, table->rectForRow(IndexPath(20, 0)).minY()});
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRow(IndexPath(20, 0)).height(), 120);
    EXPECT_EQ(
        std::static_pointer_cast<BlockCell>(table->cellForRow(IndexPath(20, 0)))->block().frame().height(),
        100);
    // 28 rows of 40, row 1 at 80 and row 20 at 120.
    EXPECT_EQ(table->contentSize().height, 28 * 40 + 80 + 120);
}

// A reloaded row on screen shows the cell its data source answers with: its
// own cell again, back from the pool, or another, and then the old one
// leaves the table. Either way the old one ends its display first.
TEST_F(TableTest, AReloadedRowShowsTheCellItsDataSourceAnswersWith) {
    model->sections = {std::vector<CGFloat>(10, 20)};
    table->setEstimatedRowHeight(40);
    table->reloadData();
    table->layoutIfNeeded();
    // The second pass starts from the table the first one left, with the row's own cell still in
    // place.
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another cell" : "its own cell");
        const auto before = std::static_pointer_cast<BlockCell>(table->cellForRow(IndexPath(1, 0)));
        ASSERT_NE(before, nullptr);
        const int reuses = before->reuses;
        // The new cell is made outside the pool, so the table meets it for the first time when the
        // data source returns it.
        const auto answer =
            another ? std::make_shared<BlockCell>(UITableViewCellStyle::default_, "BlockCell") : before;
        if (another) model->answers[IndexPath(1, 0)] = answer;
        model->log.clear();
        table->reloadRows({IndexPath(1, 0)}, UITableViewRowAnimation::none);
        EXPECT_EQ(table->cellForRow(IndexPath(1, 0)), answer);
        EXPECT_EQ(answer->superview(), table.get());
        EXPECT_EQ(answer->row, 1);
        // A replaced cell must leave the view tree, or it would stay visible behind the new one.
        EXPECT_EQ(before->superview(), another ? nullptr : table.get());
        // The old cell is put in the pool in both cases, but prepareForReuse runs when it is taken
        // out again, so a replaced cell keeps its count.
        EXPECT_EQ(before->reuses, another ? reuses : reuses + 1) << "prepared for reuse";
        // Exactly one end of display for the old cell, whether or not it came back.
        EXPECT_EQ(model->log, (std::vector<std::string>{"end [0, 1]"}));
        long cellsInTable = 0;
        for (const auto& view : table->subviews())
            if (dynamic_cast<UITableViewCell*>(view.get())) ++cellsInTable;
        // Compares the subviews with the cells the table knows about, which would show a cell left
        // behind in the view tree.
        EXPECT_EQ(cellsInTable, long(table->visibleCells().size()));
    }
}

TEST_F(TableTest, AMovedSectionTakesItsRowsAndTheSectionsBetweenShiftByOne) {
    model->sections = {{0}, {0, 0}, {0}, {0}};
    table->setRowHeight(30);
    // The five rows take 150 of the 200 points, so all are on screen and have cells to follow.
    table->layoutIfNeeded();
    table->selectRow(IndexPath(0, 0), false, UITableViewScrollPosition::none);
    const auto first = table->cellForRow(IndexPath(0, 0));
    const auto second = table->cellForRow(IndexPath(1, 1));
    const auto third = table->cellForRow(IndexPath(0, 2));
    const auto last = table->cellForRow(IndexPath(0, 3));

    // The model makes the same move the table is told about: the first three sections A, B, C
    // become B, C, A, and the fourth stays.
    std::rotate(model->sections.begin(), model->sections.begin() + 1, model->sections.begin() + 3);
    table->moveSection(0, 2);
    EXPECT_EQ(table->numberOfRows(0), 2);
    EXPECT_EQ(table->numberOfRows(2), 1);
    EXPECT_EQ(table->cellForRow(IndexPath(0, 2)), first);
    // Sections 1 and 2 moved up by one; the row number inside the section does not change.
    EXPECT_EQ(table->cellForRow(IndexPath(1, 0)), second);
    EXPECT_EQ(table->cellForRow(IndexPath(0, 1)), third);
    EXPECT_EQ(table->cellForRow(IndexPath(0, 3)), last);
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(0, 2)) << "the selection goes with its section";

    // Upwards, inside a batch with an insert after it.
    table->beginUpdates();
    // Turns B, C, A back into A, B, C by bringing the third section to the front.
    std::rotate(model->sections.begin(), model->sections.begin() + 2, model->sections.begin() + 3);
    model->sections.push_back({0});
    table->moveSection(2, 0);
    // Index 4 is the new section's place after the update, behind the four that were there.
    table->insertSections(IndexSet{4}, UITableViewRowAnimation::none);
    table->endUpdates();
    EXPECT_EQ(table->numberOfSections(), 5);
    EXPECT_EQ(table->cellForRow(IndexPath(0, 0)), first);
    // The cells are back at the paths they had at the start, which shows that the move and the
    // insertion did not disturb each other.
    EXPECT_EQ(table->cellForRow(IndexPath(1, 1)), second);
    EXPECT_EQ(table->cellForRow(IndexPath(0, 2)), third);
}

// An update that names no row (a row grew): the rows on screen are measured
// again, the rows below the grown one move and keep their cells, the rows
// above stay; off screen a self-sizing row keeps its height unasked and a row
// of a fixed height takes its new one.
TEST_F(TableTest, AnUpdateWithoutRowsTakesNewHeightsAndMovesOnlyTheRowsBelow) {
    model->sections = {std::vector<CGFloat>(30, 20), std::vector<CGFloat>(5, 20)};  // rows of 40
    // An off-screen row of a fixed height; the rows around it stand at the estimate of 50 until
    // they are shown.
    model->fixedHeights[IndexPath(25, 0)] = 100;
    table->setEstimatedRowHeight(50);
    table->reloadData();
    table->layoutIfNeeded();
    ASSERT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3, 4}));
    // The values before the update are kept, and later checks are written as shifts from them, so
    // the estimates need not be added up.
    const CGFloat contentHeight = table->contentSize().height;
    const CGRect first = table->rectForRow(IndexPath(0, 0));
    const CGRect offScreen = table->rectForRow(IndexPath(20, 0));
    const CGRect nextSection = table->rectForRow(IndexPath(2, 1));
    const auto below = table->cellForRow(IndexPath(2, 0));
    model->asked.clear();

    model->sections[0][1] = 60;
    // The update measures the cell that is there and does not ask the data source for it again, so
    // the cell has to be changed along with the model.
    std::static_pointer_cast<BlockCell>(table->cellForRow(IndexPath(1, 0)))->configure(60, 1);
    table->beginUpdates();
    table->endUpdates();
    // The row goes from 40 to 80, so everything below it moves by 40.
    EXPECT_EQ(table->rectForRow(IndexPath(1, 0)), CGRect(0, 40, 320, 80));
    EXPECT_EQ(table->rectForRow(IndexPath(0, 0)), first);
    EXPECT_EQ(table->rectForRow(IndexPath(2, 0)).minY(), 120);
    EXPECT_EQ(table->cellForRow(IndexPath(2, 0)), below) << "a row that only moved keeps its cell";
    EXPECT_EQ(below->frame(), table->rectForRow(IndexPath(2, 0)));
    EXPECT_EQ(table->rectForRow(IndexPath(20, 0)), offScreen.offsetBy(0, 40)) << "still its estimate";
    EXPECT_EQ(table->rectForRow(IndexPath(2, 1)), nextSection.offsetBy(0, 40));
    EXPECT_EQ(table->contentSize().height, contentHeight + 40);
    // Row 4 would now begin at 200, exactly at the bottom edge, and no longer counts as visible.
    EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_TRUE(model->asked.empty()) << "rows on screen are measured in their cells";

    model->fixedHeights[IndexPath(25, 0)] = 120;
    // A self-sizing row gets a fixed height: row 0 shrinks from 40 to 30 without any change in its
    // cell.
    model->fixedHeights[IndexPath(0, 0)] = 30;
    table->beginUpdates();
    table->endUpdates();
    EXPECT_EQ(table->rectForRow(IndexPath(0, 0)), CGRect(0, 0, 320, 30));
    EXPECT_EQ(table->rectForRow(IndexPath(1, 0)).minY(), 30);
    EXPECT_EQ(table->rectForRow(IndexPath(25, 0)).height(), 120);
    // Measured from the first layout: 40 from row 1, less 10 from row 0, plus 20 from row 25.
    EXPECT_EQ(table->rectForRow(IndexPath(2, 1)), nextSection.offsetBy(0, 40 - 10 + 20));
    EXPECT_EQ(table->contentSize().height, contentHeight + 40 - 10 + 20);
}

// A row whose content view holds a 20-point block and grows with whatever
// joins it: every view is pinned below the top and above the bottom, by at
// least 10 points.
class OpenCell : public UITableViewCell {
public:
    // The block of 20 and its two margins give a row of 40 until something taller joins.
    OpenCell(UITableViewCellStyle style, std::string reuseIdentifier)
        : UITableViewCell(style, std::move(reuseIdentifier)) {
        auto block = UIView::make();
        pinInside(*block);
        blockHeight = block->heightAnchor().constraintEqualToConstant(20);
        NSLayoutConstraint::activate({blockHeight});
    }
    // Adds the view and ties it to the cell. The bottom is an inequality, so several views can be
    // pinned and the lowest one decides the row's height. The caller still has to give the view a
    // height, by constraint or by its content.
    void pinInside(UIView& view) {
        view.setTranslatesAutoresizingMaskIntoConstraints(false);
        contentView().addSubview(view.sharedView());
        NSLayoutConstraint::activate(
            {view.topAnchor().constraintEqualTo(contentView().topAnchor(), 10),
             view.leadingAnchor().constraintEqualTo(contentView().leadingAnchor(), 16),
             view.trailingAnchor().constraintEqualTo(contentView().trailingAnchor(), -16),
             contentView().bottomAnchor().constraintGreaterThanOrEqualTo(view.bottomAnchor(), 10)});
    }
    // Open to the tests, which change its constant to resize the row.
    NSLayoutConstraint::Pointer blockHeight;
};

// Six plain rows without a delegate, so the heights come from measuring the cells.
class OpenRows : public UITableViewDataSource {
public:
    long numberOfRows(UITableView&, long) override { return 6; }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, const IndexPath& path) override {
        return table.dequeue<OpenCell>(path);
    }
};

// An update that moves no row measures again only the rows whose cells
// changed: whatever changed in a cell, before or after a layout pass, its
// row takes the height the cell measures now and the rows below follow.
TEST_F(TableTest, AnUpdateWithoutRowsSeesEveryKindOfChangeInACell) {
    // prepare may be empty when the plain cell will do; change is the step under test and has to
    // alter the row's height.
    struct Case {
        const char* what;
        std::function<void(OpenCell&)> prepare;  // before the first layout
        std::function<void(OpenCell&)> change;
    };
    // Declared outside the cases because one lambda creates the view and a later one changes it.
    // Each run of prepare replaces the view of the run before.
    std::shared_ptr<UILabel> label;
    std::shared_ptr<UIStackView> stack;
    std::shared_ptr<UIView> heldByCode;
    const std::vector<Case> cases = {
        {"a constraint's constant", nullptr, [](OpenCell& cell) { cell.blockHeight->setConstant(60); }},
        {"a constraint made active", nullptr,
         [](OpenCell& cell) {
             NSLayoutConstraint::activate(
                 {cell.contentView().heightAnchor().constraintGreaterThanOrEqualToConstant(150)});
         }},
        {"a subview joining with its constraints", nullptr,
         [](OpenCell& cell) {
             auto tall = UIView::make();
             cell.pinInside(*tall);
             NSLayoutConstraint::activate({tall->heightAnchor().constraintEqualToConstant(100)});
         }},
        {"the text of a label that wraps",
         [&](OpenCell& cell) {
             label = std::make_shared<UILabel>();
             // Zero lines means no limit, so the longer text set later wraps and makes the label
             // taller.
             label->setNumberOfLines(0);
             label->setText("Short");
             cell.pinInside(*label);
         },
         [&](OpenCell&) { label->setText(std::string(40, 'w') + " " + std::string(40, 'w') + " the end"); }},
        {"a view of a stack hidden",
         [&](OpenCell& cell) {
             stack = std::make_shared<UIStackView>();
             stack->setAxis(NSLayoutConstraintAxis::vertical);
             for (int i = 0; i < 2; ++i) {
                 auto part = UIView::make();
                 // Two parts of 30 points each; a hidden part gives up its space, so hiding one
                 // makes the stack shorter.
                 NSLayoutConstraint::activate({part->heightAnchor().constraintEqualToConstant(30)});
                 stack->addArrangedSubview(part);
             }
             cell.pinInside(*stack);
         },
         [&](OpenCell&) { stack->arrangedSubviews()[1]->setHidden(true); }},
        {"a frame held by code above a constrained view",
         [&](OpenCell& cell) {
             heldByCode = UIView::make(CGRect(16, 10, 100, 30));
             cell.contentView().addSubview(heldByCode);
             auto below = UIView::make();
             cell.pinInside(*below);
             NSLayoutConstraint::activate({below->topAnchor().constraintEqualTo(heldByCode->bottomAnchor()),
                                           below->heightAnchor().constraintEqualToConstant(10)});
         },
         [&](OpenCell&) { heldByCode->setFrame(CGRect(16, 10, 100, 70)); }},
    };
    for (const Case& c : cases) {
        // Once the update finds the change still pending, and once a layout pass has already
        // settled it. In the second case the update must still notice that the row's height is out
        // of date.
        for (const bool laidOutFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (laidOutFirst ? ", laid out before the update" : ""));
            auto rows = std::make_shared<OpenRows>();
            // A new table for each run, so a change made to a cell cannot leak into the next case.
            table = std::make_shared<UITableView>(CGRect(0, 0, 320, 400));
            table->register_<OpenCell>();
            table->setDataSource(rows);
            table->setEstimatedRowHeight(50);
            table->reloadData();
            table->layoutIfNeeded();
            auto cell = std::static_pointer_cast<OpenCell>(table->cellForRow(IndexPath(1, 0)));
            ASSERT_TRUE(cell);
            // The prepared content is taken in by an update of its own, so that the heights
            // recorded next already include it.
            if (c.prepare) {
                c.prepare(*cell);
                table->beginUpdates();
                table->endUpdates();
                table->layoutIfNeeded();
            }
            const CGFloat before = table->rectForRow(IndexPath(1, 0)).height();
            const CGRect first = table->rectForRow(IndexPath(0, 0));
            const CGRect third = table->rectForRow(IndexPath(2, 0));
            // Once unchanged, an update leaves every row where it is.
            table->beginUpdates();
            table->endUpdates();
            table->layoutIfNeeded();
            ASSERT_EQ(table->rectForRow(IndexPath(1, 0)).height(), before);
            ASSERT_EQ(table->rectForRow(IndexPath(2, 0)), third);

            c.change(*cell);
            if (laidOutFirst) table->layoutIfNeeded();
            table->beginUpdates();
            table->endUpdates();
            table->layoutIfNeeded();
            // The width is required and the height is asked for as small as the constraints allow,
            // which gives the height the row should have.
            const CGFloat measured = cell->systemLayoutSizeFitting({320, 0}, LayoutPriority::required,
                                                                   LayoutPriority::fittingSizeLevel)
                                         .height;
            // Guards the checks below: if the change had no effect on the height, they would pass
            // without testing anything.
            EXPECT_NE(measured, before) << "the change makes the row another height";
            EXPECT_EQ(table->rectForRow(IndexPath(1, 0)).height(), measured);
            EXPECT_EQ(cell->frame(), table->rectForRow(IndexPath(1, 0)));
            EXPECT_EQ(table->rectForRow(IndexPath(0, 0)), first);
            EXPECT_EQ(table->rectForRow(IndexPath(2, 0)), third.offsetBy(0, measured - before));
            // The changed row may have grown enough to push row 2 off the screen, and then it has
            // no cell to compare.
            if (auto next = table->cellForRow(IndexPath(2, 0))) {
                EXPECT_EQ(next->frame(), table->rectForRow(IndexPath(2, 0)));
            }
        }
    }
}

// Sections whose headers and footers differ in height, and whose estimates
// are the rows' true heights: a table that was updated shows what a table
// made afresh from the same model shows at the same offset.
class SectionedModel : public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<std::vector<CGFloat>> sections;  // block heights; a row is 20 taller
    // One entry per section, so these lists have to be as long as sections; they are indexed
    // without a fallback.
    std::vector<CGFloat> headers, footers;

    long numberOfSections(UITableView&) override { return long(sections.size()); }
    long numberOfRows(UITableView&, long section) override { return long(sections[size_t(section)].size()); }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, const IndexPath& path) override {
        auto cell = table.dequeue<BlockCell>(path);
        cell->configure(sections[size_t(path.section)][size_t(path.row)], path.row);
        return cell;
    }
    // Equals what the cell will measure, so positions do not depend on which rows have been on
    // screen. Without this an updated and a fresh table could differ for good reason.
    CGFloat estimatedHeightForRow(UITableView&, const IndexPath& path) override {
        return sections[size_t(path.section)][size_t(path.row)] + 20;
    }
    // Each section has a title, even where the header's height is 0; the number in it tells the
    // sections apart in the comparison.
    std::optional<std::string> titleForHeader(UITableView&, long section) override {
        return "Section " + std::to_string(section);
    }
    std::optional<std::string> titleForFooter(UITableView&, long section) override {
        return "End of " + std::to_string(section);
    }
    CGFloat heightForHeader(UITableView&, long section) override { return headers[size_t(section)]; }
    CGFloat heightForFooter(UITableView&, long section) override { return footers[size_t(section)]; }
};

// What a person sees of a table: its rows, headers and footers on screen
// with their frames and texts, and how far it scrolls.
std::vector<std::string> seen(UITableView& table) {
    // Everything is turned into text, so a failed comparison prints the rows and frames that
    // differ.
    std::vector<std::string> shown;
    for (const auto& path : table.indexPathsForVisibleRows()) {
        auto cell = std::static_pointer_cast<BlockCell>(table.cellForRow(path));
        shown.push_back("row " + Foundation::toString(path) + " " + toString(cell->frame()) + " block " +
                        toString(cell->block().frame()));
    }
    for (long s = 0; s < table.numberOfSections(); ++s) {
        // A table gives no view for a header or footer that is off screen, so null entries are
        // skipped.
        for (auto* view : {table.headerView(s), table.footerView(s)}) {
            if (!view) continue;
            // The cast holds because the model gives titles and no views of its own, which makes
            // the table use its default header and footer type.
            auto* label = static_cast<UITableViewHeaderFooterView*>(view)->textLabel();
            shown.push_back(label->text() + " " + toString(view->frame()));
        }
    }
    shown.push_back("content " + toString(table.contentSize()) + " at " + toString(table.contentOffset()));
    return shown;
}

TEST_F(TableTest, AnUpdatedTableShowsWhatAFreshTableShows) {
    auto sectioned = std::make_shared<SectionedModel>();
    for (int s = 0; s < 8; ++s) {
        std::vector<CGFloat> rows;
        // Spreads the block heights between 10 and 59 in a fixed pattern: section 2, row 3 gives
        // 10 + (14 + 39) % 50 = 13.
        for (int r = 0; r < 6; ++r) rows.push_back(CGFloat(10 + (s * 7 + r * 13) % 50));
        sectioned->sections.push_back(rows);
    }
    // Heights of 0 are mixed in, so sections without a visible header or footer are covered as
    // well.
    sectioned->headers = {30, 0, 12, 45, 18, 25, 0, 40};
    sectioned->footers = {0, 20, 7, 0, 33, 15, 9, 0};
    // The table under test and the ones it is compared with are built the same way from the shared
    // model, so a difference can only come from the updates in between.
    auto makeTable = [&] {
        auto made = std::make_shared<UITableView>(CGRect(0, 0, 320, 300), UITableViewStyle::grouped);
        made->register_<BlockCell>();
        made->setDataSource(sectioned);
        made->setDelegate(sectioned);
        made->setEstimatedRowHeight(50);
        made->reloadData();
        made->layoutIfNeeded();
        return made;
    };
    table = makeTable();
    // Builds a table from the model as it is now, scrolls it to the same offset and compares both
    // what is on screen and the rectangles of all sections.
    auto matchesFresh = [&](const std::string& step) {
        SCOPED_TRACE(step);
        auto fresh = makeTable();
        fresh->setContentOffset(table->contentOffset());
        fresh->layoutIfNeeded();
        EXPECT_EQ(seen(*table), seen(*fresh));
        for (long s = 0; s < table->numberOfSections(); ++s) {
            EXPECT_EQ(table->rectForSection(s), fresh->rectForSection(s)) << "section " << s;
            EXPECT_EQ(table->rectForHeader(s), fresh->rectForHeader(s)) << "section " << s;
            EXPECT_EQ(table->rectForFooter(s), fresh->rectForFooter(s)) << "section " << s;
        }
        // Section 7 has no footer and its last row is 24 + 20 = 44 tall, so a point 40 above the
        // end falls inside that row.
        const CGPoint inLastRow{5, table->contentSize().height - 40};
        EXPECT_EQ(table->indexPathForRow(inLastRow), fresh->indexPathForRow(inLastRow));
        EXPECT_EQ(table->indexPathsForRows(table->bounds()), fresh->indexPathsForRows(fresh->bounds()));
    };
    // Sections 2 and 3 on screen.
    table->setContentOffset({0, table->rectForRow(IndexPath(3, 2)).minY()});
    table->layoutIfNeeded();
    const auto onScreen = table->indexPathsForVisibleRows();
    ASSERT_FALSE(onScreen.empty());
    // The second visible row, so there is a row above it on screen that must not move.
    const IndexPath changed = onScreen[1];
    ASSERT_EQ(changed.section, 2);
    // Sets a row's block height in the model and, if the row is on screen, in its cell too,
    // because an update without rows measures the cell as it stands. It can make a row smaller as
    // well.
    auto grow = [&](const IndexPath& path, CGFloat height) {
        sectioned->sections[size_t(path.section)][size_t(path.row)] = height;
        if (auto cell = std::static_pointer_cast<BlockCell>(table->cellForRow(path)))
            cell->configure(height, path.row);
        table->beginUpdates();
        table->endUpdates();
        table->layoutIfNeeded();
    };

    grow(changed, 130);
    matchesFresh("a row grown on screen");
    grow(changed, 5);
    matchesFresh("the row shrunk again");
    // The model alone changes here: the empty update has to ask for header and footer heights
    // again.
    sectioned->headers[3] = 60;
    sectioned->footers[2] = 1;
    table->beginUpdates();
    table->endUpdates();
    table->layoutIfNeeded();
    matchesFresh("a header and a footer on screen of new heights");
    // Starts 20 points above section 5, so the end of section 4 is still in view.
    table->setContentOffset({0, table->rectForSection(5).minY() - 20});
    table->layoutIfNeeded();
    matchesFresh("scrolled down to the sections below");
    grow(table->indexPathsForVisibleRows().back(), 90);
    matchesFresh("a row grown at the bottom of the screen");
    table->setContentOffset({0, 0});
    table->layoutIfNeeded();
    matchesFresh("scrolled back to the top");
    // The model gets the row before the table is told, or the row counts would not fit. Section 4
    // is off screen, so this has to work without cells.
    sectioned->sections[4].insert(sectioned->sections[4].begin() + 2, 70);
    table->insertRows({IndexPath(2, 4)}, UITableViewRowAnimation::none);
    table->layoutIfNeeded();
    matchesFresh("a row inserted below the screen");
    // Shows section 4 from its first row, so the inserted row gets its cell now.
    table->setContentOffset({0, table->rectForRow(IndexPath(0, 4)).minY()});
    table->layoutIfNeeded();
    matchesFresh("scrolled to the inserted row");
    grow(IndexPath(2, 4), 15);
    // Off screen and changed without an update, so the reload has to pick it up.
    sectioned->sections[0][0] = 45;
    table->reloadData();
    table->layoutIfNeeded();
    matchesFresh("reloaded");
}

// Rows of a height of their own in sections far above and below the screen
// are asked again by every update; what they change, and what the table's
// own header changes, moves the sections below them as a fresh table places
// them.
TEST_F(TableTest, AnUpdateMovesTheSectionsBelowEveryRowOfAFixedHeightThatChanged) {
    // Adds fixed heights for single rows; the others fall back to the table's row height and size
    // themselves.
    class FixedRowsModel : public SectionedModel {
    public:
        std::map<IndexPath, CGFloat> fixedHeights;
        CGFloat heightForRow(UITableView& shown, const IndexPath& path) override {
            auto found = fixedHeights.find(path);
            return found != fixedHeights.end() ? found->second : shown.rowHeight();
        }
    };
    auto model = std::make_shared<FixedRowsModel>();
    // Forty sections of three rows each. Headers are missing in every third section and footers
    // present in every fourth, so the sections differ in height.
    for (int s = 0; s < 40; ++s) {
        model->sections.push_back({20, 30, 10});
        model->headers.push_back(s % 3 == 0 ? 0 : 24);
        model->footers.push_back(s % 4 == 0 ? 12 : 0);
    }
    // Row 1 of section 2 is above the screen once it is scrolled; the rows in sections 30 and 38
    // are below it.
    model->fixedHeights = {{IndexPath(1, 2), 50}, {IndexPath(0, 30), 44}, {IndexPath(2, 38), 60}};
    auto tableHeader = UIView::make(CGRect(0, 0, 320, 40));
    auto makeTable = [&] {
        auto made = std::make_shared<UITableView>(CGRect(0, 0, 320, 300), UITableViewStyle::grouped);
        made->register_<BlockCell>();
        made->setDataSource(model);
        made->setDelegate(model);
        made->setEstimatedRowHeight(50);
        // A view can have just one superview, so the fresh table gets its own header view with the
        // current height of the shared one.
        made->setTableHeaderView(UIView::make(CGRect(0, 0, 320, tableHeader->frame().height())));
        made->reloadData();
        made->layoutIfNeeded();
        return made;
    };
    table = makeTable();
    table->setTableHeaderView(tableHeader);
    // Puts section 12 at the top, which leaves changed rows on both sides of the screen and none
    // on it.
    table->setContentOffset({0, table->rectForSection(12).minY()});
    table->layoutIfNeeded();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases build on one another: each starts from the heights the one before left behind.
    const std::vector<Case> cases = {
        {"nothing changed", [] {}},
        {"a fixed row above the screen grows", [&] { model->fixedHeights[IndexPath(1, 2)] = 90; }},
        {"a fixed row below the screen shrinks", [&] { model->fixedHeights[IndexPath(0, 30)] = 10; }},
        {"rows above and below change at once",
         [&] {
             model->fixedHeights[IndexPath(1, 2)] = 35;
             model->fixedHeights[IndexPath(2, 38)] = 100;
         }},
        {"a row above the screen is self-sizing again", [&] { model->fixedHeights.erase(IndexPath(1, 2)); }},
        {"the table's header grows", [&] { tableHeader->setFrame(CGRect(0, 0, 320, 75)); }},
        {"the table's header shrinks and a fixed row changes",
         [&] {
             tableHeader->setFrame(CGRect(0, 0, 320, 15));
             model->fixedHeights[IndexPath(2, 38)] = 20;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing but the model or the header view is touched; the empty update has to find the
        // difference by itself.
        c.change();
        table->beginUpdates();
        table->endUpdates();
        table->layoutIfNeeded();
        auto fresh = makeTable();
        // The comparison is made at the offset the updated table ended at, whatever that is.
        fresh->setContentOffset(table->contentOffset());
        fresh->layoutIfNeeded();
        EXPECT_EQ(table->contentSize(), fresh->contentSize());
        EXPECT_EQ(seen(*table), seen(*fresh));
        // Goes through every section and row, not just the visible ones, since a wrong shift far
        // from the screen would not show otherwise.
        for (long s = 0; s < table->numberOfSections(); ++s) {
            EXPECT_EQ(table->rectForSection(s), fresh->rectForSection(s)) << "section " << s;
            EXPECT_EQ(table->rectForFooter(s), fresh->rectForFooter(s)) << "section " << s;
            for (long r = 0; r < 3; ++r)
                EXPECT_EQ(table->rectForRow(IndexPath(r, s)), fresh->rectForRow(IndexPath(r, s)))
                    << Foundation::toString(IndexPath(r, s));
        }
    }
}

// A header whose height follows a wrapping note pinned inside it.
class NoteHeader : public UITableViewHeaderFooterView {
public:
    // The note sits between 8-point margins at the top and bottom and 16 at the sides, so in a
    // 320-point table it wraps at 288.
    explicit NoteHeader(std::string reuseIdentifier)
        : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {
        note->setNumberOfLines(0);
        note->setTranslatesAutoresizingMaskIntoConstraints(false);
        contentView().addSubview(note);
        NSLayoutConstraint::activate(
            {note->topAnchor().constraintEqualTo(contentView().topAnchor(), 8),
             note->bottomAnchor().constraintEqualTo(contentView().bottomAnchor(), -8),
             note->leadingAnchor().constraintEqualTo(contentView().leadingAnchor(), 16),
             note->trailingAnchor().constraintEqualTo(contentView().trailingAnchor(), -16)});
    }
    std::shared_ptr<UILabel> note = std::make_shared<UILabel>();
};

class NotedSections : public UITableViewDataSource, public UITableViewDelegate {
public:
    // The number of notes is also the number of sections.
    std::vector<std::string> notes{"First", "Second"};
    std::map<IndexPath, CGFloat> blocks;  // rows' block heights other than 20
    // Counts the calls for a header view, so a test can tell a kept header from one that was asked
    // for again.
    int headersMade = 0;
    long numberOfSections(UITableView&) override { return long(notes.size()); }
    long numberOfRows(UITableView&, long) override { return 2; }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, const IndexPath& path) override {
        auto cell = table.dequeue<BlockCell>(path);
        auto block = blocks.find(path);
        cell->configure(block == blocks.end() ? 20 : block->second, path.row);
        return cell;
    }
    // The true height of a row with the usual block of 20; a row listed in blocks differs from it
    // until it is measured.
    CGFloat estimatedHeightForRow(UITableView&, const IndexPath&) override { return 40; }
    // A header may come back from the pool with another section's text, so the note is set each
    // time.
    std::shared_ptr<UIView> viewForHeader(UITableView& table, long section) override {
        ++headersMade;
        auto header = table.dequeueHeaderFooter<NoteHeader>();
        header->note->setText(notes[size_t(section)]);
        return header;
    }
    CGFloat estimatedHeightForHeader(UITableView&, long) override { return 30; }
};

// A laid-out table of the noted sections.
std::shared_ptr<UITableView> notedTable(const std::shared_ptr<NotedSections>& sections) {
    auto made = std::make_shared<UITableView>(CGRect(0, 0, 320, 480));
    made->register_<BlockCell>();
    made->registerHeaderFooter<NoteHeader>();
    made->setDataSource(sections);
    made->setDelegate(sections);
    made->reloadData();
    made->layoutIfNeeded();
    return made;
}

// A header made again by an update is measured again when its content
// changed, and shows what a fresh table shows either way.
TEST_F(TableTest, AHeaderMadeAgainByAnUpdateTakesTheHeightOfItsContent) {
    // Three long words: the label can break between them, so the note needs more than one line.
    const std::string wrapping =
        std::string(30, 'w') + " " + std::string(30, 'w') + " " + std::string(30, 'w');
    struct Case {
        const char* what;
        std::vector<std::string> notes;
    };
    // The last case goes back to short notes, so a header also has to give up the height it
    // gained.
    const std::vector<Case> cases = {
        {"nothing changed", {"First", "Second"}},
        {"the first note wraps", {wrapping, "Second"}},
        {"both notes wrap", {wrapping, wrapping}},
        {"the notes are short again", {"First", "2"}},
    };
    auto sections = std::make_shared<NotedSections>();
    auto makeTable = [&] { return notedTable(sections); };
    // Lists the text and frame of each header, the frame of the note inside it, and the rectangles
    // of the visible rows.
    auto shown = [](UITableView& shownTable) {
        std::vector<std::string> seenThere;
        for (long s = 0; s < 2; ++s) {
            auto* header = static_cast<NoteHeader*>(shownTable.headerView(s));
            if (!header) continue;
            seenThere.push_back(header->note->text() + " " + toString(header->frame()) + " " +
                                toString(header->note->frame()));
        }
        for (const auto& path : shownTable.indexPathsForVisibleRows())
            seenThere.push_back(Foundation::toString(path) + " " + toString(shownTable.rectForRow(path)));
        return seenThere;
    };
    table = makeTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sections->notes = c.notes;
        table->beginUpdates();
        table->endUpdates();
        table->layoutIfNeeded();
        auto fresh = makeTable();
        // Two headers and four rows, all on screen. This makes sure the comparison is not between
        // two lists that both lack something.
        ASSERT_EQ(shown(*table).size(), 6u);
        EXPECT_EQ(shown(*table), shown(*fresh));
    }
}

// Rows reloaded say nothing of their sections: the headers on screen stay
// the same views, not asked for or measured again, and a reloaded row that
// grows moves the header below it as it moves the rows. The table shows
// what a fresh one shows.
TEST_F(TableTest, RowsReloadedKeepTheHeadersAndMoveThoseBelow) {
    auto sections = std::make_shared<NotedSections>();
    sections->notes = {"First", "Second", "Third"};
    auto makeTable = [&] { return notedTable(sections); };
    auto shown = [](UITableView& shownTable) {
        std::vector<std::string> seenThere;
        for (long s = 0; s < shownTable.numberOfSections(); ++s) {
            auto* header = static_cast<NoteHeader*>(shownTable.headerView(s));
            if (header) seenThere.push_back(header->note->text() + " " + toString(header->frame()));
        }
        for (const auto& path : shownTable.indexPathsForVisibleRows())
            seenThere.push_back(Foundation::toString(path) + " " +
                                toString(shownTable.cellForRow(path)->frame()));
        return seenThere;
    };
    table = makeTable();
    // The plain pointers are kept to compare identity after the reload.
    std::vector<UIView*> headers;
    std::vector<CGRect> rects;
    for (long s = 0; s < 3; ++s) {
        headers.push_back(table->headerView(s));
        rects.push_back(table->rectForHeader(s));
        ASSERT_NE(headers.back(), nullptr) << "section " << s;
    }
    const CGRect belowBefore = table->rectForRow(IndexPath(0, 1));
    const int made = sections->headersMade;

    // The block grows from 20 to 80, so row 1 of section 0 goes from 40 to 100 points and pushes
    // what is below it down by 60.
    sections->blocks[IndexPath(1, 0)] = 80;
    table->reloadRows({IndexPath(1, 0)}, UITableViewRowAnimation::none);
    table->layoutIfNeeded();
    EXPECT_EQ(sections->headersMade, made) << "no header asked for again";
    for (long s = 0; s < 3; ++s) {
        SCOPED_TRACE("section " + std::to_string(s));
        EXPECT_EQ(table->headerView(s), headers[size_t(s)]) << "the same view";
        // The header of section 0 lies above the changed row and stays; the other two move.
        const CGFloat moved = s == 0 ? 0 : 60;
        EXPECT_EQ(table->rectForHeader(s), rects[size_t(s)].offsetBy(0, moved));
        EXPECT_EQ(table->headerView(s)->frame(), table->rectForHeader(s));
    }
    EXPECT_EQ(table->rectForRow(IndexPath(0, 1)), belowBefore.offsetBy(0, 60));
    // The fresh table asks for its own headers, so the count of headers made had to be checked
    // before this.
    EXPECT_EQ(shown(*table), shown(*makeTable()));
}

TEST_F(TableTest, BatchUpdatesWithWrongCountsStopTheProgram) {
    // The "threadsafe" style runs each death test in a new process that starts the test over, at
    // the cost of speed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void(Model&, UITableView&)> update;
        // Matched as a regular expression, which is why the parentheses in the texts are escaped.
        const char* message;
    };
    const Case cases[] = {
        {"insert without a new row",
         [](Model&, UITableView& t) { t.insertRows({IndexPath(0, 0)}, UITableViewRowAnimation::none); },
         "Invalid update: invalid number of rows in section 0. The number of rows contained in an existing "
         "section after the update \\(3\\) must be equal to the number of rows contained in that section "
         "before the update \\(3\\), plus or minus the number of rows inserted or deleted from that "
         "section \\(1 inserted, 0 deleted\\)"},
        {"model changed without telling the table",
         [](Model& m, UITableView& t) {
             // The model now has two rows while the table remembers three, and a reload does not
             // explain the missing one.
             m.sections[0].pop_back();
             t.reloadRows({IndexPath(0, 0)}, UITableViewRowAnimation::none);
         },
         "invalid number of rows in section 0"},
        {"model changed inside an update that names no row",
         [](Model& m, UITableView& t) {
             m.sections[0].pop_back();
             t.beginUpdates();
             t.endUpdates();
         },
         "invalid number of rows in section 0"},
        {"section deleted only in the table",
         [](Model&, UITableView& t) { t.deleteSections(IndexSet{0}, UITableViewRowAnimation::none); },
         "Invalid update: invalid number of sections"},
        {"row past the end",
         [](Model& m, UITableView& t) {
             // The model did lose a row, but row 9 was never among the three, so the bad index is
             // reported and not the count.
             m.sections[0].pop_back();
             t.deleteRows({IndexPath(9, 0)}, UITableViewRowAnimation::none);
         },
         "attempt to delete row 9 from section 0 which only contains 3 rows before the update"},
        {"section moved past the end", [](Model&, UITableView& t) { t.moveSection(0, 1); },
         "attempt to move section 0 to section 1, but there are only 1 sections before the update "
         "and 1 after"},
    };
    for (const auto& c : cases) {
        // Each case starts from one section of three rows that the table knows about.
        model->sections = {{0, 0, 0}};
        table->reloadData();
        // The update runs in a child process, so changes it makes to the model do not reach this
        // one.
        EXPECT_DEATH(c.update(*model, *table), c.message) << c.name;
    }
    // The same kinds of update pass when the model agrees.
    model->sections[0].pop_back();
    // The parent's model still had three rows and has now lost one, and deleting the last row
    // accounts for it.
    table->deleteRows({IndexPath(2, 0)}, UITableViewRowAnimation::none);
    EXPECT_EQ(table->numberOfRows(0), 2);
}

TEST_F(TableTest, RegistrationAndDequeueByTypeName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The identifier is the bare type name: the namespace the class lives in is left out.
    EXPECT_EQ(reuseIdentifierForType(typeid(BlockCell)), "BlockCell");
    // The pool is empty at this point, so the registered type is used to make a new cell.
    auto cell = table->dequeue<BlockCell>(IndexPath(0, 0));
    EXPECT_EQ(cell->reuseIdentifier(), "BlockCell");
    // Without an index path an unknown identifier is an ordinary miss and gives null; with one, as
    // in the next check, it stops the program.
    EXPECT_EQ(table->dequeueReusableCell("nothing"), nullptr);
    EXPECT_DEATH(table->dequeueReusableCell("Missing", IndexPath(0, 0)), "unable to dequeue a cell with identifier Missing");
}

TEST_F(TableTest, ContentSizeIsObservable) {
    std::vector<std::pair<CGSize, CGSize>> seen;
    auto token = table->observeContentSize([&](const CGSize& old, const CGSize& now) { seen.emplace_back(old, now); });
    model->sections = {{0, 0}};
    table->setRowHeight(44);
    table->reloadData();
    model->sections[0].push_back(0);
    table->insertRows({IndexPath(2, 0)}, UITableViewRowAnimation::none);
    // Setting the row height and reloading give one report between them, and the insertion gives
    // the second.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<CGSize, CGSize>{{0, 0}, {320, 88}}));
    // The old size of a report is the new size of the one before; the third row adds 44 points.
    EXPECT_EQ(seen[1], (std::pair<CGSize, CGSize>{{320, 88}, {320, 132}}));
}

TEST_F(TableTest, TapsSelectInThePlatformsOrder) {
    model->sections = {{0, 0, 0}};
    table->setRowHeight(44);
    auto window = makeWindow();
    window->addSubview(table);
    window->layoutNow();
    // A tap at y = 50 falls in row 1, which spans 44 to 88.
    ASSERT_NE(window->tap({100, 50}), nullptr);
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(1, 0));
    model->log.clear();
    // Row 1 is selected at this point, so the tap has a row to deselect: the delegate hears of the
    // new row first, then of the old one leaving, then of the selection.
    table->simulateTapRow(IndexPath(2, 0));
    EXPECT_EQ(model->log, (std::vector<std::string>{"willSelect [0, 2]", "didDeselect [0, 1]", "didSelect [0, 2]"}));
    EXPECT_TRUE(table->cellForRow(IndexPath(2, 0))->isSelected());
    EXPECT_FALSE(table->cellForRow(IndexPath(1, 0))->isSelected());

    table->setAllowsMultipleSelection(true);
    // Row 2 is still selected from before. This tap adds row 0, and the next one on row 2 takes it
    // out again, which leaves row 0 alone.
    table->simulateTapRow(IndexPath(0, 0));
    table->simulateTapRow(IndexPath(2, 0));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{IndexPath(0, 0)}));
    table->setAllowsSelection(false);
    EXPECT_FALSE(table->simulateTapRow(IndexPath(1, 0)));
}

TEST_F(TableTest, ScrollToRowKeepsTheOffsetInsideTheContent) {
    model->sections = {std::vector<CGFloat>(10, 0)};
    table->setRowHeight(50);
    table->layoutIfNeeded();
    struct Case {
        long row;
        UITableViewScrollPosition position;
        CGFloat offset;
    };
    // Ten rows of 50 make 500 points, so with 200 on screen offsets run from 0 to 300. Row 4
    // starts at 200: centred, the offset is 200 + 25 - 100 = 125, and at the bottom it is 250 -
    // 200 = 50. Row 9 at the top would need 450 and is held at 300; row 0 at the bottom would need
    // -150 and is held at 0. With no position, row 6 is scrolled just into view: 350 - 200 = 150.
    const Case cases[] = {
        {4, UITableViewScrollPosition::top, 200},    {4, UITableViewScrollPosition::middle, 125},
        {4, UITableViewScrollPosition::bottom, 50},  {9, UITableViewScrollPosition::top, 300},
        {0, UITableViewScrollPosition::bottom, 0},   {6, UITableViewScrollPosition::none, 150},
    };
    for (const auto& c : cases) {
        // Back to the top each time, since the result for the position none depends on where the
        // scroll starts.
        table->setContentOffset({0, 0});
        table->scrollToRow(IndexPath(c.row, 0), c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.offset) << "row " << c.row << " position " << int(c.position);
        EXPECT_NE(table->cellForRow(IndexPath(c.row, 0)), nullptr);
    }
}

TEST_F(TableTest, SwipeAndEditingReachTheDataSource) {
    // Carries out the edit as a data source should: it removes the row from its own data first and
    // then tells the table, so the counts agree.
    struct Editable : Model {
        std::vector<IndexPath> committed;
        void commitEditingStyle(UITableView& t, UITableViewCellEditingStyle, const IndexPath& p) override {
            committed.push_back(p);
            sections[size_t(p.section)].erase(sections[size_t(p.section)].begin() + p.row);
            t.deleteRows({p}, UITableViewRowAnimation::automatic);
        }
    };
    auto editable = std::make_shared<Editable>();
    editable->sections = {{0, 0}};
    // Replaces the data source alone; the fixture's model stays as delegate and still answers for
    // the row heights.
    table->setDataSource(editable);
    table->setRowHeight(44);
    table->layoutIfNeeded();
    // The flag picks the side: true is the trailing edge, false the leading one.
    auto swipe = table->simulateSwipe(IndexPath(1, 0), true);
    ASSERT_NE(swipe, nullptr);
    // No swipe actions are configured, so the single destructive action is the table's default for
    // a row that can be edited.
    ASSERT_EQ(swipe->actions().size(), 1u);
    EXPECT_EQ(swipe->actions()[0]->style(), UIContextualActionStyle::destructive);
    // Tapping the action is what calls commitEditingStyle; opening the swipe alone commits
    // nothing.
    EXPECT_EQ(swipe->actions()[0]->simulateTap(*table), true);
    EXPECT_EQ(editable->committed, (std::vector<IndexPath>{IndexPath(1, 0)}));
    EXPECT_EQ(table->numberOfRows(0), 1);
    EXPECT_EQ(table->simulateSwipe(IndexPath(0, 0), false), nullptr) << "no leading actions by default";
}

}  // namespace
