#include "AssetsFixture.h"

#include "Constants/Strings.h"
#include "Utilities/Translator.h"

#include "Foundation/Bundle.h"
#include "Foundation/StringsFile.h"
#include "Foundation/UserDefaults.h"
#include "RIRavaRodidirov/Application.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"

#include "BuildPaths.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

using namespace plexora;

namespace {

class LocalizationTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        m_savedProvider = screenDictionaryProvider();
    }
    void TearDown() override {
        setScreenDictionaryProvider(m_savedProvider);
        window.reset();
        AssetsFixture::TearDown();
    }

    void setDeviceLocale(const std::string& identifier) { UIKit::PlatformSettings::setLocaleIdentifier(identifier); }

    // A bundle of our own: "en" and "fr" tables that differ, and an empty
    // "de" folder.
    std::string makeBundle() {
        auto root = temporaryFolder() / "bundle";
        writeFile(root / "en.lproj" / "Localizable.strings",
                  "\"greeting\" = \"Hello\";\n\"only.english\" = \"English only\";\n\"blank\" = \"\";\n");
        writeFile(root / "fr.lproj" / "Localizable.strings", "\"greeting\" = \"Bonjour\";\n");
        std::filesystem::create_directories(root / "de.lproj");
        Foundation::Bundle::setFrameworkBundleRoot(root.string());
        return root.string();
    }

    void show(const std::shared_ptr<UIKit::UIViewController>& root) {
        window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect({0, 0}, {390, 844}));
        window->makeKeyAndVisible();
        window->setRootViewController(root);
    }

    // Screens of the given navigation controller read this table.
    void giveTable(const std::shared_ptr<UIKit::UINavigationController>& navigation, LanguageTable table) {
        auto shared = std::make_shared<const LanguageTable>(std::move(table));
        UIKit::UINavigationController* target = navigation.get();
        setScreenDictionaryProvider([target, shared](UIKit::UINavigationController& asked) {
            return &asked == target ? shared : nullptr;
        });
    }

    std::shared_ptr<UIKit::UIWindow> window;

private:
    ScreenDictionaryProvider m_savedProvider;
};

TEST_F(LocalizationTest, DefaultChainGoesDeviceLanguageThenEnglishThenTheKey) {
    makeBundle();
    struct Case {
        const char* locale;
        const char* key;
        const char* expected;
    } cases[] = {
        {"fr_FR", "greeting", "Bonjour"},
        {"fr_FR", "only.english", "English only"},  // missing in French: English
        {"de_DE", "greeting", "Hello"},             // a folder without a table
        {"ja_JP", "greeting", "Hello"},             // no folder at all
        {"en_US", "blank", ""},                     // an empty text is found
        {"fr_FR", "nowhere.at.all", "nowhere.at.all"},
    };
    for (const auto& c : cases) {
        setDeviceLocale(c.locale);
        Translator translator;
        EXPECT_EQ(translator.languageLocalizedString(c.key), c.expected) << c.locale << " " << c.key;
    }
}

TEST_F(LocalizationTest, TablesLoadOnceAndFailuresAreRetried) {
    makeBundle();
    Translator translator;
    auto first = translator.getLanguageDict(std::string("fr"));
    ASSERT_TRUE(first);
    EXPECT_EQ(translator.getLanguageDict(std::string("fr")), first);  // the same table, not read again

    EXPECT_FALSE(translator.getLanguageDict(std::string("de")));
    EXPECT_FALSE(translator.hasLoaded("de"));
    EXPECT_FALSE(translator.getLanguageDict(std::nullopt));

    // Nothing is stored for an empty code or one that leaves the bundle.
    for (const char* code : {"", "..", "../bundle/fr", "fr/../fr"}) translator.loadRequiredLanguage(code);
    EXPECT_EQ(translator.loadedLanguageCount(), 1u);

    // A language whose table arrives later is found on the next lookup.
    writeFile(temporaryFolder() / "bundle" / "de.lproj" / "Localizable.strings", "\"greeting\" = \"Hallo\";");
    EXPECT_EQ(Translator::getValue(translator.getLanguageDict(std::string("de")), "greeting"), "Hallo");
}

TEST_F(LocalizationTest, ApplicationLookupUsesItsChosenLanguage) {
    const auto app = RIRavaRodidirov::Application::minimal("owner", "crm");
    auto& defaults = Foundation::UserDefaults::standard();
    Translator& translator = Translator::shared();
    setDeviceLocale("en_US");

    EXPECT_EQ(translator.languageLocalizedString("ui.label.cancel", app), "Cancel");  // nothing chosen

    defaults.set("ar", "crm_owner_LanguageCode");
    EXPECT_EQ(translator.languageLocalizedString("ui.label.cancel", app), "إلغاء");
    EXPECT_EQ(translator.languageLocalizedString("missing.key", app), "missing.key");

    defaults.set(7, "crm_owner_LanguageCode");  // not a text: ignored
    EXPECT_EQ(translator.languageLocalizedString("ui.label.cancel", app), "Cancel");
}

TEST_F(LocalizationTest, ScreenLookupReadsTheNavigationControllersTable) {
    setDeviceLocale("en_US");
    auto screen = std::make_shared<UIKit::UIViewController>();
    auto navigation = std::make_shared<UIKit::UINavigationController>(screen);
    show(navigation);
    giveTable(navigation, {{"ui.label.cancel", "Annuler"}});

    EXPECT_EQ(KQLocalizedString("ui.label.cancel"), "Annuler");
    EXPECT_EQ(KQLocalizedString("ui.label.done"), "Done");  // not in the screen's table
    EXPECT_EQ(KQLocalizedString("absent.everywhere"), "absent.everywhere");

    // An alert on top gives way to the screen that presented it.
    auto alert = std::make_shared<UIKit::UIAlertController>("t", "m", UIKit::UIAlertControllerStyle::alert);
    navigation->present(alert, false);
    pump();
    EXPECT_EQ(KQLocalizedString("ui.label.cancel"), "Annuler");
}

TEST_F(LocalizationTest, ScreenOutsideNavigationUsesTheDefaultChain) {
    setDeviceLocale("ar_EG");
    EXPECT_EQ(KQLocalizedString("ui.label.cancel"), "إلغاء");  // no window at all

    auto plain = std::make_shared<UIKit::UIViewController>();
    show(plain);
    setScreenDictionaryProvider([](UIKit::UINavigationController&) {
        return std::make_shared<const LanguageTable>(LanguageTable{{"ui.label.cancel", "Annuler"}});
    });
    EXPECT_EQ(KQLocalizedString("ui.label.cancel"), "إلغاء");

    // A navigation controller presented over the plain screen is the one read.
    auto navigation = std::make_shared<UIKit::UINavigationController>(std::make_shared<UIKit::UIViewController>());
    plain->present(navigation, false);
    pump();
    EXPECT_EQ(KQLocalizedString("ui.label.cancel"), "Annuler");
}

// The conversions of a format ("%d", "%@", "%1$@" as "@"), in order of
// their letters: a translation may reorder its arguments, never change them.
std::string formatConversions(const std::string& text) {
    std::string found;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() &&
               std::string_view("0123456789$-+ #.lhqzjt").find(text[end]) != std::string::npos)
            ++end;
        if (end >= text.size()) break;
        if (text[end] != '%') found += text[end];
        at = end;
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Every language the bundle ships holds every key of every other one, with
// a text and the same placeholders, so no reader meets another language.
TEST_F(LocalizationTest, EveryShippedTableHoldsEveryKeyOfTheOthers) {
    std::map<std::string, Foundation::StringsFile::Table> tables;
    for (const auto& entry : std::filesystem::directory_iterator(bundleRoot())) {
        if (entry.path().extension() != ".lproj") continue;
        auto table = Foundation::StringsFile::load((entry.path() / "Localizable.strings").string());
        ASSERT_TRUE(table) << entry.path().filename().string();
        tables[entry.path().stem().string()] = *table;
    }
    ASSERT_TRUE(tables.count("en") && tables.count("ar")) << "the shipped tables were found";
    for (const auto& [language, table] : tables) {
        for (const auto& key : Strings::allKeys()) EXPECT_TRUE(table.count(key)) << language << ": " << key;
        for (const auto& [other, otherTable] : tables) {
            if (other == language) continue;
            for (const auto& [key, text] : otherTable) {
                const auto found = table.find(key);
                if (found == table.end()) {
                    ADD_FAILURE() << language << " has no text for " << other << "'s \"" << key << "\"";
                    continue;
                }
                EXPECT_FALSE(found->second.empty() && !text.empty())
                    << language << ": " << key << " is empty";
                EXPECT_EQ(formatConversions(found->second), formatConversions(text))
                    << key << ": " << language << " \"" << found->second << "\", " << other << " \"" << text
                    << "\"";
            }
        }
    }
}

// What a failed, stalled or cancelled call says, and the hints of a slow
// load, reach the person in their language: these texts are never left to
// the English fallback.
TEST_F(LocalizationTest, EveryFailureAndSlowLoadTextHasATextInEveryShippedLanguage) {
    auto english = Foundation::StringsFile::load(bundleRoot() + "/en.lproj/Localizable.strings");
    ASSERT_TRUE(english);
    std::size_t seen = 0;
    for (const char* language : {"ar"}) {
        auto table =
            Foundation::StringsFile::load(bundleRoot() + "/" + language + ".lproj/Localizable.strings");
        ASSERT_TRUE(table) << language;
        for (const auto& [key, text] : *english) {
            if (key.rfind("commonerror.", 0) != 0 && key.rfind("global.slownetwork.", 0) != 0) continue;
            ++seen;
            const auto found = table->find(key);
            EXPECT_TRUE(found != table->end() && !found->second.empty() && found->second != text)
                << language << ": " << key << " (\"" << text << "\")";
        }
    }
    EXPECT_GT(seen, 12u) << "the error texts and the hints were found";
}

// A key looked up by name anywhere in the sources and missing from the
// English table shows itself to the user.
TEST_F(LocalizationTest, EveryKeyTheScreensLookUpHasAnEnglishText) {
    auto table = Foundation::StringsFile::load(bundleRoot() + "/en.lproj/Localizable.strings");
    ASSERT_TRUE(table);
    std::size_t seen = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(plx::build::sourceDir() + "/src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The quoted keys of each lookup's argument, both of a choice included.
        for (const std::string lookup : {"KQLocalizedString(", "viewModelText("}) {
            for (auto at = text.find(lookup); at != std::string::npos; at = text.find(lookup, at + 1)) {
                const auto close = text.find(')', at + lookup.size());
                for (auto quote = text.find('"', at); quote < close;) {
                    const auto end = text.find('"', quote + 1);
                    if (end == std::string::npos || end > close) break;
                    const std::string key = text.substr(quote + 1, end - quote - 1);
                    if (key.find('.') != std::string::npos && key.find(' ') == std::string::npos) {
                        ++seen;
                        EXPECT_TRUE(table->count(key)) << key << " in " << entry.path().filename().string();
                    }
                    quote = text.find('"', end + 1);
                }
            }
        }
    }
    EXPECT_GT(seen, 0u) << "the sources were found";
}

TEST_F(LocalizationTest, CatalogueTextsAreAlwaysFormatted) {
    setDeviceLocale("en_US");
    // Every member resolves to a text of its own, read as a format.
#define PLX_CHECK_MEMBER(member, key)                                        \
    {                                                                        \
        const std::string text = Strings::member();                          \
        EXPECT_NE(text, key);                                                \
        EXPECT_EQ(text.find("%%"), std::string::npos) << key;                \
    }
    PLX_STRINGS_CATALOGUE(PLX_CHECK_MEMBER)
#undef PLX_CHECK_MEMBER

    EXPECT_EQ(Strings::exportScaling(), "Scaling (%)");
    EXPECT_EQ(Strings::offlineDownloadingOf({2, 5}), "Downloading 2 of 5");
    EXPECT_EQ(Strings::recordCommentsReplyingTo({"Ana"}), "Replying to Ana");
    EXPECT_EQ(Strings::recordsummaryLabelOf(3, std::nullopt), "3 of ####");
    EXPECT_EQ(Strings::recordsummaryLabelOf(3, 10), "3 of 10");
    EXPECT_EQ(Strings::recordsummaryLabelSelectedOf(3, std::nullopt), "3 of #### selected");
}

}  // namespace
