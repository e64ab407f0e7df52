// Every road that names a file from a value writes a name that shows what it
// says: an export, a download, a page's PDF, a company logo and its
// workspace's folder, a preview's copy and a video's copy in the form cache.
#include "Form/LiveForm/Managers/FormQuickLookManager.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/SubFormRecordProperties.h"
#include "Html/PDFGenerator.h"
#include "Shell/SectionLauncher/CompanyLogoCacher.h"
#include "support/AppFixture.h"

#include "RIRavaRodidirov/Form/FieldType.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/Data.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIViewController.h"
#include "WebKit/FakeWebEngine.h"
#include "WebKit/WKWebView.h"
#include "WebKit/WKWebViewConfiguration.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace filenameroads {

namespace fs = std::filesystem;
using plexora::MediaMetaData;

std::string utf8Of(UChar32 c) {
    char bytes[4];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, c);
    return std::string(bytes, std::size_t(length));
}

// Every character Unicode files as a control (Cc: C0, DEL, C1) or a format
// character (Cf: bidi marks, embeddings, overrides and isolates, joiners,
// the byte order mark…), read from ICU as the test runs, so a character a
// later Unicode adds is covered too.
std::vector<UChar32> hiddenCharacters() {
    std::vector<UChar32> hidden;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        const auto type = u_charType(c);
        if (type == U_FORMAT_CHAR || type == U_CONTROL_CHAR) hidden.push_back(c);
    }
    return hidden;
}

bool showsEveryCharacter(const std::string& name) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto length = std::int32_t(name.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
        const auto type = u_charType(c);
        if (type == U_FORMAT_CHAR || type == U_CONTROL_CHAR) return false;
    }
    return true;
}

std::string percentEncoded(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        out += '%';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The names of the files under a folder, at any depth.
std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::exists(folder, error)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    return names;
}

class FileNameRoadsTest : public AppFixture {
protected:
    void TearDown() override {
        plexora::MediaProbe::install(plexora::MediaProbe{});
        AppFixture::TearDown();
    }

    // One road: what it is given, and the name of the file it wrote (none
    // when it wrote none).
    struct Road {
        const char* name;
        // What the road adds to the name it is given.
        std::string added;
        std::function<std::optional<std::string>(const std::string& given)> written;
    };

    std::optional<std::string> onlyFile(const fs::path& folder) {
        const auto names = filesUnder(folder);
        if (names.size() != 1) return std::nullopt;
        fs::remove_all(folder);
        return names.front();
    }

    std::vector<Road> roads() {
        namespace RR = RIRavaRodidirov;
        return {
            {"an export", "",
             [this](const std::string& given) -> std::optional<std::string> {
                 if (!RR::Cacher::shared().save(Foundation::Data::fromString("a,b\r\n"), given))
                     return std::nullopt;
                 return onlyFile(caches() / "Exports");
             }},
            {"a download named by its address", "",
             [this](const std::string& given) -> std::optional<std::string> {
                 const auto saved = RR::Cacher::shared().saveForSourceUrl(
                     Foundation::Data::fromString("x"),
                     "https://files.example.com/f/" + percentEncoded(given), std::nullopt);
                 if (!saved) return std::nullopt;
                 return onlyFile(caches() / "Downloads");
             }},
            {"a page's PDF", ".pdf",
             [this](const std::string& given) -> std::optional<std::string> {
                 auto view = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 300, 300},
                                                                 WebKit::WKWebViewConfiguration());
                 auto* page = WebKit::FakeWebEngine::shared()->lastPage();
                 if (!page) return std::nullopt;
                 page->setPDF(Foundation::Data::fromString("%PDF"));
                 std::optional<std::string> path;
                 plexora::PDFGenerator::generatePDF(*view, given, [&](auto written) {
                     if (written) path = *written;
                 });
                 pump();
                 if (!path || fs::path(*path).parent_path() != documents()) return std::nullopt;
                 return onlyFile(documents());
             }},
            {"a company logo", "",
             [this](const std::string& given) -> std::optional<std::string> {
                 if (!plexora::CompanyLogoCacher("jane", given, *UIKit::Bitmap(4, 4).pngData()).save())
                     return std::nullopt;
                 return onlyFile(caches() / "kq-company-logo" / "jane");
             }},
            {"a company logo's workspace folder", "",
             [this](const std::string& given) -> std::optional<std::string> {
                 if (!plexora::CompanyLogoCacher(given, "logo.png", *UIKit::Bitmap(4, 4).pngData()).save())
                     return std::nullopt;
                 std::vector<std::string> folders;
                 for (const auto& entry : fs::directory_iterator(caches() / "kq-company-logo"))
                     folders.push_back(entry.path().filename().string());
                 fs::remove_all(caches() / "kq-company-logo");
                 if (folders.size() != 1) return std::nullopt;
                 return folders.front();
             }},
            {"a preview's copy", "",
             [this](const std::string& given) -> std::optional<std::string> {
                 const auto dot = given.rfind('.');
                 auto look = plexora::FormQuickLookManager::make(
                     MediaMetaData(given.substr(0, dot), given.substr(dot + 1), RR::Bytes{1, 2, 3},
                                   std::nullopt, MediaMetaData::MediaType::image),
                     {});
                 if (!look) return std::nullopt;
                 auto screen = look->quickLookController();
                 if (!screen) return std::nullopt;
                 const auto names = filesUnder(caches() / "QuickLook");
                 screen.reset();
                 if (names.size() != 1) return std::nullopt;
                 return names.front();
             }},
            {"a video's copy in the form cache", "",
             [](const std::string& given) -> std::optional<std::string> {
                 std::optional<std::string> probed;
                 plexora::MediaProbe probe;
                 probe.videoThumbnailJPEG = [&](const std::string& path) -> std::optional<RR::Bytes> {
                     probed = fs::path(path).filename().string();
                     return std::nullopt;
                 };
                 plexora::MediaProbe::install(probe);
                 RR::MediaFieldValue video;
                 video.fileData = RR::Bytes{1, 2, 3};
                 video.fileName = given;
                 (void)MediaMetaData::mediaMetaData(RR::FieldValue(video), RR::FieldType::video);
                 return probed;
             }},
        };
    }
};

// No control or format character reaches a file name, whichever road names
// the file: "Invoice" U+202E "gnp.exe.png" is never written as a name that
// shows as "…gnp.exe" turned round, nor a NUL or line break kept in it.
TEST_F(FileNameRoadsTest, EveryRoadDropsEveryFormatAndControlCharacter) {
    const auto hidden = hiddenCharacters();
    // What the hostile names held is among them.
    for (const UChar32 c : {0x00, 0x0A, 0x0D, 0x1B, 0x7F, 0x85, 0x9B, 0x200E, 0x200F, 0x202A, 0x202E, 0x2066,
                            0x2069, 0x200D, 0xFEFF, 0xE0001})
        EXPECT_NE(std::find(hidden.begin(), hidden.end(), c), hidden.end()) << c;
    for (const auto& road : roads()) {
        SCOPED_TRACE(road.name);
        const std::string expected = "Invoice gnp.exe.png" + road.added;
        EXPECT_EQ(road.written("Invoice gnp.exe.png"), expected) << "a plain name is kept as given";
        for (const UChar32 c : hidden) {
            SCOPED_TRACE("U+" + std::to_string(c));
            const auto written = road.written("Invoice " + utf8Of(c) + "gnp.exe.png");
            ASSERT_TRUE(written);
            EXPECT_TRUE(showsEveryCharacter(*written)) << *written;
            EXPECT_EQ(*written, expected);
        }
        // A name of nothing but such characters still names a file of its own.
        std::string only;
        for (const UChar32 c : {0x202E, 0x200F, 0x0A, 0xFEFF}) only += utf8Of(c);
        const auto written = road.written(only + "." + only + "png");
        ASSERT_TRUE(written);
        EXPECT_TRUE(showsEveryCharacter(*written)) << *written;
        EXPECT_FALSE(written->empty() || written->front() == '.') << *written;
    }
}

}  // namespace filenameroads
