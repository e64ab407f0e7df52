// The test driver on tables: rows are scrolled into view before a tap, found
// by their text, and swiped for their actions.

#include "ViewTestFixture.h"

#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <gmock/gmock.h>

#include <array>

using namespace UIKit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    long numberOfRows(UITableView&, long) override { return 30; }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, const IndexPath& path) override {
        auto cell = table.dequeueReusableCell("row", path);
        cell->textLabel()->setText("Row " + std::to_string(path.row));
        return cell;
    }
    void didSelectRow(UITableView&, const IndexPath& path) override { selected.push_back(path.row); }
    std::shared_ptr<UISwipeActionsConfiguration> trailingSwipeActionsConfiguration(UITableView&,
                                                                                   const IndexPath& path) override {
        auto remove = std::make_shared<UIContextualAction>(
            UIContextualActionStyle::destructive, "Delete",
            [this, path](UIContextualAction&, UIView&, std::function<void(bool)> done) {
                deleted.push_back(path.row);
                done(true);
            });
        return std::make_shared<UISwipeActionsConfiguration>(std::vector{remove});
    }
    bool canEditRow(UITableView&, const IndexPath& path) override { return path.row != 1; }
    std::vector<long> selected;
    std::vector<long> deleted;
};

class DriverTableTest : public ViewTestFixture {
protected:
    void SetUp() override {
        ViewTestFixture::SetUp();
        window = makeWindow({320, 480});
        table = UIView::make<UITableView>(CGRect(0, 0, 320, 480));
        table->registerCell<UITableViewCell>("row");
        table->setRowHeight(44);
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        driver = std::make_unique<TestDriver>(window);
    }
    void TearDown() override {
        driver.reset();
        window.reset();
        ViewTestFixture::TearDown();
    }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITableView> table;
    std::unique_ptr<TestDriver> driver;
};

TEST_F(DriverTableTest, TapsRowsByPositionAndByTextScrollingThemIntoViewFirst) {
    auto tapped = driver->tapRow("Row 3");
    ASSERT_TRUE(tapped) << tapped.message();
    // Far below the screen: a person scrolls to it first.
    tapped = driver->tapCell(0, 25);
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_THAT(rows->selected, ElementsAre(3, 25));
    EXPECT_GT(table->contentOffset().y, 0);
    EXPECT_THAT(driver->visibleTexts(), ::testing::Contains("Row 25"));

    EXPECT_THAT(driver->tapCell(0, 30).message(), HasSubstr("has no row 30 of section 0"));
    EXPECT_THAT(driver->tapRow("Row 99").message(), HasSubstr("no visible table row"));
    table->setHidden(true);
    EXPECT_FALSE(driver->tapCell(*table, 0, 1));
    EXPECT_THAT(rows->selected, ElementsAre(3, 25));
}

TEST_F(DriverTableTest, SwipesShowTheRowsActionsAndTapOne) {
    auto swiped = driver->swipeCell(*table, 0, 2, SwipeEdge::trailing, "Delete");
    ASSERT_TRUE(swiped) << swiped.message();
    EXPECT_THAT(rows->deleted, ElementsAre(2));

    EXPECT_THAT(driver->swipeCell(*table, 0, 2, SwipeEdge::trailing, "Archive").message(),
                HasSubstr("actions: \"Delete\""));
    EXPECT_THAT(driver->swipeCell(*table, 0, 2, SwipeEdge::leading, "Pin").message(),
                HasSubstr("no leading swipe actions"));
    EXPECT_THAT(rows->deleted, ElementsAre(2));
}

TEST_F(DriverTableTest, AnEditingTableShowsTheDeleteControlOfEveryRowItWouldDelete) {
    const auto contentX = [&](long row) {
        return table->cellForRow(IndexPath::forRow(row, 0))->contentView().frame().minX();
    };
    const auto redAtControl = [&](long row) {
        const auto shot = driver->snapshot();
        const CGRect frame = table->convert(table->rectForRow(IndexPath::forRow(row, 0)), window.get());
        const double s = shot->scale();
        double rgba[4];
        shot->bitmap()
            .pixel(int((frame.minX() + 16 + 11) * s), int(frame.midY() * s - 3 * s))
            .getRed(&rgba[0], &rgba[1], &rgba[2], &rgba[3]);
        return rgba[0] > 0.9 && rgba[1] < 0.4 && rgba[2] < 0.4;
    };
    EXPECT_EQ(contentX(0), 0);
    EXPECT_FALSE(redAtControl(0));
    table->setEditing(true, false);
    window->layoutIfNeeded();
    struct Case {
        long row;
        bool control;
    };
    for (const auto& c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        EXPECT_EQ(contentX(c.row), c.control ? 38 : 0) << "the content moves past the control";
        EXPECT_EQ(redAtControl(c.row), c.control);
    }
    // Rows picked while editing show the selection circles, not the delete
    // control: a grey ring, filled with the tint once the row is selected,
    // the content moved past it as past the delete control.
    table->setEditing(false, false);
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true, false);
    table->selectRow(IndexPath::forRow(2, 0), false, UITableViewScrollPosition::none);
    window->layoutIfNeeded();
    const auto atCircle = [&](long row, CGFloat dx, CGFloat dy) {
        const auto shot = driver->snapshot();
        const CGRect frame = table->convert(table->rectForRow(IndexPath::forRow(row, 0)), window.get());
        const double s = shot->scale();
        double rgba[4];
        shot->bitmap()
            .pixel(int((frame.minX() + 16 + 11 + dx) * s), int((frame.midY() + dy) * s))
            .getRed(&rgba[0], &rgba[1], &rgba[2], &rgba[3]);
        return std::array<double, 3>{rgba[0], rgba[1], rgba[2]};
    };
    for (const auto& c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        EXPECT_EQ(contentX(c.row), c.control ? 38 : 0) << "the content moves past the circle";
        EXPECT_FALSE(redAtControl(c.row));
    }
    const auto background = atCircle(1, 0, 6);
    EXPECT_NE(atCircle(0, -10.25, 0), background) << "an unselected row's ring";
    EXPECT_EQ(atCircle(0, 0, 6), background) << "an unselected circle is empty";
    const auto filled = atCircle(2, 0, 6);
    EXPECT_LT(filled[0], 0.3) << "a selected row's circle is filled with the tint";
    EXPECT_GT(filled[2], 0.8);
    EXPECT_EQ(atCircle(1, -10.25, 0), background) << "a row that cannot be edited has no circle";
}

}  // namespace
