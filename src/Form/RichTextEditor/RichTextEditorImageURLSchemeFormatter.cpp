/*
 * Finds image addresses in HTML with two patterns, turns those that are server downloads into
 * private ones and records each pair in a map. parse adds to that map across calls, and
 * jsUrlsString prints what has been gathered so far as a script object, so it has something to
 * give after parse has run. The cache folder's path is settled on construction, and the folder is
 * removed by flush, which the destructor also calls.
 */
#include "Form/RichTextEditor/RichTextEditorImageURLSchemeFormatter.h"

#include "Form/RichTextEditor/String+Escaped.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/FileManager.h"
#include "Foundation/RegularExpression.h"
#include "Foundation/StringUtils.h"

namespace plexora {

RichTextEditorImageURLSchemeFormatterDelegate::~RichTextEditorImageURLSchemeFormatterDelegate() = default;

namespace {
// Group 1 of both patterns is the address. It matches lazily and so stops at the first quote of
// either kind; a style url without quotes is not matched.
constexpr const char* kImageAddressPatterns[] = {
    R"(src\s*=\s*(?:'|")(.*?)(?:'|"))",
    R"((?:background\s*:\s*url|background-image\s*:\s*url)\s*\((?:'|")(.*?)(?:'|")\))",
};
constexpr const char* kDownloadPath = "/DownloadFile.do";
constexpr const char* kMigratedDownloadPath = "/DownloadFileFromMig.do";
constexpr const char* kPrivateScheme = "plexora-image://";
constexpr const char* kHttpsScheme = "https://";
}  // namespace

RichTextEditorImageURLSchemeFormatter::RichTextEditorImageURLSchemeFormatter(
    std::weak_ptr<RichTextEditorImageURLSchemeFormatterDelegate> delegate_)
    : delegate(std::move(delegate_)) {
    const auto documents =
        Foundation::FileManager::defaultManager().urls(Foundation::SearchPathDirectory::documentDirectory);
    // With no documents folder the path stays unset and flush does nothing.
    if (!documents.empty()) m_filePath = documents.front() + "/RichTextEditorTempCaches";
}

RichTextEditorImageURLSchemeFormatter::~RichTextEditorImageURLSchemeFormatter() {
    flush();
}

void RichTextEditorImageURLSchemeFormatter::flush() {
    auto& files = Foundation::FileManager::defaultManager();
    if (m_filePath && files.fileExists(*m_filePath)) (void)files.removeItem(*m_filePath);
}

// Returns the private form, or none for an address to leave alone. The parser's verdict comes
// first; failing that, either download path in the address, in whatever case, is enough.
std::optional<std::string> RichTextEditorImageURLSchemeFormatter::privateAddress(
    const std::string& address, const RIRavaRodidirov::Application& application) const {
    const auto task =
        RIRavaRodidirov::OpenUrlParser(address, RIRavaRodidirov::WindowType::sameWindow(), application,
                                       RIRavaRodidirov::SDKManager::shared().platformBaseURL(), std::nullopt,
                                       std::nullopt, false, {})
            .parse();
    if (const auto* image = task.type.as<RIRavaRodidirov::OpenUrlType::ImageDownload>())
        return Foundation::Strings::replacingOccurrences(image->info.fileUrlString, kHttpsScheme,
                                                         kPrivateScheme);
    using Foundation::StringCompareOptions;
    const bool download =
        Foundation::Strings::range(address, kDownloadPath, StringCompareOptions::caseInsensitive).location !=
            Foundation::NSNotFound ||
        Foundation::Strings::range(address, kMigratedDownloadPath, StringCompareOptions::caseInsensitive)
                .location != Foundation::NSNotFound;
    if (!download) return std::nullopt;
    // An address already on /DownloadFileFromMig.do does not contain /DownloadFile.do, so the
    // inner replacement leaves it as it is.
    return Foundation::Strings::replacingOccurrences(
        Foundation::Strings::replacingOccurrences(address, kDownloadPath, kMigratedDownloadPath),
        kHttpsScheme, kPrivateScheme);
}

std::string RichTextEditorImageURLSchemeFormatter::parse(const std::string& htmlString,
                                                         const RIRavaRodidirov::Application& application) {
    std::string working = htmlString;
    for (const char* pattern : kImageAddressPatterns) {
        auto expression =
            Foundation::NSRegularExpression::make(pattern, Foundation::NSRegularExpression::caseInsensitive);
        if (!expression) return working;
        // Match ranges refer to this copy. Rewriting changes the length of the working text, so
        // cutting addresses out of that would hit the wrong characters.
        const std::string searched = working;
        for (const auto& match : expression->matches(searched)) {
            const auto address = Foundation::Strings::substring(searched, match.range(1));
            if (!address || address->empty()) continue;
            const auto rewritten = privateAddress(*address, application);
            if (!rewritten) continue;
            m_urls[*rewritten] = *address;
            working = Foundation::Strings::replacingOccurrences(working, *address, *rewritten);
        }
    }
    return working;
}

std::optional<std::string> RichTextEditorImageURLSchemeFormatter::jsUrlsString() const {
    std::string entries;
    // Entries come out in key order with commas between them, such as {'k1':'v1','k2':'v2'}. Both
    // parts are escaped because they sit inside single-quoted script strings.
    for (const auto& [key, value] : m_urls) {
        if (!entries.empty()) entries += ",";
        entries += "'" + escaped(key) + "':'" + escaped(value) + "'";
    }
    if (entries.empty()) return std::nullopt;
    return "{" + entries + "}";
}

}  // namespace plexora
