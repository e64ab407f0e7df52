/*
 * Checks how ApplicationUtil keeps an application's language settings in the standard user
 * defaults, and how it finds the environment and user for the screen on top. The language tests
 * put entries in place, run an update and read back what is left. The top-most tests place a
 * screen in a window, ask for its environment and compare the answer with the values
 * ApplicationUtil remembers. Both the defaults and the remembered values live outside the fixture
 * objects, so tests set or clear what they depend on.
 */
#include "SettingsFixture.h"

#include "Parent/ComponentController.h"
#include "SectionList/ApplicationEnvironmentProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Utilities/Translator.h"

#include "Foundation/Locale.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

using namespace plexora;
using RIRavaRodidirov::Language;

namespace {

class SettingsTest : public SettingsFixture {
protected:
    const RIRavaRodidirov::Application app = RIRavaRodidirov::Application::minimal("jane", "field_service");

    // Reads the defaults directly instead of through ApplicationUtil, so a key that is wrong in
    // both its setter and its getter would still be noticed.
    std::optional<std::string> stored(const std::string& key) {
        return Foundation::UserDefaults::standard().string(key);
    }
    // An absent value removes the entry, so a table row can ask for "nothing stored" and also wipe
    // what the row before it left.
    void store(const std::optional<std::string>& value, const std::string& key) {
        if (value) {
            Foundation::UserDefaults::standard().set(Foundation::PropertyListValue(*value), key);
        } else {
            Foundation::UserDefaults::standard().removeObject(key);
        }
    }
};

TEST_F(SettingsTest, KeysStartWithTheLinkNameAndTheDeviceSuffixKeepsItsSpelling) {
    // The key is spelled out as a literal on purpose: entries already stored under this spelling
    // would no longer be found if it changed. The prefix is the link name, here application then
    // owner, field_service_jane.
    EXPECT_EQ(ApplicationUtil::deviceLocaleKey(app), "field_service_jane_DevieLocale");
    ApplicationUtil::setLanguageCode(Language::LanguageInfo{"fr", false}, app);
    ApplicationUtil::setDeviceLocale("de", app);
    EXPECT_EQ(stored("field_service_jane_LanguageCode"), "fr");
    EXPECT_EQ(stored("field_service_jane_DevieLocale"), "de");

    ApplicationUtil::setLanguageCode(std::nullopt, app);
    ApplicationUtil::setDeviceLocale(std::nullopt, app);
    // Setting nullopt must remove the entry itself. Asking for the object and not the string also
    // rules out a leftover value of another type.
    EXPECT_FALSE(Foundation::UserDefaults::standard().object("field_service_jane_LanguageCode"));
    EXPECT_FALSE(Foundation::UserDefaults::standard().object("field_service_jane_DevieLocale"));
}

TEST_F(SettingsTest, EveryUpdateRewritesTheEntriesByLanguageType) {
    using T = Language::LanguageType;
    // One row is a language setup, the entries before the update and the entries expected after
    // it. In the before and after fields, none means that the key is absent, not that it holds an
    // empty string.
    struct Case {
        const char* name;
        T type;
        std::vector<std::string> offered;
        std::optional<std::string> defaultCode;
        std::optional<std::string> codeBefore, deviceBefore;
        const char* deviceLocale;
        std::optional<std::string> code, device;
    };
    const std::optional<std::string> none;
    // The rows show two separate rules. The code entry is rewritten from the offered languages,
    // and the device entry is filled for the device type, dropped for fixed, portal and none, and
    // left as it was for user choice. That is why "xx" survives in the user choice rows though it
    // is not an offered language.
    const Case cases[] = {
        {"device type takes first offered and the device language",
         T::device,
         {"fr", "de"},
         "de",
         none,
         none,
         "es_ES",
         "fr",
         "es"},
        {"device type, nothing offered, device gives no code",
         T::device,
         {},
         none,
         "fr",
         "it",
         "",
         none,
         none},
        {"fixed type drops the device entry", T::fixed, {"de", "fr"}, none, "fr", "it", "es_ES", "de", none},
        {"portal type without offers removes the code", T::portal, {}, none, "fr", "it", "es_ES", none, none},
        {"user choice: a code no longer offered goes, no other is stored",
         T::userChoice,
         {"fr", "de"},
         "de",
         "it",
         "xx",
         "es_ES",
         none,
         "xx"},
        {"user choice: an offered code stays",
         T::userChoice,
         {"fr", "de"},
         "fr",
         "de",
         none,
         "es_ES",
         "de",
         none},
        {"user choice: nothing stored takes the default",
         T::userChoice,
         {"fr", "de"},
         "de",
         none,
         none,
         "es_ES",
         "de",
         none},
        {"user choice: no default takes the first offered",
         T::userChoice,
         {"fr", "de"},
         none,
         none,
         "xx",
         "es_ES",
         "fr",
         "xx"},
        {"user choice: nothing at all stays absent",
         T::userChoice,
         {},
         none,
         none,
         none,
         "es_ES",
         none,
         none},
        {"no language type removes both", T::none, {"fr"}, "fr", "fr", "it", "es_ES", none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both entries are reset for each row, since the defaults are shared and the previous
        // row's result would otherwise count as this row's stored choice.
        store(c.codeBefore, ApplicationUtil::languageCodeKey(app));
        store(c.deviceBefore, ApplicationUtil::deviceLocaleKey(app));
        // The locale must be in place before the update, which takes the device entry from it:
        // "es_ES" is stored as "es", and an empty locale yields no entry.
        Foundation::Locale::setCurrent(Foundation::Locale(c.deviceLocale));
        Language language;
        language.type = c.type;
        for (const auto& code : c.offered) language.languages.push_back({code, false});
        if (c.defaultCode) language.defaultLanguage = Language::LanguageInfo{*c.defaultCode, false};

        // For the row with "it" stored, "fr" and "de" offered and "de" as default, this one call
        // ends with no code at all. The default is used when nothing was stored to begin with, as
        // the row after next shows.
        ApplicationUtil::updateLanguageSettings(language, app);
        EXPECT_EQ(ApplicationUtil::languageCode(app), c.code);
        EXPECT_EQ(ApplicationUtil::deviceLocale(app), c.device);
    }
}

TEST_F(SettingsTest, UserChoiceRecoversOnTheUpdateAfterADroppedCode) {
    Language language;
    language.type = Language::LanguageType::userChoice;
    language.languages = {{"fr", false}, {"de", false}};
    language.defaultLanguage = Language::LanguageInfo{"de", false};
    // Italian is not among the offered languages, so it stands for a choice that the application
    // has since withdrawn.
    ApplicationUtil::setLanguageCode(Language::LanguageInfo{"it", false}, app);

    // The first update removes "it" and stops there. The second finds no stored code and therefore
    // takes the default, "de". Merging the two steps into one would break the first expectation.
    ApplicationUtil::updateLanguageSettings(language, app);
    EXPECT_FALSE(ApplicationUtil::languageCode(app));
    ApplicationUtil::updateLanguageSettings(language, app);
    EXPECT_EQ(ApplicationUtil::languageCode(app), "de");
}

TEST_F(SettingsTest, LanguageDictionaryFollowsTheStoredCodeThenTheDeviceLanguage) {
    const auto loadedBefore = Translator::shared().loadedLanguageCount();
    EXPECT_EQ(ApplicationUtil::updatedLanguageDict(app), nullptr);
    // The unchanged count shows that a null answer came without loading a dictionary, as neither a
    // code nor a device language is stored yet.
    EXPECT_EQ(Translator::shared().loadedLanguageCount(), loadedBefore);

    ApplicationUtil::setDeviceLocale("ar", app);
    auto arabic = ApplicationUtil::updatedLanguageDict(app);
    ASSERT_NE(arabic, nullptr);
    EXPECT_EQ(Translator::getValue(arabic, "ui.label.other"), "أخرى");

    // The device entry "ar" is still stored here, so the English text proves that the code takes
    // precedence over it.
    ApplicationUtil::setLanguageCode(Language::LanguageInfo{"en", false}, app);
    EXPECT_EQ(Translator::getValue(ApplicationUtil::updatedLanguageDict(app), "ui.label.other"), "Other");

    // A stored code without a dictionary gives null. It does not fall back to the Arabic device
    // entry, which is still present.
    ApplicationUtil::setLanguageCode(Language::LanguageInfo{"zz", false}, app);
    EXPECT_EQ(ApplicationUtil::updatedLanguageDict(app), nullptr);
}

TEST_F(SettingsTest, ProductionTestOfApplicationsAndLists) {
    // The change is made on a copy, so app keeps its lack of an environment property and serves as
    // the production case beside it.
    auto staged = app;
    staged.environmentProperty = RIRavaRodidirov::EnvironmentProperty{RIRavaRodidirov::Environment::stage};
    EXPECT_TRUE(app.isProduction());
    EXPECT_FALSE(app.defaultEnvironmentInfo());
    EXPECT_FALSE(staged.isProduction());
    EXPECT_EQ(staged.defaultEnvironmentInfo(),
              (RIRavaRodidirov::EnvironmentInfo{RIRavaRodidirov::Environment::stage, std::nullopt}));
}

// A shell on top that reports the environment selected in it.
class ShellStub : public UIKit::UIViewController, public ApplicationEnvironmentProtocol {
public:
    // Both answers start empty, which makes a fresh stub a shell without a selection. Tests set
    // the fields before the lookup to simulate a choice.
    std::optional<RIRavaRodidirov::Environment> environment;
    std::optional<std::string> userID;
    std::optional<RIRavaRodidirov::Environment> getSelectedEnvironment() const override {
        return environment;
    }
    std::optional<std::string> getSelectedUserID() const override { return userID; }
};

// Adds a window to the settings fixture, so that the lookups have a top-most screen to find.
class TopMostTest : public SettingsTest {
protected:
    // The screen is wrapped in a navigation controller, so the lookup has to go through that
    // container to reach it. The window is kept in a member because a local one would be released
    // when this returns, before the test asks its question.
    void show(const std::shared_ptr<UIKit::UIViewController>& root) {
        window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect({0, 0}, {390, 844}));
        window->makeKeyAndVisible();
        window->setRootViewController(std::make_shared<UIKit::UINavigationController>(root));
    }
    // The remembered environment and user outlast the test object, so they are cleared here;
    // otherwise a following test could pass or fail on values it never set. The window goes first,
    // and the base teardown runs last.
    void TearDown() override {
        window.reset();
        ApplicationUtil::setCurrentEnvironment(std::nullopt);
        ApplicationUtil::setCurrentUserID(std::nullopt);
        SettingsTest::TearDown();
    }
    std::shared_ptr<UIKit::UIWindow> window;
};

TEST_F(TopMostTest, ShellWithASelectionAnswersAndIsRemembered) {
    auto shell = UIKit::UIViewController::make<ShellStub>();
    shell->environment = RIRavaRodidirov::Environment::development;
    shell->userID = "u7";
    show(shell);
    EXPECT_EQ(ApplicationUtil::environmentInfoForTopMostApplication(),
              (RIRavaRodidirov::EnvironmentInfo{RIRavaRodidirov::Environment::development, "u7"}));
    EXPECT_EQ(ApplicationUtil::environmentForTopMostApplication(), RIRavaRodidirov::Environment::development);
    EXPECT_EQ(ApplicationUtil::userIDForTopMostApplication(), "u7");
    // Nothing in this test sets the remembered values, so finding them here shows that the lookups
    // above stored the shell's answers.
    EXPECT_EQ(ApplicationUtil::currentEnvironment(), RIRavaRodidirov::Environment::development);
    EXPECT_EQ(ApplicationUtil::currentUserID(), "u7");
}

TEST_F(TopMostTest, ShellWithoutSelectionStopsTheEnvironmentLookupsWithNone) {
    // Old values are planted so that two outcomes can be told apart: falling back to them, or
    // taking the shell's empty answer as final.
    ApplicationUtil::setCurrentEnvironment(RIRavaRodidirov::Environment::stage);
    ApplicationUtil::setCurrentUserID("old");
    show(UIKit::UIViewController::make<ShellStub>());
    EXPECT_FALSE(ApplicationUtil::environmentInfoForTopMostApplication());
    EXPECT_FALSE(ApplicationUtil::environmentForTopMostApplication());
    // The empty answer also overwrites the remembered stage, and below it the user "old", so a
    // later lookup cannot bring them back.
    EXPECT_FALSE(ApplicationUtil::currentEnvironment());
    EXPECT_FALSE(ApplicationUtil::userIDForTopMostApplication());
    EXPECT_FALSE(ApplicationUtil::currentUserID());
}

TEST_F(TopMostTest, ComponentHolderAnswersWithItsEnvironment) {
    auto report = std::make_shared<RIRavaRodidirov::Component>(
        SettingsFixture::component("jane", "field_service", "orders"));
    // The environment is handed to the holder at construction. Nothing is planted in the
    // remembered values, so stage and "u1" can come from the holder alone.
    auto holder = UIKit::UIViewController::make<ComponentController>(
        UIKit::UIViewController::make<UIKit::UIViewController>(), app, report,
        RIRavaRodidirov::EnvironmentInfo{RIRavaRodidirov::Environment::stage, "u1"});
    show(holder);
    EXPECT_EQ(ApplicationUtil::environmentInfoForTopMostApplication(),
              (RIRavaRodidirov::EnvironmentInfo{RIRavaRodidirov::Environment::stage, "u1"}));
    EXPECT_EQ(ApplicationUtil::environmentForTopMostApplication(), RIRavaRodidirov::Environment::stage);
    EXPECT_EQ(ApplicationUtil::userIDForTopMostApplication(), "u1");
}

TEST_F(TopMostTest, OtherScreensOnTopAnswerTheCachedValues) {
    ApplicationUtil::setCurrentEnvironment(RIRavaRodidirov::Environment::stage);
    ApplicationUtil::setCurrentUserID("cached");
    show(UIKit::UIViewController::make<UIKit::UIViewController>());
    // A plain screen knows no environment. The combined lookup then answers none, while the two
    // single lookups below fall back to the remembered stage and "cached".
    EXPECT_FALSE(ApplicationUtil::environmentInfoForTopMostApplication());
    EXPECT_EQ(ApplicationUtil::environmentForTopMostApplication(), RIRavaRodidirov::Environment::stage);
    EXPECT_EQ(ApplicationUtil::userIDForTopMostApplication(), "cached");
}

}  // namespace
