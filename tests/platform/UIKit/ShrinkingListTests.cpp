// Lists whose rows shrink under the screen: a list scrolled to its end and
// then given fewer rows comes back to show them on its next layout, as the
// platform's lists do; a list not past its end stays where it was.

#include "ViewTestFixture.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace UIKit;
using ::testing::Contains;
using ::testing::Not;

namespace shrinkinglisttest {

// A self-sizing row: a label between 12-point margins, about 45 points tall
// against the table's estimate of 80, so the end the estimates give is not
// the end the rows measure.
class ShrinkRowCell : public UITableViewCell {
public:
    ShrinkRowCell(UITableViewCellStyle style, std::string reuseIdentifier)
        : UITableViewCell(style, std::move(reuseIdentifier)) {
        m_label = UIView::make<UILabel>();
        m_label->setTranslatesAutoresizingMaskIntoConstraints(false);
        contentView().addSubview(m_label);
        NSLayoutConstraint::activate(
            {m_label->topAnchor().constraintEqualTo(contentView().topAnchor(), 12),
             m_label->bottomAnchor().constraintEqualTo(contentView().bottomAnchor(), -12),
             m_label->leadingAnchor().constraintEqualTo(contentView().leadingAnchor(), 16),
             m_label->trailingAnchor().constraintEqualTo(contentView().trailingAnchor(), -16)});
    }
    UILabel& label() const { return *m_label; }

private:
    std::shared_ptr<UILabel> m_label;
};

class ShrinkRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    long count = 60;
    long numberOfRows(UITableView&, long) override { return count; }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, const IndexPath& path) override {
        auto cell = table.dequeue<ShrinkRowCell>(path);
        cell->label().setText("Row " + std::to_string(path.row));
        return cell;
    }
    CGFloat heightForRow(UITableView&, const IndexPath&) override { return UITableView::automaticDimension; }
    CGFloat estimatedHeightForRow(UITableView&, const IndexPath&) override { return 80; }
};

class ShrinkingTableTest : public ViewTestFixture {
protected:
    void SetUp() override {
        ViewTestFixture::SetUp();
        window = makeWindow({320, 480});
        table = UIView::make<UITableView>(CGRect(0, 0, 320, 480));
        table->register_<ShrinkRowCell>();
        // A bar over the top and a tool bar under the bottom.
        table->setContentInset({44, 0, 30, 0});
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        driver = std::make_unique<TestDriver>(window);
        driver->pump();
    }
    void TearDown() override {
        driver.reset();
        table.reset();
        window.reset();
        ViewTestFixture::TearDown();
    }
    // Rows measured on the way down move the end: scroll until it stays put.
    void scrollToTheEnd() {
        for (int round = 0; round < 50; ++round) {
            const CGFloat before = table->contentOffset().y;
            ASSERT_TRUE(driver->scrollToBottom(*table));
            if (table->contentOffset().y == before) break;
        }
    }
    CGFloat endOffset() { return table->contentSize().height + 30 - table->bounds().height(); }
    bool shows(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::shared_ptr<ShrinkRows> rows = std::make_shared<ShrinkRows>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITableView> table;
    std::unique_ptr<TestDriver> driver;
};

TEST_F(ShrinkingTableTest, AListScrolledToItsEndThenFilteredToThreeRowsShowsThem) {
    scrollToTheEnd();
    ASSERT_TRUE(shows("Row 59"));

    rows->count = 3;
    table->reloadData();
    driver->pump();
    EXPECT_TRUE(shows("Row 0"));
    EXPECT_TRUE(shows("Row 1"));
    EXPECT_TRUE(shows("Row 2"));
    // Three rows fill less than the screen: they rest under the bar, not above it.
    EXPECT_EQ(table->contentOffset().y, -44);

    // Filtered again to rows still longer than the screen: their last rows
    // show, the last one resting on the tool bar.
    rows->count = 60;
    table->reloadData();
    driver->pump();
    scrollToTheEnd();
    rows->count = 30;
    table->reloadData();
    driver->pump();
    EXPECT_TRUE(shows("Row 29"));
    EXPECT_FALSE(shows("Row 0"));
    EXPECT_EQ(table->contentOffset().y, endOffset());
    EXPECT_EQ(table->rectForRow(IndexPath::forRow(29, 0)).maxY(), table->contentOffset().y + 480 - 30);
}

TEST_F(ShrinkingTableTest, RowsDeletedAtTheEndBringTheRowsAboveThemOnScreen) {
    scrollToTheEnd();
    std::vector<IndexPath> last;
    for (long row = 40; row < 60; ++row) last.push_back(IndexPath::forRow(row, 0));
    rows->count = 40;
    table->deleteRows(last, UITableViewRowAnimation::automatic);
    driver->pump();
    EXPECT_TRUE(shows("Row 39"));
    EXPECT_THAT(driver->visibleTexts(), Not(Contains("Row 40")));
    EXPECT_EQ(table->contentOffset().y, endOffset());
}

TEST_F(ShrinkingTableTest, AListThatIsNotPastItsNewEndStaysWhereItIs) {
    ASSERT_TRUE(driver->scroll(*table, {0, 600}));
    const CGFloat offset = table->contentOffset().y;
    const auto before = driver->visibleTexts();
    ASSERT_THAT(before, Not(Contains("Row 0")));

    // Rows below the screen go: the rows on screen stay put.
    std::vector<IndexPath> last;
    for (long row = 40; row < 60; ++row) last.push_back(IndexPath::forRow(row, 0));
    rows->count = 40;
    table->deleteRows(last, UITableViewRowAnimation::automatic);
    driver->pump();
    EXPECT_EQ(table->contentOffset().y, offset);
    EXPECT_EQ(driver->visibleTexts(), before);

    // Reloaded to rows that still reach below the screen: the offset stays.
    rows->count = 30;
    table->reloadData();
    driver->pump();
    EXPECT_EQ(table->contentOffset().y, offset);
}

// --- Collection views ----------------------------------------------------------------

class ShrinkItemCell : public UICollectionViewCell {
public:
    explicit ShrinkItemCell(std::string reuseIdentifier) : UICollectionViewCell(std::move(reuseIdentifier)) {
        m_label = UIView::make<UILabel>(CGRect(8, 8, 150, 20));
        contentView().addSubview(m_label);
    }
    UILabel& label() const { return *m_label; }

private:
    std::shared_ptr<UILabel> m_label;
};

class ShrinkItems : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    long count = 30;
    long numberOfItems(UICollectionView&, long) override { return count; }
    std::shared_ptr<UICollectionViewCell> cellForItem(UICollectionView& cv, const IndexPath& path) override {
        auto cell = std::static_pointer_cast<ShrinkItemCell>(cv.dequeueReusableCell("item", path));
        cell->label().setText("Item " + std::to_string(path.row));
        return cell;
    }
    CGSize sizeForItem(UICollectionView&, UICollectionViewFlowLayout&, const IndexPath&) override {
        return {320, 60};
    }
};

class ShrinkingCollectionTest : public ViewTestFixture {};

TEST_F(ShrinkingCollectionTest, ACollectionScrolledToItsEndThenGivenTwoItemsShowsThem) {
    auto window = makeWindow({320, 480});
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(0);
    auto cv = std::make_shared<UICollectionView>(CGRect(0, 0, 320, 480), layout);
    cv->registerCell<ShrinkItemCell>("item");
    auto items = std::make_shared<ShrinkItems>();
    cv->setDataSource(items);
    cv->setDelegate(items);
    window->addSubview(cv);
    TestDriver driver(window);
    ASSERT_TRUE(driver.scrollToBottom(*cv));
    ASSERT_THAT(driver.visibleTexts(), Contains("Item 29"));

    items->count = 2;
    cv->reloadData();
    driver.pump();
    EXPECT_THAT(driver.visibleTexts(), Contains("Item 0"));
    EXPECT_THAT(driver.visibleTexts(), Contains("Item 1"));
    EXPECT_EQ(cv->contentOffset().y, 0);

    // Items removed by an update from a collection longer than the screen:
    // the last ones left show at its end.
    items->count = 30;
    cv->reloadData();
    driver.pump();
    ASSERT_TRUE(driver.scrollToBottom(*cv));
    std::vector<IndexPath> last;
    for (long item = 20; item < 30; ++item) last.push_back(IndexPath(item, 0));
    items->count = 20;
    cv->deleteItems(last);
    driver.pump();
    EXPECT_THAT(driver.visibleTexts(), Contains("Item 19"));
    EXPECT_EQ(cv->contentOffset().y, 20 * 60 - 480);
}

}  // namespace shrinkinglisttest
