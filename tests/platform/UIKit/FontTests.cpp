/*
 * Checks how fonts are picked by text style, descriptor or name, how they scale, and what the font
 * registry reads, remembers and refuses. Most tests change shared state first, either the content
 * size category or the set of registered fonts, and then ask UIFont for fonts and compare their
 * names, sizes and traits. Because that state is static, the order of steps inside a test matters,
 * and tests that register a font often unregister it again. The last two tests are a pair: one
 * runs the other in a second process, linked by an environment variable, the exit code and a
 * shared folder.
 */
#include "TextTestFixture.h"

#include "UIKit/CGContext.h"
#include "UIKit/FontIdentity.h"
#include "UIKit/FontRegistry.h"
#include "UIKit/TextRendering.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIFontDescriptor.h"
#include "support/SecondProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

using namespace UIKit;

namespace {

// Real font files read from these installed paths; where one is absent, the registrations that
// need it fail their assertions rather than skip.
const char* const fontAwesome = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
const char* const dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public TextTestFixture {};

}  // namespace

TEST_F(FontTest, PreferredFontsFollowTheContentSizeCategory) {
    struct Case {
        UIFontTextStyle style;
        UIContentSizeCategory category;
        CGFloat size;
    };
    // The large rows give each style its base size and the body rows show it moving with the
    // category. Two rows are edge cases: caption2 stays at 11 when the category drops to small,
    // and unspecified gives body the same 17 points as large.
    const Case cases[] = {
        {UIFontTextStyle::body, UIContentSizeCategory::large, 17},
        {UIFontTextStyle::headline, UIContentSizeCategory::large, 17},
        {UIFontTextStyle::subheadline, UIContentSizeCategory::large, 15},
        {UIFontTextStyle::footnote, UIContentSizeCategory::large, 13},
        {UIFontTextStyle::caption1, UIContentSizeCategory::large, 12},
        {UIFontTextStyle::caption2, UIContentSizeCategory::large, 11},
        {UIFontTextStyle::title1, UIContentSizeCategory::large, 28},
        {UIFontTextStyle::title2, UIContentSizeCategory::large, 22},
        {UIFontTextStyle::title3, UIContentSizeCategory::large, 20},
        {UIFontTextStyle::largeTitle, UIContentSizeCategory::large, 34},
        {UIFontTextStyle::callout, UIContentSizeCategory::large, 16},
        {UIFontTextStyle::body, UIContentSizeCategory::extraSmall, 14},
        {UIFontTextStyle::body, UIContentSizeCategory::extraExtraExtraLarge, 23},
        {UIFontTextStyle::body, UIContentSizeCategory::accessibilityExtraExtraExtraLarge, 53},
        {UIFontTextStyle::caption2, UIContentSizeCategory::small, 11},
        {UIFontTextStyle::body, UIContentSizeCategory::unspecified, 17},
    };
    for (const Case& c : cases) {
        // Must come before preferredFont, which reads this setting when it is given no traits.
        PlatformSettings::setContentSizeCategory(c.category);
        const UIFont font = UIFont::preferredFont(c.style);
        EXPECT_EQ(font.pointSize(), c.size) << rawValue(c.style) << " at " << rawValue(c.category);
        EXPECT_EQ(font.textStyle(), c.style);
    }
    // The table's last row leaves the category unspecified, so it is set again here. Headline and
    // body are both 17 points at large; the semibold weight is what tells them apart.
    PlatformSettings::setContentSizeCategory(UIContentSizeCategory::large);
    EXPECT_EQ(UIFont::preferredFont(UIFontTextStyle::headline).weight(), UIFontWeight::semibold);

    // Traits passed in win over the settings.
    UITraitCollection traits;
    // The setting is still large, which would give 17, so a size of 19 can only come from the
    // traits.
    traits.preferredContentSizeCategory = UIContentSizeCategory::extraLarge;
    EXPECT_EQ(UIFont::preferredFont(UIFontTextStyle::body, &traits).pointSize(), 19);
}

TEST_F(FontTest, FontMetricsScaleCustomSizesLikeTheirStyle) {
    const UIFont custom = UIFont::systemFont(14, UIFontWeight::medium);
    PlatformSettings::setContentSizeCategory(UIContentSizeCategory::large);
    // At large the body style has its base size, so the factor is 17 / 17 and the custom size
    // comes back unchanged.
    EXPECT_EQ(UIFontMetrics(UIFontTextStyle::body).scaledFont(custom).pointSize(), 14);
    PlatformSettings::setContentSizeCategory(UIContentSizeCategory::accessibilityExtraExtraExtraLarge);
    const UIFont big = UIFontMetrics(UIFontTextStyle::body).scaledFont(custom);
    EXPECT_EQ(big.pointSize(), 44);  // 14 * 53 / 17, rounded
    EXPECT_EQ(big.weight(), UIFontWeight::medium);
    // The second argument is an upper limit: 14 * 53 / 17 is about 43.6, which is cut to 30.
    EXPECT_EQ(UIFontMetrics::default_().scaledFont(custom, 30).pointSize(), 30);
    // The default metrics scale as body does: 10 * 53 / 17 is about 31.2, rounded to 31.
    EXPECT_EQ(UIFontMetrics::default_().scaledValue(10), 31);
}

TEST_F(FontTest, WeightsCategoriesAndSystemFontTraits) {
    EXPECT_EQ(UIFontWeight::ultraLight.rawValue, -0.8);
    EXPECT_EQ(UIFontWeight::black.rawValue, 0.62);
    EXPECT_LT(UIFontWeight::semibold, UIFontWeight::bold);
    EXPECT_LT(UIContentSizeCategory::extraSmall, UIContentSizeCategory::accessibilityMedium);
    // Accessibility categories sort after the largest ordinary one, so a plain comparison is
    // enough to tell whether a category is beyond it.
    EXPECT_LT(UIContentSizeCategory::extraExtraExtraLarge, UIContentSizeCategory::accessibilityMedium);

    const UIFont bold = UIFont::boldSystemFont(15);
    EXPECT_TRUE(contains(bold.fontDescriptor().symbolicTraits(), UIFontDescriptorSymbolicTraits::traitBold));
    const UIFont italic = UIFont::italicSystemFont(15);
    EXPECT_TRUE(
        contains(italic.fontDescriptor().symbolicTraits(), UIFontDescriptorSymbolicTraits::traitItalic));
    EXPECT_NE(bold.fontName(), italic.fontName());
    EXPECT_EQ(bold.withSize(20).pointSize(), 20);
    // A new size keeps the same face, so the name must not change with it.
    EXPECT_EQ(bold.withSize(20).fontName(), bold.fontName());
    // The descender is a negative number, so subtracting it adds the depth below the baseline to
    // the height above it.
    EXPECT_DOUBLE_EQ(UIFont::systemFont(10).lineHeight(),
                     UIFont::systemFont(10).ascender() - UIFont::systemFont(10).descender());

    // A system descriptor gains bold, and the font made from it is bold.
    auto descriptor =
        UIFont::systemFont(17).fontDescriptor().withSymbolicTraits(UIFontDescriptorSymbolicTraits::traitBold);
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(UIFont::fromDescriptor(*descriptor, 0)->weight(), UIFontWeight::bold);
}

// Fonts of one name may differ in their traits, weight, metrics and text
// style: each keeps its own through copies, new sizes and other threads, and
// making one never changes another.
TEST_F(FontTest, FontsOfOneNameKeepWhatElseTheyAre) {
    const UIFont plain = UIFont::systemFont(15);
    auto condensedDescriptor =
        plain.fontDescriptor().withSymbolicTraits(UIFontDescriptorSymbolicTraits::traitCondensed);
    ASSERT_TRUE(condensedDescriptor);
    // Size 0 means the descriptor's own size: the descriptor came from a 15 point font, and the
    // result is checked to be 15 points further down.
    const UIFont condensed = *UIFont::fromDescriptor(*condensedDescriptor, 0);
    const UIFont body = UIFont::preferredFont(UIFontTextStyle::body);
    const UIFont seventeen = UIFont::systemFont(17);

    EXPECT_EQ(condensed.fontName(), plain.fontName());
    // Equality ignores the condensed trait, so these two compare equal although they differ. Code
    // that must tell such fonts apart needs sameFontInEveryRespect.
    EXPECT_EQ(condensed, plain);
    EXPECT_TRUE(contains(condensed.symbolicTraits(), UIFontDescriptorSymbolicTraits::traitCondensed));
    EXPECT_FALSE(contains(plain.symbolicTraits(), UIFontDescriptorSymbolicTraits::traitCondensed));
    // Asked for after the condensed font was made, a new system font must still come back without
    // its trait.
    EXPECT_FALSE(
        contains(UIFont::systemFont(15).symbolicTraits(), UIFontDescriptorSymbolicTraits::traitCondensed));
    EXPECT_FALSE(sameFontInEveryRespect(condensed, plain));
    const UIFont copied = condensed;
    EXPECT_TRUE(sameFontInEveryRespect(copied, condensed));
    EXPECT_TRUE(
        contains(condensed.withSize(30).symbolicTraits(), UIFontDescriptorSymbolicTraits::traitCondensed));
    EXPECT_EQ(condensed.withSize(30).pointSize(), 30);
    // withSize returns another font and leaves the one it was called on at 15 points.
    EXPECT_EQ(condensed.pointSize(), 15);

    EXPECT_EQ(body.fontName(), seventeen.fontName());
    EXPECT_EQ(body.textStyle(), UIFontTextStyle::body);
    // Only a font made from a text style carries one; a system font made by size has none, even
    // under the same name.
    EXPECT_FALSE(seventeen.textStyle());
    // A default-constructed font is usable: it is a system font with the same name as the one made
    // by size.
    EXPECT_EQ(UIFont().fontName(), seventeen.fontName());
    EXPECT_TRUE(UIFont().isSystemFont());

    // A registered face of the system font's family name is still not a system font.
    ASSERT_TRUE(FontRegistry::ensureRegistered(dejaVu));
    const auto registered = UIFont::named("DejaVuSans", 15);
    ASSERT_TRUE(registered);
    EXPECT_FALSE(registered->isSystemFont());
    // A named font takes its metrics from the registered face, so both must agree exactly.
    EXPECT_EQ(registered->faceMetrics(), FontRegistry::face("DejaVuSans")->metrics);
    EXPECT_FALSE(UIFont::systemFont(15) == *registered);

    // Made on another thread, fonts answer the same.
    std::optional<UIFont> elsewhere, elsewhereCondensed;
    // The lambda writes the two optionals by reference; join() makes sure both are filled before
    // they are dereferenced below.
    std::thread([&] {
        elsewhere = UIFont::systemFont(15);
        elsewhereCondensed = UIFont::fromDescriptor(*condensedDescriptor, 0);
    }).join();
    EXPECT_TRUE(sameFontInEveryRespect(*elsewhere, plain));
    EXPECT_TRUE(sameFontInEveryRespect(*elsewhereCondensed, condensed));
}

TEST_F(FontTest, RegisteringTheIconFontMakesItAvailableByName) {
    // Needs a registry without the icon font at the start. The test unregisters it at its end, so
    // this also holds if it runs again in the same process.
    EXPECT_FALSE(UIFont::named("FontAwesome", 20));

    auto registered = FontRegistry::registerFont(fontAwesome);
    ASSERT_TRUE(registered) << registered.error().message;
    EXPECT_EQ(registered.value(), (std::vector<std::string>{"FontAwesome"}));

    // Screens name icon fonts in lower case.
    for (const char* name : {"FontAwesome", "fontawesome"}) {
        auto font = UIFont::named(name, 20);
        ASSERT_TRUE(font) << name;
        // Lookup ignores case, but the font reports its name as the file spells it, not as the
        // caller typed it.
        EXPECT_EQ(font->fontName(), "FontAwesome");
        EXPECT_EQ(font->familyName(), "FontAwesome");
        EXPECT_EQ(font->pointSize(), 20);
        EXPECT_FALSE(font->isSystemFont());
        EXPECT_GT(font->ascender(), 0);
        EXPECT_LT(font->descender(), 0);
    }
    EXPECT_NE(std::find(UIFont::familyNames().begin(), UIFont::familyNames().end(), "FontAwesome"),
              UIFont::familyNames().end());

    // Twice: reported as already registered, with the names; still usable.
    auto again = FontRegistry::registerFont(fontAwesome);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().code, FontRegistrationError::Code::alreadyRegistered);
    EXPECT_EQ(again.error().postScriptNames, (std::vector<std::string>{"FontAwesome"}));
    // Where registerFont reports an error for a known file, ensureRegistered succeeds and returns
    // the same names, so callers may repeat it freely.
    auto ensured = FontRegistry::ensureRegistered(fontAwesome);
    ASSERT_TRUE(ensured);
    EXPECT_EQ(ensured.value(), (std::vector<std::string>{"FontAwesome"}));
    EXPECT_TRUE(UIFont::named("fontawesome", 12));

    // Unregistering takes the path used to register, not the font's name; afterwards the name no
    // longer resolves.
    ASSERT_TRUE(FontRegistry::unregisterFont(fontAwesome));
    EXPECT_FALSE(UIFont::named("FontAwesome", 20));
}

TEST_F(FontTest, RegistrationErrorsAndFamilyLookup) {
    EXPECT_EQ(FontRegistry::registerFont("/nonexistent/font.ttf").error().code,
              FontRegistrationError::Code::fileNotFound);
    const std::string junk = testing::TempDir() + "not-a-font.ttf";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // registerFont opens the file.
    std::ofstream(junk) << "this is not a font";
    EXPECT_EQ(FontRegistry::registerFont(junk).error().code, FontRegistrationError::Code::unrecognizedFormat);
    std::remove(junk.c_str());
    // Empty bytes have their own code, distinct from that of a file whose contents are not a font.
    EXPECT_EQ(FontRegistry::registerFontData("").error().code, FontRegistrationError::Code::invalidFontData);
    EXPECT_EQ(FontRegistry::unregisterFont("Nothing").error().code,
              FontRegistrationError::Code::notRegistered);

    // registerFont fails for a file that is already registered, so this line also needs a registry
    // that does not hold it yet.
    ASSERT_TRUE(FontRegistry::registerFont(dejaVu));
    // Family and full names find the face too; a family without an italic face has no italic descriptor.
    EXPECT_EQ(UIFont::named("DejaVu Sans", 12)->fontName(), "DejaVuSans");
    EXPECT_EQ(UIFont::named("dejavu sans", 12)->fontName(), "DejaVuSans");
    // The result is empty rather than a descriptor that quietly falls back to the upright face.
    EXPECT_FALSE(UIFontDescriptor::withFamily("DejaVu Sans")
                     .withSymbolicTraits(UIFontDescriptorSymbolicTraits::traitItalic));
    const UIFont font = *UIFont::named("DejaVuSans", 10);
    EXPECT_NEAR(font.capHeight(), 7.29, 0.05);
}

// A font file is read once while it stays as it was: asking for it again,
// and registering it again after it was let go, answer without a read; a
// file refused is not read again; a file grown to a gibibyte (a sparse hole
// after the font) is refused unread; a file replaced is read anew.
TEST_F(FontTest, AFontFileIsReadOnceAndAHugeOneIsRefusedUnread) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / "fonts-read-once";
    fs::create_directories(folder);
    const std::string font = (folder / "Regular.ttf").string();
    // Overwriting lets the test start even when an interrupted run left its copy behind.
    fs::copy_file(dejaVu, font, fs::copy_options::overwrite_existing);
    // The counter is a running total, so every later check is relative to this starting value.
    const auto reads = FontRegistry::fileReads();
    ASSERT_TRUE(FontRegistry::ensureRegistered(font));
    EXPECT_EQ(FontRegistry::fileReads(), reads + 1);
    for (int i = 0; i < 5; ++i) {
        auto again = FontRegistry::ensureRegistered(font);
        ASSERT_TRUE(again) << again.error().message;
        EXPECT_EQ(again.value(), (std::vector<std::string>{"DejaVuSans"}));
    }
    // Unregistering removes the face but not what is known of the file, which is why registering
    // it again below costs no read.
    ASSERT_TRUE(FontRegistry::unregisterFont(font));
    EXPECT_FALSE(FontRegistry::isRegistered("DejaVuSans"));
    ASSERT_TRUE(FontRegistry::registerFont(font));
    EXPECT_TRUE(UIFont::named("DejaVuSans", 12));
    EXPECT_EQ(FontRegistry::fileReads(), reads + 1) << "asked again, the unchanged file was read again";

    // A second path costs one read of its own, which brings the total to two; the next two
    // attempts repeat the refusal without opening the file again.
    const std::string junk = (folder / "Bold.ttf").string();
    std::ofstream(junk) << "this is not a font";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FontRegistry::registerFont(junk).error().code,
                  FontRegistrationError::Code::unrecognizedFormat);
    EXPECT_EQ(FontRegistry::fileReads(), reads + 2) << "a refused file was read again";

    // Let go first, so that the calls below cannot be answered from a live registration.
    ASSERT_TRUE(FontRegistry::unregisterFont(font));
    // 1 << 30 bytes are 1024 MiB, eight times the 128 MiB limit. The path is unchanged, so the
    // refusal also shows that a changed file is noticed.
    fs::resize_file(font, std::uintmax_t{1} << 30);
    for (int i = 0; i < 3; ++i) {
        auto huge = FontRegistry::ensureRegistered(font);
        ASSERT_FALSE(huge);
        EXPECT_NE(huge.error().message.find("font file over 128 MiB"), std::string::npos)
            << huge.error().message;
    }
    EXPECT_EQ(FontRegistry::fileReads(), reads + 2) << "a huge file was read";

    fs::remove(font);
    fs::copy_file(dejaVu, font);
    ASSERT_TRUE(FontRegistry::ensureRegistered(font));
    // The third read: the first copy, the junk file and this new copy each cost one, and the huge
    // file none.
    EXPECT_EQ(FontRegistry::fileReads(), reads + 3);
    ASSERT_TRUE(FontRegistry::unregisterFont(font));
    fs::remove_all(folder);
}

// The process that draws with a font given as bytes, its temporary folder
// PLX_FONT_EXIT_FOLDER: run by the test below in a process of its own, and
// ended through the exit handlers as a program ends.
TEST(FontFilesAtExit, DrawsWithAFontGivenAsBytesAndExits) {
    namespace fs = std::filesystem;
    // Without the variable this is an ordinary run of the whole suite, where ending the process
    // would cut off the remaining tests, so it skips.
    const char* folder = std::getenv("PLX_FONT_EXIT_FOLDER");
    if (!folder) GTEST_SKIP() << "run by AFontRegisteredFromMemoryLeavesNoFileBehindAtExit";
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Set before the font is registered, so that the temporary file lands in the folder the parent
    // process inspects.
    setenv("TMPDIR", folder, 1);
    // _Exit ends at once without exit handlers; codes 3, 4 and 5 tell the parent which step
    // failed. A missing font file ends here too, because its bytes are then empty.
    if (!FontRegistry::registerFontData(bytes)) std::_Exit(3);
    const auto font = UIFont::named("DejaVuSerif-Bold", 12);
    if (!font) std::_Exit(4);
    detail::drawnText(detail::plainText("Pump 4", *font, UIColor::black()), CGRect{0, 0, -1, 0},
                      CGTextOptions{});
    // The folder must hold something now, otherwise finding it empty after the exit would prove
    // nothing.
    if (fs::is_empty(folder)) std::_Exit(5);
    // std::exit runs exit handlers and static destructors but does not unwind this function, so
    // the locals, the font among them, are never destroyed and the cleanup cannot depend on them.
    std::exit(0);
}

// A font given as bytes is written to a private folder for the font map; a
// process that drew with it leaves nothing of it behind once it exits.
TEST(FontFiles, AFontRegisteredFromMemoryLeavesNoFileBehindAtExit) {
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path folder = fs::path(testing::TempDir()) / ("font-exit-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The name must stay that of the test above, and the variable the one it reads.
    const auto end = plx::test::runThisProgramAgain("FontFilesAtExit.DrawsWithAFontGivenAsBytesAndExits",
                                                    {"PLX_FONT_EXIT_FOLDER=" + folder.string()});
    ASSERT_TRUE(end.started);
    ASSERT_TRUE(end.exited);
    EXPECT_FALSE(end.code >= 3 && end.code <= 5) << "the font never reached a file (step " << end.code << ")";
    EXPECT_TRUE(fs::is_empty(folder)) << "the font's folder outlived the process";
    fs::remove_all(folder);
}
