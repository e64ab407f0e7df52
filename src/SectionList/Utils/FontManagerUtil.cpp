#include "SectionList/Utils/FontManagerUtil.h"

#include "SectionList/Utils/FolderName.h"
#include "SectionList/Utils/FontDownloadSession.h"

#include "Foundation/FileManager.h"
#include "Foundation/URL.h"
#include "Promise/Promise.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "UIKit/FontRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace plexora {

namespace fs = std::filesystem;

namespace {

Base::Error downloadFailed() {
    return Base::makeError<RIRavaRodidirov::PlexoraError::ResponseError>(
        RIRavaRodidirov::PlexoraError::ResponseError::Case::fileDownloadFailed);
}

std::string fontsRoot() { return (fs::path(Foundation::FileManager::defaultManager().cachesDirectory()) / "kq-fonts").string(); }

bool familyIsKnown(const std::string& family) {
    const auto families = UIKit::UIFont::familyNames();
    return std::find(families.begin(), families.end(), family) != families.end();
}

// Completion is move-only; the steps that pass it on share one slot.
using SharedCompletion = std::shared_ptr<FontManagerUtil::Completion>;

}  // namespace

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

const std::map<std::string, std::string>& FontManagerUtil::weightFileNames() {
    static const std::map<std::string, std::string> names{
        {"regular", "Regular"}, {"semibold", "SemiBold"}, {"bold", "Bold"}, {"light", "Light"}};
    return names;
}

FontManagerUtil::Result FontManagerUtil::fetchFontDetails(const std::string& fontName, const std::string& fontVersion,
                                                          Completion complition) {
    if (fontName.empty()) {
        complition();
        return Base::Unit{};
    }
    // Both name folders below the fonts folder; anything else could leave it.
    if (!isFolderName(fontName) || !isFolderName(fontVersion)) {
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(
            "The font \"" + fontName + "\" of version \"" + fontVersion + "\" cannot be stored."));
    }
    const fs::path root = fontsRoot();
    const fs::path versionFolder = root / fontVersion;
    const fs::path fontFolder = versionFolder / fontName;
    const bool hasRoot = isDirectory(root.string());
    const bool hasVersion = isDirectory(versionFolder.string());
    if (hasRoot && hasVersion && isDirectory(fontFolder.string())) {
        complition();
        return Base::Unit{};
    }
    const auto& files = Foundation::FileManager::defaultManager();
    if (!hasRoot) {
        if (auto made = files.createDirectory(root.string(), false); !made) return Base::makeUnexpected(made.error());
    }
    if (!hasRoot || !hasVersion) {
        if (auto made = files.createDirectory(versionFolder.string(), false); !made)
            return Base::makeUnexpected(made.error());
    }
    auto completion = std::make_shared<Completion>(std::move(complition));
    RIRavaRodidirov::KQAPIService::shared().fetchFontDetails(
        fontName, [fontName, fontVersion, fontFolder, completion](
                      RIRavaRodidirov::Result<std::optional<RIRavaRodidirov::FontURLDictionary>> result) {
            if (!result || !result.value()) {
                (*completion)();
                return;
            }
            // Without its folder no file can be stored: the list goes on with
            // the fonts there are.
            if (auto made =
                    Foundation::FileManager::defaultManager().createDirectory(fontFolder.string(), false);
                !made) {
                RIRavaRodidirov::printOnDebug(" font folder failed: " + made.error()->localizedDescription());
                (*completion)();
                return;
            }
            downloadFontFiles(*result.value(), fontName, fontVersion, [completion] { (*completion)(); });
        });
    return Base::Unit{};
}

void FontManagerUtil::downloadFontFiles(const RIRavaRodidirov::FontURLDictionary& urls, const std::string& fontsName,
                                        const std::string& fontVersion, Completion complition) {
    const fs::path destination = fs::path(fontsRoot()) / fontVersion / fontsName;
    std::vector<Promises::Promise<void>> settled;
    for (const auto& [key, urlText] : urls) {
        auto url = Foundation::URL::make(urlText);
        const std::string extension = url ? url->pathExtension() : std::string();
        // Every file's end counts, fulfilled or not.
        settled.push_back(loadUrl(key, urlText, destination.string(), weightFileNames(), extension, fontsName)
                              .recover([](const Base::Error&) {}));
    }
    auto completion = std::make_shared<Completion>(std::move(complition));
    Promises::when(settled).done([urls, destination, completion] {
        nlohmann::ordered_json details = nlohmann::ordered_json::object();
        for (const auto& [key, value] : urls) details[key] = value;
        auto written = Foundation::FileManager::defaultManager().writeAtomically(
            (destination / "response.json").string(), Foundation::Data::fromString(details.dump(2)));
        if (!written) RIRavaRodidirov::printOnDebug(" font json write failed");
        (*completion)();
    });
}

Promises::Promise<void> FontManagerUtil::loadUrl(const std::string& key, const std::string& url,
                                                 const std::string& destinationURL,
                                                 const std::map<std::string, std::string>& fileName,
                                                 const std::string& extention, const std::string& fontsName) {
    auto pending = Promises::Promise<void>::pending();
    auto target = Foundation::URL::make(url);
    auto name = fileName.find(key);
    if (!target) {
        pending.resolver.reject(downloadFailed());
        return pending.promise;
    }
    const std::string file =
        (name == fileName.end() ? key : name->second) + (extention.empty() ? "" : "." + extention);
    if (!isFolderName(file)) {
        pending.resolver.reject(downloadFailed());
        return pending.promise;
    }
    std::string path = (fs::path(destinationURL) / file).string();
    const bool knownKey = name != fileName.end();
    FontDownloadSession::shared()->get(
        *target, [resolver = pending.resolver, path, knownKey, fontsName](FontDownloadResponse response) {
            if (!response.isHTTP || response.statusCode != 200 || !response.data || !knownKey) {
                resolver.reject(downloadFailed());
                return;
            }
            if (!Foundation::FileManager::defaultManager().writeAtomically(path, *response.data)) {
                RIRavaRodidirov::printOnDebug("font wrote failed");
                resolver.reject(downloadFailed());
                return;
            }
            RIRavaRodidirov::printOnDebug(" font wrote successful");
            (void)UIKit::FontRegistry::unregisterFont(path);
            if (!familyIsKnown(fontsName)) {
                auto registered = UIKit::FontRegistry::registerFont(path);
                if (!registered) {
                    using Code = UIKit::FontRegistrationError::Code;
                    const Code code = registered.error().code;
                    if (code == Code::invalidFontData || code == Code::unrecognizedFormat) {
                        // Not a font: this file ends as failed.
                        resolver.reject(downloadFailed());
                        return;
                    }
                    RIRavaRodidirov::printOnDebug(" font registerd failed");
                } else {
                    RIRavaRodidirov::printOnDebug(" font registerd successful");
                }
            }
            resolver.fulfill();
        });
    return pending.promise;
}

}  // namespace plexora
