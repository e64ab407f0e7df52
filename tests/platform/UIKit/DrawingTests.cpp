/*
 * Checks drawing from single context calls up to whole screens by reading pixels back. The lower
 * tests draw straight into a CGContext or render a layer tree; the others build a controller, hand
 * it to a TestDriver, pump or take a snapshot, and then probe the bitmap at places worked out from
 * frames. Probes are in pixels while frames are in points, so each test fixes the display scale or
 * converts by it. Bars and their items are told apart by colour: tinted ink is blue, title ink is
 * dark, and the background is neither. Small view classes between the tests record or colour what
 * the display pass does to them.
 */
#include "BuildPaths.h"
#include "ViewTestFixture.h"
#include "support/TextContrast.h"

#include "Foundation/Data.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/FontRegistry.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIVisualEffectView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace UIKit;

namespace {

class DrawingTest : public ViewTestFixture {};

// Whether any pixel of the rectangle (pixel coordinates) has ink.
bool inked(const Bitmap& bitmap, int x0, int y0, int x1, int y1) {
    // The upper bounds are exclusive, so an empty rectangle has no ink. Only alpha is looked at:
    // on an opaque window snapshot every pixel counts as inked, and such tests compare colours
    // instead.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (bitmap.alphaAt(x, y) > 0) return true;
    return false;
}

// A ring of two circles drawn the same way round.
UIBezierPath ring() {
    // Both circles turn the same way, so the centre has a winding number of 2: the winding rule
    // fills it, while the even-odd rule sees an even count and leaves a hole.
    UIBezierPath path = UIBezierPath::arc({10, 10}, 8, 0, 2 * M_PI, true);
    path.close();
    // Moves to the inner arc's own start, centre 10 plus radius 4 at angle 0, so that no line
    // joins the two circles.
    path.move({14, 10});
    path.addArc({10, 10}, 4, 0, 2 * M_PI, true);
    path.close();
    return path;
}

}  // namespace

TEST_F(DrawingTest, PathsFillStrokeAndClipAsThePlatformDraws) {
    struct Case {
        const char* what;
        std::function<void(CGContext&)> draw;
        CGPoint inked;      // a pixel that must be red
        CGPoint untouched;  // a pixel that must stay clear
    };
    const Case cases[] = {
        {"winding fill covers the inner circle",
         [](CGContext& c) { c.fillPath(ring(), CGPathFillRule::winding); },
         {10, 10},
         {1, 1}},
        {"even-odd fill leaves it out",
         [](CGContext& c) { c.fillPath(ring(), CGPathFillRule::evenOdd); },
         {10, 3},
         {10, 10}},
        {"a stroke covers its width about the line",
         [](CGContext& c) {
             // A width of 4 about y = 10 covers y from 8 to 12: row 11 is red and row 14 stays
             // clear.
             UIBezierPath line;
             line.move({2, 10});
             line.addLine({18, 10});
             c.setLineWidth(4);
             c.strokePath(line);
         },
         {10, 11},
         {10, 14}},
        {"a round cap reaches past the end, a butt cap does not",
         [](CGContext& c) {
             // Both lines end at x = 10, and both probes sit in the column from 10 to 11, just
             // past the end. The round cap reaches 2 points further, half the width, and covers
             // its probe; the butt cap stops at 10.
             UIBezierPath line;
             line.move({5, 5});
             line.addLine({10, 5});
             c.setLineWidth(4);
             c.setLineCap(CGLineCap::round);
             c.strokePath(line);
             // Emptied before reuse, or the second stroke would carry the first line along with
             // it.
             line.removeAllPoints();
             line.move({5, 15});
             line.addLine({10, 15});
             c.setLineCap(CGLineCap::butt);
             c.strokePath(line);
         },
         {10, 4},
         {10, 14}},
        {"dashes leave gaps",
         [](CGContext& c) {
             UIBezierPath line;
             line.move({0, 10});
             line.addLine({20, 10});
             c.setLineWidth(2);
             // Phase 0 starts with a full dash: x from 0 to 4 is inked and 4 to 8 is the gap,
             // which puts pixel 2 in a dash and pixel 6 between two.
             c.setLineDash(0, {4, 4});
             c.strokePath(line);
         },
         {2, 10},
         {6, 10}},
        {"a clip by a path keeps fills inside it",
         [](CGContext& c) {
             // The clip is a circle of radius 5 about (5, 5). The fill after it covers the whole
             // canvas, so the clear pixel at (15, 15) can only come from the clip.
             c.clip(UIBezierPath::ovalIn(CGRect(0, 0, 10, 10)));
             c.fill(CGRect(0, 0, 20, 20));
         },
         {5, 5},
         {15, 15}},
        {"transforms move and turn what follows",
         [](CGContext& c) {
             // The order matters: the turn happens about the moved origin. A point (x, y) lands at
             // (10 - y, 10 + x), so the bar covers x from 8 to 10 and y from 10 to 18. Without the
             // turn it would cover the probe at (15, 10).
             c.translateBy(10, 10);
             c.rotate(M_PI / 2);
             c.fill(CGRect(0, 0, 8, 2));  // now runs down from the centre
         },
         {9, 15},
         {15, 10}},
        {"copy with a clear colour clears inside the shape only",
         [](CGContext& c) {
             c.fill(CGRect(0, 0, 20, 20));
             // Normal blending with a clear colour would leave the red as it is; copy replaces the
             // pixels, alpha included.
             c.setBlendMode(CGBlendMode::copy);
             c.setFillColor(UIColor::clear());
             c.fillEllipse(CGRect(0, 0, 10, 10));
         },
         {15, 15},
         {5, 5}},
        {"a clockwise arc runs from its start angle towards growing angles",
         [](CGContext& c) {
             // With y growing downwards, angles from 0 to a quarter turn run from the right to the
             // bottom. The probes are the arc's middle at 45 degrees, pixel (15, 15), and its
             // mirror above the centre, pixel (15, 4).
             c.setLineWidth(2);
             c.strokePath(UIBezierPath::arc({10, 10}, 8, 0, M_PI / 2, true));
         },
         {10 + 8 * std::cos(M_PI / 4), 10 + 8 * std::sin(M_PI / 4)},
         {10 + 8 * std::cos(-M_PI / 4), 10 + 8 * std::sin(-M_PI / 4)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new context for each case keeps clips, transforms and blend modes from leaking into
        // the next. Fill and stroke are both red, so one check serves either kind of drawing.
        CGContext context({20, 20}, 1);
        context.setFillColor(UIColor::red());
        context.setStrokeColor(UIColor::red());
        c.draw(context);
        const Bitmap& bitmap = context.bitmap();
        // The string includes alpha, so a pixel partly covered by a smoothed edge fails. A new
        // probe has to lie wholly inside the shape.
        EXPECT_EQ(bitmap.pixel(int(c.inked.x), int(c.inked.y)).hexString(true), "#FF0000FF");
        EXPECT_EQ(bitmap.alphaAt(int(c.untouched.x), int(c.untouched.y)), 0);
    }
}

TEST_F(DrawingTest, TextLandsInsideItsRectangleInTheFillColour) {
    // At scale 2 the text's rectangle covers pixels 20 to 220 across and 20 to 60 down; the checks
    // below use those numbers.
    CGContext context({120, 40}, 2);
    context.setFillColor(UIColor::blue());
    CGTextOptions options;
    options.numberOfLines = 1;
    context.drawText(NSAttributedString("Work Orders"), CGRect(10, 10, 100, 20), options);
    const Bitmap& bitmap = context.bitmap();
    EXPECT_TRUE(inked(bitmap, 20, 20, 220, 60));
    // The margins allow glyphs a small overhang: 4 pixels above the rectangle and 2 before it.
    EXPECT_FALSE(inked(bitmap, 0, 0, 240, 16)) << "nothing above the rectangle";
    EXPECT_FALSE(inked(bitmap, 0, 0, 18, 80)) << "nothing before it";
    // Some pixel is fully the text's colour.
    bool blue = false;
    // Smoothed edges give blended pixels, so exact blue has to come from the core of a stroke. The
    // search stops at the first one.
    for (int y = 20; y < 60 && !blue; ++y)
        for (int x = 20; x < 220 && !blue; ++x) blue = bitmap.pixel(x, y).hexString(true) == "#0000FFFF";
    EXPECT_TRUE(blue);
    // The context also logs its operations as text, and there the rectangle stands in points, not
    // in pixels.
    EXPECT_EQ(context.operations().back(), "text \"Work Orders\" in (10, 10, 100, 20)");
}

// Left and right are sides of the rectangle whatever the text's script: an
// Arabic placeholder set to the right lands beside the Latin texts above it.
TEST_F(DrawingTest, TextAlignedLeftOrRightLandsOnThatSideInEveryScript) {
    struct Case {
        const char* text;
        NSTextAlignment alignment;
        bool onTheRight;
    } cases[] = {
        {"Home", NSTextAlignment::right, true},
        {"\xD8\xA7\xD8\xB3\xD9\x85 \xD8\xA7\xD9\x84\xD8\xB1\xD8\xA7\xD8\xA8\xD8\xB7", NSTextAlignment::right,
         true},
        {"Home", NSTextAlignment::left, false},
        {"\xD8\xA7\xD8\xB3\xD9\x85 \xD8\xA7\xD9\x84\xD8\xB1\xD8\xA7\xD8\xA8\xD8\xB7", NSTextAlignment::left,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.onTheRight ? " right" : " left"));
        CGContext context({300, 30}, 1);
        context.setFillColor(UIColor::black());
        CGTextOptions options;
        options.numberOfLines = 1;
        options.alignment = c.alignment;
        context.drawText(NSAttributedString(c.text), CGRect(0, 0, 300, 30), options);
        const Bitmap& bitmap = context.bitmap();
        // Ink is looked for in the outer thirds of the 300-pixel canvas, and exactly one of them
        // must have some. The middle third is left open, since the text's width is not fixed here.
        EXPECT_EQ(inked(bitmap, 200, 0, 300, 30), c.onTheRight);
        EXPECT_EQ(inked(bitmap, 0, 0, 100, 30), !c.onTheRight);
    }
}

TEST_F(DrawingTest, RegisteredIconFontsDrawTheirGlyphs) {
    // Registering yields the names of the fonts in the file, and a face is then looked up by name.
    // The assertions stop the test before an empty result is dereferenced.
    auto names =
        FontRegistry::ensureRegistered(plx::build::resourcesDir() + "/bundle/fontawesome-webfont.ttf");
    ASSERT_TRUE(names);
    auto face = FontRegistry::face(names->front());
    ASSERT_TRUE(face);
    CGContext context({40, 40}, 1);
    Attributes attributes{{std::string(NSAttributedStringKey::font), FontRegistry::font(*face, 24)}};
    // U+F015, the house of the icon font: a glyph no system font has.
    context.drawText(NSAttributedString("\xEF\x80\x95", attributes), CGRect(4, 4, 32, 32));
    EXPECT_TRUE(inked(context.bitmap(), 0, 0, 40, 40));
}

TEST_F(DrawingTest, LayersDrawCornersBordersOpacityMasksAndPartialStrokes) {
    // The root is split into four quarters of 20 points, one feature in each, so that one
    // rendering can be probed for all of them.
    auto root = CALayer::layer();
    root->setFrame(CGRect(0, 0, 40, 40));

    auto rounded = CALayer::layer();
    rounded->setFrame(CGRect(0, 0, 20, 20));
    rounded->setBackgroundColor(UIColor::red());
    rounded->setCornerRadius(8);
    // The border lies inside the layer's edge, over its background: row 0 is blue at x = 10, while
    // the centre stays red.
    rounded->setBorderWidth(2);
    rounded->setBorderColor(UIColor::blue());
    root->addSublayer(rounded);

    auto faded = CALayer::layer();
    faded->setFrame(CGRect(20, 0, 20, 20));
    faded->setBackgroundColor(UIColor::red());
    // Half of 255 rounds to 128, hex 80. The probe still reads a full FF of red because pixel
    // colours come back without alpha multiplied in.
    faded->setOpacity(0.5);
    root->addSublayer(faded);

    auto hidden = CALayer::layer();
    hidden->setFrame(CGRect(0, 20, 20, 20));
    hidden->setBackgroundColor(UIColor::red());
    hidden->setHidden(true);
    root->addSublayer(hidden);

    auto masked = CALayer::layer();
    masked->setFrame(CGRect(20, 20, 20, 20));
    masked->setBackgroundColor(UIColor::green());
    auto mask = CAShapeLayer::layer();
    // The mask's frame is in the masked layer's own coordinates. Its path keeps the left 10
    // points, which are x from 20 to 30 in the root: pixel 25 shows and pixel 35 is cut away.
    mask->setFrame(CGRect(0, 0, 20, 20));
    mask->setPath(UIBezierPath::rect(CGRect(0, 0, 10, 20)));
    masked->setMask(mask);
    root->addSublayer(masked);

    CGContext context({40, 40}, 1);
    root->render(context);
    const Bitmap& b = context.bitmap();
    EXPECT_EQ(b.alphaAt(0, 0), 0) << "outside the rounded corner";
    EXPECT_EQ(b.pixel(10, 10).hexString(true), "#FF0000FF");
    EXPECT_EQ(b.pixel(10, 0).hexString(true), "#0000FFFF") << "border along the top";
    EXPECT_EQ(b.pixel(30, 10).hexString(true), "#FF000080") << "half opacity";
    EXPECT_EQ(b.alphaAt(10, 30), 0) << "hidden";
    EXPECT_EQ(b.pixel(25, 30).hexString(true), "#00FF00FF") << "inside the mask";
    EXPECT_EQ(b.alphaAt(35, 30), 0) << "outside the mask";

    // A stroke ended halfway draws the first half of its path only.
    auto shape = CAShapeLayer::layer();
    shape->setFrame(CGRect(0, 0, 40, 40));
    UIBezierPath line;
    line.move({0, 20});
    line.addLine({40, 20});
    shape->setPath(line);
    // Takes the fill away so that whatever ink is found belongs to the stroke.
    shape->setFillColor(std::nullopt);
    shape->setStrokeColor(UIColor::black());
    shape->setLineWidth(4);
    // The path is 40 points long, so the stroke stops at x = 20: x = 10 is inked and x = 30 is
    // not.
    shape->setStrokeEnd(0.5);
    CGContext half({40, 40}, 1);
    shape->render(half);
    EXPECT_EQ(half.bitmap().alphaAt(10, 20), 255);
    EXPECT_EQ(half.bitmap().alphaAt(30, 20), 0);
}

TEST_F(DrawingTest, ImagesEncodeAsPNG) {
    UIGraphicsImageRendererFormat format;
    // At scale 1 the image has as many pixels as points, so the PNG must state 3 by 2.
    format.scale = 1;
    auto image = UIGraphicsImageRenderer(CGSize{3, 2}, format).image([](CGContext& context) {
        // While the closure runs, the context it is given is also the current one, so code that
        // asks for the current context draws into the same image.
        EXPECT_EQ(UIGraphicsGetCurrentContext(), &context);
        context.setFillColor(UIColor::green());
        context.fill(CGRect(0, 0, 3, 2));
    });
    ASSERT_TRUE(image);
    auto png = image->pngData();
    ASSERT_TRUE(png);
    const auto& bytes = png->vector();
    // Guards the fixed offsets below. A PNG starts with 8 signature bytes, then 4 of length and 4
    // of chunk type; width fills bytes 16 to 19 and height 20 to 23, high byte first, so small
    // values stand in the last byte of each.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_EQ(bytes[19], 3) << "width";
    EXPECT_EQ(bytes[23], 2) << "height";
    EXPECT_FALSE(UIImage(CGSize{3, 2}, 1).pngData()) << "an asset without pixels has no PNG";
}

namespace {

// A view that draws itself: a disc in its colour, counting its passes.
class DiscView : public UIView {
public:
    using UIView::UIView;
    int passes = 0;
    bool drawsNothing = false;
    void draw(CGRect rect) override {
        // Counted before the early return, so a pass that draws nothing still counts as a pass.
        ++passes;
        if (drawsNothing) return;
        CGContext* context = UIGraphicsGetCurrentContext();
        // On failure this leaves draw alone, not the test that caused it; the test still ends up
        // failed.
        ASSERT_NE(context, nullptr);
        EXPECT_TRUE(context->bitmap().empty()) << "draw(_:) records; it paints no pixels";
        context->setFillColor(UIColor::orange());
        context->fillEllipse(rect);
    }
};

}  // namespace

// The display pass goes only where a view needs display: a view told deep
// in a branch draws, its neighbours do not; one told while it or a view above
// it is hidden draws once it shows, there or wherever it has moved meanwhile.
TEST_F(DrawingTest, AViewToldToDrawDrawsOnceItShowsWhereverItIs) {
    auto controller = std::make_shared<UIViewController>();
    TestDriver driver(controller);
    // The tree is branch, then deep, then disc and neighbour side by side. The second child of the
    // root, other, stays visible throughout and later takes the moved disc.
    auto branch = UIView::make(CGRect(0, 100, 300, 300));
    auto other = UIView::make(CGRect(0, 400, 300, 100));
    auto deep = UIView::make(CGRect(0, 0, 300, 300));
    auto disc = UIView::make<DiscView>(CGRect(20, 20, 40, 40));
    auto neighbour = UIView::make<DiscView>(CGRect(100, 20, 40, 40));
    controller->view()->addSubview(branch);
    controller->view()->addSubview(other);
    branch->addSubview(deep);
    deep->addSubview(disc);
    deep->addSubview(neighbour);
    driver.pump();
    ASSERT_EQ(disc->passes, 1);
    ASSERT_EQ(neighbour->passes, 1);

    disc->setNeedsDisplay();
    driver.pump();
    EXPECT_EQ(disc->passes, 2);
    EXPECT_EQ(neighbour->passes, 1) << "not told";

    struct Case {
        const char* what;
        // A plain pointer is enough: the shared pointers above keep the views alive past the loop.
        UIView* hidden;
        bool moves;
    };
    for (const Case& c :
         {Case{"itself hidden", disc.get(), false}, Case{"a view above hidden", branch.get(), false},
          Case{"moved while a view above was hidden", branch.get(), true}}) {
        SCOPED_TRACE(c.what);
        // Passes add up over the cases, so each one compares with its own starting count.
        const int before = disc->passes;
        c.hidden->setHidden(true);
        // Told while hidden: the request has to outlive a pump that draws nothing.
        disc->setNeedsDisplay();
        driver.pump();
        EXPECT_EQ(disc->passes, before) << "hidden, nothing is drawn";
        // The new parent is visible although the branch is still hidden, so the next pump draws
        // the disc before anything is unhidden. In the other two cases that pump must still draw
        // nothing.
        if (c.moves) other->addSubview(disc);
        driver.pump();
        EXPECT_EQ(disc->passes, before + (c.moves ? 1 : 0)) << "drawn once it shows";
        c.hidden->setHidden(false);
        driver.pump();
        // One more pass in all three cases: a disc already drawn under its new parent must not
        // draw again when the old branch shows.
        EXPECT_EQ(disc->passes, before + 1) << "drawn once it shows";
        // Puts the disc back in its first place. The pump after it settles what the move brings.
        if (c.moves) deep->addSubview(disc);
        driver.pump();
    }
    // It was hidden and shown with the branch, but that alone is no reason for another pass.
    EXPECT_EQ(neighbour->passes, 1);
}

TEST_F(DrawingTest, ViewsDrawOnceThenOnlyWhenToldAndTheSnapshotShowsIt) {
    PlatformSettings::setDisplayScale(2);
    auto controller = std::make_shared<UIViewController>();
    TestDriver driver(controller);
    auto disc = UIView::make<DiscView>(CGRect(20, 100, 40, 40));
    auto label = UIView::make<UILabel>(CGRect(20, 200, 200, 30));
    label->setText("Visit Calendar");
    label->setTextColor(UIColor::black());
    controller->view()->setBackgroundColor(UIColor::white());
    controller->view()->addSubview(disc);
    controller->view()->addSubview(label);
    driver.pump();
    EXPECT_EQ(disc->passes, 1);
    driver.pump();
    EXPECT_EQ(disc->passes, 1) << "no new pass without a reason";
    disc->setNeedsDisplay();
    driver.pump();
    EXPECT_EQ(disc->passes, 2);
    // Outside the redraw mode a new size keeps the recorded drawing. The same kind of change is
    // tried again below with the mode set.
    disc->setFrame(CGRect(20, 100, 50, 50));
    driver.pump();
    EXPECT_EQ(disc->passes, 2) << "a new size alone draws nothing new";
    disc->setContentMode(UIViewContentMode::redraw);
    // Back to 40 by 40, which the probes below rely on: the disc's centre is at (40, 120), and
    // (21, 101) lies in the corner the circle leaves free.
    disc->setFrame(CGRect(20, 100, 40, 40));
    driver.pump();
    EXPECT_EQ(disc->passes, 3) << "the redraw mode draws again at a new size";

    auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    // Converts points to pixels with the picture's own scale, so the probes hold if the display
    // scale above is changed.
    const double s = shot->scale();
    const Bitmap& b = shot->bitmap();
    EXPECT_EQ(b.width, int(driver.window()->bounds().size.width * s));
    EXPECT_EQ(b.pixel(int(40 * s), int(120 * s)).hexString(), UIColor::orange().hexString());
    EXPECT_EQ(b.pixel(int(21 * s), int(101 * s)).hexString(), "#FFFFFF") << "outside the disc";
    // The label's ink lies inside its frame.
    EXPECT_TRUE(inked(b, 0, 0, 1, 1)) << "the screen is opaque";
    // Counts whatever is not white from 20 points above the label to 20 below it, over the full
    // width of the screen. The disc ends at y = 140 and so stays out of the band.
    int dark = 0, darkOutside = 0;
    for (int y = int(180 * s); y < int(250 * s); ++y) {
        for (int x = 0; x < b.width; ++x) {
            if (b.pixel(x, y).hexString() == "#FFFFFF") continue;
            const bool inside = x >= 20 * s && x < 220 * s && y >= 200 * s && y < 230 * s;
            (inside ? dark : darkOutside)++;
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(darkOutside, 0);

    // The pass still runs but records nothing, so the earlier disc has to give way to the white
    // background at its centre.
    disc->drawsNothing = true;
    disc->setNeedsDisplay();
    driver.pump();
    EXPECT_EQ(driver.snapshot()->bitmap().pixel(int(40 * s), int(120 * s)).hexString(), "#FFFFFF")
        << "an empty pass leaves no drawing behind";

    const std::string file = ::testing::TempDir() + "plexora-drawing-snapshot.png";
    ASSERT_TRUE(driver.saveSnapshot(file));
    std::FILE* png = std::fopen(file.c_str(), "rb");
    ASSERT_TRUE(png);
    char signature[4] = {};
    // Reads the first 4 signature bytes; the letters PNG follow the first one.
    EXPECT_EQ(std::fread(signature, 1, 4, png), 4u);
    std::fclose(png);
    std::remove(file.c_str());
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // /dev/null is not a folder, so no file can be made below it and saving has to report false.
    EXPECT_FALSE(driver.saveSnapshot("/dev/null/shot.png"));
}

// A label wrapping freely draws the lines its own layout made: one that
// hugs a one-line text keeps it on one line, though the drawn glyphs are
// wider than the measured ones ("Othe" over "r" before); a text laid out on
// two lines still shows two.
// No backdrop is blurred here, but a blur view still frosts what lies
// behind it by its style, within its rounded corners, so that its content
// reads over a busy picture.
TEST_F(DrawingTest, ABlurViewFrostsWhatLiesBehindItByItsStyle) {
    PlatformSettings::setDisplayScale(1);
    auto controller = std::make_shared<UIViewController>();
    TestDriver driver(controller);
    // The channels add up to 1.0 out of 3, which leaves room for a clear shift both up and down.
    const UIColor behind(0.8, 0.1, 0.1);
    controller->view()->setBackgroundColor(behind);
    struct Case {
        std::optional<UIBlurEffectStyle> style;
        bool lighter, darker;
    } cases[] = {
        {UIBlurEffectStyle::light, true, false},
        {UIBlurEffectStyle::extraLight, true, false},
        {UIBlurEffectStyle::dark, false, true},
        {UIBlurEffectStyle::systemMaterial, true, false},
        {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        // Without a style the view gets no effect, and the background must then show unchanged
        // within the tolerance.
        auto blur = UIView::make<UIVisualEffectView>(c.style ? UIBlurEffect::make(*c.style) : nullptr);
        blur->setFrame(CGRect(20, 100, 100, 60));
        blur->layer().setCornerRadius(12);
        controller->view()->addSubview(blur);
        driver.pump();
        const auto shot = driver.snapshot();
        ASSERT_TRUE(shot);
        double r = 0, g = 0, b = 0, a = 0;
        // The centre of the view, which spans 20 to 120 across and 100 to 160 down, well away from
        // its edges.
        shot->bitmap().pixel(70, 130).getRed(&r, &g, &b, &a);
        // Sums stand for brightness. With 1.0 behind, lighter means above 1.3 and darker means
        // below 0.7; anything between counts as neither, so both columns are checked in each case.
        const double light = r + g + b, before = 0.8 + 0.1 + 0.1;
        EXPECT_EQ(light > before + 0.3, c.lighter) << int(c.style.value_or(UIBlurEffectStyle(-1)));
        EXPECT_EQ(light < before - 0.3, c.darker) << int(c.style.value_or(UIBlurEffectStyle(-1)));
        // The first pixel is the very corner of the view's frame and the second lies outside it.
        // With a radius of 12 the frosting must not reach the corner, so the two are equal.
        EXPECT_EQ(shot->bitmap().pixel(20, 100).hexString(), shot->bitmap().pixel(10, 90).hexString())
            << "the corner stays round";
        // Taken away again, or the next style would be laid over this one.
        blur->removeFromSuperview();
    }
}

// A toolbar given an empty background image is clear while translucent and
// opaque in its tint when not, as a themed header bar relies on.
TEST_F(DrawingTest, AToolbarWithAnEmptyBackgroundShowsItsTintOnlyWhenOpaque) {
    PlatformSettings::setDisplayScale(1);
    auto controller = std::make_shared<UIViewController>();
    TestDriver driver(controller);
    controller->view()->setBackgroundColor(UIColor::white());
    // The column shown is the expected colour inside the bar. A tint of (0, 0.6, 0.2) gives 0, 153
    // and 51, hex 009933; white means that the screen behind shows.
    struct Case {
        const char* name;
        bool translucent;
        bool emptyImage;
        std::optional<UIColor> tint;
        UIBarStyle style;
        const char* shown;
    } cases[] = {
        {"opaque, tinted", false, true, UIColor(0, 0.6, 0.2), UIBarStyle::default_, "#009933"},
        {"opaque, black style", false, true, std::nullopt, UIBarStyle::black, "#000000"},
        {"translucent", true, true, UIColor(0, 0.6, 0.2), UIBarStyle::default_, "#FFFFFF"},
        {"no image", false, false, UIColor(0, 0.6, 0.2), UIBarStyle::default_, "#FFFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = UIView::make<UIToolbar>(CGRect(0, 100, 200, 44));
        bar->setTranslucent(c.translucent);
        bar->setBarTintColor(c.tint);
        bar->setBarStyle(c.style);
        // The last row skips this and differs from the first in nothing else, which ties the solid
        // tint to the empty image.
        if (c.emptyImage)
            bar->setBackgroundImage(std::make_shared<UIImage>(CGSize(0, 0), 1), UIBarPosition::any,
                                    UIBarMetrics::default_);
        controller->view()->addSubview(bar);
        driver.pump();
        const auto shot = driver.snapshot();
        ASSERT_TRUE(shot);
        // A point inside the bar, which covers y from 100 to 144. It has no items that could lie
        // over the probe.
        EXPECT_EQ(shot->bitmap().pixel(100, 120).hexString(), c.shown);
        bar->removeFromSuperview();
    }
}

TEST_F(DrawingTest, AWrappingLabelDrawsAsManyLinesAsItsLayoutMade) {
    PlatformSettings::setDisplayScale(1);
    struct Case {
        const char* text;
        CGFloat width;  // 0: the label's own width
        bool twoLines;
    };
    const Case cases[] = {{"Other", 0, false}, {"Replace the filter cartridge", 200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto controller = std::make_shared<UIViewController>();
        TestDriver driver(controller);
        auto label = UIView::make<UILabel>(CGRect{});
        // Zero sets no limit on the number of lines.
        label->setNumberOfLines(0);
        label->setFont(UIFont::systemFont(17));
        label->setTextColor(UIColor::black());
        label->setText(c.text);
        // The tight case: the label is exactly as wide as it says it needs. If drawing wrapped by
        // its own glyph widths, the word could break although the layout has one line.
        const CGFloat width = c.width > 0 ? c.width : label->intrinsicContentSize().width;
        const CGSize size = label->sizeThatFits({width, 0});
        label->setFrame(CGRect(20, 200, width, size.height));
        controller->view()->setBackgroundColor(UIColor::white());
        controller->view()->addSubview(label);
        driver.pump();
        // Settles what the layout decided before the picture is looked at, so a failure below
        // points to the drawing.
        ASSERT_EQ(label->visibleLineCount(), c.twoLines ? 2u : 1u);
        auto shot = driver.snapshot();
        ASSERT_TRUE(shot);
        const Bitmap& b = shot->bitmap();
        // Starts with top below bottom, so a blank picture fails the assertion after the scan.
        // Rows 150 to 300 leave space around the label at 200, so that ink outside its frame is
        // found too.
        int top = b.height, bottom = -1;
        for (int y = 150; y < 300; ++y)
            for (int x = 0; x < b.width; ++x)
                if (b.pixel(x, y).hexString() != "#FFFFFF") {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, top) << "the text shows";
        // A line of 17-point text inks less than 21 points from top to bottom.
        if (c.twoLines)
            EXPECT_GT(bottom - top, 21);
        else
            EXPECT_LE(bottom - top, 21);
        // Allows glyphs 2 pixels beyond the frame at the top and at the bottom.
        EXPECT_GE(top, 200 - 2);
        EXPECT_LE(bottom, int(200 + size.height) + 2);
    }
}

// Each drawn line sits where the label's layout put it: a capital's ink
// ends on the layout's baseline, down to the last of many lines.
TEST_F(DrawingTest, DrawnLinesSitOnTheBaselinesOfTheLayout) {
    PlatformSettings::setDisplayScale(2);
    auto controller = std::make_shared<UIViewController>();
    TestDriver driver(controller);
    controller->view()->setBackgroundColor(UIColor::white());
    auto label = UIView::make<UILabel>(CGRect{});
    label->setNumberOfLines(0);
    label->setFont(UIFont::systemFont(20));
    label->setTextColor(UIColor::black());
    // Seven breaks make eight lines. An H stands flat on its baseline with nothing below it, so
    // the lowest inked row of a line marks the baseline.
    label->setText("H\nH\nH\nH\nH\nH\nH\nH");
    const CGSize size = label->sizeThatFits({100, 0});
    label->setFrame(CGRect(20, 100, 100, size.height));
    controller->view()->addSubview(label);
    driver.pump();
    const TextLayout layout = label->textLayout();
    ASSERT_EQ(layout.lines.size(), 8u);
    auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    const Bitmap& b = shot->bitmap();
    const auto inkedRow = [&](int y) {
        // Columns 40 to 240 are the label's 20 to 120 points at scale 2.
        for (int x = 40; x < 240; ++x)
            if (b.pixel(x, y).hexString() != "#FFFFFF") return true;
        return false;
    };
    // The bottom of each band of inked rows, in points.
    std::vector<double> bottoms;
    // Starts 20 points above the label and ends 20 below it. A band ends where an inked row is
    // followed by a blank one; its lower edge is y + 1 in pixels, halved into points, so a last
    // row of 239 gives 120.
    for (int y = 160; y < 2 * int(100 + size.height) + 40; ++y)
        if (inkedRow(y) && !inkedRow(y + 1)) bottoms.push_back((y + 1) / 2.0);
    // Must hold before the loop below, which pairs bands and lines by index. Two lines whose ink
    // touched would merge into one band and shift the rest.
    ASSERT_EQ(bottoms.size(), layout.lines.size()) << "one band of ink a line";
    // Baselines count from the label's top, which is at 100 in the window.
    for (std::size_t i = 0; i < bottoms.size(); ++i)
        EXPECT_NEAR(bottoms[i], 100 + layout.lines[i].baseline, 1) << "line " << i;
}

// Bar items show from the bar's outer edges inwards: an image item its
// picture, a titled item its title.
TEST_F(DrawingTest, NavigationBarsDrawImageItemsAndTitledItems) {
    PlatformSettings::setDisplayScale(1);
    UIGraphicsImageRendererFormat format;
    format.scale = 1;
    auto square = UIGraphicsImageRenderer(CGSize{20, 20}, format).image([](CGContext& ctx) {
        ctx.setFillColor(UIColor::black());
        ctx.fill(CGRect(0, 0, 20, 20));
    });
    ASSERT_TRUE(square);
    auto screen = std::make_shared<UIViewController>();
    screen->navigationItem().setLeftBarButtonItem(UIBarButtonItem::withImage(square));
    // The first item in the list stands outermost, so the title is at the edge and the square
    // inside it.
    screen->navigationItem().setRightBarButtonItems(
        {UIBarButtonItem::withTitle("Edit"), UIBarButtonItem::withImage(square)});
    auto navigation = std::make_shared<UINavigationController>();
    navigation->setViewControllers({screen}, false);
    TestDriver driver(navigation);
    auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    const Bitmap& b = shot->bitmap();
    // Converting to no view gives window coordinates, and at scale 1 these are the snapshot's
    // pixels.
    const CGRect bar = navigation->navigationBar().convert(navigation->navigationBar().bounds(), nullptr);
    const int middle = int(bar.midY());
    // With 8 points of margin the 20-point square spans 8 to 28 from the bar's edge, so 18 is its
    // middle.
    EXPECT_EQ(b.pixel(int(bar.minX()) + 18, middle).hexString(), "#000000") << "the leading image";
    // The trailing side: the title outermost, the image inside it.
    const int right = int(bar.maxX());
    // Counted along one row through the bar's middle, in its trailing quarter. The square would
    // give 20 black pixels; 18 allows for an edge that falls between pixels.
    int black = 0, blue = 0;
    for (int x = right - int(bar.width() / 4); x < right; ++x) {
        const auto colour = b.pixel(x, middle);
        if (colour.hexString() == "#000000") ++black;
        if (colour.blueComponent() > 0.5 && colour.redComponent() < 0.5) ++blue;
    }
    EXPECT_GE(black, 18);
    EXPECT_GT(blue, 0) << "the title in the tint colour";
}

// A trailing item wider than the bar's quarter is given its width: its
// title is drawn whole, and the bar's title moves aside to stay clear of it.
TEST_F(DrawingTest, AWideBarButtonTitleIsDrawnWholeAndTheTitleMovesAside) {
    PlatformSettings::setDisplayScale(1);
    // Lays text out with FreeType for as long as this object lives, so the widths the bar reserves
    // fit the glyphs that are drawn. It has to be declared before the bar is laid out.
    ScopedTextMeasurer real(std::make_shared<FreeTypeTextMeasurer>());
    const std::string action = "Mark all as read";
    auto screen = std::make_shared<UIViewController>();
    screen->setTitle("Notifications");
    screen->navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(action));
    screen->view()->setBackgroundColor(UIColor::white());
    // The same words on their own, to know how wide they ink.
    auto reference = UIView::make<UILabel>(CGRect{});
    reference->setFont(UIFont::systemFont(17));
    // The item's title takes the tint colour, so the reference has the same blue and one test for
    // colour finds both.
    reference->setTextColor(UIColor::systemBlue());
    reference->setText(action);
    // Stands well below the bar, and wide enough for one line, so its ink and the bar's cannot be
    // mixed up.
    reference->setFrame(CGRect(20, 300, 300, 30));
    screen->view()->addSubview(reference);
    auto navigation = std::make_shared<UINavigationController>();
    navigation->setViewControllers({screen}, false);
    TestDriver driver(navigation);
    ASSERT_TRUE(driver.resizeWindow({390, 844}));
    auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    const Bitmap& b = shot->bitmap();
    // The two tests exclude each other, since one wants blue above 0.5 and the other below it. A
    // white background matches neither: its red is too high for the first and its blue for the
    // second.
    const auto blue = [](const UIColor& c) { return c.blueComponent() > 0.5 && c.redComponent() < 0.5; };
    const auto dark = [](const UIColor& c) { return c.blueComponent() < 0.5 && c.alphaComponent() > 0.5; };
    // Leftmost and rightmost columns of rows [top, bottom) with a pixel that matches.
    const auto extent = [&](int top, int bottom, const std::function<bool(const UIColor&)>& matches) {
        // If nothing matches, left stays at the width and right at -1, which the assertions below
        // catch.
        int left = b.width, right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < b.width; ++x)
                if (matches(b.pixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair{left, right};
    };
    const CGRect bar = navigation->navigationBar().convert(navigation->navigationBar().bounds(), nullptr);
    const auto [referenceLeft, referenceRight] = extent(300, 330, blue);
    const auto [itemLeft, itemRight] = extent(int(bar.minY()), int(bar.maxY()), blue);
    const auto [titleLeft, titleRight] = extent(int(bar.minY()), int(bar.maxY()), dark);
    ASSERT_GE(referenceRight, referenceLeft);
    ASSERT_GE(itemRight, itemLeft) << "the item shows";
    ASSERT_GE(titleRight, titleLeft) << "the title shows";
    // One pixel of slack, because the same words may fall differently on the pixel grid at another
    // position.
    EXPECT_GE(itemRight - itemLeft, referenceRight - referenceLeft - 1) << "the item's title is drawn whole";
    // With item ink starting at 250, the title's last inked column may be 245 at most.
    EXPECT_LT(titleRight, itemLeft - 4) << "the title stays clear of the item";
}

// The title is centred on the bar whenever it fits between what the sides
// draw, even when it is wider than half the bar: a back button gives its
// title up to the bar's title, and narrow items take only their width.
TEST_F(DrawingTest, ATitleIsCentredOnTheBarBetweenItsItems) {
    PlatformSettings::setDisplayScale(1);
    ScopedTextMeasurer real(std::make_shared<FreeTypeTextMeasurer>());
    struct Case {
        const char* what;
        bool back;
        bool addItem;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"beside a back button", true, false, false},
        {"between a back button and an add item", true, true, false},
        {"with an add item alone", false, true, false},
        {"beside a back button, right to left", true, false, true},
    };
    // Has to measure more than half of the 390-point bar; the assertion on its width fails if the
    // text is shortened too far.
    const std::string title = "Visits of Riverside Clinic";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = std::make_shared<UIViewController>();
        first->setTitle("Field Service");
        auto second = std::make_shared<UIViewController>();
        second->setTitle(title);
        if (c.addItem)
            second->navigationItem().setRightBarButtonItem(
                UIBarButtonItem::withSystemItem(UIBarButtonSystemItem::add));
        auto navigation = std::make_shared<UINavigationController>();
        if (c.rightToLeft)
            navigation->navigationBar().setSemanticContentAttribute(
                UISemanticContentAttribute::forceRightToLeft);
        // The back button comes from the controller underneath, so a stack of one has none. The
        // last argument turns animation off, and the snapshot shows the final state.
        navigation->setViewControllers(c.back ? std::vector<std::shared_ptr<UIViewController>>{first, second}
                                              : std::vector<std::shared_ptr<UIViewController>>{second},
                                       false);
        TestDriver driver(navigation);
        ASSERT_TRUE(driver.resizeWindow({390, 844}));
        auto shot = driver.snapshot();
        ASSERT_TRUE(shot);
        const Bitmap& b = shot->bitmap();
        const CGRect bar = navigation->navigationBar().convert(navigation->navigationBar().bounds(), nullptr);
        TextLayoutOptions oneLine;
        oneLine.numberOfLines = 1;
        // Measured in the semibold 17-point font taken for the bar's title, to tell below whether
        // all of it was drawn.
        const CGFloat wide = TextMeasurer::current()
                                 .layout(title, UIFont::systemFont(17, UIFontWeight::semibold), oneLine)
                                 .size.width;
        ASSERT_GT(wide, bar.width() / 2) << "wider than the middle half of the bar";
        // The title's dark ink, apart from the tinted back button and items.
        int left = b.width, right = -1, tinted = 0;
        for (int y = int(bar.minY()); y < int(bar.maxY()); ++y)
            for (int x = 0; x < b.width; ++x) {
                const auto colour = b.pixel(x, y);
                // Skips pixels that are mostly transparent, whose colour would otherwise be sorted
                // as ink.
                if (colour.alphaComponent() < 0.5) continue;
                if (colour.blueComponent() > 0.5 && colour.redComponent() < 0.5) {
                    ++tinted;
                } else if (colour.blueComponent() < 0.5) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        ASSERT_GE(right, left) << "the title shows";
        // The right column is inclusive, so 1 is added to get its edge: ink from 90 to 299 has its
        // centre at 195. Two points of tolerance cover the blank space beside the outer letters.
        EXPECT_NEAR((left + right + 1) / 2.0, bar.midX(), 2) << "ink from " << left << " to " << right;
        // Ink is a little narrower than the measured width. For a width of 210, at least 208
        // columns from first to last are wanted, which a shortened title would miss.
        EXPECT_GE(right - left + 2, wide - 1) << "drawn whole";
        if (c.back || c.addItem) {
            // The title must not win its room by pushing the other elements out altogether.
            EXPECT_GT(tinted, 0) << "the back button and items still show";
        }
    }
}

// Wide items keep a title off the bar's centre: it stands in the middle of
// the room they leave, on either side.
TEST_F(DrawingTest, ATitleBesideWideItemsStandsInTheMiddleOfItsRoom) {
    PlatformSettings::setDisplayScale(1);
    ScopedTextMeasurer real(std::make_shared<FreeTypeTextMeasurer>());
    // Right to left moves the items to the left side, so the free room changes sides and is worked
    // out for each direction.
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        auto screen = std::make_shared<UIViewController>();
        screen->setTitle("Notifications");
        // Two long titles reach so far into the bar that a title at its centre would run into
        // them.
        screen->navigationItem().setRightBarButtonItems(
            {UIBarButtonItem::withTitle("Mark all as read"), UIBarButtonItem::withTitle("Filter by")});
        auto navigation = std::make_shared<UINavigationController>();
        if (rightToLeft)
            navigation->navigationBar().setSemanticContentAttribute(
                UISemanticContentAttribute::forceRightToLeft);
        navigation->setViewControllers({screen}, false);
        TestDriver driver(navigation);
        ASSERT_TRUE(driver.resizeWindow({390, 844}));
        auto shot = driver.snapshot();
        ASSERT_TRUE(shot);
        const Bitmap& b = shot->bitmap();
        const CGRect bar = navigation->navigationBar().convert(navigation->navigationBar().bounds(), nullptr);
        int titleLeft = b.width, titleRight = -1, itemsLeft = b.width, itemsRight = -1;
        for (int y = int(bar.minY()); y < int(bar.maxY()); ++y)
            for (int x = 0; x < b.width; ++x) {
                const auto colour = b.pixel(x, y);
                if (colour.alphaComponent() < 0.5) continue;
                if (colour.blueComponent() > 0.5 && colour.redComponent() < 0.5) {
                    itemsLeft = std::min(itemsLeft, x);
                    itemsRight = std::max(itemsRight, x);
                } else if (colour.blueComponent() < 0.5) {
                    titleLeft = std::min(titleLeft, x);
                    titleRight = std::max(titleRight, x);
                }
            }
        ASSERT_GE(titleRight, titleLeft) << "the title shows";
        ASSERT_GE(itemsRight, itemsLeft) << "the items show";
        // The room: from the bar's edge to the items' ink (8 points of bar margin).
        const double roomStart = rightToLeft ? itemsRight : bar.minX() + 8;
        const double roomEnd = rightToLeft ? bar.maxX() - 8 : itemsLeft;
        // With items starting at 200 in a left-to-right bar, the room runs from 8 to 200 and its
        // middle is 104; the title's centre may lie between 96 and 112. The slack is there because
        // the gap kept beside the items is not part of the sum.
        EXPECT_NEAR((titleLeft + titleRight + 1) / 2.0, (roomStart + roomEnd) / 2, 8)
            << "title " << titleLeft << "-" << titleRight << ", room " << roomStart << "-" << roomEnd;
    }
}

TEST_F(DrawingTest, ABackTitleBesideAShortTitleIsDrawnWhole) {
    PlatformSettings::setDisplayScale(1);
    auto first = std::make_shared<UIViewController>();
    first->setTitle("Field Service");
    auto second = std::make_shared<UIViewController>();
    second->setTitle("Work Orders");
    auto navigation = std::make_shared<UINavigationController>();
    navigation->setViewControllers({first, second}, false);
    TestDriver driver(navigation);
    auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    const Bitmap& b = shot->bitmap();
    const CGRect bar = navigation->navigationBar().convert(navigation->navigationBar().bounds(), nullptr);
    TextLayoutOptions oneLine;
    oneLine.numberOfLines = 1;
    const auto& measurer = TextMeasurer::current();
    // The back button's text is the chevron, a space and the title of the screen before, in the
    // regular weight.
    const CGFloat back = measurer.layout("\u2039 Field Service", UIFont::systemFont(17), oneLine).size.width;
    const CGFloat title =
        measurer.layout("Work Orders", UIFont::systemFont(17, UIFontWeight::semibold), oneLine).size.width;
    // A precondition of the test: 8 points of margin and the whole back title must end before a
    // centred title begins. Otherwise cutting it would be right.
    ASSERT_LT(8 + back, bar.midX() - title / 2) << "the two fit side by side";
    // The rightmost tinted pixel left of the title ends where the whole back title does.
    int rightmost = -1;
    // Stops where the centred title begins. Columns are visited from left to right, so the last
    // match kept is the rightmost.
    for (int x = int(bar.minX()); x < int(bar.midX() - title / 2); ++x)
        for (int y = int(bar.minY()); y < int(bar.maxY()); ++y) {
            const auto colour = b.pixel(x, y);
            if (colour.blueComponent() > 0.5 && colour.redComponent() < 0.5) rightmost = x;
        }
    // Asks for nine tenths of the measured width, which leaves room for blank space after the last
    // letter but not for a title cut short.
    EXPECT_GT(rightmost, int(bar.minX() + 8 + 0.9 * back)) << "not cut to a quarter of the bar";

    // A wide title view keeps the back title to the room it leaves.
    auto wide = UIView::make(CGRect(0, 0, 180, 30));
    // Replaces the title of a screen already showing, so the bar has to lay itself out again in
    // the pump that follows.
    second->navigationItem().setTitleView(wide);
    driver.pump();
    // The earlier picture is let go here, so the reference b must not be read from now on.
    shot = driver.snapshot();
    const Bitmap& again = shot->bitmap();
    const CGRect titleFrame = wide->convert(wide->bounds(), nullptr);
    int over = 0;
    for (int x = int(titleFrame.minX()); x < int(titleFrame.maxX()); ++x)
        for (int y = int(bar.minY()); y < int(bar.maxY()); ++y) {
            const auto colour = again.pixel(x, y);
            // Adds 1 for each tinted pixel over the title view. The view has no colour of its own,
            // so blue there could only be the back title running under it.
            over += colour.blueComponent() > 0.5 && colour.redComponent() < 0.5;
        }
    EXPECT_EQ(over, 0) << "the back title stops before the title view";
}

TEST_F(DrawingTest, SystemItemsWithoutATitleDrawTheirPicture) {
    PlatformSettings::setDisplayScale(2);
    auto screen = std::make_shared<UIViewController>();
    screen->setTitle("Parts used");
    // The add item comes first and so stands outermost, with the trash item next to it towards the
    // middle.
    screen->navigationItem().setRightBarButtonItems({UIBarButtonItem::withSystemItem(UIBarButtonSystemItem::add),
                                                     UIBarButtonItem::withSystemItem(UIBarButtonSystemItem::trash)});
    screen->navigationItem().setLeftBarButtonItem(UIBarButtonItem::withSystemItem(UIBarButtonSystemItem::close));
    auto navigation = std::make_shared<UINavigationController>();
    navigation->setViewControllers({screen}, false);
    TestDriver driver(navigation);
    auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    const Bitmap& b = shot->bitmap();
    const double s = shot->scale();
    const CGRect bar = navigation->navigationBar().convert(navigation->navigationBar().bounds(), nullptr);
    // Tinted pixels in the trailing quarter's two 24-point slots and in the leading one.
    auto tinted = [&](CGFloat from, CGFloat to) {
        // Takes its range in points and scans the bar's full height in pixels.
        int count = 0;
        for (int y = int(bar.minY() * s); y < int(bar.maxY() * s); ++y)
            for (int x = int(from * s); x < int(to * s); ++x) {
                const auto colour = b.pixel(x, y);
                count += colour.blueComponent() > 0.5 && colour.redComponent() < 0.5;
            }
        return count;
    };
    // The slots are counted inwards from here: 24 points for an item, then a gap of 12. In a bar
    // ending at 390 the edge is 382, the plus lies between 358 and 382 and the bin between 322 and
    // 346.
    const CGFloat right = bar.maxX() - 8;
    EXPECT_GT(tinted(right - 24, right), 20) << "the add item's plus";
    EXPECT_GT(tinted(right - 24 - 12 - 24, right - 24 - 12), 20) << "the trash item's bin";
    EXPECT_GT(tinted(bar.minX() + 8, bar.minX() + 8 + 24), 20) << "the close item's cross";
}

// A row's built-in accessory draws its mark in the room the row keeps for
// it at the trailing edge (the leading edge right to left); a row with an
// accessory view of its own or none draws nothing there.
TEST_F(DrawingTest, RowAccessoriesDrawTheirMarkAtTheTrailingEdge) {
    PlatformSettings::setDisplayScale(2);
    struct Case {
        UITableViewCellAccessoryType type;
        bool ownView, rightToLeft, ink;
    };
    const Case cases[] = {
        {UITableViewCellAccessoryType::disclosureIndicator, false, false, true},
        {UITableViewCellAccessoryType::disclosureIndicator, false, true, true},
        {UITableViewCellAccessoryType::checkmark, false, false, true},
        {UITableViewCellAccessoryType::detailButton, false, false, true},
        {UITableViewCellAccessoryType::detailDisclosureButton, false, true, true},
        {UITableViewCellAccessoryType::disclosureIndicator, true, false, false},
        {UITableViewCellAccessoryType::none, false, false, false},
    };
    for (const Case& c : cases) {
        auto controller = std::make_shared<UIViewController>();
        TestDriver driver(controller);
        controller->view()->setBackgroundColor(UIColor::white());
        auto cell = UIView::make<UITableViewCell>(UITableViewCellStyle::default_, "row");
        cell->setFrame(CGRect(0, 100, 390, 44));
        if (c.rightToLeft) cell->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
        cell->setAccessoryType(c.type);
        // The view is a single point with no colour, so it leaves no ink itself; any mark found
        // would be the built-in one drawn in spite of it.
        if (c.ownView) cell->setAccessoryView(UIView::make(CGRect(0, 0, 1, 1)));
        controller->view()->addSubview(cell);
        driver.pump();
        auto shot = driver.snapshot();
        ASSERT_TRUE(shot);
        const Bitmap& b = shot->bitmap();
        const double s = shot->scale();
        // Looks through the row's height, 100 to 144, between two positions given in points.
        // Anything that is not white counts.
        auto marked = [&](CGFloat from, CGFloat to) {
            for (int y = int(100 * s); y < int(144 * s); ++y)
                for (int x = int(from * s); x < int(to * s); ++x)
                    if (b.pixel(x, y).hexString() != "#FFFFFF") return true;
            return false;
        };
        // The row is 390 wide. Its trailing end is 320 to 388, or 2 to 70 when it runs right to
        // left; the outermost 2 points are left out on both sides.
        const bool trailing = c.rightToLeft ? marked(2, 70) : marked(320, 388);
        const bool leading = c.rightToLeft ? marked(320, 388) : marked(2, 70);
        EXPECT_EQ(trailing, c.ink) << int(c.type) << (c.rightToLeft ? " right to left" : "");
        // Checked for all rows, including those with a mark: a mark drawn at the wrong end would
        // fail here as well as above.
        EXPECT_FALSE(leading) << int(c.type) << ": nothing at the leading edge";
    }
}

// An image made to flip for right to left is drawn mirrored by an image view
// laid out right to left, and as it is by one laid out left to right; a plain
// image is never mirrored.
TEST_F(DrawingTest, AnImageThatFlipsForRightToLeftIsDrawnMirroredInARightToLeftView) {
    PlatformSettings::setDisplayScale(1);
    UIGraphicsImageRendererFormat format;
    format.scale = 1;
    // An arrow's stand-in: red on the left half, blue on the right.
    auto plain = UIGraphicsImageRenderer(CGSize{20, 10}, format).image([](CGContext& context) {
        context.setFillColor(UIColor::red());
        context.fill(CGRect(0, 0, 10, 10));
        context.setFillColor(UIColor::blue());
        context.fill(CGRect(10, 0, 10, 10));
    });
    ASSERT_TRUE(plain);
    auto controller = std::make_shared<UIViewController>();
    TestDriver driver(controller);
    struct Case {
        const char* name;
        std::shared_ptr<UIImage> image;
        UISemanticContentAttribute direction;
        const char* left;
    };
    // The flipping image is asked for from the plain one, which the third row then shows
    // unmirrored: asking must not change the original.
    const Case cases[] = {
        {"flipping, right to left", plain->imageFlippedForRightToLeftLayoutDirection(),
         UISemanticContentAttribute::forceRightToLeft, "#0000FF"},
        {"flipping, left to right", plain->imageFlippedForRightToLeftLayoutDirection(),
         UISemanticContentAttribute::forceLeftToRight, "#FF0000"},
        {"plain, right to left", plain, UISemanticContentAttribute::forceRightToLeft, "#FF0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is as large as the image, so nothing is scaled. The probe at x = 44 lies 4
        // pixels in, inside the left half, where blue can only come from mirroring.
        auto view = UIView::make<UIImageView>(CGRect(40, 100, 20, 10));
        view->setImage(c.image);
        view->setSemanticContentAttribute(c.direction);
        controller->view()->addSubview(view);
        auto shot = driver.snapshot();
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->bitmap().pixel(44, 105).hexString(), c.left);
        view->removeFromSuperview();
    }
    // A bar item's image (a back chevron) mirrors with its bar.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("bar item, ") + c.name);
        auto screen = std::make_shared<UIViewController>();
        screen->navigationItem().setLeftBarButtonItem(UIBarButtonItem::withImage(c.image));
        auto navigation = std::make_shared<UINavigationController>();
        navigation->setViewControllers({screen}, false);
        navigation->navigationBar().setSemanticContentAttribute(c.direction);
        TestDriver bar(navigation);
        auto shot = bar.snapshot();
        ASSERT_TRUE(shot);
        const CGRect frame =
            navigation->navigationBar().convert(navigation->navigationBar().bounds(), nullptr);
        // A right-to-left bar puts its left item at the other end, so the scan crosses the whole
        // bar and takes the first pure red or blue pixel. Blended edges are passed over, and an
        // image painted in the tint would not match.
        std::string firstInk;
        for (int x = int(frame.minX()); x < int(frame.maxX()) && firstInk.empty(); ++x) {
            const std::string colour = shot->bitmap().pixel(x, int(frame.midY())).hexString();
            if (colour == "#FF0000" || colour == "#0000FF") firstInk = colour;
        }
        EXPECT_EQ(firstInk, c.left);
    }
}

namespace {

// A view that fills itself with the label colour in its draw(_:).
class LabelColourView : public UIView {
public:
    using UIView::UIView;
    void draw(CGRect rect) override {
        // The label colour is dynamic and gets its value by the look in force while the view
        // draws, which is what the test below probes.
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::label());
        UIGraphicsGetCurrentContext()->fill(rect);
    }
};

}  // namespace

// A part of a dark screen that keeps the light look draws every dynamic
// colour in the light look: its label's text, what it draws itself and its
// layers' colours; a part beside it draws them in the dark look.
TEST_F(DrawingTest, EachViewDrawsItsColoursInItsOwnLook) {
    PlatformSettings::setDisplayScale(2);
    // Dark for the whole screen: the part left unspecified inherits it, while the other one
    // overrides it.
    PlatformSettings::setInterfaceStyle(UIUserInterfaceStyle::dark);
    auto controller = std::make_shared<UIViewController>();
    TestDriver driver(controller);
    std::vector<std::shared_ptr<UIView>> parts;
    for (UIUserInterfaceStyle style : {UIUserInterfaceStyle::light, UIUserInterfaceStyle::unspecified}) {
        // The number of parts so far sets the position: the first starts at y = 100 and the second
        // at 250, with 10 points between them.
        auto part = UIView::make(CGRect(0, 100 + 150 * parts.size(), 300, 140));
        part->setOverrideUserInterfaceStyle(style);
        part->setBackgroundColor(UIColor::systemBackground());
        auto label = UIView::make<UILabel>(CGRect(10, 10, 200, 30));
        label->setText("Today");
        part->addSubview(label);
        part->addSubview(UIView::make<LabelColourView>(CGRect(10, 50, 20, 20)));
        // A bare layer has no view of its own, so its dynamic fill has to follow the look of the
        // view whose layer holds it. Its path is given in that view's coordinates.
        auto shape = CAShapeLayer::layer();
        shape->setPath(UIBezierPath::rect(CGRect(10, 90, 20, 20)));
        shape->setFillColor(UIColor::label());
        part->layer().addSublayer(shape);
        controller->view()->addSubview(part);
        parts.push_back(part);
    }
    driver.pump();
    const auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    // Takes a point in the part's own coordinates, converts it to the window and doubles it for
    // scale 2. The mean of the channels is 0 for black and 1 for white.
    auto brightness = [&](const UIView& part, CGPoint at) {
        const CGPoint p = part.convert(at, nullptr);
        double r = 0, g = 0, b = 0, a = 0;
        shot->bitmap().pixel(int(p.x * 2), int(p.y * 2)).getRed(&r, &g, &b, &a);
        return (r + g + b) / 3;
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool light = i == 0;
        const auto& part = *parts[i];
        SCOPED_TRACE(light ? "the part kept light" : "the dark part");
        // The probe at x = 250 is to the right of the label, which ends at 210. The next two are
        // the centres of the two squares, and they expect the opposite of the background.
        EXPECT_NEAR(brightness(part, {250, 20}), light ? 1 : 0, 0.01) << "the background";
        EXPECT_NEAR(brightness(part, {20, 60}), light ? 0 : 1, 0.01) << "what the view draws itself";
        EXPECT_NEAR(brightness(part, {20, 100}), light ? 0 : 1, 0.01) << "the layer's fill";
        EXPECT_GT(plexora::test::inkContrast(*shot, part.convert(CGRect(10, 10, 200, 30), nullptr)), 15)
            << "the label's text";
    }
}

namespace {
// Notes the look current while it lays out and while it draws.
class LookRecorder : public UIView {
public:
    using UIView::UIView;
    // Reads the look after the base class has laid out, when this view's own turn in the pass has
    // come.
    void layoutSubviews() override {
        UIView::layoutSubviews();
        laidOutIn = UITraitCollection::current().userInterfaceStyle;
    }
    void draw(CGRect) override { drawnIn = UITraitCollection::current().userInterfaceStyle; }
    // Both start as unspecified, so a view that is not laid out or not drawn at all fails the test
    // too.
    UIUserInterfaceStyle laidOutIn = UIUserInterfaceStyle::unspecified;
    UIUserInterfaceStyle drawnIn = UIUserInterfaceStyle::unspecified;
};

// Takes the light look the first time it lays out.
class TurnsLightWhenLaidOut : public UIView {
public:
    using UIView::UIView;
    void layoutSubviews() override {
        UIView::layoutSubviews();
        // Runs in the middle of the layout pass, before the views below have had their turn. Later
        // layouts set the same value again.
        setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light);
    }
};
}  // namespace

// A view that restyles itself while it lays out: the views under it, laid
// out and drawn later in the same pass, take the new look, not the one the
// pass read on its way down.
TEST_F(DrawingTest, ViewsBelowOneThatRestylesWhileLayingOutTakeTheNewLook) {
    PlatformSettings::setInterfaceStyle(UIUserInterfaceStyle::dark);
    auto controller = std::make_shared<UIViewController>();
    TestDriver driver(controller);
    auto part = UIView::make<TurnsLightWhenLaidOut>(CGRect(0, 100, 300, 140));
    // A plain view in between, so the new look has to reach further than the direct children.
    auto inner = UIView::make(CGRect(10, 10, 200, 100));
    auto recorder = UIView::make<LookRecorder>(CGRect(10, 10, 50, 50));
    inner->addSubview(recorder);
    part->addSubview(inner);
    controller->view()->addSubview(part);
    // One pump has to be enough: a second would start from the light look already set and could
    // hide a stale one in the first.
    driver.pump();
    EXPECT_EQ(recorder->laidOutIn, UIUserInterfaceStyle::light);
    EXPECT_EQ(recorder->drawnIn, UIUserInterfaceStyle::light);
}
