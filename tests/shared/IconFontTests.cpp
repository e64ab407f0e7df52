/*
 * Checks the way from a glyph table's hexadecimal text to a character, and from that character to
 * a registered font that can draw it. Fonts go into a registry that outlives a single test, so the
 * fixture empties it after each one. Tests that need missing, damaged or oversized files copy the
 * bundle into a temporary folder and change only the copy. Coverage is checked with FreeType
 * directly on the font files, without going through the registry.
 */
#include "AssetsFixture.h"

#include "Constants/ComponentIconConstants.h"
#include "Extensions/UIFont+IconFonts.h"
#include "Utilities/PlexoraIcon.h"

#include "Foundation/Bundle.h"
#include "Foundation/StringUtils.h"
#include "UIKit/FontRegistry.h"

#include "RIRavaRodidirov/Plexora.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

using namespace plexora;
namespace fs = std::filesystem;

namespace {

class IconFontTest : public AssetsFixture {
protected:
    void TearDown() override {
        // Without this a font registered by one test would still resolve in the next, and the
        // checks that a font is absent would fail.
        UIKit::FontRegistry::resetForTesting();
        AssetsFixture::TearDown();
    }
};

TEST_F(IconFontTest, CodePointTextsBecomeOneCharacter) {
    // The text is bare hexadecimal with an optional plus sign, and the result is UTF-8. For f013
    // the bits 1111 000000 010011 fill three bytes, EF 80 93. The last entry has too many digits
    // for an integer and must be refused, not wrapped round to some valid character.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"f013", "\xEF\x80\x93"},     // U+F013
        {"41", "A"},
        {"1F600", "\xF0\x9F\x98\x80"},  // beyond the basic plane
        {"+ea01", "\xEE\xA8\x81"},
        {"10FFFF", "\xF4\x8F\xBF\xBF"},
        {"D800", std::nullopt},  // a surrogate
        {"110000", std::nullopt},
        {"-41", std::nullopt},
        {"0x41", std::nullopt},  // no prefix allowed
        {"zz", std::nullopt},
        {"", std::nullopt},
        {"ffffffffffffffffffff", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(exactUnicodeString(text), expected) << text;
}

TEST_F(IconFontTest, RegistersTheSixFontsOnceAndTheirFontsResolve) {
    loadImageIconFontFilesForFramework();
    loadImageIconFontFilesForFramework();  // again: nothing new, nothing reported
    // Fonts are looked up by family name, which need not match the file name: "fontawesome" comes
    // from fontawesome-webfont.ttf.
    for (const char* name : {"fontawesome", "nucleo-outline", "nucleo-solid", "icomoon", "kq-app-brand-icons",
                             "kq-pb-fonticons"})
        EXPECT_TRUE(UIKit::UIFont::named(name, 20)) << name;

    ASSERT_TRUE(ComponentIconConstants::solidIcon());
    ASSERT_TRUE(ComponentIconConstants::spotLightSolidIcon());
    EXPECT_EQ(ComponentIconConstants::solidIcon()->familyName(), "nucleo-solid");
    EXPECT_EQ(ComponentIconConstants::solidIcon()->pointSize(), 20);
    EXPECT_EQ(ComponentIconConstants::spotLightSolidIcon()->familyName(), "nucleo-solid");
    EXPECT_EQ(ComponentIconConstants::spotLightSolidIcon()->pointSize(), 30);
    EXPECT_EQ(ComponentIconConstants::spotLightNucleoIcon()->familyName(), "nucleo-outline");
}

TEST_F(IconFontTest, AMissingFileDoesNotStopTheOthers) {
    const fs::path root = temporaryFolder() / "bundle";
    fs::create_directories(root);
    for (const auto& file : iconFontFileNames())
        if (file != "kq-pb-fonticons.ttf") fs::copy_file(fs::path(bundleRoot()) / file, root / file);
    // Written after the copying, because copy_file refuses a target that already exists. The
    // folder now has one file missing and one that is no font.
    writeFile(root / "fontawesome-webfont.ttf", "damaged");
    Foundation::Bundle bundle(root.string());
    for (const auto& file : iconFontFileNames()) registerFont(file, bundle);

    EXPECT_FALSE(UIKit::UIFont::named("kq-pb-fonticons", 20));
    EXPECT_FALSE(UIKit::UIFont::named("fontawesome", 20));
    EXPECT_TRUE(UIKit::UIFont::named("nucleo-outline", 20));
    EXPECT_TRUE(UIKit::UIFont::named("icomoon", 20));
}

// A bundle's font or glyph table grown past any real one's size is refused
// unread, in words that name it; the other fonts register as before.
TEST_F(IconFontTest, AFontOrGlyphTableGrownToAGibibyteIsRefusedUnreadAndSaysWhy) {
    const fs::path root = temporaryFolder() / "bundle";
    fs::create_directories(root);
    for (const auto& file : iconFontFileNames()) fs::copy_file(fs::path(bundleRoot()) / file, root / file);
    // Sparse: 1 GiB that takes no room on the disk.
    fs::resize_file(root / "fontawesome-webfont.ttf", std::uintmax_t{1} << 30);
    std::vector<std::string> logged;
    // The sink writes into a local vector, so it is taken away again before that vector goes out
    // of scope.
    RIRavaRodidirov::setDebugSink([&](std::string_view line) { logged.emplace_back(line); });
    // The counter runs on over the process, so only the difference is compared: one read fewer
    // than there are files.
    const std::size_t readsBefore = UIKit::FontRegistry::fileReads();
    Foundation::Bundle bundle(root.string());
    for (const auto& file : iconFontFileNames()) registerFont(file, bundle);
    RIRavaRodidirov::setDebugSink(nullptr);

    EXPECT_FALSE(UIKit::UIFont::named("fontawesome", 20));
    for (const char* name :
         {"nucleo-outline", "nucleo-solid", "icomoon", "kq-app-brand-icons", "kq-pb-fonticons"})
        EXPECT_TRUE(UIKit::UIFont::named(name, 20)) << name;
    EXPECT_EQ(UIKit::FontRegistry::fileReads() - readsBefore, iconFontFileNames().size() - 1)
        << "the grown file is not read";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(
        logged.front().find("The icon font \"fontawesome-webfont.ttf\" is not registered: font file over"),
        std::string::npos)
        << logged.front();

    fs::copy_file(fs::path(bundleRoot()) / "Outline_Icon_File.strings",
                  temporaryFolder() / "Outline_Icon_File.strings");
    fs::resize_file(temporaryFolder() / "Outline_Icon_File.strings", std::uintmax_t{1} << 30);
    // The table is looked up in the framework's bundle, so the root is moved to the temporary
    // folder for this one call and put back below; it is global and would affect later lookups.
    Foundation::Bundle::setFrameworkBundleRoot(temporaryFolder().string());
    RIRavaRodidirov::setDebugSink([&](std::string_view line) { logged.emplace_back(line); });
    EXPECT_TRUE(PlexoraIcon::loadGlyphTable("Outline_Icon_File").empty());
    RIRavaRodidirov::setDebugSink(nullptr);
    Foundation::Bundle::setFrameworkBundleRoot(bundleRoot());
    // The vector was not cleared: the first line is the font's, the second the table's.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged.back().find("The icon table \"Outline_Icon_File.strings\" is not read"),
              std::string::npos)
        << logged.back();
    // The message gives the size found: 1 << 30 is 1073741824.
    EXPECT_NE(logged.back().find("1073741824 bytes"), std::string::npos) << logged.back();
}

TEST_F(IconFontTest, GlyphTablesNameCodePointsOfTheirFonts) {
    for (const auto* table : {&PlexoraIcon::iconDict(), &PlexoraIcon::nucleoIconDict(), &PlexoraIcon::solidIconDict()}) {
        ASSERT_FALSE(table->empty());
        // Every code has to parse, which the coverage test relies on when it dereferences the
        // result without a check.
        for (const auto& [name, code] : *table) EXPECT_TRUE(exactUnicodeString(code)) << name << " = " << code;
    }
    EXPECT_EQ(PlexoraIcon::nucleoIconDict().at("ui-1-database"), "ea01");
    // An unknown table name gives an empty table, not an error.
    EXPECT_TRUE(PlexoraIcon::loadGlyphTable("No_Such_Icon_File").empty());
}

TEST_F(IconFontTest, AGlyphFallsBackForAMissingNameOrABadCodePoint) {
    // "broken" is in the table but its code is not hexadecimal, so it ends in the fallback just
    // like a name that is absent.
    const PlexoraIcon::GlyphTable table{{"gear", "f013"}, {"broken", "zz"}};
    const std::pair<const char*, std::string> cases[] = {
        {"gear", "\xEF\x80\x93"},  // U+F013
        {"broken", "?"},
        {"missing", "?"},
        {"", "?"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(iconGlyph(table, name, "?"), expected) << name;
}

// Whatever the lists draw in an icon font must be a glyph of that font: a
// missing one shows as a box of hexadecimal digits.
TEST_F(IconFontTest, EveryCodePointTheListsDrawIsAGlyphOfItsFont) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    // True only if the file opens, the text is exactly one scalar and the font maps it. FreeType
    // returns index 0 for a character without a glyph, so 0 counts as not covered.
    const auto covers = [&](const char* file, const std::string& character) {
        FT_Face face = nullptr;
        const std::string path = (fs::path(bundleRoot()) / file).string();
        // A face that failed to open needs no release, so returning early is fine; an opened one
        // is released below before the library is.
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return false;
        const auto scalars = Foundation::Strings::toScalars(character);
        const bool found = scalars.size() == 1 && FT_Get_Char_Index(face, FT_ULong(scalars.front())) != 0;
        FT_Done_Face(face);
        return found;
    };
    // Both weights are checked against the same table, so a name may be drawn in either.
    for (const char* file : {"kqlive-outline.ttf", "kqlive-solid.ttf"}) {
        // Every name of the table, and the glyph an unknown name falls back to.
        for (const auto& [name, code] : PlexoraIcon::nucleoIconDict())
            EXPECT_TRUE(covers(file, *exactUnicodeString(code))) << file << ": " << name;
        EXPECT_TRUE(covers(file, "\xEE\xB6\xBA")) << file << ": U+EDBA";
    }
    // The launcher's application glyphs, and the one it shows for an unknown value.
    for (const auto& [name, code] : PlexoraIcon::iconDict())
        EXPECT_TRUE(covers("kq-app-brand-icons.ttf", *exactUnicodeString(code))) << name;
    EXPECT_TRUE(covers("kq-app-brand-icons.ttf", "\xEE\xA4\x80")) << "U+E900";
    EXPECT_TRUE(covers("icomoon.ttf", "\xEE\xA4\x80")) << "the More tab's U+E900";
    EXPECT_TRUE(covers("icomoon.ttf", "\xEE\xA4\x82")) << "the Settings row's U+E902";
    FT_Done_FreeType(library);
}

}  // namespace
