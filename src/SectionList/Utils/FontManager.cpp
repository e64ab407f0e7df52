#include "SectionList/Utils/FontManager.h"

#include "SectionList/Utils/FolderName.h"

#include "Foundation/FileManager.h"
#include "UIKit/FontRegistry.h"

#include <algorithm>
#include <filesystem>

namespace plexora {

namespace fs = std::filesystem;

std::string fontFileName(UIKit::UIFontWeight weight) {
    if (weight == UIKit::UIFontWeight::semibold) return "SemiBold";
    if (weight == UIKit::UIFontWeight::bold) return "Bold";
    if (weight == UIKit::UIFontWeight::light) return "Light";
    return "Regular";
}

FontManager& FontManager::shared() {
    static auto* manager = new FontManager(Foundation::FileManager::defaultManager().cachesDirectory());
    return *manager;
}

FontManager::FontManager(std::string fontDestinationUrl) : m_fontDestinationUrl(std::move(fontDestinationUrl)) {}

std::string FontManager::currentFont() const {
    std::lock_guard lock(m_mutex);
    return m_currentFont;
}

void FontManager::setCurrentFont(std::string name) {
    std::lock_guard lock(m_mutex);
    m_currentFont = std::move(name);
}

std::string FontManager::currentFontVersion() const {
    std::lock_guard lock(m_mutex);
    return m_currentFontVersion;
}

void FontManager::setCurrentFontVersion(std::string version) {
    std::lock_guard lock(m_mutex);
    m_currentFontVersion = std::move(version);
}

std::optional<std::string> FontManager::fontDirectory(const std::string& fontVersion,
                                                      const std::string& fontName) const {
    if (!isFolderName(fontVersion) || !isFolderName(fontName)) return std::nullopt;
    return (fs::path(m_fontDestinationUrl) / m_fontFolder / fontVersion / fontName).string();
}

UIKit::UIFont FontManager::customFont(UIKit::CGFloat size, UIKit::UIFontWeight weight,
                                      const std::optional<UIKit::UIFont>& defaultFont) const {
    auto fallback = [&] { return defaultFont ? *defaultFont : UIKit::UIFont::systemFont(size, weight); };
    const std::string family = currentFont();
    const auto folder = fontDirectory(currentFontVersion(), family);
    if (!folder) return fallback();
    const std::string path = (fs::path(*folder) / (fontFileName(weight) + ".ttf")).string();
    if (!Foundation::FileManager::defaultManager().fileExists(path)) return fallback();

    std::vector<std::string> names;
    const auto families = UIKit::UIFont::familyNames();
    if (std::find(families.begin(), families.end(), family) != families.end()) {
        auto registered = UIKit::FontRegistry::ensureRegistered(path);
        if (registered) names = registered.value();
    } else {
        (void)UIKit::FontRegistry::unregisterFont(path);
        auto registered = UIKit::FontRegistry::registerFont(path);
        if (registered) {
            names = registered.value();
        } else if (registered.error().code == UIKit::FontRegistrationError::Code::alreadyRegistered) {
            names = registered.error().postScriptNames;
        }
    }
    if (names.empty() || names.front().empty()) return fallback();
    auto font = UIKit::UIFont::named(names.front(), size);
    return font ? *font : fallback();
}

std::optional<FontURLS> FontManager::fontServerURLS() const {
    const auto folder = fontDirectory(currentFontVersion(), currentFont());
    if (!folder) return std::nullopt;
    auto data =
        Foundation::FileManager::defaultManager().contents((fs::path(*folder) / "response.json").string());
    if (!data) return std::nullopt;
    return FontURLS::decode(data->toString());
}

}  // namespace plexora
