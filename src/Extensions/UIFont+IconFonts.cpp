/*
 * Makes the icon fonts available and supplies the characters to draw with them. Registration finds
 * the framework's bundle and offers each listed file to the font registry. Glyph lookup is
 * separate: it takes a hexadecimal text from a table and turns it into a one-character string.
 */
#include "Extensions/UIFont+IconFonts.h"

#include "Extensions/String+Utilities.h"
#include "Utilities/PlexoraIcon.h"

#include "Foundation/Bundle.h"
#include "UIKit/FontRegistry.h"

#include "RIRavaRodidirov/Plexora.h"

#include <cctype>
#include <cstdint>

namespace plexora {

const std::vector<std::string>& iconFontFileNames() {
    static const std::vector<std::string> names{"fontawesome-webfont.ttf", "kq-app-brand-icons.ttf",
                                                "kq-pb-fonticons.ttf",     "kqlive-outline.ttf",
                                                "kqlive-solid.ttf",        "icomoon.ttf"};
    return names;
}

void registerFont(const std::string& filenameString, const Foundation::Bundle& bundle) {
    // The type is left empty because the name already includes its extension. A file the bundle
    // lacks is passed over silently, while a failed registration leaves a debug message.
    auto path = bundle.path(filenameString, "");
    if (!path) return;
    // Read by the registry, which refuses a file past any font's size
    // unread; an already registered font is fine: the font is there either way.
    const auto registered = UIKit::FontRegistry::ensureRegistered(*path);
    if (!registered)
        RIRavaRodidirov::printOnDebug("The icon font \"" + filenameString +
                                      "\" is not registered: " + registered.error().message);
}

void loadImageIconFontFilesForFramework() {
    const std::string identifier = frameworkBundle().bundleIdentifier().value_or(std::string());
    Foundation::Bundle* bundle = Foundation::Bundle::forIdentifier(identifier);
    // When no bundle answers to the identifier, no font is registered and nothing is reported.
    if (!bundle) return;
    for (const auto& file : iconFontFileNames()) registerFont(file, *bundle);
}

// Stricter than a scanner: every character after an optional sign must be a hex digit, so "0xf013"
// is rejected at the "x". "f013" builds up as 15, 240, 3841, 61459.
std::optional<std::string> exactUnicodeString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so the value stays small enough that the next multiplication
        // cannot overflow, however long the text.
        if (value > 0x10FFFF) return std::nullopt;
    }
    // A minus sign is accepted only before zero.
    if (negative && value != 0) return std::nullopt;
    // Surrogates are not Unicode scalars and have no character of their own.
    if (value >= 0xD800 && value <= 0xDFFF) return std::nullopt;
    return stringFromScalar(static_cast<char32_t>(value));
}

std::string iconGlyph(const PlexoraIcon::GlyphTable& table, const std::string& iconName,
                      const std::string& fallback) {
    auto found = table.find(iconName);
    if (found == table.end()) return fallback;
    // The fallback is returned as given, not read as hexadecimal, so callers pass a finished text.
    return exactUnicodeString(found->second).value_or(fallback);
}

}  // namespace plexora
