#include "Utilities/ResourceFolder.h"

#include <array>
#include <filesystem>
#include <mutex>

// Defined by what a program links beside the library: the installed package's
// resource object or the tree's build paths. Absent, the host names the folder.
extern "C" const char* plexora_default_resources_folder() __attribute__((weak));

namespace plexora {

namespace {

std::mutex g_resourcesMutex;

std::string& namedFolder() {
    static std::string folder;
    return folder;
}

// The parts without which the library cannot draw or read a page: checked at
// start, so a damaged install says so then rather than as blank screens later.
constexpr std::array kRequiredParts{
    "bundle/Info.plist",           "bundle/en.lproj",          "bundle/Assets",
    "bundle/Web/PageSanitizer.js", "bundle/Web/purify.min.js", "bundle/kqlive-solid.ttf",
};

}  // namespace

void setResourcesFolder(std::string folder) {
    std::lock_guard lock(g_resourcesMutex);
    namedFolder() = std::move(folder);
}

std::string resourcesFolder() {
    {
        std::lock_guard lock(g_resourcesMutex);
        if (!namedFolder().empty()) return namedFolder();
    }
    if (plexora_default_resources_folder) {
        if (const char* folder = plexora_default_resources_folder()) return folder;
    }
    return {};
}

std::optional<std::string> resourcesFolderProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty())
        return "The library's resources folder is not set: name it with "
               "plexora::Plexora::setResourcesFolder.";
    std::error_code error;
    const fs::path root(folder);
    if (!fs::exists(root, error)) return "The library's resources folder " + folder + " does not exist.";
    if (!fs::is_directory(root, error))
        return "The library's resources folder " + folder + " is not a folder.";
    for (const char* part : kRequiredParts) {
        if (!fs::exists(root / part, error))
            return "The library's resources folder " + folder + " is damaged: it has no " + part + ".";
    }
    return std::nullopt;
}

}  // namespace plexora
