#pragma once
// The application's own font family: downloaded once per font version into
// the caches folder ("kq-fonts/<version>/<name>/<Weight>.ttf") and used for
// every text font; without it, the caller's default font or the system font.

#include "SectionList/Utils/FontURLS.h"

#include "UIKit/UIFont.h"

#include <mutex>
#include <optional>
#include <string>

namespace plexora {

class FontManager {
public:
    static FontManager& shared();
    // Fonts stored under destination/"kq-fonts"; shared() uses the user's
    // caches folder as it is at first use.
    explicit FontManager(std::string fontDestinationUrl);

    // The font family name and version of the current application.
    std::string currentFont() const;
    void setCurrentFont(std::string name);
    std::string currentFontVersion() const;
    void setCurrentFontVersion(std::string version);
    const std::string& fontFolder() const { return m_fontFolder; }
    const std::string& fontDestinationUrl() const { return m_fontDestinationUrl; }

    // The application's font at a size and weight (semibold, bold and light
    // have their own files, every other weight takes "Regular"); never fails.
    UIKit::UIFont customFont(UIKit::CGFloat size, UIKit::UIFontWeight weight,
                             const std::optional<UIKit::UIFont>& defaultFont = std::nullopt) const;
    // The stored details of the current font, or none.
    std::optional<FontURLS> fontServerURLS() const;

    // The folder of a font name and version under the destination; none when
    // either is not a folder name (both come from the theme).
    std::optional<std::string> fontDirectory(const std::string& fontVersion,
                                             const std::string& fontName) const;

private:
    mutable std::mutex m_mutex;
    std::string m_currentFont;
    std::string m_currentFontVersion;
    const std::string m_fontFolder = "kq-fonts";
    const std::string m_fontDestinationUrl;
};

// The file name of a weight: "SemiBold", "Bold", "Light" or "Regular".
std::string fontFileName(UIKit::UIFontWeight weight);

}  // namespace plexora
