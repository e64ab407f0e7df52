// Pictures from bytes and back: JPEG and PNG pixels, a JPEG's EXIF turn,
// GIF, WebP, TIFF and HEIC pixels, the pixel cap, broken streams, quality,
// and GPS tags written in place.

#include "ViewTestFixture.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

#include "Foundation/Data.h"
#include "Foundation/FileManager.h"

#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace UIKit;

namespace imagecodec {

class ImageCodecTest : public ViewTestFixture {};

// A picture whose left half is red and right half blue, opaque or with a
// half-transparent right half.
std::shared_ptr<UIImage> halves(CGSize size, double rightAlpha = 1.0) {
    PlatformSettings::setDisplayScale(1);
    return UIGraphicsImageRenderer(size).image([&](CGContext& ctx) {
        ctx.setFillColor(UIColor::red());
        ctx.fill(CGRect(0, 0, size.width / 2, size.height));
        ctx.setFillColor(UIColor::blue().withAlphaComponent(rightAlpha));
        ctx.fill(CGRect(size.width / 2, 0, size.width / 2, size.height));
    });
}

// JPEG colours come back within a few steps of what went in.
bool near(const UIColor& colour, double r, double g, double b) {
    return std::abs(colour.redComponent() - r) < 0.1 && std::abs(colour.greenComponent() - g) < 0.1 &&
           std::abs(colour.blueComponent() - b) < 0.1;
}

// The bytes with an EXIF block asking for the given turn (a one-entry TIFF
// directory right after the start marker).
Foundation::Data withOrientation(const Foundation::Data& jpeg, std::uint8_t orientation) {
    const std::uint8_t app1[] = {0xFF, 0xE1, 0x00,        34,   'E',  'x',  'i',  'f',  0,
                                 0,    'M',  'M',         0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,
                                 0x00, 0x01, 0x01,        0x12, 0x00, 3,    0x00, 0x00, 0x00,
                                 0x01, 0x00, orientation, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::vector<std::uint8_t> bytes = jpeg.vector();
    bytes.insert(bytes.begin() + 2, std::begin(app1), std::end(app1));
    return Foundation::Data(std::move(bytes));
}

TEST_F(ImageCodecTest, JpegAndPngRoundTripsKeepTheirPixels) {
    const auto picture = halves({40, 20}, 0.5);
    ASSERT_TRUE(picture);
    const auto jpeg = jpegData(*picture, 1.0);
    ASSERT_TRUE(jpeg);
    const auto fromJpeg = imageWithData(*jpeg);
    ASSERT_TRUE(fromJpeg);
    EXPECT_EQ(fromJpeg->size(), (CGSize{40, 20}));
    EXPECT_TRUE(near(fromJpeg->bitmap().pixel(5, 10), 1, 0, 0));
    EXPECT_EQ(fromJpeg->bitmap().alphaAt(35, 10), 255) << "a JPEG has no transparency";

    const auto png = picture->pngData();
    ASSERT_TRUE(png);
    const auto fromPng = imageWithData(*png);
    ASSERT_TRUE(fromPng);
    EXPECT_EQ(fromPng->bitmap().pixel(5, 10).hexString(true), "#FF0000FF");
    EXPECT_EQ(fromPng->bitmap().pixel(35, 10).hexString(true), "#0000FF80") << "PNG alpha survives";

    // Quality 0 is libjpeg's 1: far fewer bytes, the same size.
    const auto worst = jpegData(*picture, 0.0);
    ASSERT_TRUE(worst);
    EXPECT_LT(worst->vector().size(), jpeg->vector().size());
    EXPECT_EQ(imageWithData(*worst)->size(), (CGSize{40, 20}));
}

TEST_F(ImageCodecTest, ExifOrientationSixTurnsThePictureAQuarterClockwise) {
    const auto jpeg = withOrientation(*jpegData(*halves({40, 20}), 1.0), 6);
    EXPECT_EQ(exifOrientation(jpeg), 6);
    const auto turned = imageWithData(jpeg);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->imageOrientation(), UIImageOrientation::right);
    EXPECT_EQ(turned->size(), (CGSize{20, 40}));
    // Drawn (and written again) as shown: red on top, blue below.
    const auto upright = imageWithData(*jpegData(*turned, 1.0));
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->size(), (CGSize{20, 40}));
    EXPECT_EQ(upright->imageOrientation(), UIImageOrientation::up);
    EXPECT_TRUE(near(upright->bitmap().pixel(10, 5), 1, 0, 0));
    EXPECT_TRUE(near(upright->bitmap().pixel(10, 35), 0, 0, 1));
}

// Small pictures made by each format's own encoder: the left half red, the
// right half blue; the GIF, WebP and TIFF ones have a transparent last pixel.
std::vector<std::uint8_t> fixture(const std::string& name) {
    const auto path = std::filesystem::path(plx::build::sourceDir()) / "tests/platform/UIKit/fixtures" / name;
    auto bytes = Foundation::FileManager::defaultManager().contents(path.string());
    return bytes ? bytes->vector() : std::vector<std::uint8_t>{};
}

TEST_F(ImageCodecTest, GifWebPTiffAndHeicPicturesAreDecodedToTheirPixels) {
    struct Case {
        const char* file;
        CGSize size;
        bool lossy;
        bool transparentCorner;
    } cases[] = {
        {"halves.gif", {12, 8}, false, true},
        {"halves.webp", {12, 8}, false, true},
        {"halves.tiff", {12, 8}, false, true},
        {"halves.heic", {24, 16}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(imagePixelSize(Foundation::Data(bytes)), c.size);
        const auto picture = imageWithData(Foundation::Data(bytes));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), c.size);
        const int w = int(c.size.width), h = int(c.size.height);
        if (c.lossy) {
            EXPECT_TRUE(near(picture->bitmap().pixel(1, h / 2), 1, 0, 0));
            EXPECT_TRUE(near(picture->bitmap().pixel(w - 2, h / 2), 0, 0, 1));
        } else {
            EXPECT_EQ(picture->bitmap().pixel(1, h / 2).hexString(true), "#FF0000FF");
            EXPECT_EQ(picture->bitmap().pixel(w - 2, h / 2).hexString(true), "#0000FFFF");
        }
        if (c.transparentCorner) {
            EXPECT_EQ(picture->bitmap().alphaAt(w - 1, h - 1), 0);
        }
        // Stored as a JPEG, the picture keeps its colours instead of turning white.
        const auto jpeg = jpegData(*picture, 1.0);
        ASSERT_TRUE(jpeg);
        const auto stored = imageWithData(*jpeg);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(near(stored->bitmap().pixel(1, h / 2), 1, 0, 0));
        EXPECT_TRUE(near(stored->bitmap().pixel(w - 2, h / 2), 0, 0, 1));

        // Cut short, or over the caller's cap, the picture is refused rather than drawn blank.
        const std::vector<std::uint8_t> half(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
        EXPECT_EQ(imageWithData(Foundation::Data(half)), nullptr) << "cut in half";
        EXPECT_EQ(imageWithData(Foundation::Data(bytes), std::int64_t(w) * h - 1), nullptr) << "over the cap";
    }
}

TEST_F(ImageCodecTest, AGifScreenLargerThanTheCapIsRefusedBeforeAnyPixel) {
    auto gif = fixture("halves.gif");
    ASSERT_GE(gif.size(), 10u);
    gif[6] = 0xFF, gif[7] = 0xFF, gif[8] = 0xFF, gif[9] = 0xFF;
    EXPECT_EQ(imagePixelSize(Foundation::Data(gif)), (CGSize{65535, 65535}));
    EXPECT_EQ(imageWithData(Foundation::Data(gif)), nullptr);
}

TEST_F(ImageCodecTest, BrokenOrOversizedPicturesGiveNoImage) {
    const auto jpeg = jpegData(*halves({64, 64}), 1.0)->vector();
    const auto png = halves({64, 64})->pngData()->vector();
    // A header claiming 40000 × 40000 pixels: refused before any pixel.
    std::vector<std::uint8_t> huge = png;
    huge[16] = 0, huge[17] = 0, huge[18] = 0x9C, huge[19] = 0x40;
    huge[20] = 0, huge[21] = 0, huge[22] = 0x9C, huge[23] = 0x40;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}},
        {"JPEG cut in half", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2))},
        {"PNG cut in half", std::vector<std::uint8_t>(png.begin(), png.begin() + long(png.size() / 2))},
        {"PNG header only", std::vector<std::uint8_t>(png.begin(), png.begin() + 33)},
        {"huge dimensions", huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imageWithData(Foundation::Data(c.bytes)), nullptr);
    }
    EXPECT_EQ(imagePixelSize(Foundation::Data(huge)), (CGSize{40000, 40000}));
    EXPECT_EQ(imageWithData(Foundation::Data(png), 64 * 63), nullptr) << "a caller's own cap";
    EXPECT_TRUE(imageWithData(Foundation::Data(png), 64 * 64));
}

TEST_F(ImageCodecTest, LocationIsWrittenWithItsHemispheresAndThePictureUntouched) {
    const auto jpeg = *jpegData(*halves({32, 32}), 0.8);
    struct Case {
        double latitude, longitude;
    } cases[] = {{12.9716, 77.5946}, {-33.8688, -151.2093}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.latitude) + "," + std::to_string(c.longitude));
        const auto tagged = dataWritingLocation(jpeg, c.latitude, c.longitude);
        ASSERT_TRUE(tagged);
        const auto place = exifLocation(*tagged);
        ASSERT_TRUE(place);
        EXPECT_NEAR(place->latitude, c.latitude, 1e-5);
        EXPECT_NEAR(place->longitude, c.longitude, 1e-5);
        // Tags only: a few hundred bytes more, the same picture.
        EXPECT_LT(tagged->vector().size(), jpeg.vector().size() + 400);
        EXPECT_TRUE(near(imageWithData(*tagged)->bitmap().pixel(4, 4), 1, 0, 0));
    }
    EXPECT_EQ(exifLocation(jpeg), std::nullopt);
    EXPECT_EQ(dataWritingLocation(Foundation::Data::fromString("not a picture"), 1, 1), std::nullopt);
    EXPECT_EQ(dataWritingLocation(jpeg, 91, 0), std::nullopt);
}

}  // namespace imagecodec

namespace imagecodec {

// A mark over a photo, as the annotation editor hands it on: a red frame
// with hard edges on a sky shading from blue to light blue, over grass.
std::shared_ptr<UIImage> markedPhoto() {
    PlatformSettings::setDisplayScale(1);
    return UIGraphicsImageRenderer(CGSize{96, 64}).image([](CGContext& ctx) {
        for (int y = 0; y < 40; ++y) {
            ctx.setFillColor(UIColor(0.45 + y * 0.01, 0.65 + y * 0.006, 0.95, 1));
            ctx.fill(CGRect(0, y, 96, 1));
        }
        ctx.setFillColor(UIColor(0.2, 0.5, 0.2, 1));
        ctx.fill(CGRect(0, 40, 96, 24));
        ctx.setFillColor(UIColor(1, 0, 0, 1));
        ctx.fill(CGRect(20, 10, 50, 3));
        ctx.fill(CGRect(20, 10, 3, 40));
        ctx.fill(CGRect(67, 10, 3, 40));
        ctx.fill(CGRect(20, 47, 50, 3));
    });
}

// A JPEG at every quality keeps the picture's colours: at the lowest, as
// the field previews are made, no block turns one flat colour and no red
// edge bleeds pink or green into the sky beside it.
TEST_F(ImageCodecTest, AJpegAtAnyQualityKeepsThePicturesColours) {
    const auto path =
        std::filesystem::path(plx::build::sourceDir()) / "resources/sample-app/photos/site-survey.jpg";
    const auto library = Foundation::FileManager::defaultManager().contents(path.string());
    ASSERT_TRUE(library);
    struct Case {
        const char* name;
        std::shared_ptr<UIImage> picture;
    };
    const std::vector<Case> cases = {{"a red frame on the sky", markedPhoto()},
                                     {"the library photo", imageWithData(*library)}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.picture) << c.name;
        const Bitmap& source = c.picture->bitmap();
        for (const double quality : {0.0, 0.5, 1.0}) {
            SCOPED_TRACE(std::string(c.name) + " at quality " + std::to_string(quality));
            const auto jpeg = jpegData(*c.picture, quality);
            ASSERT_TRUE(jpeg);
            const auto back = imageWithData(*jpeg);
            ASSERT_TRUE(back);
            const Bitmap& shown = back->bitmap();
            ASSERT_EQ(shown.width, source.width);
            ASSERT_EQ(shown.height, source.height);
            double total = 0;
            int stray = 0;
            for (int y = 0; y < source.height; ++y)
                for (int x = 0; x < source.width; ++x) {
                    const UIColor a = source.pixel(x, y), b = shown.pixel(x, y);
                    const double off = std::max({std::abs(a.redComponent() - b.redComponent()),
                                                 std::abs(a.greenComponent() - b.greenComponent()),
                                                 std::abs(a.blueComponent() - b.blueComponent())});
                    stray += off > 0.15;
                    total += off;
                }
            const double pixels = double(source.width) * source.height;
            EXPECT_LT(stray / pixels, 0.02) << "hardly a pixel beside an edge takes another colour";
            EXPECT_LT(total / pixels, 0.03) << "the picture keeps its colours";
        }
    }
}

}  // namespace imagecodec
