/*
 * Exercises resource and string lookup on a small bundle written to disk, then the strings-table
 * parser on text and bytes held in memory. The bundle fixture writes its folder afresh for each
 * test and opens it last. Lookups depend on the process-wide preferred languages, so tests set
 * these before asking, and teardown puts the old list back. The parser tests need no fixture: they
 * compare whole tables, feed the same entry in several encodings, and match fragments of error
 * texts.
 */
#include "Foundation/Bundle.h"

#include "Foundation/FileManager.h"
#include "Foundation/Locale.h"
#include "Foundation/PropertyListSerialization.h"
#include "Foundation/StringsFile.h"

#include "FileManagerTestSupport.h"

#include <gtest/gtest.h>

using Foundation::Bundle;
using Foundation::Data;
using Foundation::FileManager;
using Foundation::Locale;
using Foundation::StringsFile;

namespace {

// A bundle folder with English and French tables, an Arabic folder without
// one, a non-localised resource and an Info.plist.
class BundleTest : public ::testing::Test {
protected:
    // The root has to be set before the first write, which puts it in front of each relative path.
    // The languages are saved first so that teardown can restore them whatever a test sets.
    void SetUp() override {
        m_savedLanguages = Locale::preferredLanguages();
        root = m_sandbox.path("Framework.bundle");
        write("Info.plist", R"(<plist><dict>
            <key>CFBundleIdentifier</key><string>com.example.plexora</string>
            <key>CFBundleDevelopmentRegion</key><string>en</string>
            <key>Version</key><integer>3</integer></dict></plist>)");
        write("en.lproj/Localizable.strings",
              "/* English */\n\"ui.label.cancel\" = \"Cancel\";\n\"only.english\" = \"English only\";\n");
        write("fr.lproj/Localizable.strings", "\"ui.label.cancel\" = \"Annuler\"; // French\n");
        write("fr.lproj/Other.strings", "\"greeting\" = \"Bonjour\";\n");
        write("fr.lproj/icons/flag.png", "fr-flag");
        write("ar.lproj/icons/flag.png", "ar-flag");
        write("icons/flag.png", "global-flag");
        write("App_Icon_File.json", "{}");
        bundle = std::make_unique<Bundle>(root);
    }
    void TearDown() override { Locale::setPreferredLanguages(m_savedLanguages); }
    // ASSERT_TRUE returns from this helper alone: a failed write marks the test as failed, but the
    // caller carries on.
    void write(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(FileManager::defaultManager().createFile(root + "/" + relative, Data::fromString(text)));
    }
    std::string read(const std::optional<std::string>& path) {
        auto contents = path ? FileManager::defaultManager().contents(*path) : std::nullopt;
        return contents ? contents->toString() : std::string("<none>");
    }

    plx_test::TempSandbox m_sandbox;
    std::vector<std::string> m_savedLanguages;
    std::string root;
    std::unique_ptr<Bundle> bundle;
};

}  // namespace

TEST_F(BundleTest, InfoDictionaryAndIdentity) {
    EXPECT_EQ(bundle->bundleIdentifier(), "com.example.plexora");
    EXPECT_EQ(bundle->object("Version"), Foundation::PropertyListValue(3));
    EXPECT_FALSE(bundle->object("Missing"));
    // The Arabic folder counts although it holds no strings table, and the names come back sorted,
    // not in the order written.
    EXPECT_EQ(bundle->localizations(), (std::vector<std::string>{"ar", "en", "fr"}));

    // This root is process-wide. The lookup must return the shared framework object, not the
    // fixture's own bundle with the same identifier, and the root is cleared at the end so that no
    // later test sees this sandbox.
    Bundle::setFrameworkBundleRoot(root);
    EXPECT_EQ(Bundle::forIdentifier("com.example.plexora"), &Bundle::framework());
    EXPECT_EQ(Bundle::forIdentifier("com.example.none"), nullptr);
    Bundle::setFrameworkBundleRoot({});
}

TEST_F(BundleTest, ResourceLookupsPreferGlobalThenLocalised) {
    // There is no fr-CA folder, so the match is made on the language, giving fr. English is also
    // preferred and present, yet the result holds just the one match.
    Locale::setPreferredLanguages({"fr-CA", "en"});
    EXPECT_EQ(bundle->preferredLocalizations(), std::vector<std::string>{"fr"});
    EXPECT_EQ(read(bundle->path("App_Icon_File", "json")), "{}");
    EXPECT_EQ(read(bundle->path("App_Icon_File.json", "")), "{}");
    // Three files share this name. With no localisation named, the global one wins even while
    // French is preferred; naming one goes to its folder.
    EXPECT_EQ(read(bundle->path("flag", "png", "icons")), "global-flag");
    EXPECT_EQ(read(bundle->path("flag", "png", "icons", "ar")), "ar-flag");
    EXPECT_EQ(read(bundle->path("flag", "png", "icons", "fr")), "fr-flag");
    // A named localisation without a folder finds nothing: it does not fall back to the global
    // icon.
    EXPECT_FALSE(bundle->path("flag", "png", "icons", "de"));
    // Only inside fr.lproj: found while French is preferred.
    EXPECT_TRUE(bundle->path("Other", "strings"));
    Locale::setPreferredLanguages({"ar"});
    EXPECT_FALSE(bundle->path("Other", "strings"));
    EXPECT_FALSE(bundle->path("nothing", "png"));
    auto url = bundle->url("flag", "png", "icons", "ar");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "file");
    EXPECT_EQ(url->path(), root + "/ar.lproj/icons/flag.png");
}

TEST_F(BundleTest, PreferredLocalizationFallsBackToTheDevelopmentRegion) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"fr-FR"}, "fr"},
        {{"de", "ar-SA"}, "ar"},
        {{"de", "ja"}, "en"},
        {{"EN_gb"}, "en"},
    };
    // In the second row de has no folder, so the search moves on to ar-SA and matches ar. In the
    // third neither language matches, and en comes from the development region in Info.plist.
    for (const auto& [languages, expected] : cases) {
        Locale::setPreferredLanguages(languages);
        EXPECT_EQ(bundle->preferredLocalizations(), std::vector<std::string>{expected}) << languages[0];
    }
}

TEST_F(BundleTest, LocalizedStringsComeFromThePreferredTable) {
    Locale::setPreferredLanguages({"fr"});
    EXPECT_EQ(bundle->localizedString("ui.label.cancel"), "Annuler");
    EXPECT_EQ(bundle->localizedString("greeting", "", "Other"), "Bonjour");
    // Missing keys give the default value, else the key itself.
    EXPECT_EQ(bundle->localizedString("only.english", "fallback"), "fallback");
    // The key exists in the English table, and English is the development region, but a key
    // missing from the French table is not looked up there.
    EXPECT_EQ(bundle->localizedString("only.english"), "only.english");
    EXPECT_EQ(bundle->localizedStringForLocalization("only.english", "", "en"), "English only");
    // Here a missing table gives an empty optional, unlike localizedString, which gives back the
    // key.
    EXPECT_FALSE(bundle->localizedStringForLocalization("ui.label.cancel", "", "ar"));

    // A new root drops the cached tables.
    write("fr.lproj/Localizable.strings", "\"ui.label.cancel\" = \"Fermer\";");
    // The path is the same as before, so setting it must drop the tables even when the root does
    // not change; otherwise "Annuler" would still be returned.
    bundle->setRoot(root);
    EXPECT_EQ(bundle->localizedString("ui.label.cancel"), "Fermer");
}

TEST(StringsFile, ParsesCommentsEscapesAndBareWords) {
    // A raw string, so the parser itself sees the backslashes. Octal 101 and 102 are 65 and 66,
    // "AB". The pair D83D DE00 joins into one character: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    const char* text = R"(/* Multi-line
   comment with "quotes" = ; */
"plain" = "Plain text";
// line comment "ignored" = "no";
"escapes" = "quote \" backslash \\ newline \n tab \t apostrophe \' ";
"unicode" = "caf\U00e9 \U0001 \UD83D\UDE00";
"octal" = "\101\102";
"with = sign; inside" = "value; with = sign";
bareKey = bare_value;
"selfKey";
"multi
line" = "also
multi";
"empty" = "";
)";
    auto table = StringsFile::parse(std::string_view(text));
    ASSERT_TRUE(table) << table.error()->localizedDescription();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"plain", "Plain text"},
        {"escapes", "quote \" backslash \\ newline \n tab \t apostrophe ' "},
        {"unicode", "caf\u00e9 \u0001 \U0001F600"},
        {"octal", "AB"},
        {"with = sign; inside", "value; with = sign"},
        {"bareKey", "bare_value"},
        {"selfKey", "selfKey"},
        {"multi\nline", "also\nmulti"},
        {"empty", ""},
    };
    // Equal sizes rule out extra entries and the loop rules out missing ones, so together they
    // prove the tables equal.
    EXPECT_EQ(table->size(), expected.size());
    for (const auto& [key, value] : expected) {
        auto it = table->find(key);
        ASSERT_NE(it, table->end()) << key;
        EXPECT_EQ(it->second, value) << key;
    }
    EXPECT_EQ(table->count("ignored"), 0u);
}

TEST(StringsFile, ReadsUTF16AndPropertyListTables) {
    std::string utf8 = "\"k\" = \"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\";";
    std::u16string units = u"\"k\" = \"\u00e9t\u00e9 \U0001F600\";";
    std::vector<std::uint8_t> little{0xFF, 0xFE}, big{0xFE, 0xFF};
    // Bytes are split by shifting, so the result does not depend on the host's byte order. For é,
    // unit 00E9 becomes E9 00 in little and 00 E9 in big; the emoji takes two units. Each list
    // already starts with its byte order mark.
    for (char16_t u : units) {
        little.push_back(static_cast<std::uint8_t>(u & 0xFF));
        little.push_back(static_cast<std::uint8_t>(u >> 8));
        big.push_back(static_cast<std::uint8_t>(u >> 8));
        big.push_back(static_cast<std::uint8_t>(u & 0xFF));
    }
    std::vector<std::uint8_t> bom{0xEF, 0xBB, 0xBF};
    bom.insert(bom.end(), utf8.begin(), utf8.end());
    for (const auto& bytes : {little, big, bom}) {
        auto table = StringsFile::parse(Data(bytes));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->at("k"), "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80");
    }
    // The same entry point accepts an XML property list. The integer entry is left out of the
    // table without failing the parse.
    auto plist = StringsFile::parse(Data::fromString(
        "<?xml version=\"1.0\"?><plist><dict><key>k</key><string>v</string><key>n</key><integer>1</integer></dict></plist>"));
    ASSERT_TRUE(plist);
    EXPECT_EQ(plist->at("k"), "v");
    EXPECT_EQ(plist->count("n"), 0u);
}

TEST(StringsFile, FaultsNameTheirLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"a\" = \"b\"\n\"c\" = \"d\";", "line 2"},
        {"\"a\" = \"unterminated;\n", "unterminated string"},
        {"\"a\" \"b\";", "expected '='"},
        {"/* never closed", "unterminated comment"},
        {"\"a\" = \"\\Uzz\";", "bad \\U escape"},
        {"\n\n= \"b\";", "line 3"},
    };
    for (const auto& [text, fragment] : cases) {
        auto table = StringsFile::parse(std::string_view(text));
        // Stops the test on an unexpected success, since the error read next exists just for a
        // failed parse.
        ASSERT_FALSE(table) << text;
        EXPECT_NE(table.error()->localizedDescription().find(fragment), std::string::npos)
            << text << " -> " << table.error()->localizedDescription();
    }
}
