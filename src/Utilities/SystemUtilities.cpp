/*
 * Tries the types a std::any may hold one after another and hands the first match to the general
 * pasteboard.
 */
#include "Utilities/SystemUtilities.h"

#include "Foundation/URL.h"
#include "UIKit/UIPasteboard.h"

#include <string>
#include <vector>

namespace plexora {

void SystemUtilities::copy(const std::any& value) const {
    auto& pasteboard = UIKit::UIPasteboard::general();
    // any_cast matches only the exact type held, so a literal needs its own branch: std::any("x")
    // holds a const char*, not a std::string.
    if (const auto* text = std::any_cast<std::string>(&value)) {
        pasteboard.setString(*text);
    } else if (const auto* literal = std::any_cast<const char*>(&value)) {
        if (*literal) pasteboard.setString(*literal);
    } else if (const auto* texts = std::any_cast<std::vector<std::string>>(&value)) {
        pasteboard.setStrings(*texts);
    } else if (const auto* url = std::any_cast<Foundation::URL>(&value)) {
        pasteboard.setURL(*url);
    } else if (const auto* urls = std::any_cast<std::vector<Foundation::URL>>(&value)) {
        pasteboard.setURLs(*urls);
    }
}

}  // namespace plexora
