/*
 * Shows the column screen in a test driver and feeds it a layout through a data source that
 * returns whatever the test stored in it. Each test hands the source to reloadLayout and pumps the
 * driver before reading cells, because the grid is filled during that pass. The first test follows
 * a panel into a cell's view, and the second leaves the panel out.
 */
#include "Report/Layout/ReportColumnViewController.h"

#include "Report/Layout/ReportLayoutCell.h"
#include "Report/Layout/ReportLayoutView.h"

#include "support/RuntimeFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

namespace {

// An empty `panel` is the source's way of saying there is no layout, and it is the default.
class LayoutSource final : public plexora::ReportLayoutDataSource {
public:
    std::optional<OMLKit::LayoutPanel> quickViewLayoutPanel() const override { return panel; }
    std::optional<OMLKit::LayoutPanel> panel;
};

// A panel of one row holding one column holding one text. It is built from the inside out because
// each element is copied into its parent's `children`, so later changes to it would be lost.
OMLKit::LayoutPanel namePanel() {
    OMLKit::LayoutElement text;
    text.text = "${name}";
    OMLKit::LayoutElement column;
    column.kind = OMLKit::LayoutElement::Kind::column;
    column.children = {text};
    OMLKit::LayoutElement row;
    row.kind = OMLKit::LayoutElement::Kind::row;
    row.children = {column};
    return OMLKit::LayoutPanel{{row}};
}

class ReportColumnViewControllerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        screen = std::make_shared<plexora::ReportColumnViewController>();
        driver = std::make_unique<UIKit::TestDriver>(screen);
        driver->pump();
    }
    void TearDown() override {
        driver.reset();
        RuntimeFixture::TearDown();
    }
    std::shared_ptr<plexora::ReportColumnViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(ReportColumnViewControllerTest, GridShowsFifteenCellsOfThePanelOnceADataSourceArrives) {
    auto& grid = *screen->collectionView();
    EXPECT_EQ(grid.numberOfSections(), 0);
    auto source = std::make_shared<LayoutSource>();
    source->panel = namePanel();
    screen->reloadLayout(source);
    driver->pump();
    ASSERT_EQ(grid.numberOfSections(), 1);
    EXPECT_EQ(grid.numberOfItems(0), 15);
    auto cell = std::dynamic_pointer_cast<plexora::ReportLayoutCell>(grid.cellForItem({0, 0}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->panelView());
    // The view is looked up under "name", the placeholder's text without its "${" and "}". `at`
    // throws if there is no such entry, which fails the test.
    auto* text = dynamic_cast<plexora::TextView*>(cell->panelView()->viewDictionary().at("name").get());
    EXPECT_EQ(text->textLabel().attributedText().string(), "${name}") << "shown as built, without a record";
    auto size = screen->sizeForItem(grid, *std::make_shared<UIKit::UICollectionViewFlowLayout>(), {0, 0});
    // Two cells fit side by side: a grid 400 wide gives cells of 400 / 2 - 5 = 195.
    EXPECT_EQ(size.width, grid.frame().size.width / 2 - 5);
    EXPECT_EQ(size.height, 100);
    // A table cell does not belong to this collection grid, so it has no index path.
    EXPECT_EQ(screen->indexPathFor(UIKit::UITableViewCell()), std::nullopt);
}

TEST_F(ReportColumnViewControllerTest, CellsStayEmptyWithoutALayoutPanel) {
    screen->reloadLayout(std::make_shared<LayoutSource>());
    driver->pump();
    auto cell =
        std::dynamic_pointer_cast<plexora::ReportLayoutCell>(screen->collectionView()->cellForItem({0, 0}));
    ASSERT_TRUE(cell);
    // The cell itself is still made; it just has no panel view inside.
    EXPECT_FALSE(cell->panelView());
}

}  // namespace
