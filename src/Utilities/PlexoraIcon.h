#pragma once
// The icon glyph tables, and the anchor by which the framework's resource
// bundle is found: every lookup of the library's own resources (language
// tables, colour and image assets, icon fonts, glyph tables) goes through
// frameworkBundle().

#include "Foundation/Forward.h"

#include <string>
#include <unordered_map>

namespace plexora {

// The bundle that holds PlexoraIcon's resources. Rooted where the host or a
// test set Foundation::Bundle::setFrameworkBundleRoot; when nobody did, the
// "bundle" folder of resourcesFolder() (Utilities/ResourceFolder.h).
Foundation::Bundle& frameworkBundle();

class PlexoraIcon {
public:
    // Icon name to the glyph's code point as hexadecimal text.
    using GlyphTable = std::unordered_map<std::string, std::string>;

    // Read once from the bundle's "App_Icon_File", "Outline_Icon_File" and
    // "Solid_Icon_File" strings files; a missing or unreadable file gives an
    // empty table.
    static const GlyphTable& iconDict();
    static const GlyphTable& nucleoIconDict();
    static const GlyphTable& solidIconDict();

    // Reads one glyph table of the framework bundle, uncached.
    static GlyphTable loadGlyphTable(const std::string& fileName);
};

}  // namespace plexora
