/*
 * Exercises UserDefaults through real property list files in the preferences folder of a temporary
 * sandbox. Most tests write with set, call resetStandardUserDefaults to drop what is held in
 * memory, and read again, so the second read shows what reached the disk. A reference taken from
 * standard() is used on after such a reset, so the object has to outlive it and load its file
 * again. Values written by set lie over registered ones, and suites keep their values apart by
 * name.
 */
#include "Foundation/UserDefaults.h"

#include "Foundation/FileManager.h"
#include "Foundation/PropertyListSerialization.h"

#include "FileManagerTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using Foundation::Data;
using Foundation::Date;
using Foundation::PropertyListValue;
using Foundation::UserDefaults;
using Array = PropertyListValue::Array;
using Dictionary = PropertyListValue::Dictionary;

namespace {

// GoogleTest builds a new fixture for each test, so each gets its own m_sandbox and starts without
// another test's preference files.
class UserDefaultsTest : public ::testing::Test {
protected:
    std::string preferencesFile(const std::string& name) const {
        return Foundation::FileManager::defaultManager().preferencesDirectory() + "/" + name;
    }
    // A folder that cannot be listed gives an empty list, which makes a comparison with an exact
    // list of names fail instead of dereferencing nothing.
    std::vector<std::string> preferenceFiles() const {
        auto names = Foundation::FileManager::defaultManager().contentsOfDirectory(
            Foundation::FileManager::defaultManager().preferencesDirectory());
        return names ? *names : std::vector<std::string>{};
    }
    plx_test::TempSandbox m_sandbox;
};

}  // namespace

TEST_F(UserDefaultsTest, ValuesSurviveARelaunch) {
    auto& defaults = UserDefaults::standard();
    defaults.set(true, "isappcrashed");
    defaults.set(42, "BadgeCount");
    defaults.set(2.5, "ratio");
    defaults.set("fr", "app_owner_LanguageCode");
    defaults.set(Data::fromString("bytes"), "blob");
    defaults.set(Array{"a", "b"}, "onboardingTriggers");
    defaults.set(Dictionary{{"done", Array{1, 2}}}, "onboardingMeta");
    defaults.set(Date{1767225600.0}, "when");

    // Another instance of the same domain shares the store at once.
    UserDefaults sameDomain("");
    EXPECT_EQ(sameDomain.string("app_owner_LanguageCode"), "fr");

    UserDefaults::resetStandardUserDefaults();  // as after a relaunch: read from disk
    EXPECT_TRUE(defaults.bool_("isappcrashed"));
    EXPECT_EQ(defaults.integer("BadgeCount"), 42);
    EXPECT_DOUBLE_EQ(defaults.double_("ratio"), 2.5);
    EXPECT_EQ(defaults.string("app_owner_LanguageCode"), "fr");
    EXPECT_EQ(defaults.data("blob"), Data::fromString("bytes"));
    EXPECT_EQ(defaults.stringArray("onboardingTriggers"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(defaults.dictionary("onboardingMeta"), (Dictionary{{"done", Array{1, 2}}}));
    EXPECT_EQ(defaults.object("when"), PropertyListValue(Date{1767225600.0}));

    // Two ways to drop a key: removing it and storing null. The reset that follows makes both show
    // in the file, and "blob" shows that the neighbouring keys stay.
    defaults.removeObject("BadgeCount");
    defaults.set(nullptr, "ratio");
    UserDefaults::resetStandardUserDefaults();
    EXPECT_FALSE(defaults.object("BadgeCount"));
    EXPECT_FALSE(defaults.object("ratio"));
    EXPECT_TRUE(defaults.object("blob"));
}

TEST_F(UserDefaultsTest, ReadsConvertLikeThePlatform) {
    // One stored value and what the four typed getters must make of it; nullopt means that there
    // is no string form.
    struct Case {
        PropertyListValue stored;
        bool asBool;
        std::int64_t asInteger;
        double asDouble;
        std::optional<std::string> asString;
    };
    // Numbers are true when not zero and lose their fraction as integers, so 2.75 reads as 2. Text
    // is parsed: "YES" is true yet 0 as a number, while " 7.5 " gives 7 and 7.5 though its string
    // keeps the spaces. Data and arrays convert to nothing, even where they hold a 1.
    const std::vector<Case> cases = {
        {true, true, 1, 1.0, "1"},
        {0, false, 0, 0.0, "0"},
        {-3, true, -3, -3.0, "-3"},
        {2.75, true, 2, 2.75, "2.75"},
        {"YES", true, 0, 0.0, "YES"},
        {"false", false, 0, 0.0, "false"},
        {"12", true, 12, 12.0, "12"},
        {" 7.5 ", true, 7, 7.5, " 7.5 "},
        {"hello", false, 0, 0.0, "hello"},
        {Data::fromString("1"), false, 0, 0.0, std::nullopt},
        {Array{1}, false, 0, 0.0, std::nullopt},
    };
    auto& defaults = UserDefaults::standard();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The same key is reused, so each row after the first also replaces a value that is often
        // of another type.
        defaults.set(cases[i].stored, "key");
        EXPECT_EQ(defaults.bool_("key"), cases[i].asBool) << i;
        EXPECT_EQ(defaults.integer("key"), cases[i].asInteger) << i;
        EXPECT_DOUBLE_EQ(defaults.double_("key"), cases[i].asDouble) << i;
        EXPECT_EQ(defaults.string("key"), cases[i].asString) << i;
    }
    EXPECT_FALSE(defaults.bool_("missing"));
    EXPECT_EQ(defaults.integer("missing"), 0);
    EXPECT_FALSE(defaults.string("missing"));
    // One element that is not a string voids the whole array: the 1 is neither skipped nor turned
    // into "1", although a lone number does read as a string.
    defaults.set(Array{"a", 1}, "mixed");
    EXPECT_FALSE(defaults.stringArray("mixed"));
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAnswerButAreNeverWritten) {
    auto& defaults = UserDefaults::standard();
    defaults.register_(Dictionary{{"onboardingTriggers", Array{"footer"}}, {"limit", 50}});
    // The set value covers the registered 50 without replacing it: lookups and the merged
    // dictionary give 10, the persistent domain holds just this key, and removing it below
    // uncovers 50 again.
    defaults.set(10, "limit");
    EXPECT_EQ(defaults.stringArray("onboardingTriggers"), (std::vector<std::string>{"footer"}));
    EXPECT_EQ(defaults.integer("limit"), 10);
    auto all = defaults.dictionaryRepresentation();
    EXPECT_EQ(all, (Dictionary{{"onboardingTriggers", Array{"footer"}}, {"limit", 10}}));
    EXPECT_EQ(defaults.persistentDomain(), (Dictionary{{"limit", 10}}));

    defaults.removeObject("limit");
    EXPECT_EQ(defaults.integer("limit"), 50);
    UserDefaults::resetStandardUserDefaults();
    // Registered values live in memory only, so the reset forgets them and they have to be
    // registered again.
    EXPECT_FALSE(defaults.object("onboardingTriggers"));
}

TEST_F(UserDefaultsTest, ACorruptFileIsKeptAsideAndTheStoreStartsFresh) {
    // The inputs fail at different points: no property list at all, XML that ends inside the
    // dictionary, and a complete list whose root is an array and so has no keys.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "\x01\x02 not a property list"},
        {"truncated", "<?xml version=\"1.0\"?><plist><dict><key>a</key>"},
        {"root is not a dictionary", "<plist><array><integer>1</integer></array></plist>"},
    };
    for (const auto& [name, contents] : cases) {
        // Must come before the file is put in place: a store still loaded from the previous round
        // would answer without reading the new contents.
        UserDefaults::resetAll();
        std::string path = preferencesFile("standard.plist");
        ASSERT_TRUE(Foundation::FileManager::defaultManager().createFile(path, Data::fromString(contents)));

        auto& defaults = UserDefaults::standard();
        EXPECT_FALSE(defaults.object("anything")) << name;
        EXPECT_TRUE(defaults.lastLoadError()) << name;
        auto kept = Foundation::FileManager::defaultManager().contents(path + ".corrupt");
        ASSERT_TRUE(kept) << name;
        EXPECT_EQ(kept->toString(), contents) << name;

        // Writing after the failed load puts a valid file at the original path, so the next load
        // succeeds and lastLoadError is empty again.
        defaults.set("fresh", "state");
        UserDefaults::resetStandardUserDefaults();
        EXPECT_EQ(defaults.string("state"), "fresh") << name;
        EXPECT_FALSE(defaults.lastLoadError()) << name;
    }
}

TEST_F(UserDefaultsTest, SuitesAreIsolated) {
    UserDefaults groupA("group.example.a");
    UserDefaults groupB("group.example.b");
    auto& standard = UserDefaults::standard();
    groupA.set("a", "key");
    groupB.set("b", "key");
    standard.set("standard", "key");
    groupA.register_(Dictionary{{"onlyA", true}});

    EXPECT_EQ(groupA.string("key"), "a");
    EXPECT_EQ(groupB.string("key"), "b");
    EXPECT_EQ(standard.string("key"), "standard");
    EXPECT_FALSE(groupB.bool_("onlyA"));
    EXPECT_FALSE(standard.bool_("onlyA"));

    groupA.removePersistentDomain();
    EXPECT_FALSE(groupA.object("key"));
    UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(groupB.string("key"), "b");
    EXPECT_EQ(standard.string("key"), "standard");
}

TEST_F(UserDefaultsTest, SuiteNamesCannotLeaveThePreferencesFolder) {
    // Taken as a path, this name would climb two folders up from the preferences and end at
    // Documents/evil.plist in the sandbox. The value still survives a reset, so the name is mapped
    // to a file inside the folder rather than refused.
    UserDefaults sneaky("../../Documents/evil");
    sneaky.set(1, "key");
    UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(sneaky.integer("key"), 1);
    EXPECT_FALSE(std::filesystem::exists(m_sandbox.path("Documents/evil.plist")));
    for (const auto& name : preferenceFiles()) EXPECT_EQ(name.find('/'), std::string::npos);
}

TEST_F(UserDefaultsTest, UnstorableValuesAreRefusedAndTheFileStaysValid) {
    auto& defaults = UserDefaults::standard();
    defaults.set("kept", "key");
    // A null inside an array has no stored form, so set returns false and leaves the old value,
    // unlike a null passed by itself, which removes the key.
    EXPECT_FALSE(defaults.set(Array{1, PropertyListValue()}, "key"));
    EXPECT_EQ(defaults.string("key"), "kept");
    UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(defaults.string("key"), "kept");
    // Only the file itself: the atomic writes leave no temporaries behind.
    EXPECT_EQ(preferenceFiles(), (std::vector<std::string>{"standard.plist"}));
}

TEST_F(UserDefaultsTest, AWriteThatDoesNotReachTheFileIsReported) {
    auto& defaults = UserDefaults::standard();
    ASSERT_TRUE(defaults.set("first", "key"));
    // A folder in the file's place: the atomic rename cannot replace it.
    const std::string path = preferencesFile("standard.plist");
    std::filesystem::remove(path);
    std::filesystem::create_directories(path + "/blocking");
    // False here means that the file was not written, not that the value was refused: memory
    // already holds "second", and synchronize can write it once the folder is gone.
    EXPECT_FALSE(defaults.set("second", "key"));
    EXPECT_EQ(defaults.string("key"), "second") << "kept for this process";
    EXPECT_FALSE(defaults.synchronize());

    std::filesystem::remove_all(path);
    EXPECT_TRUE(defaults.synchronize());
    UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(defaults.string("key"), "second");
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kKeys = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            // Each thread has its own instance of one suite, so the writes meet in the shared
            // store. The keys never coincide, so a lost update shows as fewer than 4 × 25 = 100
            // entries.
            UserDefaults suite("shared");
            for (int k = 0; k < kKeys; ++k) suite.set(t * 1000 + k, "key" + std::to_string(t) + "-" + std::to_string(k));
        });
    }
    for (auto& writer : writers) writer.join();
    UserDefaults::resetStandardUserDefaults();
    UserDefaults suite("shared");
    EXPECT_EQ(suite.persistentDomain().size(), static_cast<std::size_t>(kThreads * kKeys));
    // Thread 3 wrote its last key, 24, as 3 × 1000 + 24.
    EXPECT_EQ(suite.integer("key3-24"), 3024);
}
