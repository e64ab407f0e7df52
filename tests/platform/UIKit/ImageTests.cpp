/*
 * Draws small pictures through renderer closures or straight into a CGContext, then reads the
 * bitmap back pixel by pixel. Drawing is given in points while pixel reads use bitmap coordinates,
 * so the scale decides which pixel belongs to which point. The colour strings hold red, green,
 * blue and alpha, two hex digits each. The symbol test compares whole pictures instead, reducing
 * each one to a string of inked and empty pixels and collecting the strings in a set.
 */
#include "ViewTestFixture.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

using namespace UIKit;

namespace {
class ImageTest : public ViewTestFixture {};
}  // namespace

TEST_F(ImageTest, RendererDrawsIntoABitmapAtTheScreenScale) {
    // At scale 2 the 10 by 4 point picture becomes 20 by 8 pixels. Pixel (2, 2) is point (1, 1) in
    // the red half, pixel (12, 1) falls in the blue strip, and pixel (12, 6) is point (6, 3),
    // below that strip, which ends at y 2.
    PlatformSettings::setDisplayScale(2);
    UIGraphicsImageRenderer renderer(CGSize{10, 4});
    auto image = renderer.image([](CGContext& ctx) {
        ctx.setFillColor(UIColor::red());
        ctx.fill(CGRect(0, 0, 5, 4));
        ctx.setFillColor(UIColor::blue().withAlphaComponent(0.5));
        ctx.fill(CGRect(5, 0, 5, 2));
    });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (CGSize{10, 4}));
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->bitmap().width, 20);
    EXPECT_EQ(image->bitmap().height, 8);
    EXPECT_EQ(image->bitmap().pixel(2, 2).hexString(true), "#FF0000FF");
    EXPECT_EQ(image->bitmap().pixel(12, 1).hexString(true), "#0000FF80");
    EXPECT_EQ(image->bitmap().alphaAt(12, 6), 0) << "undrawn pixels stay transparent";
    EXPECT_EQ(UIGraphicsImageRenderer(CGSize{0, 10}).image([](CGContext&) {}), nullptr);
}

TEST_F(ImageTest, SourceInTintKeepsTheShape) {
    UIGraphicsImageRendererFormat format;
    format.scale = 1;
    auto icon = UIGraphicsImageRenderer(CGSize{4, 4}, format).image([](CGContext& ctx) {
        ctx.setFillColor(UIColor::black());
        ctx.fill(CGRect(1, 1, 2, 2));
    });
    auto tinted = UIGraphicsImageRenderer(CGSize{4, 4}, format).image([&](CGContext& ctx) {
        ctx.draw(*icon, CGRect(0, 0, 4, 4));
        // sourceIn keeps the new colour only where the destination already has alpha, so the icon
        // must be drawn first. Its ink covers pixels 1 and 2 on both axes, leaving (0, 0) and (3,
        // 3) clear.
        ctx.setBlendMode(CGBlendMode::sourceIn);
        ctx.setFillColor(UIColor::red());
        ctx.fill(CGRect(0, 0, 4, 4));
    });
    EXPECT_EQ(tinted->bitmap().pixel(1, 1).hexString(true), "#FF0000FF");
    EXPECT_EQ(tinted->bitmap().alphaAt(0, 0), 0);
    EXPECT_EQ(tinted->bitmap().alphaAt(3, 3), 0);
}

TEST_F(ImageTest, TransformsAndClipsApplyToFills) {
    CGContext ctx({10, 10}, 1);
    ctx.translateBy(5, 5);
    // The clip is given in the translated space, so it covers bitmap pixels 5 and 6 on both axes;
    // the fill alone would reach pixel 9.
    ctx.clip(CGRect(0, 0, 2, 2));
    ctx.setFillColor(UIColor::green());
    ctx.fill(CGRect(0, 0, 5, 5));
    EXPECT_EQ(ctx.bitmap().alphaAt(5, 5), 255);
    EXPECT_EQ(ctx.bitmap().alphaAt(6, 6), 255);
    EXPECT_EQ(ctx.bitmap().alphaAt(7, 7), 0) << "clipped";
    EXPECT_EQ(ctx.bitmap().alphaAt(4, 4), 0) << "translated";
    // The log records the rectangle as passed in, before translation and clipping.
    EXPECT_EQ(ctx.operations(), std::vector<std::string>{"fill (0, 0, 5, 5) #00FF00FF"});
}

namespace {

// How many of the picture's pixels carry ink, and a signature of where.
std::pair<int, std::string> inkOf(const UIImage& image) {
    const Bitmap& bitmap = image.bitmap();
    int inked = 0;
    std::string where;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const bool ink = bitmap.pixel(x, y).alphaComponent() > 0.5;
            inked += ink;
            where += ink ? '#' : '.';
        }
    }
    // Rows are joined without separators, so signatures compare fairly only between pictures of
    // one size.
    return {inked, where};
}

// The system's symbols are drawn, each its own shape, as templates tinted
// where they are shown; a name the system has no symbol for gives none.
TEST_F(ImageTest, SystemSymbolsAreDrawnEachInItsOwnShape) {
    std::set<std::string> shapes;
    for (const char* name : {"trash", "doc.text.viewfinder", "pencil", "xmark.circle.fill", "plus.circle",
                             "info.circle", "mic", "calendar"}) {
        SCOPED_TRACE(name);
        const auto symbol = UIImage::systemNamed(name);
        ASSERT_TRUE(symbol);
        EXPECT_TRUE(symbol->isSymbolImage());
        EXPECT_EQ(symbol->renderingMode(), UIImageRenderingMode::alwaysTemplate);
        EXPECT_EQ(symbol->size(), (CGSize{24, 24}));
        const auto [inked, where] = inkOf(*symbol);
        const int all = symbol->bitmap().width * symbol->bitmap().height;
        EXPECT_GT(inked, all / 20) << "the symbol shows";
        EXPECT_LT(inked, all * 9 / 10) << "a shape, not a filled square";
        shapes.insert(where);
    }
    EXPECT_EQ(shapes.size(), 8u) << "no two symbols drawn alike";
    EXPECT_FALSE(UIImage::systemNamed("no.such.symbol"));
    EXPECT_FALSE(UIImage::systemNamed(""));
}

}  // namespace
