// What the library says and shows when its resources folder's language
// tables are missing or damaged: the file and its fault named once, at
// start, the library started all the same, and every text in English,
// never a key.

#include "support/AppFixture.h"

#include "Constants/Strings.h"
#include "UISDK/KQUIServiceDelegate.h"
#include "UISDK/UISDKWrapper.h"
#include "Utilities/Translator.h"

#include "Foundation/Bundle.h"
#include "Foundation/StringsFile.h"
#include "UIKit/PlatformSettings.h"

#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace language_table_fault_tests {

namespace fs = std::filesystem;
using plexora::Translator;

class Host final : public plexora::KQUIServiceDelegate {
public:
    void handleOpenUrlTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>&) override {}
};

class LanguageTableFaultTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        m_folder = sandbox().parent_path() / "resources";
        fs::create_directories(m_folder);
        fs::copy(plx::build::resourcesDir() + "/bundle", m_folder / "bundle", fs::copy_options::recursive);
        Translator::shared().forgetTables();
    }
    void TearDown() override {
        plexora::Plexora::setResourcesFolder("");
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        Translator::shared().forgetTables();
        AppFixture::TearDown();
    }

    fs::path table(const std::string& language) const {
        return m_folder / "bundle" / (language + ".lproj") / "Localizable.strings";
    }
    // The file cut to 7/8 of its length, as a copy interrupted leaves it.
    void truncate(const fs::path& file) const { fs::resize_file(file, fs::file_size(file) * 7 / 8); }

    std::optional<std::string> configure() {
        plexora::Plexora::setResourcesFolder(m_folder.string());
        return plexora::Plexora::configure(std::make_shared<Host>());
    }

    // The lines the library printed that name the file.
    std::size_t timesSaid(const fs::path& file) const {
        return std::size_t(std::count_if(
            debugLines().begin(), debugLines().end(),
            [&](const std::string& line) { return line.find(file.string()) != std::string::npos; }));
    }

    // Every key of the catalogue, as a screen asks for it, gives the
    // shipped English text: no key is shown as itself.
    void expectEnglishTexts() {
        const auto english = Foundation::StringsFile::load(plx::build::resourcesDir() +
                                                           "/bundle/en.lproj/Localizable.strings");
        ASSERT_TRUE(english);
        for (const auto& key : plexora::Strings::allKeys()) {
            SCOPED_TRACE(key);
            EXPECT_EQ(plexora::KQLocalizedString(key), english->at(key));
        }
    }

    fs::path m_folder;
};

TEST_F(LanguageTableFaultTest, AWholeFolderStartsWithoutAWord) {
    EXPECT_EQ(configure(), std::nullopt);
    EXPECT_EQ(timesSaid(table("en")), 0u);
    expectEnglishTexts();
}

TEST_F(LanguageTableFaultTest, EnglishMissingOrDamagedIsSaidOnceAndItsTextsComeFromTheLibrary) {
    struct Case {
        const char* fault;
        void (*damage)(const fs::path& file);
        std::string said;
    };
    const Case cases[] = {
        {"missing", [](const fs::path& file) { fs::remove(file); }, " does not exist"},
        {"cut to 7/8", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) * 7 / 8); },
         " cannot be read ("},
        {"emptied",
         [](const fs::path& file) { std::ofstream(file, std::ios::trunc) << "\"ui.label.cancel\" = "; },
         " cannot be read ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        fs::remove_all(m_folder / "bundle" / "en.lproj");
        fs::copy(plx::build::resourcesDir() + "/bundle/en.lproj", m_folder / "bundle" / "en.lproj");
        Translator::shared().forgetTables();
        const std::size_t before = timesSaid(table("en"));
        c.damage(table("en"));

        // The library starts all the same; the fault is told apart.
        EXPECT_EQ(configure(), std::nullopt);
        const auto problem = plexora::Plexora::languageTableProblem();
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->rfind("The language table " + table("en").string() + c.said, 0), 0u) << *problem;
        EXPECT_NE(problem->find("built-in English"), std::string::npos) << *problem;
        expectEnglishTexts();
        // Said when read, once: not again for each text, nor by a second start.
        configure();
        EXPECT_EQ(timesSaid(table("en")) - before, 1u);
    }
}

// The table reads whole but lacks lines (two taken out, as an edit that
// dropped them leaves it): those keys still show the
// library's English, each said once, by its name, however often asked.
TEST_F(LanguageTableFaultTest, LinesMissingFromTheEnglishTableShowTheLibrarysEnglishSaidOnceEach) {
    const std::vector<std::string> gone = {"report.label.total", "ui.label.saveasdraft"};
    std::ifstream in(table("en"));
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        const bool dropped = std::any_of(gone.begin(), gone.end(), [&](const std::string& key) {
            return line.rfind("\"" + key + "\"", 0) == 0;
        });
        if (!dropped) kept += line + "\n";
    }
    in.close();
    std::ofstream(table("en"), std::ios::trunc) << kept;
    ASSERT_TRUE(Foundation::StringsFile::load(table("en").string())) << "the table still reads";

    EXPECT_EQ(configure(), std::nullopt);
    expectEnglishTexts();
    expectEnglishTexts();
    for (const auto& key : gone) {
        SCOPED_TRACE(key);
        EXPECT_NE(plexora::KQLocalizedString(key), key);
        const auto times = std::count_if(
            debugLines().begin(), debugLines().end(),
            [&](const std::string& line) { return line.find("\"" + key + "\"") != std::string::npos; });
        EXPECT_EQ(times, 1) << "said once, by name";
    }
}

TEST_F(LanguageTableFaultTest, ADamagedDeviceLanguageIsSaidOnceAndShowsEnglish) {
    truncate(table("ar"));
    UIKit::PlatformSettings::setLocaleIdentifier("ar_EG");
    // English is whole: the library starts; the device's language is read at its first text.
    EXPECT_EQ(configure(), std::nullopt);
    expectEnglishTexts();
    EXPECT_EQ(timesSaid(table("ar")), 1u);
    const auto problem = Translator::shared().tableProblem("ar");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(table("ar").string() + " cannot be read ("), std::string::npos) << *problem;
}

}  // namespace language_table_fault_tests
