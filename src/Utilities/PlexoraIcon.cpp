#include "Utilities/PlexoraIcon.h"

#include "Foundation/Bundle.h"
#include "Foundation/StringsFile.h"
#include "Utilities/ResourceFolder.h"

#include "RIRavaRodidirov/Plexora.h"

#include <filesystem>

namespace plexora {

namespace {

std::string defaultBundleRoot() {
    namespace fs = std::filesystem;
    const std::string folder = resourcesFolder();
    if (folder.empty()) return {};
    fs::path root = fs::path(folder) / "bundle";
    std::error_code ec;
    return fs::is_directory(root, ec) ? root.string() : std::string();
}

}  // namespace

Foundation::Bundle& frameworkBundle() {
    Foundation::Bundle& bundle = Foundation::Bundle::framework();
    static const bool rooted = [&bundle] {
        if (bundle.bundlePath().empty()) {
            if (std::string root = defaultBundleRoot(); !root.empty()) bundle.setRoot(root);
        }
        return true;
    }();
    (void)rooted;
    return bundle;
}

PlexoraIcon::GlyphTable PlexoraIcon::loadGlyphTable(const std::string& fileName) {
    auto path = frameworkBundle().path(fileName, "strings");
    if (!path) return {};
    // A table past any table's size is refused unread; what is refused is said.
    auto table = Foundation::StringsFile::load(*path);
    if (!table) {
        RIRavaRodidirov::printOnDebug("The icon table \"" + fileName +
                                      ".strings\" is not read: " + table.error()->localizedDescription());
        return {};
    }
    return std::move(table).value();
}

const PlexoraIcon::GlyphTable& PlexoraIcon::iconDict() {
    static const GlyphTable table = loadGlyphTable("App_Icon_File");
    return table;
}

const PlexoraIcon::GlyphTable& PlexoraIcon::nucleoIconDict() {
    static const GlyphTable table = loadGlyphTable("Outline_Icon_File");
    return table;
}

const PlexoraIcon::GlyphTable& PlexoraIcon::solidIconDict() {
    static const GlyphTable table = loadGlyphTable("Solid_Icon_File");
    return table;
}

}  // namespace plexora
