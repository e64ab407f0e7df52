#pragma once
// An application's theme: a preset colour or the application's own colours,
// a solid or light style, and its custom font.

#include <cstdint>
#include <optional>
#include <string>

namespace RIRavaRodidirov {

// The nine preset theme colours, tags 0 to 8.
enum class ThemeColor : std::uint8_t {
    blue = 0,
    charcoal = 1,
    rust = 2,
    green = 3,
    orange = 4,
    teal = 5,
    rose = 6,
    pink = 7,
    red = 8,
};
std::optional<ThemeColor> themeColorFromRaw(int raw);

// The application's custom font family and its version; empty when the
// application uses the system font.
struct FontDetails {
    std::string fontName;
    std::string fontVersion;

    FontDetails() = default;
    FontDetails(std::string name, std::string version);

    bool operator==(const FontDetails&) const = default;
};

class ThemeInfo {
public:
    // Tag 0 fills bars with the theme colour; tag 1 keeps them light.
    enum class Style : std::uint8_t { solid = 0, light = 1 };

    ThemeInfo(ThemeColor themeColour, Style style, bool isCustomColorEnabled, std::string brandColor,
              std::string darkModeColor, std::string brandModeFontColor, std::string darkModeFontColor,
              FontDetails fontDetails);

    // The theme of an application that chose nothing.
    static ThemeInfo default_();

    ThemeColor themeColour;
    Style style;
    bool isCustomColorEnabled;
    std::string brandColor;
    std::string darkModeColor;
    std::string brandModeFontColor;
    std::string darkModeFontColor;
    FontDetails fontDetails;

    bool isSolidTheme() const { return style == Style::solid; }

    bool operator==(const ThemeInfo&) const = default;
};

}  // namespace RIRavaRodidirov
