/*
 * Lays out small collections and compares item, header and content frames with sums done by hand,
 * then checks which cells exist, how updates move the selection and how cells can size themselves.
 * In the CollectionTest cases a test fills the size table in Items, layout reads it back through
 * the data source and delegate, and frameOf() gives the result. The table has to be filled before
 * layout runs. The last test uses its own data source and cells that choose their height.
 */
#include "ViewTestFixture.h"

#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <vector>

using namespace UIKit;

namespace {

// Data source and flow delegate in one object, both reading the same table, so item counts and
// item sizes cannot disagree. A test that edits the table after layout has to tell the view, by a
// batch update for instance.
class Items : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    std::vector<std::vector<CGSize>> sections;  // per-item sizes
    std::vector<IndexPath> selected;

    long numberOfSections(UICollectionView&) override { return long(sections.size()); }
    long numberOfItems(UICollectionView&, long section) override { return long(sections[size_t(section)].size()); }
    std::shared_ptr<UICollectionViewCell> cellForItem(UICollectionView& cv, const IndexPath& path) override {
        // The identifier must match the one registered in SetUp; an unknown one ends the process,
        // as the batch update test shows.
        return cv.dequeueReusableCell("item", path);
    }
    std::shared_ptr<UICollectionReusableView> viewForSupplementaryElement(UICollectionView& cv, const std::string& kind,
                                                                          const IndexPath& path) override {
        return cv.dequeueReusableSupplementaryView(kind, "header", path);
    }
    CGSize sizeForItem(UICollectionView&, UICollectionViewFlowLayout&, const IndexPath& path) override {
        // Not bounds-checked: the path must name an item that is in the table now.
        return sections[size_t(path.section)][size_t(path.row)];
    }
    void didSelectItem(UICollectionView&, const IndexPath& path) override { selected.push_back(path); }
};

class CollectionTest : public ViewTestFixture {
protected:
    void SetUp() override {
        ViewTestFixture::SetUp();
        layout = std::make_shared<UICollectionViewFlowLayout>();
        // With a view 200 points wide, these insets leave 180 points for a line.
        layout->setSectionInset({10, 10, 10, 10});
        layout->setMinimumInteritemSpacing(10);
        layout->setMinimumLineSpacing(5);
        cv = std::make_shared<UICollectionView>(CGRect(0, 0, 200, 100), layout);
        // Registered before the data source is set, so the identifiers are known by the time the
        // view asks for cells and headers.
        cv->registerCell<UICollectionViewCell>("item");
        cv->registerSupplementaryView<UICollectionReusableView>(UICollectionElementKindSectionHeader, "header");
        items = std::make_shared<Items>();
        cv->setDataSource(items);
        cv->setDelegate(items);
    }
    // The item comes first and the section second, as in IndexPath. The result is dereferenced
    // unchecked, so the item must exist.
    CGRect frameOf(long item, long section = 0) { return cv->layoutAttributesForItem(IndexPath(item, section))->frame; }

    std::shared_ptr<UICollectionViewFlowLayout> layout;
    std::shared_ptr<UICollectionView> cv;
    std::shared_ptr<Items> items;
};

TEST_F(CollectionTest, ANewFrameSizeLaysTheLinesOutAgain) {
    // Laid out while narrow, as a view is before its constraints give it a size.
    items->sections = {{{50, 20}, {50, 20}, {50, 20}}};
    // Less the insets, 60 points leave a 40-point line, narrower than a 50-point item. An item
    // that does not fit still gets a line of its own, so the second one is at 10 + 20 + 5 = 35.
    cv->setFrame({0, 0, 60, 100});
    cv->layoutIfNeeded();
    EXPECT_EQ(frameOf(1), CGRect(10, 35, 50, 20)) << "one item a line";
    cv->setFrame({0, 0, 200, 100});
    cv->layoutIfNeeded();
    // Three items and two gaps take 170 of the 180 points, so all share the first line; the second
    // starts at 10 + 50 + 10 = 70.
    EXPECT_EQ(frameOf(1), CGRect(70, 10, 50, 20)) << "the wider frame takes three a line";
    // The cell itself has to move too, not just the layout's attributes.
    EXPECT_EQ(cv->cellForItem(IndexPath(2, 0))->frame(), CGRect(130, 10, 50, 20));
}

TEST_F(CollectionTest, FlowLayoutWrapsLinesAndCentresItemsInThem) {
    // 180 points of line: 50 + 10 + 80 fit, the next 50 wraps.
    items->sections = {{{50, 20}, {80, 40}, {50, 30}, {170, 10}}, {{30, 30}}};
    // The width of 0 is not used when scrolling vertically: the header checked below is 200 wide
    // and 25 tall.
    layout->setHeaderReferenceSize({0, 25});
    cv->layoutIfNeeded();
    // The line starts at 35, under header and inset, and is as tall as its tallest item, 40. A
    // 20-point item therefore drops by 10, to 45.
    EXPECT_EQ(frameOf(0), CGRect(10, 25 + 10 + 10, 50, 20)) << "centred in a 40-point line";
    EXPECT_EQ(frameOf(1), CGRect(70, 35, 80, 40));
    EXPECT_EQ(frameOf(2), CGRect(10, 35 + 40 + 5, 50, 30));
    // Beside the third item this one would need 50 + 10 + 170 = 230 points, so it wraps to a third
    // line.
    EXPECT_EQ(frameOf(3), CGRect(10, 80 + 30 + 5, 170, 10));
    // The last line starts at 115 and is 10 tall; the bottom inset adds another 10, so the next
    // section's header starts at 135.
    const CGFloat section1 = 115 + 10 + 10;
    EXPECT_EQ(cv->layoutAttributesForSupplementaryElement(UICollectionElementKindSectionHeader, IndexPath(0, 1))->frame,
              CGRect(0, section1, 200, 25));
    EXPECT_EQ(frameOf(0, 1), CGRect(10, section1 + 25 + 10, 30, 30));
    EXPECT_EQ(cv->contentSize(), (CGSize{200, section1 + 25 + 10 + 30 + 10}));

    // Only what intersects the bounds has a cell; scrolling brings the rest.
    EXPECT_NE(cv->cellForItem(IndexPath(0, 0)), nullptr);
    // The item starts at 115, below the 100 points in view.
    EXPECT_EQ(cv->cellForItem(IndexPath(3, 0)), nullptr);
    EXPECT_NE(cv->supplementaryView(UICollectionElementKindSectionHeader, IndexPath(0, 0)), nullptr);
    // The view now covers 100 to 200, which takes in the fourth item at 115 and leaves out the
    // first, which ends at 65.
    cv->setContentOffset({0, 100});
    EXPECT_NE(cv->cellForItem(IndexPath(3, 0)), nullptr);
    EXPECT_EQ(cv->cellForItem(IndexPath(0, 0)), nullptr);
    EXPECT_EQ(cv->cellForItem(IndexPath(3, 0))->frame(), frameOf(3));

    // Right to left mirrors the lines.
    cv->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
    layout->invalidateLayout();
    // The right inset of 10 and the width of 50 put the left edge at 140; the vertical position is
    // unchanged.
    EXPECT_EQ(frameOf(0), CGRect(200 - 60, 45, 50, 20));
}

TEST_F(CollectionTest, SectionInsetsAreMeasuredFromTheirReferenceAcrossTheScrollingAxis) {
    // A landscape phone: the notch on the left, the home indicator below.
    using Reference = UICollectionViewFlowLayoutSectionInsetReference;
    // The edges follow the reading direction, so in a mirrored row lineStart is the larger number.
    struct Case {
        Reference reference;
        bool rightToLeft;
        CGFloat lineStart, lineEnd;  // the first and last item's outer edges
    } cases[] = {
        {Reference::fromContentInset, false, 10, 844 - 10},
        {Reference::fromSafeArea, false, 47 + 10, 844 - 10},
        // Mirrored, the notch stays on the left: the line's far end keeps off it.
        {Reference::fromSafeArea, true, 844 - 10, 47 + 10},
        {Reference::fromLayoutMargins, false, 47 + 20 + 10, 844 - 20 - 10},
    };
    auto window = makeWindow({844, 390});
    // In the order top, left, bottom, right: 47 points on the left and 21 below.
    window->setSafeAreaInsets({0, 47, 21, 0});
    window->addSubview(cv);
    cv->setFrame(window->bounds());
    // The margins add to the safe area: on the left 47 + 20 and the section's 10 make 77, on the
    // right 20 + 10 leave 814.
    cv->setLayoutMargins({0, 20, 0, 20});
    layout->setHeaderReferenceSize({0, 30});
    // Wider lines than fit: each line ends as near its end edge as an item allows.
    items->sections = {std::vector<CGSize>(8, CGSize{100, 20})};
    for (const auto& c : cases) {
        // Gives each row its own number in a failure message, the last digit being 1 for right to
        // left.
        SCOPED_TRACE(int(c.reference) * 10 + c.rightToLeft);
        cv->setSemanticContentAttribute(c.rightToLeft ? UISemanticContentAttribute::forceRightToLeft
                                                      : UISemanticContentAttribute::forceLeftToRight);
        layout->setSectionInsetReference(c.reference);
        cv->layoutIfNeeded();
        const CGRect first = frameOf(0);
        EXPECT_EQ(c.rightToLeft ? first.maxX() : first.minX(), c.lineStart);
        EXPECT_EQ(first.minY(), 30 + 10) << "along the scrolling axis nothing moves";
        CGFloat far = c.rightToLeft ? first.minX() : first.maxX();
        // Walks along the first line until an item's top differs. It relies on the line wrapping:
        // eight items and seven gaps need 870 points and the widest row offers 824. If all eight
        // fitted, frameOf(8) would dereference an item that does not exist.
        for (long item = 1; frameOf(item).minY() == first.minY(); ++item)
            far = c.rightToLeft ? frameOf(item).minX() : frameOf(item).maxX();
        // The gap left at the end must be under 110, one item and its spacing, or another item
        // would have fitted. In the first row seven items take 760 points and end at 770, within
        // 110 of 834.
        EXPECT_TRUE(c.rightToLeft ? far >= c.lineEnd && far < c.lineEnd + 110
                                  : far <= c.lineEnd && far > c.lineEnd - 110)
            << far;
        EXPECT_EQ(
            cv->layoutAttributesForSupplementaryElement(UICollectionElementKindSectionHeader, IndexPath(0, 0))
                ->frame,
            CGRect(0, 0, 844, 30))
            << "headers span the whole width";
    }
}

TEST_F(CollectionTest, HorizontalScrollingStacksColumns) {
    layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
    // Without insets a column has the full 100 points of height.
    layout->setSectionInset({});
    items->sections = {{{40, 50}, {40, 50}, {60, 30}}};
    cv->layoutIfNeeded();
    EXPECT_EQ(frameOf(0), CGRect(0, 0, 40, 50));
    // Two 50-point items and their spacing overflow a 100-point column;
    // the 30-point one fits under the second, which centres in the wider column.
    EXPECT_EQ(frameOf(1), CGRect(45 + 10, 0, 40, 50));
    EXPECT_EQ(frameOf(2), CGRect(45, 60, 60, 30));
    // The columns end at 45 + 60 = 105. The height is the view's 100, not the 90 that the fuller
    // column uses.
    EXPECT_EQ(cv->contentSize(), (CGSize{105, 100}));
}

TEST_F(CollectionTest, OnlySizeChangesInvalidateTheFlowLayout) {
    items->sections = {{{50, 50}}};
    cv->layoutIfNeeded();
    const CGRect b = cv->bounds();
    // Moving the bounds without resizing them is what scrolling does, and it must not cost a new
    // layout.
    EXPECT_FALSE(layout->shouldInvalidateLayout(b.offsetBy(0, 40)));
    EXPECT_TRUE(layout->shouldInvalidateLayout(CGRect(b.origin, {300, 100})));
    UICollectionViewFlowLayout detached;
    // With no collection view there are no current bounds to compare with, so the answer is no.
    EXPECT_FALSE(detached.shouldInvalidateLayout(CGRect(0, 0, 1, 1)));
}

TEST_F(CollectionTest, BatchUpdatesAreCheckedAndSelectionFollows) {
    // In this style the child process of a death test runs the test again from its start instead
    // of carrying on from a fork in the middle.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    items->sections = {{{50, 50}, {50, 50}, {50, 50}}};
    cv->layoutIfNeeded();
    ASSERT_TRUE(cv->simulateTapItem(IndexPath(2, 0)));
    EXPECT_EQ(items->selected, (std::vector<IndexPath>{IndexPath(2, 0)}));
    // The table and the view change in the same batch, so the counts agree: three items before,
    // one inserted, four after.
    cv->performBatchUpdates([&] {
        items->sections[0].insert(items->sections[0].begin(), CGSize{50, 50});
        cv->insertItems({IndexPath(0, 0)});
    });
    EXPECT_EQ(cv->numberOfItems(0), 4);
    // The selection stays with the item, not the position: one insertion ahead of it moves it from
    // 2 to 3.
    EXPECT_EQ(cv->indexPathsForSelectedItems(), (std::vector<IndexPath>{IndexPath(3, 0)}));
    // The table is left alone, so it still reports 4 items where one deletion from 4 calls for 3.
    // The parentheses are escaped because the expected message is a regular expression.
    EXPECT_DEATH(cv->deleteItems({IndexPath(0, 0)}),
                 "Invalid update: invalid number of items in section 0. The number of items contained in an existing "
                 "section after the update \\(4\\) must be equal to the number of items contained in that section "
                 "before the update \\(4\\)");
    EXPECT_DEATH(cv->dequeueReusableCell("unknown", IndexPath(0, 0)), "could not dequeue a view of kind");
}

}  // namespace

namespace {

// A cell as tall as the number it shows, as wide as it is offered.
class TallCell : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    CGFloat height = 10;
    // Changes a copy of what it is offered and replaces the height alone, so the width stays the
    // layout's choice.
    UICollectionViewLayoutAttributes preferredLayoutAttributesFitting(
        const UICollectionViewLayoutAttributes& attributes) override {
        auto fitted = attributes;
        fitted.frame.size.height = height;
        return fitted;
    }
};

class TallItems : public UICollectionViewDataSource {
public:
    std::vector<CGFloat> heights;
    long numberOfItems(UICollectionView&, long) override { return long(heights.size()); }
    std::shared_ptr<UICollectionViewCell> cellForItem(UICollectionView& cv, const IndexPath& path) override {
        // The cast is unchecked and holds because the test registers TallCell under this
        // identifier.
        auto cell = std::static_pointer_cast<TallCell>(cv.dequeueReusableCell("tall", path));
        // Set on every request, since a reused cell still carries the height of the item it showed
        // before.
        cell->height = heights[size_t(path.row)];
        return cell;
    }
};

}  // namespace

// Without a flow delegate, an estimated size makes each item as big as its
// cell asks for, on screen or not, and again when the data changes.
TEST_F(ViewTestFixture, ItemsWithAnEstimatedSizeTakeTheSizeTheirCellsAsk) {
    auto flow = std::make_shared<UICollectionViewFlowLayout>();
    flow->setMinimumLineSpacing(5);
    flow->setSectionInset({});
    // The width of 100 is kept by the cells; the height of 1 is a placeholder that their own
    // answer replaces.
    flow->setEstimatedItemSize({100, 1});
    auto grid = std::make_shared<UICollectionView>(CGRect(0, 0, 100, 60), flow);
    grid->registerCell<TallCell>("tall");
    auto data = std::make_shared<TallItems>();
    data->heights = {20, 30, 40};
    grid->setDataSource(data);
    grid->layoutIfNeeded();
    // Each item starts 5 points below the one before: 20 + 5 = 25, then 25 + 30 + 5 = 60. The
    // third therefore begins right at the bottom edge of the 60-point view and still needs its
    // real height.
    const std::vector<CGRect> expected{{0, 0, 100, 20}, {0, 25, 100, 30}, {0, 60, 100, 40}};
    for (long item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(grid->layoutAttributesForItem(IndexPath(item, 0))->frame, expected[size_t(item)]);
    }
    EXPECT_EQ(grid->contentSize(), (CGSize{100, 100})) << "the item below the bottom edge counts too";
    data->heights = {50};
    // The first item was measured at 20 and must be measured again, or the content height would
    // not be 50.
    grid->reloadData();
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->contentSize(), (CGSize{100, 50}));
}
