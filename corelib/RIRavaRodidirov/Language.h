#pragma once
// An application's languages and how the one in use is chosen.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

struct Language {
    enum class Layout : std::uint8_t { leftToRight = 0, rightToLeft = 1 };

    // How the language is chosen: 0 follows the device, 1 and 3 fix the first
    // offered language, 2 lets the user pick one, 4 uses none of the offered.
    enum class LanguageType : std::uint8_t {
        device = 0,
        fixed = 1,
        userChoice = 2,
        portal = 3,
        none = 4,
    };

    struct LanguageInfo {
        std::string languageCode;
        bool isRightToLeft = false;

        bool operator==(const LanguageInfo&) const = default;
    };

    std::vector<LanguageInfo> languages;
    std::optional<LanguageInfo> defaultLanguage;
    LanguageType type = LanguageType::none;
    Layout layout = Layout::leftToRight;

    bool operator==(const Language&) const = default;
};

std::optional<Language::LanguageType> languageTypeFromRaw(int raw);

// Switches an application offers; compared whole when a section list changes.
struct Features {
    bool isOfflineEnabled = false;
    bool isNotificationEnabled = false;
    bool isSearchEnabled = true;
    bool isLumoEnabled = false;

    bool operator==(const Features&) const = default;
};

}  // namespace RIRavaRodidirov
