/*
 * Draws small solid shapes, turns them into images through the rasterising helpers, and reads
 * single pixels back to check size, position and colour. The sizes and scales are chosen so that
 * each expected pixel can be worked out by hand. Positions are given in points and converted with
 * the image's own scale, so the same style of check works at scale 1, at scale 2 and at the
 * screen's scale. The helpers that make an image are also given an empty input, for which they
 * must return nothing and not a zero-sized image.
 */
#include "AssetsFixture.h"

#include "Extensions/UIView+Image.h"

#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIWindow.h"

using namespace plexora;
using UIKit::CGRect;
using UIKit::CGSize;

namespace {

// Scale 1 makes one point one pixel, so a position such as 19.5 falls in pixel row 19.
std::shared_ptr<UIKit::UIImage> solid(CGSize size, const UIKit::UIColor& colour) {
    return UIKit::UIGraphicsImageRenderer(size, {1, false}).image([&](UIKit::CGContext& context) {
        context.setFillColor(colour);
        context.fill(CGRect({0, 0}, size));
    });
}

// Colour at a point of the image, in points.
UIKit::UIColor at(const UIKit::UIImage& image, double x, double y) {
    // The cast drops the fraction: at scale 2, x 9.5 becomes pixel 19, the last column of an image
    // 10 points wide. A position equal to the width would give 20, one past the end, so callers
    // stay below it.
    return image.bitmap().pixel(int(x * image.scale()), int(y * image.scale()));
}

class RasteriseTest : public AssetsFixture {};

TEST_F(RasteriseTest, StackIsAsWideAsTheWidestAndImagesFollowEachOther) {
    const ImageList images{solid({100, 20}, UIKit::UIColor::red()), solid({80, 30}, UIKit::UIColor::blue())};
    // The width is the larger of 100 and 80, the height is 20 + 30.
    EXPECT_EQ(sizeForVerticalStackOfImages(images), CGSize(100, 50));
    auto stack = rasterizeVerticalStackOfImages(images);
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->size(), CGSize(100, 50));
    // Pixel rows 19 and 20 lie on either side of the seam, so a gap or an overlap of a single row
    // would fail one of these two checks.
    EXPECT_EQ(at(*stack, 10, 19.5), UIKit::UIColor::red());
    EXPECT_EQ(at(*stack, 10, 20.5), UIKit::UIColor::blue()) << "the second starts at y 20";
    EXPECT_EQ(at(*stack, 79.5, 49.5), UIKit::UIColor::blue());
    // A second image stretched to the full width of 100, or pushed to the right edge, would be
    // blue here.
    EXPECT_EQ(at(*stack, 90, 30).alphaComponent(), 0) << "beside a narrower image stays transparent";

    // No images still have a size, zero by zero, but no picture.
    EXPECT_EQ(sizeForVerticalStackOfImages({}), CGSize(0, 0));
    EXPECT_FALSE(rasterizeVerticalStackOfImages({}));
}

TEST_F(RasteriseTest, MaskKeepsTheShapeAndTakesTheColour) {
    // A black square icon on a clear background.
    auto icon = UIKit::UIGraphicsImageRenderer(CGSize(10, 10), {2, false}).image([](UIKit::CGContext& context) {
        context.setFillColor(UIKit::UIColor::black());
        // The square covers 2 to 8 on both axes and leaves a clear border of 2 points. The points
        // 0.5 and 9.5 checked below lie in that border, and 5 lies inside the square.
        context.fill(CGRect(2, 2, 6, 6));
    });
    auto red = maskWithColor(*icon, UIKit::UIColor::red());
    ASSERT_TRUE(red);
    EXPECT_EQ(red->size(), icon->size());
    // The size is in points and would match even if the mask were drawn at scale 1, so the scale
    // needs its own check.
    EXPECT_EQ(red->scale(), 2);
    EXPECT_EQ(at(*red, 5, 5), UIKit::UIColor::red());
    EXPECT_EQ(at(*red, 0.5, 0.5).alphaComponent(), 0);
    EXPECT_EQ(at(*red, 9.5, 5).alphaComponent(), 0);

    UIKit::UIImage empty(CGSize(0, 0), 1);
    EXPECT_FALSE(maskWithColor(empty, UIKit::UIColor::red()));
}

TEST_F(RasteriseTest, ViewImageAtTheScreensScaleAndNoneForAnEmptyView) {
    // The view is never put in a window, so the helpers have to draw it without one.
    auto view = UIKit::UIView::make(CGRect(0, 0, 40, 20));
    view->setBackgroundColor(UIKit::UIColor::green());
    auto image = rasterizeView(*view);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), CGSize(40, 20));
    EXPECT_EQ(image->scale(), UIKit::UIScreen::main().scale());
    EXPECT_EQ(at(*image, 20, 10), UIKit::UIColor::green());
    auto rendered = asImage(*view);
    ASSERT_TRUE(rendered);
    // The last point in both directions, which shows that the drawing reaches the bottom right
    // corner.
    EXPECT_EQ(at(*rendered, 39, 19), UIKit::UIColor::green());

    // A zero width is enough to make the view empty, although its height is 20.
    auto empty = UIKit::UIView::make(CGRect(0, 0, 0, 20));
    EXPECT_FALSE(rasterizeView(*empty));
    EXPECT_FALSE(asImage(*empty));
}

// One section of three coloured rows under a header, no footer.
class ColouredRows : public UIKit::UITableViewDataSource, public UIKit::UITableViewDelegate {
public:
    long numberOfSections(UIKit::UITableView&) override { return sections; }
    long numberOfRows(UIKit::UITableView&, long) override { return 3; }
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& table,
                                                       const Foundation::IndexPath& indexPath) override {
        auto cell = table.dequeueReusableCell("row", indexPath);
        const UIKit::UIColor colours[] = {UIKit::UIColor::red(), UIKit::UIColor::green(), UIKit::UIColor::blue()};
        // The colour is set on the content view and not on the cell, so the pixels show which of
        // the two was drawn. The array has one entry for each of the three rows.
        cell->contentView().setBackgroundColor(colours[indexPath.row]);
        // The accessory takes room at the right edge, so the content view is narrower than the
        // table. The test looks for the clear strip this leaves beside each row.
        cell->setAccessoryType(UIKit::UITableViewCellAccessoryType::disclosureIndicator);
        return cell;
    }
    UIKit::CGFloat heightForRow(UIKit::UITableView&, const Foundation::IndexPath&) override { return 44; }
    UIKit::CGFloat heightForHeader(UIKit::UITableView&, long) override { return 30; }
    UIKit::CGFloat heightForFooter(UIKit::UITableView&, long) override { return 0; }
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView&, long) override {
        auto header = UIKit::UIView::make();
        header->setBackgroundColor(UIKit::UIColor::yellow());
        return header;
    }
    // Read at each reload, so a test can empty the table by setting this to 0 and reloading.
    long sections = 1;
};

TEST_F(RasteriseTest, TableImageStacksHeaderAndRowContentsAndNoneWhenEmpty) {
    auto window = std::make_shared<UIKit::UIWindow>(CGRect({0, 0}, {390, 844}));
    window->makeKeyAndVisible();
    auto table = UIKit::UIView::make<UIKit::UITableView>(CGRect(0, 0, 390, 600), UIKit::UITableViewStyle::plain);
    auto rows = std::make_shared<ColouredRows>();
    table->registerCell<UIKit::UITableViewCell>("row");
    table->setDataSource(rows);
    table->setDelegate(rows);
    window->addSubview(table);
    // The rows have to be loaded and laid out before the table is drawn, since the image is built
    // from their views.
    table->reloadData();
    table->layoutIfNeeded();

    auto image = rasterize(*table);
    ASSERT_TRUE(image);
    // 30 for the header and 132 for the rows make 162. The table's own height of 600 plays no
    // part.
    EXPECT_DOUBLE_EQ(image->size().height, 30 + 3 * 44);
    EXPECT_DOUBLE_EQ(image->size().width, 390) << "the widest part, the header";
    EXPECT_EQ(at(*image, 5, 15), UIKit::UIColor::yellow());
    // The middle of row n is at 30 + 44 * n + 22, so the three rows are read at y 52, 96 and 140.
    EXPECT_EQ(at(*image, 5, 30 + 22), UIKit::UIColor::red());
    EXPECT_EQ(at(*image, 5, 30 + 44 + 22), UIKit::UIColor::green());
    EXPECT_EQ(at(*image, 5, 30 + 88 + 22), UIKit::UIColor::blue());
    EXPECT_EQ(at(*image, 389, 30 + 22).alphaComponent(), 0) << "the content view, not the accessory";

    // Without sections the header goes too, which leaves nothing to draw.
    rows->sections = 0;
    table->reloadData();
    EXPECT_FALSE(rasterize(*table));
}

}  // namespace
