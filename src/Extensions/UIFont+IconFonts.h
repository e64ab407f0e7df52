#pragma once
// Registration of the framework's six icon fonts, and code-point texts of
// the glyph tables turned into one-character texts.

#include "Utilities/PlexoraIcon.h"

#include "Foundation/Forward.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plexora {

// The icon font files in registration order.
const std::vector<std::string>& iconFontFileNames();
// Registers the six icon font files of the framework bundle; a file that is
// missing or unreadable is skipped, an already registered one is no error.
void loadImageIconFontFilesForFramework();
// Registers one font file of a bundle, given its full name with extension.
void registerFont(const std::string& filenameString, const Foundation::Bundle& bundle);

// The one-character text of the Unicode scalar that the text spells in
// hexadecimal ("f013" gives U+F013); none for anything else.
std::optional<std::string> exactUnicodeString(std::string_view text);
// The glyph the table names, so turned; the fallback for a name the table
// lacks or a code point that is no glyph.
std::string iconGlyph(const PlexoraIcon::GlyphTable& table, const std::string& iconName,
                      const std::string& fallback);

}  // namespace plexora
