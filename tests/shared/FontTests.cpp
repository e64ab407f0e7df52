/*
 * Tests the text size lookup, the reading of stored font files and the download that puts them in
 * place. A fetch asks the service for a font's URLs, downloads the known weights and writes them
 * with the raw details into a folder named by version and font; FontManager later reads the same
 * folder. The fake service answers from a table, and the font files come from the local disk
 * through file URLs. Service, font registry and download session are shared by the whole process,
 * so they are put back after use.
 */
#include "AssetsFixture.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "SectionList/Utils/FontDownloadSession.h"
#include "SectionList/Utils/FontManager.h"
#include "SectionList/Utils/FontManagerUtil.h"

#include "Foundation/FileManager.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/Services.h"
#include "UIKit/FontRegistry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace plexora;
namespace fs = std::filesystem;
using UIKit::UIFontWeight;

namespace {

// The DejaVu fonts must be installed here; several tests copy them or download them from this
// folder.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Binary mode keeps the font bytes unchanged. A file that cannot be opened gives an empty string,
// not an error.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Answers font details from a table; counts the requests.
class FontDetailsService final : public RIRavaRodidirov::KQAPIService {
public:
    // The section list and component requests never call their handlers; the font tests do not
    // wait for them.
    void fetchSectionList(const RIRavaRodidirov::Application&, const RIRavaRodidirov::OptionalEnvironmentInfo&,
                          RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::SectionList>, bool) override {}
    void fetchComponents(const RIRavaRodidirov::Application&, const std::vector<std::string>&,
                         const RIRavaRodidirov::OptionalEnvironmentInfo&,
                         RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::Component>>) override {}
    // The handler runs before this method returns, with one of three results: an error, an empty
    // optional for an unknown name, or the URL table.
    void fetchFontDetails(const std::string& fontName,
                          RIRavaRodidirov::CompletionHandler<std::optional<RIRavaRodidirov::FontURLDictionary>>
                              completionHandler) override {
        // Logged before the failure check, so failed requests are counted too.
        requests.push_back(fontName);
        if (failing) {
            completionHandler(Base::makeUnexpected(Base::makeError<Base::GenericError>("offline")));
            return;
        }
        auto it = fonts.find(fontName);
        completionHandler(it == fonts.end() ? std::nullopt : std::optional(it->second));
    }

    std::map<std::string, RIRavaRodidirov::FontURLDictionary> fonts;
    std::vector<std::string> requests;
    bool failing = false;
};

class FontTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        service = std::make_shared<FontDetailsService>();
        // Installed before any test fetches, because the code under test finds its service through
        // the locator.
        RIRavaRodidirov::ServiceLocator::setAPIService(service);
        stepQueues();
    }
    void TearDown() override {
        RIRavaRodidirov::ServiceLocator::reset();
        // Registered font families outlive a FontManager, so without this reset a later test could
        // meet a family that it never loaded.
        UIKit::FontRegistry::resetForTesting();
        AssetsFixture::TearDown();
    }

    fs::path caches() const { return Foundation::FileManager::defaultManager().cachesDirectory(); }
    // The version comes before the name: version "7" of "DejaVu Sans" is in kq-fonts/7/DejaVu Sans
    // under the caches folder.
    fs::path fontFolder(const std::string& version, const std::string& name) const {
        return caches() / "kq-fonts" / version / name;
    }
    std::string url(const std::string& file) const { return "file://" + kDejaVu + file; }

    // Runs a fetch to its end; answers how often the completion ran.
    int fetch(const std::string& name, const std::string& version, bool* threw = nullptr) {
        int calls = 0;
        // The result tells only whether the fetch could start; how it ends is seen through the
        // completion. The lambda refers to a local counter, so settle must finish the queued work
        // before this method returns.
        auto result = FontManagerUtil::fetchFontDetails(name, version, [&calls] { ++calls; });
        if (threw) *threw = !result;
        settle();
        return calls;
    }

    std::shared_ptr<FontDetailsService> service;
};

TEST_F(FontTest, PreferredTextSizeFollowsTheContentSizeCategory) {
    using C = UIKit::UIContentSizeCategory;
    // Sizes rise by one up to large and by two after it. An unspecified category counts as medium,
    // 2.
    const std::pair<C, double> table[] = {
        {C::extraSmall, 0},
        {C::small, 1},
        {C::medium, 2},
        {C::large, 3},
        {C::extraLarge, 5},
        {C::extraExtraLarge, 7},
        {C::extraExtraExtraLarge, 9},
        {C::accessibilityMedium, 11},
        {C::accessibilityLarge, 13},
        {C::accessibilityExtraLarge, 15},
        {C::accessibilityExtraExtraLarge, 17},
        {C::accessibilityExtraExtraExtraLarge, 19},
        {C::unspecified, 2},
    };
    for (auto [category, size] : table) {
        UIKit::PlatformSettings::setContentSizeCategory(category);
        EXPECT_EQ(preferredTextSize(), size) << UIKit::rawValue(category);
    }
    // A category string that is not known also falls back to 2.
    EXPECT_EQ(SystemPreferedTextSize("UICTContentSizeCategoryUnknown").value(), 2);
}

TEST_F(FontTest, CustomFontReadsTheWeightsFileElseFallsBack) {
    const fs::path folder = fontFolder("1", "DejaVu Sans");
    writeFile(folder / "Regular.ttf", readAll(kDejaVu + "DejaVuSans.ttf"));
    writeFile(folder / "Bold.ttf", readAll(kDejaVu + "DejaVuSans-Bold.ttf"));
    // The data is a valid font, so only the otf ending keeps it from being used.
    writeFile(folder / "Light.otf", readAll(kDejaVu + "DejaVuSans-ExtraLight.ttf"));
    FontManager manager(caches().string());
    manager.setCurrentFont("DejaVu Sans");
    manager.setCurrentFontVersion("1");
    const UIKit::UIFont fallback = UIKit::UIFont::italicSystemFont(9);

    for (int pass = 0; pass < 2; ++pass) {  // the second pass meets an already known family
        // Medium has no file of its own and takes the Regular one.
        EXPECT_EQ(manager.customFont(15, UIFontWeight::medium).fontName(), "DejaVuSans");
        EXPECT_EQ(manager.customFont(15, UIFontWeight::regular).pointSize(), 15);
        EXPECT_EQ(manager.customFont(15, UIFontWeight::bold).fontName(), "DejaVuSans-Bold");
    }
    // No SemiBold file: the caller's font. Light is stored as otf: the system font.
    EXPECT_EQ(manager.customFont(15, UIFontWeight::semibold, fallback), fallback);
    EXPECT_EQ(manager.customFont(15, UIFontWeight::light), UIKit::UIFont::systemFont(15, UIFontWeight::light));

    // An empty name means no custom font, so the system font is used although a version is still
    // set.
    manager.setCurrentFont("");
    EXPECT_TRUE(manager.customFont(12, UIFontWeight::bold).isSystemFont());

    // A file that exists but cannot be read as a font is treated like a missing one: the caller's
    // fallback is returned.
    writeFile(fontFolder("1", "Broken") / "Regular.ttf", "not a font");
    manager.setCurrentFont("Broken");
    EXPECT_EQ(manager.customFont(12, UIFontWeight::regular, fallback), fallback);
}

TEST_F(FontTest, ServerURLsNeedAllFourWeights) {
    FontManager manager(caches().string());
    manager.setCurrentFont("Inter");
    manager.setCurrentFontVersion("3");
    // There is no response.json yet, so there is nothing to answer with.
    EXPECT_FALSE(manager.fontServerURLS());

    const fs::path details = fontFolder("3", "Inter") / "response.json";
    writeFile(details, R"({"regular": "https://f/r.ttf", "bold": "https://f/b.ttf"})");
    EXPECT_FALSE(manager.fontServerURLS());

    // Keys other than the four weights are ignored, even with a value that is not a string. The
    // fields of the result come in the order regular, semibold, bold, light.
    writeFile(details, R"({"regular": "r", "semibold": "s", "bold": "b", "light": "l", "extra": 1})");
    EXPECT_EQ(manager.fontServerURLS(), (FontURLS{"r", "s", "b", "l"}));

    // One weight that is not a string rejects the whole set; no partial result is returned.
    writeFile(details, R"({"regular": "r", "semibold": 2, "bold": "b", "light": "l"})");
    EXPECT_FALSE(manager.fontServerURLS());
}

TEST_F(FontTest, FirstFetchDownloadsStoresAndRegistersTheFiles) {
    // The four entries cover two good files, one failed download and one key that is not a weight.
    service->fonts["DejaVu Sans"] = {{"regular", url("DejaVuSans.ttf")},
                                     {"bold", url("DejaVuSans-Bold.ttf")},
                                     {"light", url("NoSuchFile.ttf")},  // answers 404
                                     {"medium", url("DejaVuSansCondensed.ttf")}};  // not a weight key

    // The completion runs once for the whole fetch, not once per file, and the failed download
    // does not hold it back.
    EXPECT_EQ(fetch("DejaVu Sans", "7"), 1);
    EXPECT_EQ(service->requests.size(), 1u);

    const fs::path folder = fontFolder("7", "DejaVu Sans");
    EXPECT_TRUE(fs::exists(folder / "Regular.ttf"));
    EXPECT_TRUE(fs::exists(folder / "Bold.ttf"));
    EXPECT_FALSE(fs::exists(folder / "Light.ttf"));
    EXPECT_FALSE(fs::exists(folder / "medium.ttf"));
    // The details are stored as they were received, so all four keys are there, including the one
    // that failed and the one that was ignored.
    EXPECT_EQ(nlohmann::json::parse(readAll(folder / "response.json")).size(), 4u);

    FontManager manager(caches().string());
    manager.setCurrentFont("DejaVu Sans");
    manager.setCurrentFontVersion("7");
    EXPECT_EQ(manager.customFont(10, UIFontWeight::bold).fontName(), "DejaVuSans-Bold");
    EXPECT_FALSE(manager.fontServerURLS());  // "semibold" is missing from the details
}

TEST_F(FontTest, AFontVersionIsFetchedOnce) {
    service->fonts["DejaVu Sans"] = {{"regular", url("DejaVuSans.ttf")}};
    EXPECT_EQ(fetch("DejaVu Sans", "1"), 1);
    // The second call still completes, but it sends no request because the folder of this version
    // exists already.
    EXPECT_EQ(fetch("DejaVu Sans", "1"), 1);
    EXPECT_EQ(service->requests.size(), 1u);

    EXPECT_EQ(fetch("DejaVu Sans", "2"), 1);  // a new version downloads again
    EXPECT_EQ(service->requests.size(), 2u);
    EXPECT_TRUE(fs::exists(fontFolder("2", "DejaVu Sans") / "Regular.ttf"));

    // An empty name is a normal case that completes. An empty version, by contrast, is refused
    // with an error in the folder name test further down.
    EXPECT_EQ(fetch("", "3"), 1);  // no font: nothing fetched
    EXPECT_EQ(service->requests.size(), 2u);
}

TEST_F(FontTest, FailedDetailsStillComplete) {
    service->failing = true;
    EXPECT_EQ(fetch("Inter", "1"), 1);
    // The font's folder is made only after details have arrived. That matters because an existing
    // folder would make the next fetch believe the work is done.
    EXPECT_FALSE(fs::exists(fontFolder("1", "Inter")));

    EXPECT_EQ(fetch("Unknown", "1"), 1);  // failing or not, an unknown font has no details
    service->failing = false;
    service->fonts["Inter"] = {{"regular", url("DejaVuSans.ttf")}};
    EXPECT_EQ(fetch("Inter", "1"), 1);  // its folder was never made, so it is tried again
    EXPECT_TRUE(fs::exists(fontFolder("1", "Inter") / "Regular.ttf"));
}

TEST_F(FontTest, FolderCreationFailureIsReturnedWithoutCompleting) {
    // A plain file at this path keeps the common fonts folder from being created. The error is
    // returned directly, before the service is asked, and the completion does not run.
    writeFile(caches() / "kq-fonts", "a file where the folder belongs");
    bool threw = false;
    EXPECT_EQ(fetch("Inter", "1", &threw), 0);
    EXPECT_TRUE(threw);
    EXPECT_TRUE(service->requests.empty());
}

// The theme's font name and version become folders: names that could leave
// the fonts folder are refused before anything is asked or written.
TEST_F(FontTest, NamesThatAreNotFolderNamesAreRefused) {
    // The service has an answer for this name, so only the check on the name can stop the
    // download.
    service->fonts["../../escaped"] = {{"regular", url("DejaVuSans.ttf")}};
    struct Case {
        const char* name;
        const char* version;
    };
    // Joined to kq-fonts/1, the first name would lead to "escaped" directly under the caches
    // folder. A bad version is refused just like a bad name, and so are a slash inside a name and
    // an empty version.
    const Case cases[] = {
        {"../../escaped", "1"}, {"Inter", "../.."}, {"Inter", ".."}, {"a/b", "1"}, {"Inter", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.version);
        bool threw = false;
        EXPECT_EQ(fetch(c.name, c.version, &threw), 0);
        EXPECT_TRUE(threw);
    }
    EXPECT_TRUE(service->requests.empty());
    EXPECT_FALSE(fs::exists(caches() / "escaped"));
    EXPECT_FALSE(fs::exists(caches().parent_path() / "escaped"));

    // A font stored outside the fonts folder is never read.
    writeFile(caches() / "Regular.ttf", readAll(kDejaVu + "DejaVuSans.ttf"));
    writeFile(caches() / "response.json", R"({"regular": "r", "semibold": "s", "bold": "b", "light": "l"})");
    FontManager manager(caches().string());
    manager.setCurrentFont("..");
    manager.setCurrentFontVersion("..");
    EXPECT_TRUE(manager.customFont(12, UIFontWeight::regular).isSystemFont());
    EXPECT_FALSE(manager.fontServerURLS());
    // One ".." among the two parts is enough to get no directory at all.
    EXPECT_FALSE(manager.fontDirectory("..", "x"));
}

// Counts the files asked for, and fetches them as the default session does.
class CountingSession final : public FontDownloadSession {
public:
    explicit CountingSession(std::shared_ptr<FontDownloadSession> inner) : m_inner(std::move(inner)) {}
    // Counted before forwarding, so a download that fails later is included.
    void get(const Foundation::URL& url, Completion completion) override {
        ++gets;
        m_inner->get(url, std::move(completion));
    }
    // The inner session's queue is handed out, so that callers keep using the same queue as
    // without the wrapper.
    Dispatch::DispatchQueue& queue() override { return m_inner->queue(); }
    int gets = 0;

private:
    std::shared_ptr<FontDownloadSession> m_inner;
};

TEST_F(FontTest, AFontFolderThatCannotBeMadeEndsTheFetchWithoutDownloads) {
    // The current session is taken before it is replaced, so the wrapper forwards to the real one
    // and not to itself.
    auto session = std::make_shared<CountingSession>(FontDownloadSession::shared());
    FontDownloadSession::setShared(session);
    service->fonts["Inter"] = {{"regular", url("DejaVuSans.ttf")}};
    // The fonts folder and the version folder can be made here, only the font's own folder cannot.
    // This shows up after the details have arrived, so there is one request and the completion
    // runs, unlike the earlier failure, which is returned at once.
    writeFile(fontFolder("1", "Inter"), "a file where the font's folder belongs");
    EXPECT_EQ(fetch("Inter", "1"), 1);
    EXPECT_EQ(service->requests.size(), 1u);
    EXPECT_EQ(session->gets, 0);
    // The file in the way is left as it was, not replaced by a folder.
    EXPECT_TRUE(fs::is_regular_file(fontFolder("1", "Inter")));
    // Drops the counting session, which would otherwise stay in use for later tests.
    FontDownloadSession::setShared(nullptr);
}

}  // namespace
