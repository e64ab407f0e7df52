#include "ViewTestFixture.h"

#include "UIKit/AssetCatalog.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace UIKit;

namespace {

class ColorTest : public ViewTestFixture {
protected:
    void SetUp() override {
        ViewTestFixture::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("plx-assets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root / "Assets");
        detail::clearAssetCatalogueCache();
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        detail::clearAssetCatalogueCache();
        ViewTestFixture::TearDown();
    }
    void write(const std::string& file, const std::string& text) { std::ofstream(root / "Assets" / file) << text; }

    std::filesystem::path root;
};

UITraitCollection style(UIUserInterfaceStyle s) {
    UITraitCollection t;
    t.userInterfaceStyle = s;
    return t;
}

}  // namespace

TEST_F(ColorTest, HexParsing) {
    struct Case {
        const char* text;
        const char* expected;  // hexString(true), or nullptr for rejected
    };
    const Case cases[] = {
        {"#FF8000", "#FF8000FF"}, {"ff8000", "#FF8000FF"},  {"#11223344", "#11223344"},
        {" #0a0B0c ", "#0A0B0CFF"}, {"#FFF", nullptr},     {"#GG0000", nullptr},
        {"", nullptr},            {"#1122334", nullptr},
    };
    for (const auto& c : cases) {
        auto colour = UIColor::fromHex(c.text);
        if (c.expected) {
            ASSERT_TRUE(colour) << c.text;
            EXPECT_EQ(colour->hexString(true), c.expected) << c.text;
        } else {
            EXPECT_FALSE(colour) << c.text;
        }
    }
    EXPECT_EQ(UIColor::hex("nonsense", UIColor::red()), UIColor::red());
}

TEST_F(ColorTest, ComponentsKeepTheirExtendedRangeUntilPixelsAreWritten) {
    const UIColor bright(300 / 255.0, -0.25, 0.5, 1.5);
    double r = 0, g = 0, b = 0, a = 0;
    ASSERT_TRUE(bright.getRed(&r, &g, &b, &a));
    EXPECT_DOUBLE_EQ(r, 300 / 255.0);
    EXPECT_DOUBLE_EQ(g, -0.25);
    EXPECT_DOUBLE_EQ(b, 0.5);
    EXPECT_DOUBLE_EQ(a, 1) << "alpha is an opacity, clamped";
    EXPECT_FALSE(bright == UIColor(1, 0, 0.5)) << "extended components are not the clamped colour";
    EXPECT_EQ(bright.hexString(), "#FF0080");

    CGContext context({1, 1}, 1, true);
    context.setFillColor(bright);
    context.fill({0, 0, 1, 1});
    EXPECT_EQ(context.bitmap().pixel(0, 0).hexString(true), "#FF0080FF");
}

TEST_F(ColorTest, DynamicColoursResolvePerInterfaceStyle) {
    const UIColor brand([](const UITraitCollection& t) {
        return t.userInterfaceStyle == UIUserInterfaceStyle::dark ? UIColor::white() : UIColor::black();
    });
    EXPECT_EQ(brand.resolvedColor(style(UIUserInterfaceStyle::light)).hexString(), "#000000");
    EXPECT_EQ(brand.resolvedColor(style(UIUserInterfaceStyle::dark)).hexString(), "#FFFFFF");
    EXPECT_EQ(UIColor::label().resolvedColor(style(UIUserInterfaceStyle::dark)).hexString(), "#FFFFFF");
    EXPECT_EQ(UIColor::systemBackground().resolvedColor(style(UIUserInterfaceStyle::dark)).hexString(), "#000000");

    EXPECT_EQ(brand.hexString(), "#000000") << "components read against the current settings";
    PlatformSettings::setInterfaceStyle(UIUserInterfaceStyle::dark);
    EXPECT_EQ(brand.hexString(), "#FFFFFF");

    const UIColor faded = brand.withAlphaComponent(0.5);
    EXPECT_TRUE(faded.isDynamic());
    EXPECT_EQ(faded.resolvedColor(style(UIUserInterfaceStyle::light)).hexString(true), "#00000080");

    EXPECT_EQ(brand, UIColor::label()) << "same in light and in dark";
    EXPECT_FALSE(brand == UIColor::black()) << "differs in dark";
}

TEST_F(ColorTest, NamedColoursComeFromTheCatalogueAndMissingNamesAreNull) {
    write("colors.json", R"({"clr_form_title": {"any": "#112233", "dark": "#DDEEFF"},
                            "clr_plain": {"any": "#FF000080"},
                            "clr_broken": {"any": "blue"}})");
    const std::string bundle = root.string();
    auto title = UIColor::named("clr_form_title", bundle);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->resolvedColor(style(UIUserInterfaceStyle::light)).hexString(), "#112233");
    EXPECT_EQ(title->resolvedColor(style(UIUserInterfaceStyle::dark)).hexString(), "#DDEEFF");
    const UITraitCollection dark = style(UIUserInterfaceStyle::dark);
    EXPECT_FALSE(UIColor::named("clr_form_title", bundle, &dark)->isDynamic()) << "traits given: resolved at once";
    EXPECT_EQ(UIColor::named("clr_plain", bundle)->hexString(true), "#FF000080");
    EXPECT_FALSE(UIColor::named("clr_missing", bundle));
    EXPECT_FALSE(UIColor::named("clr_broken", bundle)) << "a malformed value is not a colour";
    EXPECT_FALSE(UIColor::named("clr_form_title", bundle + "/nowhere"));

    write("colors.json", R"({"clr_form_title": {"any": "#000000"}})");
    EXPECT_EQ(UIColor::named("clr_form_title", bundle)->resolvedColor(dark).hexString(), "#DDEEFF")
        << "the catalogue is read once per bundle";
}

// Pictures the catalogue names a drawing for have pixels: ink on the
// shape, clear elsewhere; an unknown drawing leaves the image without.
TEST_F(ColorTest, CataloguePicturesWithADrawingArePainted) {
    write("images.json", R"({"ring": {"size": [24, 24], "scale": 2, "drawing": "circle"},
                            "dot": {"size": [24, 24], "scale": 2, "drawing": "radio"},
                            "tick": {"size": [24, 24], "scale": 2, "drawing": "tick"},
                            "send": {"size": [24, 24], "scale": 2, "drawing": "send"},
                            "reply": {"size": [24, 24], "scale": 2, "drawing": "reply"},
                            "star": {"size": [24, 24], "scale": 2, "drawing": "star"}})");
    struct Case {
        const char* name;
        int inkX, inkY;      // pixels: on the shape
        int clearX, clearY;  // off it
    } cases[] = {{"ring", 24, 6, 24, 24},
                 {"dot", 24, 24, 2, 2},
                 {"tick", 20, 34, 24, 24},
                 {"send", 40, 24, 40, 6},
                 {"reply", 24, 20, 24, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = UIImage::named(c.name, root.string());
        ASSERT_TRUE(image);
        // A copy taken before the picture is first asked for shows it too.
        auto flipped = image->withHorizontallyFlippedOrientation();
        ASSERT_EQ(image->bitmap().width, 48);
        EXPECT_GT(image->bitmap().pixel(c.inkX, c.inkY).alphaComponent(), 0.5);
        EXPECT_EQ(image->bitmap().pixel(c.clearX, c.clearY).alphaComponent(), 0);
        EXPECT_GT(flipped->bitmap().pixel(c.inkX, c.inkY).alphaComponent(), 0.5);
    }
    EXPECT_TRUE(UIImage::named("star", root.string())->bitmap().empty());
}

// An unread mark is red whatever tints the button it sits on.
TEST_F(ColorTest, BadgePictureIsARedDot) {
    write("images.json",
          R"({"ic_badge": {"size": [8, 8], "scale": 2, "template": false, "drawing": "badge"}})");
    auto image = UIImage::named("ic_badge", root.string());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->bitmap().width, 16);
    EXPECT_EQ(image->renderingMode(), UIImageRenderingMode::automatic);
    const auto centre = image->bitmap().pixel(8, 8);
    EXPECT_GT(centre.alphaComponent(), 0.9);
    EXPECT_GT(centre.redComponent(), 0.9);
    EXPECT_LT(centre.greenComponent(), 0.4);
    EXPECT_EQ(image->bitmap().pixel(0, 0).alphaComponent(), 0) << "round, not square";
}

TEST_F(ColorTest, NamedImagesCarryTheirMetadata) {
    write("images.json", R"({"ic_back": {"size": [24, 20], "scale": 3, "template": true, "flipsForRightToLeft": true},
                            "ic_logo": {"size": [100, 40]}})");
    auto back = UIImage::named("ic_back", root.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), (CGSize{24, 20}));
    EXPECT_EQ(back->scale(), 3);
    EXPECT_EQ(back->renderingMode(), UIImageRenderingMode::alwaysTemplate);
    EXPECT_TRUE(back->flipsForRightToLeftLayoutDirection());
    auto logo = UIImage::named("ic_logo", root.string());
    EXPECT_EQ(logo->renderingMode(), UIImageRenderingMode::automatic);
    EXPECT_FALSE(logo->flipsForRightToLeftLayoutDirection());
    EXPECT_EQ(UIImage::named("ic_missing", root.string()), nullptr);

    auto original = logo->withRenderingMode(UIImageRenderingMode::alwaysOriginal);
    EXPECT_EQ(logo->renderingMode(), UIImageRenderingMode::automatic) << "variants are copies";
    auto tinted = logo->withTintColor(UIColor::red());
    EXPECT_EQ(tinted->tintColor(), UIColor::red());
    EXPECT_EQ(tinted->renderingMode(), UIImageRenderingMode::alwaysOriginal);
    EXPECT_TRUE(logo->imageFlippedForRightToLeftLayoutDirection()->flipsForRightToLeftLayoutDirection());
    EXPECT_EQ(original->description(), "ic_logo 100x40 @1x original");

    back->setRenderingMode(UIImageRenderingMode::alwaysOriginal);
    back->setName("changed");
    auto again = UIImage::named("ic_back", root.string());
    EXPECT_NE(again, back) << "each answer is an image of its own";
    EXPECT_EQ(again->renderingMode(), UIImageRenderingMode::alwaysTemplate)
        << "a caller's change stays with its image";
    EXPECT_EQ(again->description(), "ic_back 24x20 @3x template flipsForRTL");

    write("images.json", R"({"ic_back": {"size": [30, 30]}, "ic_missing": {"size": [8, 8]}})");
    detail::clearAssetCatalogueCache();
    EXPECT_EQ(UIImage::named("ic_back", root.string())->size(), (CGSize{30, 30}))
        << "a dropped catalogue is read again";
    EXPECT_TRUE(UIImage::named("ic_missing", root.string())) << "and so is a name it lacked";
}

// The catalogue is indexed by a fast reader and falls back to reading the file
// whole where the fast reader refuses it; either way a name reads alike.
TEST_F(ColorTest, CatalogueFilesReadAsOneWholeDocumentWhateverTheirShape) {
    struct Case {
        const char* what;
        const char* file;  // null: no file
        std::optional<CGSize> ring;
    };
    const Case cases[] = {
        {"a plain entry", R"({"ring": {"size": [24, 20]}, "dot": {"size": [8, 8]}})", CGSize{24, 20}},
        {"a repeated name keeps its last entry", R"({"ring": {"size": [1, 1]}, "ring": {"size": [3, 4]}})",
         CGSize{3, 4}},
        {"fractions and signs", R"({"ring": {"size": [24.5, -0.25e1]}})", CGSize{24.5, -2.5}},
        {"a whole number too big for 64 bits elsewhere",
         R"({"ring": {"size": [6, 7]}, "dot": {"size": [123456789012345678901234567890, 1]}})", CGSize{6, 7}},
        {"a fault in another entry spoils the file", R"({"ring": {"size": [6, 7]}, "dot": {"size": [1,]}})",
         std::nullopt},
        {"a file that is not an object", R"([{"ring": {"size": [6, 7]}}])", std::nullopt},
        {"an empty file", "", std::nullopt},
        {"no file", nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(root / "Assets" / "images.json");
        if (c.file) write("images.json", c.file);
        detail::clearAssetCatalogueCache();
        auto ring = UIImage::named("ring", root.string());
        ASSERT_EQ(bool(ring), c.ring.has_value());
        if (ring) {
            EXPECT_EQ(ring->size(), *c.ring);
        }
    }

    write("images.json", R"({"ring": {"scale": 2, "offset": -3, "big": 18446744073709551615, "f": 2.0,
                            "on": true, "none": null, "tags": ["a", {"b": []}]}})");
    detail::clearAssetCatalogueCache();
    const nlohmann::json* entry = detail::assetCatalogueEntry(root.string(), "images", "ring");
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry,
              nlohmann::json::parse(R"({"scale": 2, "offset": -3, "big": 18446744073709551615, "f": 2.0,
                                                "on": true, "none": null, "tags": ["a", {"b": []}]})"));
    EXPECT_TRUE((*entry)["scale"].is_number_unsigned()) << "numbers keep the kinds a whole reading gives";
    EXPECT_TRUE((*entry)["offset"].is_number_integer());
    EXPECT_TRUE((*entry)["f"].is_number_float());
    EXPECT_EQ(detail::assetCatalogueEntry(root.string(), "images", "ring"), entry) << "an entry is made once";
}

// A catalogue grown past its limit is refused unread, with a reason that
// names it, and only it: the other catalogue's names still read.
TEST_F(ColorTest, ACatalogueGrownPastItsLimitIsRefusedUnreadAndSaysWhy) {
    write("colors.json", R"({"accent": {"any": "#112233", "dark": "#445566"}})");
    write("images.json", R"({"ring": {"size": [24, 20]}})");
    // Sparse: a 1 GiB file that takes no room on the disk.
    std::filesystem::resize_file(root / "Assets" / "images.json", std::uintmax_t{1} << 30);
    const auto refusals = preloadAssetCatalogues(root.string());
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals.front().find("images.json"), std::string::npos) << refusals.front();
    EXPECT_NE(refusals.front().find("1073741824 bytes, more than the 16 MiB"), std::string::npos)
        << refusals.front();
    EXPECT_FALSE(UIImage::named("ring", root.string()));
    EXPECT_TRUE(UIColor::named("accent", root.string())) << "the other catalogue is read";

    // At its limit a catalogue is read.
    std::string entries = R"({"ring": {"size": [24, 20]}, "pad": ")";
    entries += std::string((std::size_t{16} << 20) - entries.size() - 2, 'x') + "\"}";
    write("images.json", entries);
    ASSERT_EQ(std::filesystem::file_size(root / "Assets" / "images.json"), std::uintmax_t{16} << 20);
    detail::clearAssetCatalogueCache();
    EXPECT_TRUE(preloadAssetCatalogues(root.string()).empty());
    ASSERT_TRUE(UIImage::named("ring", root.string()));
    EXPECT_EQ(UIImage::named("ring", root.string())->size(), (CGSize{24, 20}));
}
